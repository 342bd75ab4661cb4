/*
 * Turns mouse input on the title bar into buttonClick and signalMove and leaves acting on them to
 * whoever is connected. A click does not change the maximised state here: eventFilter reads it
 * back from the parent window once that reports a state change. That state then decides which of
 * the two size buttons shows, what a double click asks for and whether a drag is reported.
 */
#include "app/mainwindowtitle.h"
#include "ui_mainwindowtitle.h"

#include <QMouseEvent>
#include <QStyle>

mainwindowtitle::mainwindowtitle(QWidget *parent)
    : QWidget(parent), ui(new Ui::mainwindowtitle), m_window(parent)
{
    ui->setupUi(this);
    if (m_window)
        m_window->installEventFilter(this);
    installEventFilter(this);

    connect(ui->pushButton_min, &QPushButton::clicked, this, [this] { emit buttonClick(0); });
    connect(ui->pushButton_max, &QPushButton::clicked, this, [this] { emit buttonClick(1); });
    connect(ui->pushButton_restore, &QPushButton::clicked, this, [this] { emit buttonClick(2); });
    connect(ui->pushButton_close, &QPushButton::clicked, this, [this] { emit buttonClick(3); });

    ui->pushButton_restore->hide();
    ui->pushButton_max->installEventFilter(this);
    ui->pushButton_restore->installEventFilter(this);
    setButtonStatus(ui->pushButton_max, "normal");
    setButtonStatus(ui->pushButton_restore, "normal");
}

mainwindowtitle::~mainwindowtitle()
{
    delete ui;
}

void mainwindowtitle::setLoginLook(bool login)
{
    ui->frame_MainwindowTitle->setProperty("login", login);
    // Changing a dynamic property does not make Qt evaluate style sheet selectors again, so the
    // frame is unpolished and polished to take on the new look.
    style()->unpolish(ui->frame_MainwindowTitle);
    style()->polish(ui->frame_MainwindowTitle);
}

bool mainwindowtitle::loginLook() const
{
    return ui->frame_MainwindowTitle->property("login").toBool();
}

void mainwindowtitle::setButtonStatus(QWidget *button, const char *status)
{
    button->setProperty("status", QString::fromLatin1(status));
    // A button not yet polished takes the state with its first polish.
    if (!button->testAttribute(Qt::WA_WState_Polished))
        return;
    style()->unpolish(button);
    style()->polish(button);
}

bool mainwindowtitle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange) {
        m_maximized = m_window->windowState().testFlag(Qt::WindowMaximized);
        ui->pushButton_restore->setVisible(m_maximized);
        ui->pushButton_max->setVisible(!m_maximized);
        // Consumed: the main window itself has nothing to do on state changes.
        return true;
    }
    if (watched == ui->pushButton_max || watched == ui->pushButton_restore) {
        auto *button = static_cast<QWidget *>(watched);
        // Hide counts as leaving because a click can swap the two size buttons under the pointer;
        // without it the hidden button could come back still marked as hovered.
        if (event->type() == QEvent::Enter)
            setButtonStatus(button, "hover");
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            setButtonStatus(button, "normal");
    }
    return QWidget::eventFilter(watched, event);
}

void mainwindowtitle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit buttonClick(m_maximized ? 2 : 1);
    QWidget::mouseDoubleClickEvent(event);
}

void mainwindowtitle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_lastPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void mainwindowtitle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void mainwindowtitle::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    // The comparison is with the left button alone, so holding a second button suspends the
    // reports.
    if (m_pressed && event->buttons() == Qt::LeftButton && !m_maximized) {
        // Global positions are used because local ones shift when the window follows the drag. A
        // press at (100, 100) followed by moves to (110, 105) and (112, 105) reports (10, 5) and
        // then (2, 0).
        emit signalMove(event->globalPos() - m_lastPos);
        m_lastPos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

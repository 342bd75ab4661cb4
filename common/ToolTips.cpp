#include "common/ToolTips.h"
#include "ui_ToolTips.h"

#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QTimer>
#include <QtMath>

int ToolTips::displayMs = 2000;

ToolTips::ToolTips(QWidget *parent) : QDialog(parent), ui(new Ui::ToolTips), m_timer(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    WindowFrame::useTranslucency(this, ui->frame_toolTips, scaleByDpi(10));
    // A tip that closes must never end the program, e.g. while the main
    // window sits in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &ToolTips::OnTimeOut);
}

ToolTips::~ToolTips()
{
    delete ui;
}

int ToolTips::tipWidth(int textWidth, double dpi)
{
    return scaleByDpi(4, dpi) + 2 * scaleByDpi(24, dpi) + scaleByDpi(16, dpi) + textWidth;
}

void ToolTips::showTip(const QString &text, int type, const QRect &mainRect, const QPoint &center)
{
    showTip(text, type, mainRect, center, currentLogicalDpi());
}

void ToolTips::showTip(const QString &text, int type, const QRect &mainRect, const QPoint &center, double dpi)
{
    ui->label_msg->clear();

    static const char *const typeNames[] = {"info", "warning", "error"};
    if (type >= 0 && type <= 2) {
        ui->label_msg_icon->setProperty("type", QString::fromLatin1(typeNames[type]));
        style()->unpolish(ui->label_msg_icon);
        style()->polish(ui->label_msg_icon);
    }

    ui->label_msg->setText(text);
    // Measured in the sheet's bold font: a tip shown for the first time is
    // not polished yet, and the plain font's width wrapped its last word.
    // The label lays its line out in fractions of a pixel: a width rounded
    // down wrapped the last character ("元") onto a line of its own.
    ui->label_msg->ensurePolished();
    const int textWidth = qCeil(QFontMetricsF(ui->label_msg->font()).horizontalAdvance(text));
    ui->label_msg->setFixedWidth(textWidth);
    setFixedWidth(tipWidth(textWidth, dpi));
    move(center.x() - width() / 2, center.y() - mainRect.height() / 3);

    // Painted by the event loop like any window: nothing blocks the GUI
    // thread after a tip any more, and a nested loop here would run other
    // handlers in the middle of the caller's.
    show();
    m_timer->start(displayMs);
}

void ToolTips::OnTimeOut()
{
    // Hidden, not closed: Qt takes any widget's close as the end of the
    // hover tip on screen, and a message going away must not take the tip
    // the mouse rests on with it.
    hide();
}

/*
 * Runs the main window from start-up through login and logout to exit. The constructor builds what
 * the login page needs; finishStartUp adds the rest after the first paint or at login, whichever
 * comes first. slotLogin builds the work area and slotLogout discards it, so m_workWidget is null
 * before a login and after a logout. Requests for the shade and for guide steps arrive as signals
 * of Global; shades are counted and guide steps queued. Moves, resizes and shows report the
 * window's rectangle back to Global.
 */
#include "app/TorvaleMainWindow.h"

#include "app/DlgExit.h"
#include "app/MetaTypes.h"
#include "app/UpdateModuleForm.h"
#include "app/WigNewGuidelines.h"
#include "app/WorkWidget.h"
#include "app/mainwindowtitle.h"
#include "common/Constants.h"
#include "common/FirstRunGuide.h"
#include "common/Global.h"
#include "common/OpenedPictures.h"
#include "common/PlaceholderTint.h"
#include "common/SystemTrayIcon.h"
#include "common/UiUtils.h"
#include "im/net/ImServer.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "platform/WindowFrame.h"
#include "signin/WinLogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

TorvaleMainWindow::TorvaleMainWindow(const QString &startStyleSheet, std::function<QString()> readStyleSheet,
                                     QWidget *parent)
    : MainWindow(parent), m_styleSheet(startStyleSheet), m_readStyleSheet(std::move(readStyleSheet))
{
    setObjectName(QStringLiteral("TorvaleMainWindow"));
    resize(931, 579);
    setWindowTitle(QStringLiteral("brisolde"));

    // Before the sheet: every field's hint stays lighter than typed text.
    PlaceholderTint::install();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Applied before the title bar and login page exist, so that they are made under the finished
    // sheet and font.
    applyStyleSheet(screen ? screen->logicalDotsPerInch() : 96.0);
    if (screen)
        connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                &TorvaleMainWindow::slotlogicalDotsPerInchChanged);

    connect(Global::instance(), &Global::signalShadeEffect, this, &TorvaleMainWindow::slotShadeEffect);
    connect(Global::instance(), &Global::signalNewGuidRect, this, &TorvaleMainWindow::slotNewGuidRect);

    WindowFrame::useTranslucency(this);
    // Without a system frame there is no native title bar; moving, minimizing, maximizing and
    // closing come from the signals of m_title instead.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(central);

    m_title = new mainwindowtitle(this);
    connect(m_title, &mainwindowtitle::buttonClick, this, &TorvaleMainWindow::titleButtonClick);
    connect(m_title, &mainwindowtitle::signalMove, this, &TorvaleMainWindow::slotMove);
    layout->addWidget(m_title);

    m_stack = new QStackedWidget(central);
    layout->addWidget(m_stack, 1);
    m_login = new WinLogin(m_stack);
    m_stack->addWidget(m_login);
    m_stack->setCurrentWidget(m_login);
    connect(m_login, &WinLogin::signalLogin, this, &TorvaleMainWindow::slotLogin);

    // A child of the window and in no layout, so it can cover the title bar too; its geometry has
    // to be kept by hand. resizeEvent uses it without a null check, which holds because Qt delays
    // the resize event of a hidden window until it is shown.
    m_shade = new QWidget(this);
    m_shade->setObjectName(QStringLiteral("widget_shade"));
    m_shade->setAttribute(Qt::WA_StyledBackground);
    m_shade->setStyleSheet(QStringLiteral("QWidget{background-color:rgba(0,0,0,0.4);}"));
    m_shade->hide();
    FirstRunGuide::markAsDimmer(m_shade);

    Global::instance()->setMainWindow(this);

    connect(Global::instance(), &Global::signalFlashingIcon, this, &TorvaleMainWindow::slotFlashingIcon);

    activateWindow();
    // The window filters its own events, so eventFilter sees its first update request before the
    // window handles it.
    installEventFilter(this);
}

void TorvaleMainWindow::finishStartUp()
{
    // The login window needs neither the modules' records, the IM library,
    // the tray icon nor the component check, and tips held since the start
    // centre on it: they are brought up once it is on screen (or at the
    // login, if sooner). So is the window's icon: the icon file holds every
    // size, each decoded when it is read.
    if (m_startUpFinished)
        return;
    // Set before the work starts: several update requests may each have queued a call, and a login
    // may have come first, yet the connections below must be made only once.
    m_startUpFinished = true;
    setWindowIcon(QIcon(QStringLiteral(":/images/icon/48.ico")));
    registerMetaTypes();
    // Links through which an earlier run opened pictures, should it have
    // ended before it could remove them.
    OpenedPictures::removeAll();
    Global::releaseTips();
    SystemTrayIcon::instance()->setVisible(true);
    m_componentCheck = new FileNetOption(this);
    // Connected before the request is made, so that the answer cannot be missed.
    connect(m_componentCheck, &FileNetOption::signalVersion, this, &TorvaleMainWindow::slotVersion);
    m_componentCheck->checkModuleVersion(QStringLiteral("1.0.0"));
    connect(ImServer::instance(), &ImServer::signalKickedOffline, this, &TorvaleMainWindow::slotLogout);
    SystemTrayIcon *tray = SystemTrayIcon::instance();
    connect(tray, &SystemTrayIcon::SigShow, this, &TorvaleMainWindow::slotSystemtrayIconShow);
    connect(tray, &SystemTrayIcon::SigMinimized, this, &QWidget::hide);
    connect(tray, &SystemTrayIcon::SigMaximized, this, &TorvaleMainWindow::torvaleShowMaximized);
    connect(tray, &SystemTrayIcon::SigNormal, this, &TorvaleMainWindow::torvaleShowNormal);
    connect(tray, &SystemTrayIcon::SigCloseApp, this, &TorvaleMainWindow::closeApp);
}

// The close choice and the guide are built on first use: the login window
// shows neither.
DlgExit *TorvaleMainWindow::exitDialog()
{
    if (!m_exitDialog) {
        m_exitDialog = new DlgExit(this);
        // Queued, so that hiding or leaving runs from the event loop and not inside the dialog's
        // own signal.
        connect(m_exitDialog, &DlgExit::signalHideAqq, this, &TorvaleMainWindow::hideApp,
                Qt::QueuedConnection);
        connect(m_exitDialog, &DlgExit::signalExitAqq, this, &TorvaleMainWindow::closeApp,
                Qt::QueuedConnection);
    }
    return m_exitDialog;
}

WigNewGuidelines *TorvaleMainWindow::guide()
{
    if (!m_guide) {
        m_guide = new WigNewGuidelines(this);
        // slotNewGuidRect decides by isHidden(), which is true for a child of a window not yet
        // shown only after an explicit hide. Without it the first step could be queued behind
        // nothing.
        m_guide->hide();
        m_guide->setGeometry(rect());
        // A step waiting behind the one on show still points at its control.
        FirstRunGuide::markAsDimmer(m_guide);
        connect(m_guide, &WigNewGuidelines::signalNewGuidClose, this, &TorvaleMainWindow::slotNewGuidClose);
    }
    return m_guide;
}

// Child widgets are deleted by the base destructor after this body, so their destructors run after
// the three deletes below.
TorvaleMainWindow::~TorvaleMainWindow()
{
    // The singletons go in this order: the IM layer first, then the transfer
    // store (which writes the progress of unfinished transfers), then the hub.
    delete ImServer::instance();
    FileUpDownLoadDataBase::destroyInstance();
    delete Global::instance();
}

// Passes the rectangle and the centre in screen coordinates. Code that moves or resizes the window
// has to end up here, or Global keeps the former place.
void TorvaleMainWindow::reportGeometry()
{
    Global::instance()->setMainRect(geometry(), mapToGlobal(rect().center()));
}

void TorvaleMainWindow::showInFormerState()
{
    // A minimized window keeps its maximized flag, so this tells which of the two states to return
    // to; showNormal alone would lose the maximized one.
    if (isMaximized())
        showMaximized();
    else
        showNormal();
    raise();
    activateWindow();
}

void TorvaleMainWindow::titleButtonClick(int status)
{
    switch (status) {
    case 0:
        showMinimized();
        break;
    case 1:
        showMaximized();
        break;
    case 2:
        showNormal();
        break;
    case 3: {
        // An unset or unknown stored choice opens the dialog. This case returns early, as closing
        // or hiding leaves the geometry as it was.
        const QString action = QSettings().value(KEY_CHOSE_ACTION).toString();
        if (action == CHOSE_ACTION_EXIT)
            closeApp();
        else if (action == CHOSE_ACTION_TRAY)
            hideApp();
        else
            exitDialog()->exec();
        return;
    }
    default:
        return;
    }
    reportGeometry();
}

void TorvaleMainWindow::sltMessageReceived(const QString &)
{
    showInFormerState();
}

void TorvaleMainWindow::slotShow()
{
    showInFormerState();
}

void TorvaleMainWindow::slotVersion(const FileNetDefine::VersionInfo &verInfo)
{
    // Any other result, an empty one included, is ignored without a message.
    if (verInfo.result != QLatin1String("1"))
        return;
    if (!m_updateForm)
        m_updateForm = new UpdateModuleForm(this);
    m_updateForm->show();
    // Measured after show(), when the form has its laid-out size. A form 400 wide in a window 931
    // wide is placed (931 - 400) / 2 = 265 pixels from the left edge.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_updateForm->move(topLeft.x() + (width() - m_updateForm->width()) / 2,
                       topLeft.y() + (height() - m_updateForm->height()) / 2);
}

// pos is an offset, not a place: (5, -3) moves a window at (100, 80) to (105, 77).
void TorvaleMainWindow::slotMove(QPoint pos)
{
    move(this->pos() + pos);
    reportGeometry();
}

void TorvaleMainWindow::slotLogin()
{
    // Does nothing if the first paint has already brought this about.
    finishStartUp();
    if (!m_workWidget) {
        if (m_readStyleSheet) {
            // Takes the reader out of the member and calls it, so the whole sheet is read once. A
            // later login finds the reader empty and builds its work area with the sheet already
            // in force.
            m_styleSheet = std::exchange(m_readStyleSheet, nullptr)();
            QScreen *screen = QGuiApplication::primaryScreen();
            applyStyleSheet(screen ? screen->logicalDotsPerInch() : 96.0);
        }
        m_workWidget = new WorkWidget(m_stack);
        connect(m_workWidget, &WorkWidget::signalExit, this, &TorvaleMainWindow::slotLogout);
        m_stack->addWidget(m_workWidget);
    }
    m_stack->setCurrentWidget(m_workWidget);
    m_title->setLoginLook(false);
}

void TorvaleMainWindow::slotLogout()
{
    // Reached from the work area's own exit signal and when the IM layer reports being kicked
    // offline.
    m_login->logout();
    if (m_workWidget) {
        m_stack->removeWidget(m_workWidget);
        Global::instance()->clearSlidPanels();
        // Deleted later, because the work area may be the sender of the signal being handled.
        // Clearing the pointer at once makes the next login build a new one.
        m_workWidget->deleteLater();
        m_workWidget = nullptr;
    }
    m_stack->setCurrentWidget(m_login);
    m_title->setLoginLook(true);
    m_shade->hide();
    // Drops shades still counted from the ended session; if one of them is released afterwards,
    // slotShadeEffect brings the count back from -1 to 0.
    m_shadeCount = 0;
}

void TorvaleMainWindow::slotlogicalDotsPerInchChanged(double dpi)
{
    applyStyleSheet(dpi);
    qApp->style()->unpolish(qApp);
    qApp->style()->polish(qApp);
}

void TorvaleMainWindow::applyStyleSheet(double dpi)
{
    // Scaling starts from the sheet as read, which stays in m_styleSheet, so repeated changes of
    // resolution do not add up.
    qApp->setStyleSheet(scaleStyleSheetPx(dpi, m_styleSheet));
    // Widgets take their fonts from the sheet when first polished, yet some
    // lay out text before that (a line edit does when made) in the default
    // font. With the font the sheet gives every widget as the default, no
    // other font is loaded first: each one costs a fontconfig round.
    QWidget plain;
    // A widget that is never shown is not polished by itself, and its font would still be the
    // default one.
    plain.ensurePolished();
    if (plain.font() != QApplication::font())
        QApplication::setFont(plain.font());
}

void TorvaleMainWindow::hideApp()
{
    // Stores true for a normal window and false for a maximized one.
    QSettings().setValue(KEY_WINDOWS_TYPE, !isMaximized());
    hide();
}

void TorvaleMainWindow::closeApp()
{
    // Only tells the event loop to stop: the call returns, and the code after it still runs.
    QCoreApplication::exit(0);
}

// Counts requests so that nested dialogs share one shade: two opened give 2, closing the inner one
// leaves 1 and the shade stays, closing the outer one gives 0 and hides it. Each show needs its
// matching hide.
void TorvaleMainWindow::slotShadeEffect(bool show)
{
    if (show) {
        if (m_shade->isHidden()) {
            m_shade->setGeometry(rect());
            m_shade->raise();
            // The guide stays above the shade, which has just been raised over everything.
            if (m_guide)
                m_guide->raise();
            m_shade->show();
        }
        ++m_shadeCount;
        return;
    }
    --m_shadeCount;
    if (m_shadeCount <= 0) {
        m_shade->hide();
        m_shadeCount = 0;
        activateWindow();
    }
}

void TorvaleMainWindow::slotNewGuidRect(const QPixmap &pixmap, const QRect &rect, int direction)
{
    WigNewGuidelines *overlay = guide();
    // One step shows at a time: of A, B and C sent together, A is shown and the others wait in
    // order for slotNewGuidClose.
    if (overlay->isHidden()) {
        overlay->setGeometry(this->rect());
        overlay->setGuideStep(pixmap, rect, direction);
        overlay->raise();
        overlay->show();
        return;
    }
    // The direction travels in the step's index field, and slotNewGuidClose passes it on from
    // there.
    m_guideQueue.append({pixmap, rect, direction});
}

void TorvaleMainWindow::slotNewGuidClose()
{
    if (m_guideQueue.isEmpty())
        return;
    const GuideStep step = m_guideQueue.takeFirst();
    // m_guide needs no check, since steps are queued only after guide() has made it.
    m_guide->setGuideStep(step.pixmap, step.rect, step.index);
    m_guide->raise();
    m_guide->show();
}

void TorvaleMainWindow::slotSystemtrayIconShow()
{
    // Asked before the window is shown, because its activation ends the flashing in eventFilter.
    // Without a work area there is no messages page to open.
    if (SystemTrayIcon::instance()->isFlashing() && m_workWidget)
        m_workWidget->openMessagesPage(m_flashingConv);
    showInFormerState();
}

void TorvaleMainWindow::torvaleShowNormal()
{
    showNormal();
}

void TorvaleMainWindow::torvaleShowMaximized()
{
    showMaximized();
}

void TorvaleMainWindow::slotFlashingIcon(bool start, const QString &convId)
{
    // A stop request is ignored here; flashing ends when the window is activated.
    if (!start || isActiveWindow())
        return;
    // The newest conversation replaces an earlier one, so a click on the tray opens the last that
    // flashed.
    m_flashingConv = convId;
    SystemTrayIcon::instance()->setFlashing(true);
}

bool TorvaleMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowActivate)
        SystemTrayIcon::instance()->setFlashing(false);
    // The first update request paints the login window; what it does not
    // show follows from the event loop right after.
    if (watched == this && event->type() == QEvent::UpdateRequest && !m_startUpFinished)
        QTimer::singleShot(0, this, &TorvaleMainWindow::finishStartUp);
    // Neither event is consumed: the window still activates and paints as usual.
    return MainWindow::eventFilter(watched, event);
}

void TorvaleMainWindow::resizeEvent(QResizeEvent *event)
{
    MainWindow::resizeEvent(event);
    // Neither overlay is in a layout, so both are fitted to the new size here.
    m_shade->setGeometry(rect());
    if (m_guide)
        m_guide->setGeometry(rect());
    reportGeometry();
}

void TorvaleMainWindow::closeEvent(QCloseEvent *event)
{
    // Closing through the window system ends the program at once, without the stored close choice
    // that titleButtonClick consults.
    QCoreApplication::exit(0);
    MainWindow::closeEvent(event);
}

void TorvaleMainWindow::showEvent(QShowEvent *event)
{
    MainWindow::showEvent(event);
    reportGeometry();
}

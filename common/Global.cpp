/*
 * Holds what the program's windows share: the user, the main window and its rectangle, a document
 * clipboard, and one tip window, busy wheel and geometry animation. Those last three are statics
 * of this file that are deleted with the hub. Tips are placed by the centre that setMainRect
 * stores. animateGeometry starts a slide, and OnFinish ends it by hiding a panel that slid out and
 * telling the listeners.
 */
#include "common/Global.h"

#include "common/DlgProgress.h"
#include "common/LogCategories.h"
#include "common/ToolTips.h"

#include <QApplication>
#include <QDebug>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QSettings>

#include <utility>

namespace {

// Process-wide companions of the hub: created by the first hub, deleted with it.
Global *s_instance = nullptr;
ToolTips *s_toolTips = nullptr;
DlgProgress *s_progress = nullptr;
QPropertyAnimation *s_animation = nullptr;
QPoint s_centerPoint;
bool s_tipsHeld = false;
QString s_heldTipText;
// Below zero means that no tip is held; releaseTips goes by this, not by the text.
int s_heldTipType = -1;

enum TipType
{
    TipInfo = 0,
    TipWarning = 1,
    TipError = 2
};

bool hasWidgets()
{
    // The cast gives null for a plain QCoreApplication and also while no application object
    // exists.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The busy wheel is made when first needed, while a hub lives: the login
// window shows none before its first frame.
DlgProgress *progress()
{
    if (!s_progress && s_instance && hasWidgets())
        s_progress = new DlgProgress(nullptr);
    return s_progress;
}

void placeToolTips()
{
    // The tip window is tested first, so without one no wheel is made here. The wheel's width
    // serves to centre the tips: a centre of (960, 540) and a wheel 100 wide give (910, 300).
    if (s_toolTips && progress())
        s_toolTips->move(s_centerPoint.x() - s_progress->width() / 2, s_centerPoint.y() / 2 + 30);
}

ToolTips *toolTips()
{
    if (!s_toolTips && hasWidgets()) {
        s_toolTips = new ToolTips(nullptr);
        placeToolTips();
    }
    return s_toolTips;
}

} // namespace

Global *Global::instance()
{
    if (!s_instance)
        s_instance = new Global;
    return s_instance;
}

Global::Global()
{
    // Server-API code also runs in programs without widgets (QCoreApplication):
    // there the hub lives without a tip window and busy indicator. Both are
    // made when first needed: most starts show neither before the login
    // window.
    if (!s_animation) {
        s_animation = new QPropertyAnimation;
        connect(s_animation, &QPropertyAnimation::finished, this, &Global::OnFinish);
    }

    // Kept for tools outside the program; the program itself never reads it.
    // Written only when it changed: every write rewrites and syncs the file.
    QSettings settings;
    const QString installPath = QCoreApplication::applicationDirPath();
    if (settings.value(QStringLiteral("InstallPath")).toString() != installPath)
        settings.setValue(QStringLiteral("InstallPath"), installPath);
}

Global::~Global()
{
    // The statics go back to their starting values, so a hub made later by instance() builds its
    // own companions.
    delete s_toolTips;
    s_toolTips = nullptr;
    delete s_progress;
    s_progress = nullptr;
    delete s_animation;
    s_animation = nullptr;
    s_centerPoint = QPoint();
    s_tipsHeld = false;
    s_heldTipType = -1;
    s_heldTipText.clear();
    if (s_instance == this)
        s_instance = nullptr;
}

UserNet::UserInfo Global::userInfo() const
{
    return m_userInfo;
}

QString Global::currentUserId()
{
    return instance()->userInfo().allUserId;
}

void Global::setUserInfo(const UserNet::UserInfo &info)
{
    qCDebug(lcApp).noquote() << QStringLiteral("bindAllUserId====") + info.bindAllUserId;
    m_userInfo = info;
}

void Global::setMainWindow(QMainWindow *window)
{
    m_mainWindow = window;
}

QMainWindow *Global::mainWindow() const
{
    return m_mainWindow;
}

void Global::setMainRect(const QRect &rect, const QPoint &center)
{
    m_mainRect = rect;
    s_centerPoint = center;
    placeToolTips();
}

QRect Global::mainRect() const
{
    return m_mainRect;
}

QPoint Global::centerPoint()
{
    return s_centerPoint;
}

void Global::showTip(const QString &text, int type)
{
    // Does not create the hub: without one, or without widgets, the tip is dropped.
    if (!s_instance || !hasWidgets())
        return;
    if (s_tipsHeld) {
        // Only the newest tip is kept while tips are held; it overwrites an earlier one.
        s_heldTipText = text;
        s_heldTipType = type;
        return;
    }
    // Only the height of the main window's own rectangle is used.
    const QRect mainRect = s_instance->m_mainWindow ? s_instance->m_mainWindow->rect() : QRect();
    toolTips()->showTip(text, type, mainRect, s_centerPoint);
}

void Global::holdTips()
{
    s_tipsHeld = true;
}

void Global::releaseTips()
{
    // Cleared first, or showTip below would hold the tip again.
    s_tipsHeld = false;
    if (s_heldTipType < 0)
        return;
    // Both held values are reset as they are read, so a second release shows nothing.
    const int type = std::exchange(s_heldTipType, -1);
    showTip(std::exchange(s_heldTipText, QString()), type);
}

void Global::showInfoTip(const QString &text)
{
    showTip(text, TipInfo);
}

void Global::showWarningTip(const QString &text)
{
    showTip(text, TipWarning);
}

void Global::showErrorTip(const QString &text)
{
    showTip(text, TipError);
}

void Global::showProgress(const QPoint &anchor)
{
    DlgProgress *wheel = progress();
    if (!wheel)
        return;
    // Puts the middle of the wheel's lower edge at anchor: a wheel of 80 × 60 with anchor (500,
    // 300) goes to (460, 240).
    wheel->move(anchor.x() - wheel->width() / 2, anchor.y() - wheel->height());
    wheel->start();
}

void Global::hideProgress()
{
    // Uses the pointer directly, as progress() could make a wheel just to stop it.
    if (s_progress)
        s_progress->stop();
}

void Global::animateGeometry(QWidget *widget, const QVariant &start, const QVariant &end, int durationMs)
{
    if (!s_animation || !widget)
        return;
    // A running animation keeps its target: the new widget then only appears.
    if (s_animation->state() != QAbstractAnimation::Running) {
        s_animation->setPropertyName("geometry");
        s_animation->setTargetObject(widget);
    }
    s_animation->setDuration(durationMs);
    s_animation->setStartValue(start);
    s_animation->setEndValue(end);
    widget->raise();
    widget->show();
    // Kept when stopped, since the same animation object serves the next slide too.
    s_animation->start(QAbstractAnimation::KeepWhenStopped);

    // OnFinish reads these to tell which way the slide went and which widget to hide.
    m_animationStart = start.toRect();
    m_animationEnd = end.toRect();
    m_animatedWidget = widget;
    bool listed = false;
    for (const QPointer<QWidget> &panel : qAsConst(m_slidPanels)) {
        if (panel == widget) {
            listed = true;
            break;
        }
    }
    if (!listed)
        m_slidPanels.append(widget);
}

bool Global::isSliding() const
{
    return s_animation && s_animation->state() == QAbstractAnimation::Running;
}

void Global::OnFinish()
{
    // Ending further right or higher than it began counts as sliding out: x from 800 to 1200 hides
    // the panel, from 1200 to 800 at the same height leaves it shown.
    const bool slidOut =
        m_animationEnd.x() > m_animationStart.x() || m_animationEnd.y() < m_animationStart.y();
    if (m_animatedWidget && slidOut) {
        m_animatedWidget->hide();
        m_animatedWidget = nullptr;
    }
    // Sent after the hiding and with the animation already stopped, so receivers find isSliding()
    // false and the panel in its final state.
    emit signalSlideFinished();
}

void Global::hideSlidPanels()
{
    // Panels destroyed in the meantime read as null and are skipped. The list itself stays until
    // clearSlidPanels, which forgets the panels without hiding them.
    for (const QPointer<QWidget> &panel : qAsConst(m_slidPanels)) {
        if (panel)
            panel->hide();
    }
}

void Global::clearSlidPanels()
{
    m_slidPanels.clear();
}

QVector<QWidget *> Global::slidPanels() const
{
    // A panel destroyed since its slide keeps its place as a null pointer, so callers must check
    // each entry.
    QVector<QWidget *> panels;
    panels.reserve(m_slidPanels.size());
    for (const QPointer<QWidget> &panel : m_slidPanels)
        panels.append(panel.data());
    return panels;
}

void Global::setDocClipboard(const QVector<Network::CaseFile> &files, int mode, const QString &sourcePath)
{
    m_clipboardFiles = files;
    m_clipboardMode = mode;
    m_clipboardSource = sourcePath;
}

QVector<Network::CaseFile> Global::docClipboard(int &mode, QString &sourcePath) const
{
    // Reading leaves the clipboard as it is, so the same files can be fetched again.
    mode = m_clipboardMode;
    sourcePath = m_clipboardSource;
    return m_clipboardFiles;
}

int Global::docClipboardMode() const
{
    return m_clipboardMode;
}

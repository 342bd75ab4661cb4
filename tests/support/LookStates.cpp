#include "LookStates.h"

#include "LookFaults.h"
#include "TestTimeouts.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVector>

#include <utility>

namespace LookStates {

namespace {

// Pixels that differ by more than a faint shade: anti-aliasing and dithering
// stay below it.
constexpr int kShade = 24;

bool differs(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > kShade;
}

// What sets one fill apart from another drawn in the same place: more than
// the rounding of a blend.
constexpr int kTint = 6;

int differingPixels(const QImage &first, const QImage &second)
{
    return LookFaults::differingPixels(first, second, kShade);
}

// What moves by itself between two pictures: a label's animation, a
// progress bar.
bool moves(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const auto *label = qobject_cast<const QLabel *>(w);
        if ((label && label->movie()) || qobject_cast<const QProgressBar *>(w))
            return true;
    }
    return false;
}

bool inSight(const QWidget *widget, const QWidget *window)
{
    return widget->window() == window && widget->isVisibleTo(window) && !widget->size().isEmpty() &&
           LookFaults::visiblePart(widget).size() == widget->size();
}

template <class Kind> QList<Kind *> inSightOf(QWidget *form)
{
    QList<Kind *> found;
    for (Kind *widget : form->findChildren<Kind *>()) {
        if (inSight(widget, form->window()))
            found.append(widget);
    }
    return found;
}

QString named(const QString &name, const QWidget *widget)
{
    return QStringLiteral("%1: %2 (%3)")
        .arg(name, LookFaults::objectPath(widget), QString::fromLatin1(widget->metaObject()->className()));
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

QStringList cutTexts(const QString &name, QWidget *form)
{
    QStringList faults;
    for (QLabel *label : inSightOf<QLabel>(form)) {
        if (LookFaults::cutsItsText(label))
            faults.append(QStringLiteral("%1 cuts its text without an ellipsis").arg(named(name, label)));
    }
    for (QAbstractButton *button : inSightOf<QAbstractButton>(form)) {
        const bool radio = qobject_cast<QRadioButton *>(button);
        if ((!radio && !qobject_cast<QCheckBox *>(button)) || button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        // A few pixels of slack: hinting rounds each glyph.
        if (button->fontMetrics().horizontalAdvance(button->text()) > room.width() + 3)
            faults.append(QStringLiteral("%1 cuts its text without an ellipsis").arg(named(name, button)));
    }
    return faults;
}

QStringList changedByPolish(const QString &name, QWidget *window)
{
    // A timer's turn (the login window's carousel of lawyers) is not the
    // rules' doing, and on a slow machine one comes between the pictures:
    // the window's timers wait while it is judged.
    QVector<QPointer<QTimer>> paused;
    for (QTimer *timer : window->findChildren<QTimer *>()) {
        if (timer->isActive()) {
            timer->stop();
            paused.append(timer);
        }
    }
    const auto resume = qScopeGuard([&paused] {
        for (const QPointer<QTimer> &timer : qAsConst(paused)) {
            if (timer)
                timer->start();
        }
    });
    // A slide a timer started before it was stopped runs on by itself: one
    // that ended between the pictures before and after the rules were
    // applied again would count as their change. It ends first.
    for (QAbstractAnimation *animation : window->findChildren<QAbstractAnimation *>()) {
        if (!animation->group() && animation->state() == QAbstractAnimation::Running &&
            animation->loopCount() != -1) {
            const QPointer<QAbstractAnimation> running(animation);
            // One still running after the longest wait is judged as it stands.
            static_cast<void>(QTest::qWaitFor(
                [&running] { return !running || running->state() != QAbstractAnimation::Running; },
                TestEnv::waitMs));
        }
    }
    // A form still changing by itself (a picture coming in, a layout
    // settling) would pass its own change off as the rules': the picture
    // before is taken once two in a row agree.
    constexpr int kTries = 5;
    settle();
    QImage before = window->grab().toImage();
    for (int tries = 0; tries < kTries; ++tries) {
        settle();
        QImage again = window->grab().toImage();
        const bool still = again.size() == before.size() && differingPixels(again, before) == 0;
        before = std::move(again);
        if (still)
            break;
    }
    QList<QWidget *> widgets{window};
    // Parents before their children: a child's rules read its ancestors'
    // names and what they were given.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->window() == window)
            widgets.append(child);
    }
    for (QWidget *widget : qAsConst(widgets)) {
        QStyle *style = widget->style();
        style->unpolish(widget);
        style->polish(widget);
        widget->update();
    }
    settle();
    const QImage after = window->grab().toImage();
    settle();
    // What the rules changed stays; what differs again a moment later moves
    // by itself.
    const QImage later = window->grab().toImage();
    if (before.size() != after.size()) {
        return {QStringLiteral("%1 looks otherwise once its style rules are applied again (%2 px)")
                    .arg(named(name, window))
                    .arg(before.width() * before.height())};
    }
    const qreal ratio = before.devicePixelRatio();
    const QImage a = before.convertToFormat(QImage::Format_RGB32);
    const QImage b = after.convertToFormat(QImage::Format_RGB32);
    const QImage c = later.size() == after.size() ? later.convertToFormat(QImage::Format_RGB32) : b;
    QHash<QWidget *, int> pixels;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(c.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (!differs(p[x], q[x]) || differs(q[x], r[x]))
                continue;
            QWidget *at = window->childAt(QPoint(int(x / ratio), int(y / ratio)));
            ++pixels[at ? at : window];
        }
    }
    QMap<QString, int> changed;
    for (auto it = pixels.cbegin(); it != pixels.cend(); ++it) {
        // A few pixels are an edge's anti-aliasing.
        if (it.value() >= 20 && !moves(it.key()))
            changed.insert(named(name, it.key()), it.value());
    }
    QStringList faults;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        faults.append(QStringLiteral("%1 looks otherwise once its style rules are applied again (%2 px)")
                          .arg(it.key())
                          .arg(it.value()));
    return faults;
}

QStringList plainSelections(const QString &name, QWidget *form)
{
    QStringList faults;
    for (QAbstractItemView *view : inSightOf<QAbstractItemView>(form)) {
        QItemSelectionModel *selection = view->selectionModel();
        if (qobject_cast<QHeaderView *>(view) || !selection || !view->model() ||
            view->selectionMode() == QAbstractItemView::NoSelection ||
            view->model()->rowCount(view->rootIndex()) == 0)
            continue;
        const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
        const QItemSelection kept = selection->selection();
        const QImage plain = view->viewport()->grab().toImage();
        {
            // What choosing a row starts (a page opened, a request) is not
            // the look's: only the view is told, to draw the row.
            const QSignalBlocker quiet(selection);
            selection->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        const int blue = LookFaults::plainHighlightPixels(view->viewport()->grab().toImage()) -
                         LookFaults::plainHighlightPixels(plain);
        if (blue > 3)
            faults.append(QStringLiteral("%1 draws a chosen row in Qt's own highlight colour (%2 px)")
                              .arg(named(name, view))
                              .arg(blue));
        const QSignalBlocker quiet(selection);
        selection->select(kept, QItemSelectionModel::ClearAndSelect);
        view->viewport()->update();
    }
    return faults;
}

QStringList unclearPartialChecks(const QString &name, QWidget *form)
{
    QStringList faults;
    for (QCheckBox *box : inSightOf<QCheckBox>(form)) {
        if (!box->isTristate())
            continue;
        const Qt::CheckState kept = box->checkState();
        const QSignalBlocker quiet(box);
        QHash<int, QImage> looks;
        for (Qt::CheckState state : {Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked}) {
            box->setCheckState(state);
            looks.insert(state, box->grab().toImage());
        }
        box->setCheckState(kept);
        if (differingPixels(looks.value(Qt::PartiallyChecked), looks.value(Qt::Unchecked)) < 4)
            faults.append(QStringLiteral("%1 draws partly checked as unchecked").arg(named(name, box)));
        else if (differingPixels(looks.value(Qt::PartiallyChecked), looks.value(Qt::Checked)) < 4)
            faults.append(QStringLiteral("%1 draws partly checked as checked").arg(named(name, box)));
    }
    return faults;
}

namespace {

// The widgets whose own disabling keeps a control disabled: the control
// itself and each panel above it disabled as a whole (a form shown
// read-only), up to its window; none when the window itself is disabled.
QList<QWidget *> disablers(QWidget *control)
{
    QList<QWidget *> found;
    for (QWidget *w = control; w && !w->isEnabled(); w = w->parentWidget()) {
        if (w->isWindow())
            return {};
        if (w->testAttribute(Qt::WA_ForceDisabled))
            found.append(w);
    }
    return found;
}

} // namespace

QStringList disabledLikeEnabled(const QString &name, QWidget *form)
{
    QStringList faults;
    // Text fields too: an editor shown read-only greys its content with its
    // one-line fields.
    QList<QWidget *> controls = LookFaults::formControls(form);
    for (QTextEdit *text : inSightOf<QTextEdit>(form))
        controls.append(text);
    for (QPlainTextEdit *text : inSightOf<QPlainTextEdit>(form))
        controls.append(text);
    for (QWidget *control : qAsConst(controls)) {
        const QList<QWidget *> disabling = disablers(control);
        if (disabling.isEmpty())
            continue;
        const QImage disabled = control->grab().toImage();
        for (QWidget *w : disabling)
            w->setEnabled(true);
        const QImage enabled = control->grab().toImage();
        for (QWidget *w : disabling)
            w->setEnabled(false);
        // The same control grabbed twice in one place has no anti-aliasing
        // of its own to tell apart: a disabled look may be no more than a
        // pale grey fill a few shades off white, which the shade the other
        // checks allow would pass as the same picture.
        if (LookFaults::differingPixels(disabled, enabled, kTint) < 4)
            faults.append(
                QStringLiteral("%1 is drawn disabled as it is drawn enabled").arg(named(name, control)));
    }
    return faults;
}

namespace {

// A menu as the program shows one that no rule names: in a window of no
// form, under the program's sheet, with the menu's entries; its picture and
// the height of its active item.
struct BareMenu
{
    QImage picture;
    int itemHeight;
};

BareMenu bareMenuLike(const QMenu *menu, QAction *active)
{
    static QWidget *const host = new QWidget;
    QMenu bare(host);
    bare.setFont(menu->font());
    QAction *bareActive = nullptr;
    for (QAction *action : menu->actions()) {
        QAction *copy =
            action->isSeparator() ? bare.addSeparator() : bare.addAction(action->icon(), action->text());
        copy->setEnabled(action->isEnabled());
        copy->setCheckable(action->isCheckable());
        copy->setChecked(action->isChecked());
        if (action == active)
            bareActive = copy;
    }
    bare.setMinimumWidth(menu->minimumWidth());
    bare.setMaximumWidth(menu->maximumWidth());
    bare.ensurePolished();
    bare.resize(menu->size());
    bare.setActiveAction(bareActive);
    return {bare.grab().toImage(), bare.actionGeometry(bareActive).height()};
}

} // namespace

namespace {

// The item a menu's judgement puts the pointer on: its first that can be
// chosen.
QAction *firstItemToPoint(const QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible())
            return action;
    }
    return nullptr;
}

// A shown menu with its first item under the pointer: an item in Qt's own
// highlight, none that stands out, or a menu drawn as one no rule names.
// What is named is the menu, or for a menu made when it is asked for, the
// widget it was asked of.
QStringList judgeShownMenu(const QString &named, QMenu *menu)
{
    QAction *first = firstItemToPoint(menu);
    if (!first)
        return {};
    QStringList faults;
    const QImage resting = menu->grab().toImage();
    menu->setActiveAction(first);
    const QImage shown = menu->grab().toImage();
    // The item under the pointer stands out from the others.
    const qreal ratio = shown.devicePixelRatio();
    const QRect item = menu->actionGeometry(first);
    const QRect itemPixels(item.topLeft() * ratio, item.size() * ratio);
    if (differingPixels(shown.copy(itemPixels), resting.copy(itemPixels)) < item.width())
        faults.append(QStringLiteral("%1 shows no item under the pointer").arg(named));
    if (LookFaults::plainHighlightPixels(shown) > 3) {
        faults.append(QStringLiteral("%1 highlights its item in Qt's own blue").arg(named));
    } else if (const BareMenu bare = bareMenuLike(menu, first);
               LookFaults::plainHighlightPixels(bare.picture) > 3) {
        // The program's sheet leaves a menu no rule names in Qt's own
        // look: this one must have rules of its own, frame and rows.
        if (differingPixels(shown, bare.picture) < 4)
            faults.append(QStringLiteral("%1 is drawn as a menu no rule names").arg(named));
        else if (menu->actionGeometry(first).height() == bare.itemHeight)
            faults.append(QStringLiteral("%1 draws its items as Qt's own menu rows").arg(named));
    }
    return faults;
}

// Marks a menu of the form judged as the form is built, which contextMenus
// only closes when a right click shows it.
constexpr char kJudgedMenu[] = "lookStatesJudged";

} // namespace

QStringList plainMenus(const QString &name, QWidget *form)
{
    QStringList faults;
    for (QMenu *menu : form->findChildren<QMenu *>()) {
        if (!firstItemToPoint(menu))
            continue;
        menu->popup(form->mapToGlobal(form->rect().center()));
        if (!QTest::qWaitForWindowExposed(menu)) {
            faults.append(QStringLiteral("%1 does not open").arg(named(name, menu)));
            continue;
        }
        faults += judgeShownMenu(named(name, menu), menu);
        menu->setProperty(kJudgedMenu, true);
        menu->hide();
    }
    return faults;
}

namespace {

// Whether a MenuCatcher lives: the menus that show meanwhile are its own to
// close.
bool s_catchingMenus = false;

// Judges each menu that shows while it lives, once for each menu and once
// for each kind of menu made anew when asked for (a field's own menu), and
// closes it again without choosing an item: a menu run with exec() returns
// nothing chosen. Menus plainMenus judged are only closed.
class MenuCatcher final : public QObject
{
public:
    explicit MenuCatcher(const QString &name) : m_name(name)
    {
        qApp->installEventFilter(this);
        s_catchingMenus = true;
    }
    ~MenuCatcher() override
    {
        qApp->removeEventFilter(this);
        s_catchingMenus = false;
    }

    // The widget the next menu is asked of, for the fault's name.
    void askingOf(const QWidget *widget) { m_askedOf = widget; }
    int opened() const { return m_opened; }

    QStringList faults;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (event->type() != QEvent::Show || !menu || !menu->isWindow() ||
            menu->testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        ++m_opened;
        QPointer<QMenu> shown(menu);
        const bool judged = judges(menu);
        // Judged from its own painting, which needs no window on the screen:
        // none is made (the Show event comes before the window is), so no
        // judgement waits for one.
        menu->setAttribute(Qt::WA_DontShowOnScreen, true);
        const QString asked = m_askedOf ? QStringLiteral("%1: the menu of %2 (%3)")
                                              .arg(m_name, LookFaults::objectPath(m_askedOf),
                                                   QString::fromLatin1(m_askedOf->metaObject()->className()))
                                        : QStringLiteral("%1: a menu").arg(m_name);
        QMetaObject::invokeMethod(
            this,
            [this, shown, asked, judged] {
                if (judged && shown)
                    faults += judgeShownMenu(asked, shown);
                if (!shown)
                    return;
                // Closed rather than hidden: a field's own menu deletes
                // itself as it closes.
                shown->close();
                if (shown)
                    shown->setAttribute(Qt::WA_DontShowOnScreen, false);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool judges(QMenu *menu)
    {
        if (m_seen.contains(menu) || menu->property(kJudgedMenu).toBool() || !firstItemToPoint(menu))
            return false;
        m_seen.insert(menu);
        // A menu made anew each time is known by where it sits and what
        // it offers.
        QStringList kind{
            QString::fromLatin1(menu->parent() ? menu->parent()->metaObject()->className() : "")};
        for (QAction *action : menu->actions())
            kind.append(action->text());
        const QString key = kind.join(QLatin1Char('|'));
        if (m_kinds.contains(key))
            return false;
        m_kinds.insert(key);
        return true;
    }

    QString m_name;
    QPointer<const QWidget> m_askedOf;
    QSet<QMenu *> m_seen;
    QSet<QString> m_kinds;
    int m_opened = 0;
};

// Where a list offers a row's menu: its first row, chosen and current as a
// user's right click makes it, without telling the form (what choosing a
// row opens is not the look's).
QPoint rowPoint(QAbstractItemView *view)
{
    QItemSelectionModel *selection = view->selectionModel();
    if (!selection || !view->model() || view->model()->rowCount(view->rootIndex()) == 0)
        return view->viewport()->rect().center();
    const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
    if (view->selectionMode() != QAbstractItemView::NoSelection) {
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    const QRect row = view->visualRect(first) & view->viewport()->rect();
    return row.isEmpty() ? view->viewport()->rect().center() : row.center();
}

bool rightClicks(const QWidget *widget, const QStringList &rightClicked)
{
    for (const QString &entry : rightClicked) {
        const QString owner = entry.section(QLatin1Char('/'), 0, 0);
        if (widget->objectName() != entry.section(QLatin1Char('/'), 1))
            continue;
        for (const QObject *o = widget; o; o = o->parent()) {
            if (o->inherits(qPrintable(owner)))
                return true;
        }
    }
    return false;
}

} // namespace

QStringList contextMenus(const QString &name, QWidget *form, const QStringList &rightClicked, int *opened)
{
    MenuCatcher catcher(name);
    QSet<QWidget *> asked;
    // Asks one widget for its menu at a point: a right click for those
    // named, the menu's own event for the others.
    const auto ask = [&](QWidget *widget, QWidget *target, const QPoint &at) {
        asked.insert(widget);
        catcher.askingOf(widget);
        const int before = catcher.opened();
        if (rightClicks(widget, rightClicked)) {
            QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
            QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, at);
        } else {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QCoreApplication::sendEvent(target, &event);
        }
        if (catcher.opened() != before)
            settle();
    };
    // A list on its first row, chosen first. The pointer comes to the row
    // before: a list that shows the row under it as a widget of its own (a
    // file's tile, a case's card) shows it then, and that widget is asked
    // too; the pointer leaves again after.
    const auto askRow = [&](QWidget *widget, QAbstractItemView *view) {
        QWidget *viewport = view->viewport();
        QItemSelection kept;
        QModelIndex current;
        if (view->selectionModel()) {
            kept = view->selectionModel()->selection();
            current = view->selectionModel()->currentIndex();
        }
        const QPoint at = rowPoint(view);
        QMouseEvent come(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &come);
        QWidget *live = viewport->childAt(at);
        while (live && live->parentWidget() != viewport)
            live = live->parentWidget();
        if (live && !asked.contains(live)) {
            QList<QWidget *> inner{live};
            inner += live->findChildren<QWidget *>();
            for (QWidget *part : qAsConst(inner)) {
                if (part->isVisibleTo(form->window()) && !qobject_cast<QMenu *>(part))
                    ask(part, part, part->rect().center());
            }
        }
        ask(widget, rightClicks(widget, rightClicked) ? viewport : widget, at);
        const QPoint outside(-1, -1);
        QMouseEvent leave(QEvent::MouseMove, outside, viewport->mapToGlobal(outside), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &leave);
        if (view->selectionModel()) {
            const QSignalBlocker quiet(view->selectionModel());
            view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
            view->selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
        }
        viewport->update();
    };
    QList<QPointer<QWidget>> widgets{form};
    for (QWidget *widget : inSightOf<QWidget>(form))
        widgets.append(widget);
    for (const QPointer<QWidget> &widget : qAsConst(widgets)) {
        if (!widget || asked.contains(widget) || !widget->isVisibleTo(form->window()) ||
            qobject_cast<QMenu *>(widget.data()))
            continue;
        // A list (named for a right click) or a list's viewport is asked on
        // a row; a header, which shares its table's rows, as any widget.
        auto *view = qobject_cast<QAbstractItemView *>(widget.data());
        if (view && !rightClicks(view, rightClicked))
            continue;
        if (auto *owner = qobject_cast<QAbstractItemView *>(widget->parentWidget());
            !view && owner && owner->viewport() == widget)
            view = owner;
        if (view && !qobject_cast<QHeaderView *>(view))
            askRow(widget, view);
        else
            ask(widget, widget, widget->rect().center());
    }
    settle();
    if (opened)
        *opened = catcher.opened();
    return catcher.faults;
}

namespace {

// Closes each window that opens while it lives, but for the form's own:
// what a click opens is another form's, judged on its own in the walk.
class WindowCloser final : public QObject
{
public:
    explicit WindowCloser(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~WindowCloser() override { qApp->removeEventFilter(this); }

    QStringList closed;

    bool allClosed() const
    {
        for (const QPointer<QWidget> &window : m_closing) {
            if (window && window->isVisible())
                return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow() || widget == m_window ||
            widget->windowType() == Qt::ToolTip || widget->testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        // A drop-down's list is the form's own; a menu is closed like a
        // window, but for one asked for while menus are judged.
        if (widget->windowType() == Qt::Popup && (!qobject_cast<QMenu *>(widget) || s_catchingMenus))
            return false;
        closed.append(QString::fromLatin1(widget->metaObject()->className()));
        QPointer<QWidget> shown(widget);
        m_closing.append(shown);
        QMetaObject::invokeMethod(
            this,
            [shown] {
                if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                    dialog->reject();
                else if (shown)
                    shown->hide();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_window;
    QList<QPointer<QWidget>> m_closing;
};

} // namespace

namespace {

int shownWidgets(QWidget *form)
{
    int shown = 0;
    for (QWidget *widget : form->findChildren<QWidget *>())
        shown += widget->isVisibleTo(form->window()) ? 1 : 0;
    return shown;
}

} // namespace

QStringList clickThrough(QWidget *form, const QStringList &panelButtons, const std::function<void()> &judge)
{
    WindowCloser closer(form->window());
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : inSightOf<QAbstractButton>(form)) {
        if ((qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button) ||
             panelButtons.contains(button->objectName())) &&
            button->isEnabled())
            buttons.append(button);
    }
    for (const QPointer<QAbstractButton> &button : qAsConst(buttons)) {
        if (!button || !button->isVisibleTo(form->window()) || !button->isEnabled())
            continue;
        const int before = shownWidgets(form);
        button->click();
        settle();
        // A panel the click showed is judged while it shows: the next click
        // (another radio button of the group) may hide it again.
        if (shownWidgets(form) > before)
            judge();
    }
    if (!QTest::qWaitFor([&closer] { return closer.allClosed(); }))
        closer.closed.append(QStringLiteral("a window that stays open"));
    return closer.closed;
}

} // namespace LookStates

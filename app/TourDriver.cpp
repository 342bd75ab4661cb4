#include "app/TourDriver.h"

#include "common/Global.h"
#include "network/net/RepliesInFlight.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

// Pause between two steps, so that queued work of the last one runs first.
constexpr int kStepGapMs = 60;
// How often, and how long, "await" looks for its widget and "wait" for the
// program to settle.
constexpr int kAwaitPollMs = 100;
constexpr int kAwaitLimitMs = 30000;
// How long "dismiss" lets the next widget of its kind appear.
constexpr int kDismissPauseMs = 400;

// Windows a user does not work in: the transient tips and tool tips.
bool isPassing(const QWidget *window)
{
    // Lists draw their rows with hidden row widgets that count as shown.
    return window->inherits("ToolTips") || window->windowType() == Qt::ToolTip ||
           window->windowType() == Qt::SplashScreen || window->testAttribute(Qt::WA_DontShowOnScreen);
}

// Whether an animation that ends by itself (a slide, a fade) still runs.
bool animating()
{
    QList<QAbstractAnimation *> animations = qApp->findChildren<QAbstractAnimation *>();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            animations += window->findChildren<QAbstractAnimation *>();
    }
    for (const QAbstractAnimation *animation : qAsConst(animations)) {
        if (animation->state() == QAbstractAnimation::Running && animation->loopCount() > 0)
            return true;
    }
    return false;
}

// Every request answered and every animation over: what a step's pictures
// and lists show is what the program will show.
bool settled()
{
    return RepliesInFlight::count() == 0 && !animating();
}

// The visible descendants of root named name, breadth first (the nearest
// first), root itself included.
QList<QWidget *> visibleNamed(QWidget *root, const QString &name)
{
    QList<QWidget *> found;
    QList<QWidget *> queue{root};
    while (!queue.isEmpty()) {
        QWidget *widget = queue.takeFirst();
        if (!widget->isVisible())
            continue;
        if (widget->objectName() == name)
            found.append(widget);
        for (QObject *child : widget->children()) {
            if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
                queue.append(static_cast<QWidget *>(child));
        }
    }
    return found;
}

// The windows a path is looked up in, the one on top first.
QList<QWidget *> searchRoots()
{
    QList<QWidget *> roots;
    if (QWidget *top = TourDriver::topWindow())
        roots.append(top);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !roots.contains(window) && !isPassing(window))
            roots.append(window);
    }
    return roots;
}

void postMouse(QWidget *target, QEvent::Type type, const QPoint &pos)
{
    QCoreApplication::postEvent(
        target,
        new QMouseEvent(type, pos, target->mapToGlobal(pos), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier));
}

// "${NAME}" replaced by the environment variable NAME.
QString expandTourVariables(QString line)
{
    static const QRegularExpression variable(QStringLiteral("\\$\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QRegularExpressionMatch match;
    while ((match = variable.match(line)).hasMatch())
        line.replace(match.capturedStart(), match.capturedLength(),
                     qEnvironmentVariable(qPrintable(match.captured(1))));
    return line;
}

// The last code the development service wrote to its log, as a user reads it there.
QString loggedVerificationCode()
{
    QFile log(qEnvironmentVariable("TORVALE_TOUR_SERVICE_LOG"));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression code(QStringLiteral("verification code[^\\n]*: (\\w+)"));
    QString last;
    QRegularExpressionMatchIterator found = code.globalMatch(QString::fromUtf8(log.readAll()));
    while (found.hasNext())
        last = found.next().captured(1);
    return last;
}

void postClick(QWidget *target, const QPoint &pos, bool twice)
{
    postMouse(target, QEvent::MouseButtonPress, pos);
    postMouse(target, QEvent::MouseButtonRelease, pos);
    if (twice) {
        postMouse(target, QEvent::MouseButtonDblClick, pos);
        postMouse(target, QEvent::MouseButtonRelease, pos);
    }
}

// Moves the mouse over a row (cell) of view: lists that draw their rows put
// the row's own widget under it then. Returns the widget that takes a click
// there, and pos in its coordinates.
QWidget *hoverIndex(QAbstractItemView *view, const QModelIndex &index, QPoint &pos)
{
    view->scrollTo(index);
    QWidget *viewport = view->viewport();
    pos = view->visualRect(index).center();
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QWidget *hit = viewport->childAt(pos);
    if (!hit)
        return viewport;
    pos = hit->mapFrom(viewport, pos);
    return hit;
}

// Clicks target where it shows in its window, as the mouse would: nothing is
// clicked when that point lies outside the window or another widget covers
// it. Returns whether the click went to target.
bool clickOnScreen(QWidget *target)
{
    QWidget *window = target->window();
    const QPoint inWindow = target->mapTo(window, target->rect().center());
    if (!window->rect().contains(inWindow))
        return false;
    QWidget *hit = window->childAt(inWindow);
    if (hit != target && !target->isAncestorOf(hit))
        return false;
    postClick(hit, hit->mapFrom(window, inWindow), false);
    return true;
}

} // namespace

TourDriver::TourDriver(const QStringList &lines, const QList<int> &modules, ShotHandler handler,
                       QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{
    bool wanted = true;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("module "))) {
            const QString module = line.mid(7).trimmed();
            wanted = modules.isEmpty() || module == QLatin1String("all") || modules.contains(module.toInt());
            continue;
        }
        if (wanted)
            m_lines.append(expandTourVariables(line));
    }
}

QStringList TourDriver::readScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

void TourDriver::start()
{
    QTimer::singleShot(0, this, &TourDriver::step);
}

QWidget *TourDriver::topWindow()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *main = nullptr;
    QWidget *other = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || isPassing(window))
            continue;
        if (window->inherits("TorvaleMainWindow"))
            main = window;
        else if (!other || window->isActiveWindow())
            other = window;
    }
    return other ? other : main;
}

QWidget *TourDriver::findPath(const QString &path)
{
    static const QRegularExpression indexed(QStringLiteral("^(.*)\\[(\\d+)\\]$"));
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QWidget *root : searchRoots()) {
        QWidget *current = root;
        for (const QString &segment : names) {
            QString name = segment;
            int index = 0;
            const QRegularExpressionMatch match = indexed.match(segment);
            if (match.hasMatch()) {
                name = match.captured(1);
                index = match.captured(2).toInt();
            }
            const QList<QWidget *> found = visibleNamed(current, name);
            current = index < found.size() ? found.at(index) : nullptr;
            if (!current)
                break;
        }
        if (current)
            return current;
    }
    return nullptr;
}

void TourDriver::fail(const QString &line, const QString &why)
{
    m_failures.append(line + QStringLiteral(": ") + why);
    qWarning("tour: %s: %s", qPrintable(line), qPrintable(why));
}

void TourDriver::step()
{
    if (m_next >= m_lines.size()) {
        m_finished = true;
        emit finished();
        return;
    }
    const QString line = m_lines.at(m_next++);
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.first() == QLatin1String("dismiss")) {
        // Clicks the widget while it shows: guide steps come one after another.
        // The click goes where the button shows, so a button the user could
        // not reach fails the tour.
        auto *button = qobject_cast<QAbstractButton *>(findPath(words.value(1)));
        if (button && m_awaited < kAwaitLimitMs) {
            if (!clickOnScreen(button)) {
                m_awaited = 0;
                fail(line, QStringLiteral("not reachable in its window"));
                QTimer::singleShot(kStepGapMs, this, &TourDriver::step);
                return;
            }
            m_awaited += kDismissPauseMs;
            --m_next;
            QTimer::singleShot(kDismissPauseMs, this, &TourDriver::step);
            return;
        }
        m_awaited = 0;
        QTimer::singleShot(kStepGapMs, this, &TourDriver::step);
        return;
    }
    if (words.first() == QLatin1String("await")) {
        const bool shown = findPath(words.value(1));
        if (!shown && m_awaited < kAwaitLimitMs) {
            m_awaited += kAwaitPollMs;
            --m_next;
            QTimer::singleShot(kAwaitPollMs, this, &TourDriver::step);
            return;
        }
        m_awaited = 0;
        if (!shown)
            fail(line, QStringLiteral("never shown"));
        QTimer::singleShot(kStepGapMs, this, &TourDriver::step);
        return;
    }
    if (words.first() == QLatin1String("wait")) {
        // The pause is the least the step waits; then it waits, however slow
        // the machine, until every request is answered and every animation
        // has ended.
        if (!m_settling) {
            m_settling = true;
            --m_next;
            QTimer::singleShot(words.value(1).toInt(), this, &TourDriver::step);
            return;
        }
        if (!settled() && m_awaited < kAwaitLimitMs) {
            m_awaited += kAwaitPollMs;
            --m_next;
            QTimer::singleShot(kAwaitPollMs, this, &TourDriver::step);
            return;
        }
        m_settling = false;
        m_awaited = 0;
        QTimer::singleShot(kStepGapMs, this, &TourDriver::step);
        return;
    }
    // Queued before acting: a dialog opened by this step runs its own event
    // loop, in which the next steps go on.
    QTimer::singleShot(kStepGapMs, this, &TourDriver::step);
    run(words, line);
}

void TourDriver::run(const QStringList &words, const QString &line)
{
    const QString command = words.first();
    if (command == QLatin1String("shot")) {
        if (QWidget *window = topWindow())
            m_handler(words.value(1), window);
        else
            fail(line, QStringLiteral("no window"));
        return;
    }
    if (command == QLatin1String("close")) {
        QWidget *window = topWindow();
        if (!window || window->inherits("TorvaleMainWindow"))
            return fail(line, QStringLiteral("nothing open"));
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
        return;
    }
    if (command == QLatin1String("case")) {
        const int tab = words.value(2).toInt();
        emit Global::instance()->signalGotoCase(words.value(1), static_cast<Common::ShowCasePage>(tab));
        return;
    }
    if (command == QLatin1String("order")) {
        emit Global::instance()->signalGotoSelvard(words.value(1), Common::SelvardPageOrder);
        return;
    }
    if (command == QLatin1String("accept")) {
        auto *dialog = qobject_cast<QDialog *>(topWindow());
        if (!dialog)
            return fail(line, QStringLiteral("no dialog open"));
        dialog->accept();
        return;
    }
    if (command == QLatin1String("menu")) {
        // The entry of the open pop-up menu whose text holds the words.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const QString text = QStringList(words.mid(1)).join(QLatin1Char(' '));
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->isVisible() && QString(action->text()).remove(QLatin1Char('&')).contains(text)) {
                postClick(menu, menu->actionGeometry(action).center(), false);
                return;
            }
        }
        return fail(line, QStringLiteral("no such menu entry"));
    }
    if (command == QLatin1String("reveal")) {
        for (QWidget *root : searchRoots()) {
            if (auto *hidden = root->findChild<QWidget *>(words.value(1))) {
                hidden->show();
                return;
            }
        }
        return fail(line, QStringLiteral("no such widget"));
    }
    QWidget *target = findPath(words.value(1));
    if (!target)
        return fail(line, QStringLiteral("no such visible widget"));
    if (command == QLatin1String("type") || command == QLatin1String("code")) {
        const QString text = command == QLatin1String("code")
                                 ? loggedVerificationCode()
                                 : QStringList(words.mid(2)).join(QLatin1Char(' '));
        if (text.isEmpty() && command == QLatin1String("code"))
            return fail(line, QStringLiteral("no code in the service log"));
        if (auto *edit = qobject_cast<QLineEdit *>(target))
            edit->setText(text);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(target))
            plain->setPlainText(text);
        else if (auto *rich = qobject_cast<QTextEdit *>(target))
            rich->setPlainText(text);
        else
            fail(line, QStringLiteral("not a text field"));
    } else if (command == QLatin1String("choose")) {
        if (auto *tabs = qobject_cast<QTabWidget *>(target)) {
            if (words.value(2).toInt() >= tabs->count())
                return fail(line, QStringLiteral("no such tab"));
            tabs->setCurrentIndex(words.value(2).toInt());
            return;
        }
        auto *box = qobject_cast<QComboBox *>(target);
        if (!box || words.value(2).toInt() >= box->count())
            return fail(line, QStringLiteral("no such choice"));
        box->setCurrentIndex(words.value(2).toInt());
        emit box->activated(box->currentIndex());
    } else if (command == QLatin1String("click") || command == QLatin1String("dblclick") ||
               command == QLatin1String("hover")) {
        const bool twice = command == QLatin1String("dblclick");
        auto *view = qobject_cast<QAbstractItemView *>(target);
        if (view && words.size() > 2 && view->model()) {
            const QModelIndex index =
                view->model()->index(words.value(2).toInt(), words.value(3).toInt(), view->rootIndex());
            if (!index.isValid())
                return fail(line, QStringLiteral("no such row"));
            // The mouse arrives before it clicks: lists that draw their rows
            // put the row's own widget under it then, and that takes the click.
            QPoint pos;
            QWidget *hit = hoverIndex(view, index, pos);
            if (command != QLatin1String("hover"))
                postClick(hit, pos, twice);
        } else if (command == QLatin1String("hover")) {
            fail(line, QStringLiteral("not a row of a list"));
        } else if (auto *button = qobject_cast<QAbstractButton *>(target); button && !twice) {
            button->click();
        } else if (auto *box = qobject_cast<QComboBox *>(target); box && box->isEditable() && !twice) {
            // A box one types into opens its list from its arrow, at its right end.
            postClick(box, QPoint(box->width() - 6, box->height() / 2), false);
        } else {
            postClick(target, target->rect().center(), twice);
        }
    } else {
        fail(line, QStringLiteral("unknown step"));
    }
}

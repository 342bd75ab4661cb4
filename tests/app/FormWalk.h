#pragma once

#include "TestTimeouts.h"
#include "EveryForm.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "contacts/WigTeamLawer.h"
#include "network/net/RepliesInFlight.h"
#include "network/net/UserNet.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLayout>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <memory>

// How the look tests build the library's forms, so that every test that
// judges them sees the same widgets: each form in the forms it lives in,
// shown over the development service's records as 张明远 sees them, its
// lists with widgets for the rows in sight, each of its tabs, and the dialogs
// it opens built on it.
namespace FormWalk {

inline QString readSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The library's files: those of every folder whose CMakeLists.txt adds its
// sources to it.
inline QStringList librarySources(const QStringList &suffixes)
{
    const QDir root(QStringLiteral(TORVALE_SOURCE_DIR));
    QStringList files;
    for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!readSource(root.filePath(folder + QStringLiteral("/CMakeLists.txt")))
                 .contains(QLatin1String("torvale_module_sources")))
            continue;
        QDirIterator it(root.filePath(folder), suffixes, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
    }
    return files;
}

// The dialogs written in the library: every class derived, however far
// down, from QDialog or from the program's dialog frame.
inline QSet<QString> dialogClasses()
{
    static const QRegularExpression declared(
        QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)"));
    QHash<QString, QString> baseOf;
    for (const QString &file : librarySources({QStringLiteral("*.h")})) {
        auto it = declared.globalMatch(readSource(file));
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            baseOf.insert(match.captured(1), match.captured(2));
        }
    }
    QSet<QString> dialogs;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        QString base = it.value();
        for (int depth = 0; depth < 10 && !base.isEmpty(); ++depth) {
            if (base == QLatin1String("QDialog") || base == QLatin1String("CommonDialog")) {
                dialogs.insert(it.key());
                break;
            }
            base = baseOf.value(base);
        }
    }
    return dialogs;
}

inline const EveryForm::Entry *entryNamed(const QString &name)
{
    for (const EveryForm::Entry &entry : EveryForm::entries()) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

// What the forms' sources make: a form opens a dialog it makes on itself
// (or on one of its widgets), at once or when asked; a page lives in the
// form that makes it or places it in its .ui file, whose style rules reach
// it there.
class Sources
{
public:
    Sources()
    {
        const QSet<QString> dialogs = dialogClasses();
        QSet<QString> forms;
        for (const EveryForm::Entry &entry : EveryForm::entries())
            forms.insert(QString::fromLatin1(entry.name));
        static const QRegularExpression made(
            QStringLiteral("(?:\\bnew\\s+|make_unique<)(\\w+)\\b|\\b(\\w+)\\s+\\w+\\(\\s*this\\b"));
        static const QRegularExpression placed(QStringLiteral("<widget class=\"(\\w+)\""));
        QStringList files = librarySources({QStringLiteral("*.cpp"), QStringLiteral("*.ui")});
        files.sort();
        for (const QString &file : qAsConst(files)) {
            const QString form = QFileInfo(file).completeBaseName();
            const bool ui = file.endsWith(QLatin1String(".ui"));
            auto it = (ui ? placed : made).globalMatch(readSource(file));
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                const QString made = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
                if (made == form || !forms.contains(made))
                    continue;
                if (dialogs.contains(made)) {
                    if (!ui && !m_opens[form].contains(made))
                        m_opens[form].append(made);
                } else if (!m_homes.contains(made)) {
                    m_homes.insert(made, form);
                }
            }
        }
    }

    // The dialogs the form of this class makes.
    QStringList opensFrom(const QWidget *form) const
    {
        return m_opens.value(QString::fromLatin1(form->metaObject()->className()));
    }

    // The forms the page lives in, outermost first.
    QStringList homesOf(const QString &page) const
    {
        QStringList homes;
        for (QString at = m_homes.value(page);
             !at.isEmpty() && at != page && !homes.contains(at) && homes.size() < 3; at = m_homes.value(at))
            homes.prepend(at);
        return homes;
    }

private:
    QHash<QString, QStringList> m_opens;
    QHash<QString, QString> m_homes;
};

// The seeded office's lawyer the forms are shown to.
inline void signInAsSeededLawyer()
{
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.name = QStringLiteral("zhangmy");
    user.realname = QStringLiteral("张明远");
    user.allOfficeId = QStringLiteral("of1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.memberAccount = QStringLiteral("lawyer_zhang");
    user.isLawyer = QStringLiteral("1");
    user.authority = QStringLiteral("admin");
    user.enabled = true;
    Global::instance()->setUserInfo(user);
}

// Builds the form in the forms it lives in, each in the one before, on
// host; a page not a window of its own gets a size and lies over what its
// homes show of their own.
inline QWidget *buildAtHome(const Sources &sources, const EveryForm::Entry &entry, QWidget *host)
{
    QWidget *parent = host;
    for (const QString &home : sources.homesOf(QString::fromLatin1(entry.name))) {
        if (const EveryForm::Entry *homeEntry = entryNamed(home); homeEntry && homeEntry->build)
            parent = homeEntry->build(parent);
    }
    QWidget *form = entry.build(parent);
    if (!form->isWindow()) {
        form->resize(form->sizeHint().expandedTo(QSize(200, 100)).boundedTo(QSize(1400, 900)));
        for (QWidget *around = form->parentWidget(); around; around = around->parentWidget()) {
            around->resize(around->size().expandedTo(form->size()));
            if (around->isWindow())
                break;
        }
        form->raise();
    }
    return form;
}

// Lets the form's requests go out (a page asks from the event loop once it
// is shown) and waits until every answer, and every request an answer asked
// in turn, is in and shown.
inline bool awaitAnswers()
{
    for (int quiet = 0; quiet < 2;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (RepliesInFlight::count() == 0) {
            ++quiet;
            continue;
        }
        quiet = 0;
        if (!QTest::qWaitFor([] { return RepliesInFlight::count() == 0; }, TestEnv::waitMs))
            return false;
    }
    return true;
}

// A list that draws its rows from one hidden row widget shows pictures of
// that widget, whose controls no test would see: the rows in sight of each
// such list get widgets of their own, drawn as the hidden one draws them.
// The first few rows are enough: rows of one kind share one look, and a
// section's head comes first.
inline void giveRowsInSightWidgets(QWidget *form)
{
    // The people pickers' teams open, as a user opens them to see their rows.
    for (WigTeamLawer *team : form->findChildren<WigTeamLawer *>())
        team->setUnfolded(true);
    constexpr int kRowsJudged = 6;
    for (RowWidgetView *view : form->findChildren<RowWidgetView *>()) {
        if (!view->isVisibleTo(form->window()))
            continue;
        const QRect shown = view->viewport()->rect();
        for (int row = 0; row < qMin(view->rowCount(), kRowsJudged); ++row) {
            if (!shown.intersects(view->visualRect(view->model()->index(row, 0))))
                break;
            view->rowWidget(row);
        }
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Calls visit with the form as shown, then with each further tab of its tab
// widgets, one after the other, with the rows in sight given widgets.
template <class Visit> void throughEveryTab(QWidget *form, Visit visit)
{
    const QList<QTabWidget *> tabs = form->findChildren<QTabWidget *>();
    for (int pass = 0;; ++pass) {
        giveRowsInSightWidgets(form);
        visit();
        bool more = false;
        for (QTabWidget *tab : tabs) {
            if (pass + 1 < tab->count()) {
                tab->setCurrentIndex(pass + 1);
                more = true;
            }
        }
        if (!more)
            break;
    }
}

// Lays a built but hidden window and the dialogs it holds out, as showing
// them would, so that their controls are grabbed at their size.
inline void layOut(QWidget *window)
{
    window->ensurePolished();
    QList<QWidget *> windows{window};
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isWindow())
            windows.append(child);
    }
    for (QWidget *shown : qAsConst(windows)) {
        if (QLayout *layout = shown->layout())
            layout->activate();
    }
}

// A fault as a list of faults still to mend holds it: without the figures
// in brackets (and the widget's class), which move with fonts and dates.
inline QString withoutFigures(const QString &fault)
{
    static const QRegularExpression figures(QStringLiteral("\\s*\\([^()]*\\)"));
    return QString(fault).remove(figures).trimmed();
}

// The faults listed in the file of tests/app, one a line; lines starting
// with "#" say why.
inline QStringList listedFaults(const QString &file)
{
    QStringList keys;
    const QString text = readSource(QStringLiteral(TORVALE_SOURCE_DIR "/tests/app/") + file);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString key = line.trimmed();
        if (!key.isEmpty() && !key.startsWith(QLatin1Char('#')))
            keys.append(key);
    }
    return keys;
}

// The faults found (without their figures) held against the list of those
// still to mend: "" when each one found is listed and each listed one whose
// form was walked (walked(fault) says) is found, else what fails, with each
// such fault warned of. A list only ever shrinks.
template <class Walked> QString heldAgainstList(const QStringList &faults, const QString &file, Walked walked)
{
    const QStringList todo = listedFaults(file);
    QStringList unlisted;
    for (const QString &fault : faults) {
        if (!todo.contains(fault))
            unlisted.append(fault);
    }
    QStringList mended;
    for (const QString &key : todo) {
        if (!faults.contains(key) && walked(key))
            mended.append(key);
    }
    qInfo("%d faults found, %d of them still on the list to mend", int(faults.size()),
          int(faults.size() - unlisted.size()));
    for (const QString &fault : qAsConst(unlisted))
        qWarning("%s", qPrintable(fault));
    for (const QString &key : qAsConst(mended))
        qWarning("mended, take it off the list: %s", qPrintable(key));
    if (!unlisted.isEmpty())
        return QStringLiteral("%1 faults found, listed above, are not in tests/app/%2")
            .arg(unlisted.size())
            .arg(file);
    if (!mended.isEmpty())
        return QStringLiteral("%1 listed faults are mended: take them off tests/app/%2")
            .arg(mended.size())
            .arg(file);
    return QString();
}

} // namespace FormWalk

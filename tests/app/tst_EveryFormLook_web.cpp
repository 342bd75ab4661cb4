#include "EveryForm.h"
#include "FormWalk.h"
#include "LookFaults.h"
#include "LookStates.h"
#include "LookTour.h"
#include "PopUpOpeners.h"
#include "TestEnv.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "contacts/WigTeamLawer.h"
#include "contacts/net/UserContactOption.h"
#include "network/net/RepliesInFlight.h"
#include "network/net/UserNet.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

// Builds every form of the library on its own, under the program's style
// sheet, over the development service's seeded records (so that lists,
// chips and cards hold rows), and finds the controls left in Qt's own look,
// unlike the program's controls of their class, with drop-down lists in
// Qt's own rows or over their box, or that look otherwise when their dialog
// is opened from another form; and opens every pop-up the program opens at
// the pointer with the pointer in each corner of the screen. Each form is
// also judged in the states a user brings it to: polished again (a widget
// styled before its scope was named), a row chosen, its menus open (those
// a right click makes among them), its radio buttons, check boxes and
// panel buttons clicked, its disabled and partly checked boxes drawn as
// such, its row pictures held against their own widgets and its texts,
// long names among them, ending in an ellipsis where they are cut. The tour's look tests see only what the
// tour reaches.
class tst_EveryFormLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFormIsListed();
    void noTouredFormIsLeftUnbuilt();
    void everyFormHasTheProgramsLook();
    void everyPopUpAtThePointerStaysOnScreen();

private:
    TestEnv::Sandbox m_sandbox;
    DevServiceProcess m_service;
};

namespace {

using namespace FormWalk;

// Forms of .ui files, by the name the file gives them.
QSet<QString> uiForms()
{
    static const QRegularExpression formClass(QStringLiteral("<class>(\\w+)</class>"));
    QSet<QString> forms;
    for (const QString &file : librarySources({QStringLiteral("*.ui")}))
        forms.insert(formClass.match(readSource(file)).captured(1));
    return forms;
}

// Controls of each class as the program styles them, to hold every
// control of that class against: a drop-down as the case list's kind
// filter draws it, a field as the safety settings draw it, a time edit as
// the reception periods draw it. Check boxes have pictures of their own
// design in places (the login form's); the plain-look check judges them. A control's look
// differs from its reference beyond the tolerance when more than a
// quarter of its pixels differ by more than kLookTolerance.
class References
{
public:
    References()
    {
        QWidget *caseKinds = make("WigCaseTypeShow");
        auto *combo = new QComboBox(caseKinds);
        combo->setObjectName(QStringLiteral("comboBox_caseType"));
        combo->setView(new QListView(combo));
        m_combo = combo;
        m_edit = new QLineEdit(make("WigSafety"));
        m_time = new QTimeEdit(make("WigTimeRange"));
    }

    QStringList faultsOf(const QString &name, QWidget *form) const
    {
        QStringList faults;
        for (QWidget *control : LookFaults::formControls(form)) {
            QWidget *reference = referenceFor(control);
            if (!reference || !control->isEnabled())
                continue;
            const double unlike = LookFaults::unlikeness(control, reference);
            if (unlike > 0.25)
                faults.append(
                    QStringLiteral("%1: %2 (%3) is unlike the program's %4: %5% of its pixels differ")
                        .arg(name, LookFaults::objectPath(control),
                             QString::fromLatin1(control->metaObject()->className()),
                             QString::fromLatin1(reference->metaObject()->className()))
                        .arg(qRound(unlike * 100)));
        }
        return faults;
    }

private:
    QWidget *make(const char *name)
    {
        const EveryForm::Entry *entry = entryNamed(QString::fromLatin1(name));
        Q_ASSERT(entry && entry->build);
        m_hosts.push_back(std::make_unique<QWidget>());
        return entry->build(m_hosts.back().get());
    }

    QWidget *referenceFor(QWidget *control) const
    {
        if (qobject_cast<QComboBox *>(control))
            return m_combo;
        if (qobject_cast<QDateTimeEdit *>(control))
            return m_time;
        if (qobject_cast<QLineEdit *>(control))
            return m_edit;
        return nullptr;
    }

    std::vector<std::unique_ptr<QWidget>> m_hosts;
    QWidget *m_combo = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_time = nullptr;
};

// The dialogs the form opens, each built on its own and from the form (and
// the dialogs those open, from them), held against each other.
QStringList openedFrom(const Sources &sources, QWidget *alone, QWidget *opened, const QString &route,
                       int depth)
{
    QStringList faults;
    for (const QString &dialog : sources.opensFrom(opened)) {
        const EveryForm::Entry *entry = entryNamed(dialog);
        if (!entry || !entry->build)
            continue;
        std::unique_ptr<QWidget> dialogAlone(entry->build(alone));
        std::unique_ptr<QWidget> dialogOpened(entry->build(opened));
        layOut(dialogAlone.get());
        layOut(dialogOpened.get());
        faults += LookFaults::changedByOpener(route, dialogAlone.get(), dialogOpened.get());
        if (depth < 2)
            faults += openedFrom(sources, dialogAlone.get(), dialogOpened.get(),
                                 route + QStringLiteral(" › ") + dialog, depth + 1);
    }
    return faults;
}

} // namespace

void tst_EveryFormLook::initTestCase()
{
    // Pages ask the service for their data as they are made and shown: the
    // seeded records come, as 张明远 sees them, and each form is judged with
    // the rows, chips and cards they make.
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    LookTour::prepare(m_service.baseUrl());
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
    // A contact group of a long name, which the address book shows among
    // its filters: long data where a user's may be long.
    UserContactOption contacts(nullptr);
    QSignalSpy added(&contacts, &UserContactOption::signalAddGroup);
    contacts.addGroup(user.allUserId, EveryForm::longName());
    QVERIFY(added.wait(TestEnv::waitMs));
    // The caret drawn steadily: two pictures of a form differ by no blink.
    QApplication::setCursorFlashTime(0);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
}

// A form added to the library without its row here fails, and so does a
// row whose form is gone.
void tst_EveryFormLook::everyFormIsListed()
{
    QSet<QString> forms = uiForms() + dialogClasses();
    // Forms made of a .ui file of another name.
    forms -= {QStringLiteral("WigExplain"), QStringLiteral("WigModifyPrice"),
              QStringLiteral("WigSelfIntroductionTemplate")};
    for (const QString &page : EveryForm::codePages())
        forms.insert(page);
    QSet<QString> listed;
    for (const EveryForm::Entry &entry : EveryForm::entries())
        listed.insert(QString::fromLatin1(entry.name));
    QStringList missing = (forms - listed).values();
    QStringList gone = (listed - forms).values();
    missing.sort();
    gone.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("forms without a row in tests/app/EveryForm.h: ") +
                                           missing.join(QStringLiteral(", "))));
    QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("rows of tests/app/EveryForm.h without their form: ") +
                                        gone.join(QStringLiteral(", "))));
}

// The tour opens its forms by their object names, which are their forms'
// names: none of them may be one the walk leaves out.
void tst_EveryFormLook::noTouredFormIsLeftUnbuilt()
{
    QSet<QString> toured;
    const QDir scripts(QStringLiteral(TORVALE_SOURCE_DIR "/scripts"));
    for (const QString &file : scripts.entryList({QStringLiteral("tour*.steps")}, QDir::Files)) {
        for (const QString &line : readSource(scripts.filePath(file)).split(QLatin1Char('\n'))) {
            const QStringList words = line.simplified().split(QLatin1Char(' '));
            if (words.size() < 2 || words.first().startsWith(QLatin1Char('#')))
                continue;
            for (const QString &link : words.at(1).split(QLatin1Char('/')))
                toured.insert(link.section(QLatin1Char('['), 0, 0));
        }
    }
    for (const EveryForm::Entry &entry : EveryForm::entries())
        QVERIFY2(entry.build || !toured.contains(QString::fromLatin1(entry.name)),
                 qPrintable(QStringLiteral("the tour opens %1, which the walk leaves out").arg(entry.name)));
}

namespace {

// A list that draws its rows from one hidden row widget shows pictures of
// that widget, whose controls the walk would never see: the rows in sight
// of each such list get widgets of their own, drawn as the hidden one draws
// them, and are judged with the form. The first few rows are enough: rows
// of one kind share one look, and a section's head comes first. A row whose
// picture differs from its own widget is a fault: a rule that reaches the
// live row and not the hidden one (or the other way) shows the user rows
// that change as the pointer passes.
QStringList giveRowsInSightWidgets(const QString &name, QWidget *form)
{
    // The people pickers' teams open, as a user opens them to see their rows.
    for (WigTeamLawer *team : form->findChildren<WigTeamLawer *>())
        team->setUnfolded(true);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    constexpr int kRowsJudged = 6;
    struct Drawn
    {
        RowWidgetView *view;
        int row;
        QRect rect;
        QImage picture;
    };
    QList<Drawn> drawn;
    for (RowWidgetView *view : form->findChildren<RowWidgetView *>()) {
        if (!view->isVisibleTo(form->window()))
            continue;
        const QRect shown = view->viewport()->rect();
        for (int row = 0; row < qMin(view->rowCount(), kRowsJudged); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const QRect rect = view->visualRect(index) & shown;
            if (rect.isEmpty())
                break;
            if (!view->hasWidget(index))
                drawn.append({view, row, rect, QImage()});
        }
    }
    // A row first drawn fetches its person's picture, which its drawn rows
    // and its own widget show once it has come: the rows are drawn once and
    // their pictures awaited, so that both pictures of a row show what the
    // list shows once loaded, not one before a picture came and one after.
    for (const Drawn &row : qAsConst(drawn))
        row.view->viewport()->grab(row.rect);
    if (!awaitAnswers())
        return {name + QStringLiteral(": the pictures of its rows do not come")};
    for (Drawn &row : drawn)
        row.picture = row.view->viewport()->grab(row.rect).toImage();
    for (const Drawn &row : qAsConst(drawn))
        row.view->rowWidget(row.row);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QStringList faults;
    for (const Drawn &row : qAsConst(drawn)) {
        const QImage live = row.view->viewport()->grab(row.rect).toImage();
        const double unlike = LookFaults::differingShare(row.picture, live, 24);
        if (unlike > 0.01)
            faults.append(QStringLiteral("%1: row %2 of %3 is drawn otherwise than its own widget shows it "
                                         "(%4% of its pixels differ)")
                              .arg(name)
                              .arg(row.row)
                              .arg(LookFaults::objectPath(row.view))
                              .arg(qRound(unlike * 100)));
    }
    return faults;
}

// The share of the forms one run walks: TORVALE_WALK_PART "k/n" walks the
// k-th of n parts (the suite runs the parts side by side), and
// TORVALE_WALK_FORMS, forms named with commas, only those (to see a change
// to their look at once); nothing set walks every form.
struct WalkPart
{
    int part = 0;
    int parts = 1;
    QStringList only;

    bool walks(const QString &form) const
    {
        return (parts == 1 || int(qHash(form) % uint(parts)) == part) &&
               (only.isEmpty() || only.contains(form));
    }
};

WalkPart walkPart()
{
    const QStringList given = qEnvironmentVariable("TORVALE_WALK_PART").split(QLatin1Char('/'));
    WalkPart part;
    part.only = qEnvironmentVariable("TORVALE_WALK_FORMS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (given.size() == 2 && given.at(0).toInt() >= 1 && given.at(0).toInt() <= given.at(1).toInt()) {
        part.part = given.at(0).toInt() - 1;
        part.parts = given.at(1).toInt();
    }
    return part;
}

// The form whose walk finds a listed fault: the one it names first, or for a
// dialog that looks otherwise opened from another form, that form.
QString formOf(const QString &fault)
{
    static const QRegularExpression opener(QStringLiteral("opened from (\\w+)"));
    static const QRegularExpression head(QStringLiteral("^(\\w+)"));
    const QRegularExpressionMatch from = opener.match(fault);
    return from.hasMatch() ? from.captured(1) : head.match(fault).captured(1);
}

} // namespace

void tst_EveryFormLook::everyFormHasTheProgramsLook()
{
    QElapsedTimer took;
    took.start();
    const References references;
    const Sources sources;
    QStringList faults;
    QStringList walked;
    QStringList unbuilt;
    int withData = 0;
    int judged = 0;
    QElapsedTimer menusTook;
    qint64 menusMs = 0;
    int menusOpened = 0;
    const WalkPart part = walkPart();
    for (const EveryForm::Entry &entry : EveryForm::entries()) {
        const QString name = QString::fromLatin1(entry.name);
        // Rows of one form stay in one part: its faults are judged together.
        if (!part.walks(name))
            continue;
        if (!entry.build) {
            unbuilt.append(QStringLiteral("%1 (%2)").arg(name, QString::fromUtf8(entry.unbuilt)));
            continue;
        }
        // Built in the forms it lives in, each in the one before.
        auto host = std::make_unique<QWidget>();
        QWidget *form = buildAtHome(sources, entry, host.get());
        QWidget *window = form->window();
        QSignalSpy answers(Global::instance(), &Global::signalTransferFinished);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(awaitAnswers(), qPrintable(name + QStringLiteral(" waits for its answers")));
        withData += answers.isEmpty() ? 0 : 1;
        // As built, before anything is clicked: every widget with the look
        // its rules give it, whenever it was polished.
        faults += LookStates::changedByPolish(name, window);
        const auto judgeControls = [&] {
            judged += LookFaults::formControls(form).size();
            faults += LookStates::cutTexts(name, form);
            faults += LookFaults::plainControls(name, form);
            faults += references.faultsOf(name, form);
            faults += LookFaults::openedDropDowns(name, form);
            faults += LookStates::unclearPartialChecks(name, form);
            faults += LookStates::disabledLikeEnabled(name, form);
        };
        // Every tab of the form's tab widgets, one after the other.
        const QList<QTabWidget *> tabs = form->findChildren<QTabWidget *>();
        for (int pass = 0;; ++pass) {
            faults += giveRowsInSightWidgets(name, form);
            judgeControls();
            faults += LookStates::plainSelections(name, form);
            bool more = false;
            for (QTabWidget *tab : tabs) {
                if (pass + 1 < tab->count()) {
                    tab->setCurrentIndex(pass + 1);
                    more = true;
                }
            }
            if (!more)
                break;
            // A tab asks for its rows as it is shown: it is judged with them.
            QVERIFY2(awaitAnswers(), qPrintable(name + QStringLiteral(" waits for its tab's answers")));
        }
        faults += LookStates::plainMenus(name, form);
        // The menus it makes or shows when a user asks for one, with a
        // right click on a widget or a list's row.
        const auto judgeMenus = [&] {
            menusTook.start();
            int opened = 0;
            faults += LookStates::contextMenus(name, form, EveryForm::rightClickMenus(), &opened);
            menusOpened += opened;
            menusMs += menusTook.elapsed();
        };
        judgeMenus();
        // A listed button the form no longer has would silently leave its
        // panel unjudged.
        for (const QString &button : EveryForm::panelButtons(name)) {
            if (!form->findChild<QAbstractButton *>(button))
                faults.append(QStringLiteral("%1 has no panel button %2").arg(name, button));
        }
        // What its radio buttons, check boxes and panel buttons show, with
        // the rows a page asks for as it is shown, and its menus.
        const QStringList closed = LookStates::clickThrough(form, EveryForm::panelButtons(name), [&] {
            if (!awaitAnswers())
                faults.append(name + QStringLiteral(" waits for a panel's answers"));
            judgeControls();
            judgeMenus();
        });
        if (!closed.isEmpty())
            qInfo("%s: clicks opened %s, closed again", qPrintable(name),
                  qPrintable(closed.join(QStringLiteral(", "))));
        QVERIFY2(awaitAnswers(), qPrintable(name + QStringLiteral(" waits for the answers to its clicks")));
        judgeControls();
        window->hide();
        // Each dialog it opens, from it and on its own.
        QWidget neutral;
        faults += openedFrom(sources, &neutral, form, name, 0);
        walked.append(name);
    }
    faults.removeDuplicates();
    qInfo("walked %d forms in %lld ms, %d of them with the service's data, and judged %d controls: %s",
          int(walked.size()), took.elapsed(), withData, judged,
          qPrintable(walked.join(QStringLiteral(", "))));
    qInfo("opened %d menus as a user asks for them, in %lld ms", menusOpened, menusMs);
    qInfo("%d forms could not be built%s", int(unbuilt.size()),
          qPrintable(unbuilt.isEmpty() ? QString()
                                       : QStringLiteral(": ") + unbuilt.join(QStringLiteral("; "))));
    // The faults still to mend are listed in EveryFormLook.todo, without the
    // figures in brackets: a fault not on the list fails, and so does a
    // listed one that is gone, so the list only ever shrinks.
    const QString held = heldAgainstList(faults, QStringLiteral("EveryFormLook.todo"),
                                         [&part](const QString &fault) { return part.walks(formOf(fault)); });
    QVERIFY2(held.isEmpty(), qPrintable(held));
}

// With the pointer in each corner of the screen, each pop-up the program
// opens at the pointer lies wholly on the screen's available area.
void tst_EveryFormLook::everyPopUpAtThePointerStaysOnScreen()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList off;
    int opened = 0;
    for (const PopUpOpeners::Opener &opener : PopUpOpeners::all()) {
        for (const QPoint &corner :
             {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
            QCursor::setPos(corner);
            QTRY_COMPARE(QCursor::pos(), corner);
            std::unique_ptr<QWidget> owner;
            QWidget *popUp = opener.open(owner);
            QVERIFY2(QTest::qWaitForWindowExposed(popUp), opener.name);
            ++opened;
            const QRect frame = popUp->frameGeometry();
            if (!area.contains(frame))
                off.append(QStringLiteral("%1, opened with the pointer at %2,%3, lies at %4,%5 %6x%7")
                               .arg(QString::fromUtf8(opener.name))
                               .arg(corner.x())
                               .arg(corner.y())
                               .arg(frame.x())
                               .arg(frame.y())
                               .arg(frame.width())
                               .arg(frame.height()));
            popUp->hide();
        }
    }
    qInfo("opened %d pop-ups at the pointer on a screen of %dx%d", opened, area.width(), area.height());
    QVERIFY2(off.isEmpty(),
             qPrintable(QStringLiteral("pop-ups off the screen:\n") + off.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_EveryFormLook)
#include "tst_EveryFormLook_web.moc"

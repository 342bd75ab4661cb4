#include "EveryForm.h"
#include "FormWalk.h"
#include "LookFaults.h"
#include "LookStates.h"
#include "LookTour.h"
#include "ServiceRelay.h"
#include "TestEnv.h"
#include "advisory/WigAdvisWorkBench.h"
#include "case/DlgTemplateLibrary.h"
#include "case/WigCaseTypeShow.h"
#include "tests/devservice/DevServiceProcess.h"
#include "workrecord/WidWorkRecordReply.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

// Walks every form the look walk builds (in its homes, with the dialogs it
// opens, over the development service's records) with every name and title
// the service sends lengthened to as long as a user may give one: a label,
// button, radio button or check box in sight that then shows its text cut
// without the ellipsis that marks a shortened text is a fault, and so is a
// page the names widen past its view (a bar across, a field or button out
// of sight).
class tst_LongNamesInEveryForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void longNamesEndInAnEllipsis();

private:
    TestEnv::Sandbox m_sandbox;
    DevServiceProcess m_service;
    ServiceRelay m_relay;
};

namespace {

using namespace FormWalk;

// A push button's own description of itself, as it draws it.
struct PushButtonOption : QPushButton
{
    using QPushButton::initStyleOption;
};

// The room a push button's style leaves for its text and icon (its padding
// and border taken off), and what they need.
bool pushButtonCutsItsText(QPushButton *button)
{
    QStyleOptionButton option;
    (button->*&PushButtonOption::initStyleOption)(&option);
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    // A few pixels of slack: hinting rounds each glyph.
    return needed > room.width() + 3;
}

bool toolButtonCutsItsText(QToolButton *button)
{
    const Qt::ToolButtonStyle style = button->toolButtonStyle();
    if (style == Qt::ToolButtonIconOnly || (style == Qt::ToolButtonFollowStyle && !button->icon().isNull()))
        return false;
    int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (style == Qt::ToolButtonTextBesideIcon && !button->icon().isNull())
        needed += button->iconSize().width() + 4;
    return needed > button->contentsRect().width() + 3;
}

// Push and tool buttons in sight whose text is wider than their room: a
// button drawn with its text cut at both ends, without an ellipsis. Radio
// buttons and check boxes are the look walk's (LookStates::cutTexts).
QStringList cutButtons(const QString &name, QWidget *form)
{
    QStringList faults;
    QWidget *window = form->window();
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        if (button->window() != window || !button->isVisibleTo(window) || button->size().isEmpty() ||
            LookFaults::visiblePart(button).size() != button->size() || button->text().isEmpty() ||
            button->text().contains(QLatin1Char('\n')))
            continue;
        auto *push = qobject_cast<QPushButton *>(button);
        auto *tool = qobject_cast<QToolButton *>(button);
        if ((push && pushButtonCutsItsText(push)) || (tool && toolButtonCutsItsText(tool)))
            faults.append(QStringLiteral("%1: %2 (%3) cuts its text without an ellipsis")
                              .arg(name, LookFaults::objectPath(button),
                                   QString::fromLatin1(button->metaObject()->className())));
    }
    return faults;
}

// Whether a user reaches the control where it is: a field or button that
// long names pushed past the right edge of the view it lies in (a scroll
// area's, or the window's) is out of sight. Rows of item views may scroll
// sideways; a control below a scroll area's view is scrolled to.
bool outOfView(QWidget *control)
{
    QWidget *window = control->window();
    const QRect at(control->mapTo(window, QPoint()), control->size());
    for (QWidget *around = control->parentWidget(); around && around != window;
         around = around->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(around))
            return false;
        auto *scroll = qobject_cast<QAbstractScrollArea *>(around);
        if (!scroll)
            continue;
        const QRect view(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size());
        if (at.left() < view.left() || at.right() > view.right())
            return true;
    }
    return at.left() < 0 || at.right() >= window->width();
}

bool isControl(QWidget *widget)
{
    return qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
           qobject_cast<QTextEdit *>(widget) || qobject_cast<QComboBox *>(widget) ||
           qobject_cast<QAbstractSpinBox *>(widget);
}

// Long names that widen a page past its view: a scroll area (not a list,
// whose rows may be wider than itself) that then scrolls sideways, and a
// field or button in sight pushed out of its window's view.
QStringList outOfSight(const QString &name, QWidget *form)
{
    QStringList faults;
    QWidget *window = form->window();
    const auto inSight = [window](QWidget *widget) {
        return widget->window() == window && widget->isVisibleTo(window) && !widget->size().isEmpty();
    };
    for (QScrollArea *scroll : form->findChildren<QScrollArea *>()) {
        if (inSight(scroll) && scroll->horizontalScrollBar()->isVisibleTo(window))
            faults.append(
                QStringLiteral("%1: %2 scrolls sideways").arg(name, LookFaults::objectPath(scroll)));
    }
    for (QWidget *control : form->findChildren<QWidget *>()) {
        if (isControl(control) && inSight(control) && outOfView(control))
            faults.append(QStringLiteral("%1: %2 (%3) lies out of its window's view")
                              .arg(name, LookFaults::objectPath(control),
                                   QString::fromLatin1(control->metaObject()->className())));
    }
    return faults;
}

QStringList cutTexts(const QString &name, QWidget *form)
{
    return LookStates::cutTexts(name, form) + cutButtons(name, form) + outOfSight(name, form);
}

// The form as shown, each of its tabs (each asks for its rows as it is
// shown), and what its radio buttons, check boxes and panel buttons show.
QStringList walkStates(const QString &name, QWidget *form)
{
    QStringList faults;
    const auto judge = [&] {
        faults += cutTexts(name, form);
    };
    // A tab asks for its rows as it is shown: they are judged once in.
    throughEveryTab(form, [&] {
        if (!awaitAnswers())
            faults.append(name + QStringLiteral(" waits for its tab's answers"));
        giveRowsInSightWidgets(form);
        judge();
    });
    LookStates::clickThrough(form, EveryForm::panelButtons(name), judge);
    if (!awaitAnswers())
        faults.append(name + QStringLiteral(" waits for the answers to its clicks"));
    judge();
    return faults;
}

// Each dialog the form opens, built on it and shown, as the user opens it.
QStringList dialogsOpenedFrom(const Sources &sources, QWidget *form, const QString &route)
{
    QStringList faults;
    for (const QString &dialog : sources.opensFrom(form)) {
        const EveryForm::Entry *entry = entryNamed(dialog);
        if (!entry || !entry->build)
            continue;
        std::unique_ptr<QWidget> opened(entry->build(form));
        const QString name = route + QStringLiteral(" › ") + dialog;
        QWidget *window = opened->window();
        window->show();
        if (!QTest::qWaitForWindowExposed(window) || !awaitAnswers())
            faults.append(name + QStringLiteral(" is not shown with its answers"));
        giveRowsInSightWidgets(opened.get());
        faults += cutTexts(name, opened.get());
        window->hide();
    }
    return faults;
}

// Forms the walk builds empty, filled as the program fills them from the
// service's records: a work record's replies, a template's preview, the
// categories and an advisory unit's bench show the names users give.
const EveryForm::Entry kFilledForms[] = {
    {"WidWorkRecordReply",
     [](QWidget *p) -> QWidget * {
         auto *page = new WidWorkRecordReply(p);
         page->loadWorkRecord(QStringLiteral("wr9002"), QStringLiteral("c1002"));
         return page;
     }},
    {"DlgTemplateLibrary",
     [](QWidget *p) -> QWidget * {
         auto *library = new DlgTemplateLibrary(p);
         library->slotPreviewTemplet(QStringLiteral("tp9001"));
         return library;
     }},
    {"WigCaseTypeShow",
     [](QWidget *p) -> QWidget * {
         auto *categories = new WigCaseTypeShow(p);
         categories->reloadTags();
         return categories;
     }},
    {"WigAdvisWorkBench",
     [](QWidget *p) -> QWidget * {
         auto *bench = new WigAdvisWorkBench(p);
         bench->setAdvisoryUnit(QStringLiteral("au3001"), QString());
         return bench;
     }},
};

// A fault's form: the first name on its line (the opener of a dialog).
QString formOf(const QString &fault)
{
    return fault.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 0, 0);
}

} // namespace

void tst_LongNamesInEveryForm::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    QVERIFY(m_relay.start(quint16(QUrl(m_service.baseUrl()).port())));
    m_relay.setLongNames(true);
    LookTour::prepare(m_relay.front().baseUrl());
    signInAsSeededLawyer();
    // The user's own name and office are as long as any the service sends.
    UserNet::UserInfo user = Global::instance()->userInfo();
    user.realname = EveryForm::longName();
    user.allOfficeName = EveryForm::longName();
    Global::instance()->setUserInfo(user);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // As the main window makes it once the sheet is set: the font the sheet
    // gives every widget is the default, whichever form is walked first.
    QWidget plain;
    plain.ensurePolished();
    QApplication::setFont(plain.font());
}

void tst_LongNamesInEveryForm::cleanupTestCase()
{
    m_relay.stop();
    m_service.stop();
}

// TORVALE_WALK_FORMS, forms named with commas, walks only those (to see a
// mend at once); nothing set walks every form.
void tst_LongNamesInEveryForm::longNamesEndInAnEllipsis()
{
    QElapsedTimer took;
    took.start();
    const QStringList only =
        qEnvironmentVariable("TORVALE_WALK_FORMS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const Sources sources;
    QStringList faults;
    int walked = 0;
    std::vector<EveryForm::Entry> walk = EveryForm::entries();
    walk.insert(walk.end(), std::begin(kFilledForms), std::end(kFilledForms));
    for (const EveryForm::Entry &entry : walk) {
        const QString name = QString::fromLatin1(entry.name);
        if (!entry.build || (!only.isEmpty() && !only.contains(name)))
            continue;
        auto host = std::make_unique<QWidget>();
        QWidget *form = buildAtHome(sources, entry, host.get());
        QWidget *window = form->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(awaitAnswers(), qPrintable(name + QStringLiteral(" waits for its answers")));
        faults += walkStates(name, form);
        LookFaults::keepShot(name, window);
        faults += dialogsOpenedFrom(sources, form, name);
        window->hide();
        ++walked;
    }
    for (QString &fault : faults)
        fault = withoutFigures(fault);
    faults.removeDuplicates();
    qInfo("walked %d forms with long names in %lld ms", walked, took.elapsed());
    // The faults still to mend are listed in LongNamesInEveryForm.todo: a
    // fault not on the list fails, and so does a listed one that is gone.
    const QString held =
        heldAgainstList(faults, QStringLiteral("LongNamesInEveryForm.todo"), [&only](const QString &fault) {
            return only.isEmpty() || only.contains(formOf(fault));
        });
    QVERIFY2(held.isEmpty(), qPrintable(held));
}

QTEST_MAIN(tst_LongNamesInEveryForm)
#include "tst_LongNamesInEveryForm_web.moc"

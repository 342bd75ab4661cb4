#include "../devservice/DevServiceProcess.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "app/TourDriver.h"
#include "app/WigNewGuidelines.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "network/net/ServerSetting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Where widget lies in its window.
QRect inItsWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// A real click (or double click) through the window system at a point of
// widget: what covers that point takes it, as it would take the user's.
void clickAt(QWidget *widget, const QPoint &pos, bool twice = false)
{
    QWidget *window = widget->window();
    QWindow *handle = window->windowHandle();
    const QPoint inWindow = widget->mapTo(window, pos);
    QTest::mouseMove(handle, inWindow);
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
    else
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void clickWidget(QWidget *widget)
{
    clickAt(widget, widget->rect().center());
}

} // namespace

// A new user's first visit to every page that introduces itself: the whole
// main window over the development service (the fake service core with its
// seeded office), an empty settings store, slides at their real length, and
// only real clicks where things show on screen.
class tst_FirstRunGuides : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFirstVisitCanBeLeftByItsGuidesCloseButton();

private:
    QWidget *shown(const QString &path);
    // Clicks the widget at path once it shows.
    void click(const QString &path);
    // Closes the guide steps that come, one after another, by clicks where
    // each close button shows, checking that the step lies inside the window;
    // the steps must carry these picture indices.
    void closeGuides(const QList<int> &indices);
    // The click after the guides reaches the page: the button answers.
    void pageTakesTheClick(const QString &path);
    // Makes the first work record of the list at viewPath a schedule, through
    // the record's menu.
    void recordToSchedule(const QString &viewPath);
    void login();
    void forget(const QString &key) { QSettings().setValue(key, false); }

    TestEnv::Sandbox m_sandbox;
    DevServiceProcess m_service;
    std::unique_ptr<TorvaleMainWindow> m_window;
    std::unique_ptr<QSignalSpy> m_steps;
    int m_stepsClosed = 0;
};

void tst_FirstRunGuides::initTestCase()
{
    registerMetaTypes();
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    const QString base = m_service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    qputenv("TORVALE_IM_WORLD", TORVALE_SOURCE_DIR "/devservice/seed/imworld.json");
    QSettings().clear();
    m_window = std::make_unique<TorvaleMainWindow>(
        QtSingleApplication::applicationStyleSheet(true),
        [] { return QtSingleApplication::applicationStyleSheet(false); }, nullptr);
    m_window->resize(1280, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestEnv::waitMs));
}

void tst_FirstRunGuides::cleanupTestCase()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *tst_FirstRunGuides::shown(const QString &path)
{
    QWidget *widget = nullptr;
    const bool found =
        QTest::qWaitFor([&] { return (widget = TourDriver::findPath(path)) != nullptr; }, TestEnv::waitMs);
    return found ? widget : nullptr;
}

void tst_FirstRunGuides::click(const QString &path)
{
    QWidget *widget = shown(path);
    QVERIFY2(widget, qPrintable(path));
    // The user clicks a control once it stopped moving.
    QTRY_VERIFY(!Global::instance()->isSliding());
    clickWidget(widget);
}

void tst_FirstRunGuides::closeGuides(const QList<int> &indices)
{
    for (int index : indices) {
        QTRY_VERIFY(m_steps->size() > m_stepsClosed);
        QCOMPARE(m_steps->at(m_stepsClosed).at(2).toInt(), index);
        WigNewGuidelines *guide = m_window->guideOverlay();
        QVERIFY(guide);
        QTRY_VERIFY(guide->isVisible());
        for (const char *part : {"frame_newGuidBg", "label_newGuidIcon", "pushButton_newGuidClose"}) {
            auto *widget = guide->findChild<QWidget *>(QLatin1String(part));
            QVERIFY2(m_window->rect().contains(inItsWindow(widget)),
                     qPrintable(QStringLiteral("step %1: %2 lies outside the window").arg(index).arg(part)));
        }
        auto *close = guide->findChild<QAbstractButton *>(QStringLiteral("pushButton_newGuidClose"));
        QSignalSpy closed(guide, &WigNewGuidelines::signalNewGuidClose);
        clickWidget(close);
        QCOMPARE(closed.size(), 1);
        ++m_stepsClosed;
    }
    // No step beyond these comes, and the window is left without its shade.
    TestEnv::settle(300);
    QCOMPARE(m_steps->size(), m_stepsClosed);
    QVERIFY(!m_window->guideOverlay() || m_window->guideOverlay()->isHidden());
}

void tst_FirstRunGuides::pageTakesTheClick(const QString &path)
{
    auto *button = qobject_cast<QAbstractButton *>(shown(path));
    QVERIFY2(button, qPrintable(path));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    clickWidget(button);
    QCOMPARE(clicked.size(), 1);
}

void tst_FirstRunGuides::recordToSchedule(const QString &viewPath)
{
    auto *view = qobject_cast<QAbstractItemView *>(shown(viewPath));
    QVERIFY2(view, qPrintable(viewPath));
    QTRY_VERIFY(view->model() && view->model()->rowCount() > 0);
    // The row's own card, with its buttons, comes under the mouse.
    QWidget *viewport = view->viewport();
    const QPoint row = view->visualRect(view->model()->index(0, 0)).center();
    QWidget *more = nullptr;
    QTRY_VERIFY([&] {
        QTest::mouseMove(viewport->window()->windowHandle(), viewport->mapTo(viewport->window(), row));
        for (QWidget *button : view->findChildren<QWidget *>(QStringLiteral("pushButton_workRecordMore"))) {
            if (button->isVisible())
                more = button;
        }
        return more != nullptr;
    }());
    clickWidget(more);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    QAction *toSchedule = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->isVisible() && action->text().contains(QStringLiteral("设为日程")))
            toSchedule = action;
    }
    QVERIFY(toSchedule);
    QVERIFY(QTest::qWaitForWindowExposed(menu, TestEnv::waitMs));
    clickAt(menu, menu->actionGeometry(toSchedule).center());
}

void tst_FirstRunGuides::login()
{
    click("pushButton_zhdl");
    auto *name = qobject_cast<QLineEdit *>(shown("led_name"));
    auto *password = qobject_cast<QLineEdit *>(shown("led_password"));
    QVERIFY(name && password);
    name->setText(QStringLiteral("13800000001"));
    password->setText(QStringLiteral("torvale123"));
    click("btn_login");
    QVERIFY(shown("rabtn_case"));
    // The daily article of law opens over the work area after login.
    click("pushButton_articlesClose");
    QTRY_VERIFY(!TourDriver::findPath("pushButton_articlesClose"));
}

void tst_FirstRunGuides::everyFirstVisitCanBeLeftByItsGuidesCloseButton()
{
    login();
    QVERIFY(!QTest::currentTestFailed());
    // The hub the main window works with.
    m_steps = std::make_unique<QSignalSpy>(Global::instance(), &Global::signalNewGuidRect);

    // A case opened from a chat card goes straight to its workspace: the case
    // list's guide does not come over it, and comes on the list's own visit.
    emit Global::instance()->signalGotoCase(QStringLiteral("c1002"), Common::CasePageDetails);
    QVERIFY(shown("WigCaseBaseInfo"));
    QTRY_VERIFY(!Global::instance()->isSliding());
    TestEnv::settle(1000);
    QCOMPARE(m_steps->size(), 0);
    QVERIFY(!QSettings().value(KEY_NEW_GUID_CASE_TYPE).toBool());

    // The case's work records: a record made a schedule slides the editor in.
    auto *tabs = qobject_cast<QTabWidget *>(shown("WigCaseBaseInfo/tabWidget"));
    QVERIFY(tabs);
    clickAt(tabs->tabBar(), tabs->tabBar()->tabRect(Common::CasePageWorkRecords).center());
    QTRY_COMPARE(tabs->currentIndex(), int(Common::CasePageWorkRecords));
    recordToSchedule("WigCaseBaseInfo/listView_workRecords");
    QVERIFY(!QTest::currentTestFailed());
    closeGuides({6});
    QVERIFY(!QTest::currentTestFailed());
    pageTakesTheClick("WigAddModifySchedule/pushButton_fanhui");
    QTRY_VERIFY(!Global::instance()->isSliding());

    // The case's schedule panel has its own editor.
    forget(KEY_NEW_GUID_SCHEDULE_ADD);
    click("pushButton_caseSchedule");
    click("pushButton_newCaseSchedul");
    closeGuides({6});
    QVERIFY(!QTest::currentTestFailed());
    pageTakesTheClick("WigAddModifySchedule/pushButton_fanhui");
    QTRY_VERIFY(!Global::instance()->isSliding());

    // The case list introduces its categories button.
    click("rabtn_case");
    QTest::qWait(300);
    // The workspace is still open on the case page: back to the list first.
    if (QWidget *back = TourDriver::findPath("WigCaseBaseInfo/pushButton_fanhui"))
        clickWidget(back);
    closeGuides({0});
    QVERIFY(!QTest::currentTestFailed());
    pageTakesTheClick("pushButton_caseTypeSet");
    click("WigCaseTypeShow/pushButton_fanhui");
    QTRY_VERIFY(!Global::instance()->isSliding());

    // The schedule page's three steps, then its editor's.
    forget(KEY_NEW_GUID_SCHEDULE_ADD);
    click("rabtn_schedule");
    closeGuides({3, 4, 5});
    QVERIFY(!QTest::currentTestFailed());
    click("pushButton_newschedul");
    closeGuides({6});
    QVERIFY(!QTest::currentTestFailed());
    pageTakesTheClick("WigAddModifySchedule/pushButton_fanhui");
    QTRY_VERIFY(!Global::instance()->isSliding());

    // The work-record page embeds the editor with its guide on.
    forget(KEY_NEW_GUID_SCHEDULE_ADD);
    click("rabtn_notes");
    recordToSchedule("WigWorkRecordManager/listView_workRecords");
    QVERIFY(!QTest::currentTestFailed());
    closeGuides({6});
    QVERIFY(!QTest::currentTestFailed());
    pageTakesTheClick("WigAddModifySchedule/pushButton_fanhui");
    QTRY_VERIFY(!Global::instance()->isSliding());

    // The advisory-unit bench introduces its members button; its editor is a
    // dialog without a guide.
    click("rabtn_fvgw");
    auto *units = qobject_cast<QAbstractItemView *>(shown("AdvisoryUnitManager/tableWidget"));
    QVERIFY(units);
    QTRY_VERIFY(units->model() && units->model()->rowCount() > 0);
    clickAt(units->viewport(), units->visualRect(units->model()->index(0, 0)).center());
    closeGuides({2});
    QVERIFY(!QTest::currentTestFailed());
    pageTakesTheClick("WigAdvisWorkBench/pushButton_benchKhcy");

    // The marketplace's bench for an advisory package, with the same flag.
    forget(KEY_NEW_GUID_UNIT_MEMBER);
    click("rabtn_svd");
    auto *packages = qobject_cast<QAbstractItemView *>(shown("ContractAdvisoryUnitList/ContractTableView"));
    QVERIFY(packages);
    QTRY_VERIFY(packages->model() && packages->model()->rowCount() > 0);
    const QModelIndex first = packages->model()->index(0, 0);
    clickAt(packages->viewport(), packages->visualRect(first).center(), true);
    closeGuides({2});
    QVERIFY(!QTest::currentTestFailed());
    pageTakesTheClick("WigContractAdvisBench/pushButton_benchKhcy");
}

QTEST_MAIN(tst_FirstRunGuides)
#include "tst_FirstRunGuides_web.moc"

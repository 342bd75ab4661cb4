#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "home/HomaPageScheduleModel.h"
#include "home/HomePageManger.h"
#include "home/WigHome.h"
#include "home/WigHomePageDynamic.h"
#include "home/WigHomePageSchedule.h"
#include "home/WigHomePageScheduleItem.h"
#include "im/WigChatWidget.h"
#include "im/net/ImServer.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"
#include "platform/imsdk/ImSdkTestControl.h"

#include <QDesktopServices>
#include <QFont>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The dashboard, its schedule tabs and the home stack that feeds it, against
// the service stand-in.
class tst_WigHome : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name, so it must stay a slot. It sits outside the private
    // slots because QTest treats those as test functions.
    void recordUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    // QTest runs this once before the first test, init() before every test function and every data
    // row, and cleanupTestCase() once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tabsAskTheirStatusWhenShown();
    void dayItemShowsItsDay_data();
    void dayItemShowsItsDay();
    void modelCells();
    void emptyReplyShowsTheEmptyPicture();
    void tickingFinishesTheEntry_data();
    void tickingFinishesTheEntry();
    void doubleClickOpensTheEntry();
    void countersMottoAndDynamics();
    void dynamicNamesAreTextNotMarkup();
    void dynamicDoubleClickAndTiles();
    void toolButtons();
    void customerServiceSlidesIn();
    void stackAsksCountersOnEveryShow();

private:
    static QJsonObject entry(const QString &id, const QString &startdate, int finish = 0, int remindNum = 0);
    static QByteArray daysReply(const QJsonArray &days);
    QStringList statusesAsked() const;
    static WigHomePageScheduleItem *firstDay(QWidget *block);

    // Declared first, so it is destroyed after the other members.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    QList<QUrl> m_openedUrls;
};

// Prepares what all tests share. A failed QVERIFY here makes QTest skip every test function, so
// nothing runs against a service that did not start.
void tst_WigHome::initTestCase()
{
    registerMetaTypes();
    // Signal spies can only store an enum argument whose type is registered; toolButtons() reads
    // this one back out of a spy.
    qRegisterMetaType<Common::ShowTaskMsgPage>("Common::ShowTaskMsgPage");
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The disk cache and the transfer database both go under the temporary directory, which is
    // deleted together with the test object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // The id "u1" must match the allUserId values that later tests compare in recorded requests.
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1");
    me.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(me);
    // From here on, opening an http address calls recordUrl() instead of starting a browser. Other
    // schemes are not redirected.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "recordUrl");
}

// Gives each test, and each data row, a blank record. Counts such as waitForRequests(2) and exact
// lists of statuses rely on no earlier request being left over.
void tst_WigHome::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Actions a test has not routed get an empty JSON object, which carries neither a result nor a
    // list.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_openedUrls.clear();
    TipProbe::clearTip();
}

// The handler refers to this object, so it is removed before the object goes away.
void tst_WigHome::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    m_service.stop();
}

// Builds one agenda entry as the service would send it. The content is derived from the id, so
// "a1" gives "内容a1"; finish and remindNum are 0 unless passed.
QJsonObject tst_WigHome::entry(const QString &id, const QString &startdate, int finish, int remindNum)
{
    return {{"id", id},
            {"startdate", startdate},
            {"content", "内容" + id},
            {"finish", finish},
            {"remindNum", remindNum}};
}

// Wraps day objects in a successful reply. An empty array still gives a valid reply,
// {"list":[],"result":true}, which is how a test produces an empty schedule.
QByteArray tst_WigHome::daysReply(const QJsonArray &days)
{
    return QJsonDocument(QJsonObject{{"result", true}, {"list", days}}).toJson(QJsonDocument::Compact);
}

// Returns the status field of each schedule request since init(), in recorded order, so a test can
// compare the whole history at once.
QStringList tst_WigHome::statusesAsked() const
{
    QStringList statuses;
    for (const FakeService::Request &request :
         m_service.requestsFor("userAgendaRemindController", "getAgendaIndex"))
        statuses << request.field("status");
    return statuses;
}

// Returns null while no row exists yet, and also when the row's widget is of another type. Tests
// therefore poll it with QTRY_VERIFY to wait for the reply to be drawn.
WigHomePageScheduleItem *tst_WigHome::firstDay(QWidget *block)
{
    // The days are rows drawn from their records; the first one's own item.
    auto *days = block->findChild<RowWidgetView *>();
    if (!days || days->rowCount() == 0)
        return nullptr;
    return qobject_cast<WigHomePageScheduleItem *>(days->rowWidget(0));
}

// Checks that the visible tab, and only that one, asks for its list. Tabs 0 to 3 send statuses 1,
// 4, 2 and 3, so the status is not the tab's position plus one.
void tst_WigHome::tabsAskTheirStatusWhenShown()
{
    WigHome home(nullptr);
    auto *tabs = home.findChild<QTabWidget *>("tabWidget");
    QCOMPARE(tabs->count(), 4);
    QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
             (QStringList{"待办日程", "日程清单", "已过期", "已完成"}));
    home.show();
    // Showing the window sends a single request, for the first tab; the three hidden tabs stay
    // quiet.
    QTRY_COMPARE(statusesAsked(), QStringList{"1"});
    int asked = 1;
    // The walk ends on tabs 0 and 1 again to prove that returning to a tab asks anew. Waiting for
    // each request before the next switch keeps the recorded order fixed.
    for (int tab : {1, 2, 3, 0, 1}) {
        tabs->setCurrentIndex(tab);
        ++asked;
        QTRY_COMPARE(statusesAsked().size(), asked);
    }
    // The first "1" comes from show(); the other five follow the loop: tab 1 sends 4, tab 2 sends
    // 2, tab 3 sends 3, then 1 and 4 again.
    QCOMPARE(statusesAsked(), (QStringList{"1", "4", "2", "3", "1", "4"}));
    for (const FakeService::Request &request :
         m_service.requestsFor("userAgendaRemindController", "getAgendaIndex"))
        QCOMPARE(request.field("allUserId"), QStringLiteral("u1"));
}

void tst_WigHome::dayItemShowsItsDay_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("weekday"); // empty: hidden
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<bool>("badgeShown");

    QTest::newRow("Tuesday") << "2024-03-05" << 5 << "星期二" << true << true;
    QTest::newRow("Sunday") << "2024-03-03" << 1 << "星期日" << true << true;
    // A total of 0 hides the badge but leaves weekday and icon alone.
    QTest::newRow("Saturday, no count") << "2024-03-09" << 0 << "星期六" << true << false;
    // Text that is no date hides weekday and icon, while the badge still follows the total, here
    // 2.
    QTest::newRow("undated") << "待定时间" << 2 << "" << false << true;
}

// Feeds the same item two days in a row and checks the second one, so state left over from the
// first would show up as a failure.
void tst_WigHome::dayItemShowsItsDay()
{
    QFETCH(QString, date);
    QFETCH(int, total);
    QFETCH(QString, weekday);
    QFETCH(bool, iconShown);
    QFETCH(bool, badgeShown);
    WigHomePageScheduleItem item(nullptr);
    MessageNet::HomePageScheduleList day;
    // One item draws every day of a list: what an earlier day hid shows again.
    day.date = QStringLiteral("待定时间");
    // An undated day with no count hides weekday, icon and badge together, the starting point from
    // which each must be able to come back.
    day.total = 0;
    item.setScheduleList(day);
    day.date = date;
    day.total = total;
    // Two blank entries are enough for the height check. The badge shows the day's total, not this
    // number: the Tuesday row has a total of 5 with two entries.
    day.agendaList.resize(2);
    item.setScheduleList(day);
    // isVisible() is false for any child of a window that is not shown, so the visibility checks
    // below need this.
    item.show();
    QCOMPARE(item.findChild<QLabel *>("label_syjrdbDate")->text(), date);
    auto *week = item.findChild<QLabel *>("label_syjrdbWeek");
    QCOMPARE(week->isVisible(), !weekday.isEmpty());
    if (!weekday.isEmpty())
        QCOMPARE(week->text(), weekday);
    QCOMPARE(item.findChild<QLabel *>("label_homePageScheduleIcon")->isVisible(), iconShown);
    auto *badge = item.findChild<QLabel *>("label_jrdbCount");
    QCOMPARE(badge->isVisible(), badgeShown);
    if (badgeShown)
        QCOMPARE(badge->text(), QString::number(total));
    // Every entry shows without an inner scroll bar.
    auto *table = item.findChild<QTableView *>("WigHomePageScheduleItemTableView");
    // The table is exactly as tall as its rows; with a section size of 30, two entries would need
    // 60 pixels.
    QCOMPARE(table->height(), 2 * table->verticalHeader()->defaultSectionSize());
}

// Checks the model cell by cell without a view. Column 0 holds the time and the check box, column
// 1 the content, column 2 the reminder count with its icon.
void tst_WigHome::modelCells()
{
    HomaPageScheduleModel model(nullptr);
    // Row 0 is a full open entry, row 1 a finished one without a time, and row 2 keeps its
    // defaults to cover the blank cases.
    QVector<MessageNet::HomePageAgendaInfo> rows(3);
    rows[0].startdate = "2024-03-05 09:30";
    rows[0].content = "开庭";
    rows[0].remindNum = 3;
    rows[1].startdate = "2024-03-05";
    rows[1].finish = 1;
    model.setAgendaList(rows);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("09:30"));
    // The start "2024-03-05" has no time part, so the cell is blank instead of repeating the date.
    QCOMPARE(model.index(1, 0).data().toString(), QString());
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("开庭"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("3"));
    QVERIFY(!model.index(0, 2).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Without reminders the cell shows neither a "0" nor the icon.
    QCOMPARE(model.index(2, 2).data().toString(), QString());
    QVERIFY(model.index(2, 2).data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Finishing an entry is drawn twice: its content is struck out here and its box in column 0 is
    // checked.
    QVERIFY(model.index(1, 1).data(Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(!model.index(0, 1).data(Qt::FontRole).value<QFont>().strikeOut());
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // An invalid value, unlike Qt::Unchecked, keeps a view from drawing a check box in this
    // column.
    QVERIFY(!model.index(1, 1).data(Qt::CheckStateRole).isValid());
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
    // Hovering colours the row through the background role; -1 means no row and must take the
    // colour away again.
    model.setHoverRow(2);
    QCOMPARE(model.index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(243, 243, 243));
    model.setHoverRow(-1);
    QVERIFY(!model.index(2, 1).data(Qt::BackgroundRole).isValid());
    // Row 7 lies outside the three rows; the model answers with an entry whose id is empty.
    QCOMPARE(model.itemAt(7).id, QString());
}

// Goes from a filled list to an empty one on the same block, because the old day has to disappear
// as well as the empty picture appear.
void tst_WigHome::emptyReplyShowsTheEmptyPicture()
{
    m_service.onAction(
        "userAgendaRemindController", "getAgendaIndex",
        FakeService::Reply::json(daysReply({QJsonObject{
            {"date", "2024-03-05"}, {"total", 1}, {"agendaList", QJsonArray{entry("a1", "")}}}})));
    WigHomePageSchedule block(1, nullptr);
    block.show();
    auto *container = block.findChild<QWidget *>("widgetCommonEmpty");
    QTRY_VERIFY(firstDay(&block));
    QCOMPARE(container->property("empty").toBool(), false);

    // Replaces the earlier route, so the next request for the same action gets a list without
    // days.
    m_service.onAction("userAgendaRemindController", "getAgendaIndex",
                       FakeService::Reply::json(daysReply({})));
    // Hiding and showing again is what makes the block ask a second time.
    block.hide();
    block.show();
    QTRY_COMPARE(container->property("empty").toBool(), true);
    QTRY_VERIFY(!firstDay(&block));
}

void tst_WigHome::tickingFinishesTheEntry_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// Follows a tick from the model to the service and back. The entry is struck out at once, then the
// finish request goes out. An accepted reply leads to a second list request and a success tip, a
// refused one to a failure tip alone.
void tst_WigHome::tickingFinishesTheEntry()
{
    QFETCH(bool, accepted);
    m_service.onAction("userAgendaRemindController", "getAgendaIndex",
                       FakeService::Reply::json(daysReply(
                           {QJsonObject{{"date", "2024-03-05"},
                                        {"total", 1},
                                        {"agendaList", QJsonArray{entry("a1", "2024-03-05 09:30")}}}})));
    m_service.onAction("userAgendaRemindController", "updateAgendaFinish",
                       FakeService::Reply::json(accepted ? R"({"result":true})" : R"({"result":false})"));
    // The number passed in comes back as the status field of the block's requests, hence the "2"
    // values below.
    WigHomePageSchedule block(2, nullptr);
    block.show();
    QTRY_VERIFY(firstDay(&block));
    auto *table = firstDay(&block)->findChild<QTableView *>("WigHomePageScheduleItemTableView");
    QAbstractItemModel *model = table->model();
    // Setting the check state through the model takes the place of a click on the check box.
    QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // No event loop has run since setData(), so this proves the entry changes before the service
    // has answered.
    QVERIFY(model->index(0, 1).data(Qt::FontRole).value<QFont>().strikeOut());
    // The list request and the finish request make two. Calling first() below needs the second one
    // to be recorded already.
    QVERIFY(m_service.waitForRequests(2));
    const FakeService::Request finish =
        m_service.requestsFor("userAgendaRemindController", "updateAgendaFinish").first();
    QCOMPARE(finish.field("id"), QStringLiteral("a1"));
    QCOMPARE(finish.field("finish"), QStringLiteral("1"));
    QCOMPARE(finish.field("allUserId"), QStringLiteral("u1"));
    if (accepted) {
        // The second "2" is the reload after the accepted change.
        QTRY_COMPARE(statusesAsked(), (QStringList{"2", "2"}));
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改日程状态成功"));
    } else {
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改日程状态失败"));
        // Gives an unwanted reload time to arrive; without the pause the next check could pass too
        // early.
        TestEnv::settle();
        QCOMPARE(statusesAsked(), QStringList{"2"});
        // After a refusal the tick and the strike-out are expected to stay as the user set them.
        QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model->index(0, 1).data(Qt::FontRole).value<QFont>().strikeOut());
    }
}

// Checks that a double click in the time column or the reminder column opens the entry of the
// clicked row. The second of two entries is used, so always sending the first id would fail.
void tst_WigHome::doubleClickOpensTheEntry()
{
    m_service.onAction(
        "userAgendaRemindController", "getAgendaIndex",
        FakeService::Reply::json(daysReply({QJsonObject{
            {"date", "2024-03-05"},
            {"total", 2},
            {"agendaList", QJsonArray{entry("a1", "2024-03-05 09:30"), entry("a2", "2024-03-05 10:30")}}}})));
    WigHomePageSchedule block(4, nullptr);
    block.resize(600, 400);
    block.show();
    QTRY_VERIFY(firstDay(&block));
    QSignalSpy opened(Global::instance(), &Global::signalGotoSchedule);
    auto *table = firstDay(&block)->findChild<QTableView *>("WigHomePageScheduleItemTableView");
    // The view's double-click signal reaches the item by the table's name.
    for (int column : {0, 2})
        emit table->doubleClicked(table->model()->index(1, column));
    // Both clicks are emitted directly and handled at once, so no waiting is needed.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.at(0).first().toString(), QStringLiteral("a2"));
    QCOMPARE(opened.at(1).first().toString(), QStringLiteral("a2"));
}

// Passes replies straight to setMessage(), first over the built-in defaults and then over an
// earlier reply, to show that the second fully replaces the first.
void tst_WigHome::countersMottoAndDynamics()
{
    WigHome home(nullptr);
    QCOMPARE(home.findChild<QLabel *>("label_DailySoup")->text(),
             QStringLiteral("打破疑虑最好的利器，莫过于赤裸裸的事实"));
    QCOMPARE(home.findChild<QLabel *>("lb_newcase")->text(), QStringLiteral("0"));
    MessageNet::CountReply reply;
    reply.monthNewCaseCnt = 3;
    reply.doingCaseCnt = 17;
    reply.monthDoneCaseCnt = 2;
    reply.language = "格言";
    for (const char *id : {"d1", "d2", "d3"}) {
        MessageNet::DynamicInfo info;
        info.dynamicId = id;
        // Content equal to the id lets the order on screen be read back from the labels.
        info.content = QString::fromLatin1(id);
        reply.dynamicList << info;
    }
    home.setMessage(reply);
    QCOMPARE(home.findChild<QLabel *>("lb_newcase")->text(), QStringLiteral("3"));
    QCOMPARE(home.findChild<QLabel *>("lb_incase")->text(), QStringLiteral("17"));
    QCOMPARE(home.findChild<QLabel *>("lb_endcase")->text(), QStringLiteral("2"));
    QCOMPARE(home.findChild<QLabel *>("label_DailySoup")->text(), QStringLiteral("格言"));
    // Collects the texts in layout order, which is the order the user sees. Layout items without a
    // widget, such as spacers, are passed over.
    const auto contents = [&home] {
        QStringList shown;
        QLayout *layout = home.findChild<QWidget *>("scrollAreaWidgetContents")->layout();
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget *widget = layout->itemAt(i)->widget())
                shown << widget->findChild<QLabel *>("label_homaPageDynamicContent")->text();
        }
        return shown;
    };
    QCOMPARE(contents(), (QStringList{"d1", "d2", "d3"}));

    // Dropping the first two entries leaves d3 alone.
    reply.dynamicList.remove(0, 2);
    // An empty motto in a reply clears the label; the built-in sentence does not return.
    reply.language.clear();
    home.setMessage(reply);
    QCOMPARE(contents(), QStringList{"d3"});
    QCOMPARE(home.findChild<QLabel *>("label_DailySoup")->text(), QString());
    // The layout is right immediately, but replaced widgets can remain children until the event
    // loop deletes them, so this check waits.
    QTRY_COMPARE(home.findChildren<WigHomePageDynamic *>().size(), 1);
}

// Message text is escaped before the name is coloured, so the <b> in it appears literally while
// both occurrences of the name get the font tag.
void tst_WigHome::dynamicNamesAreTextNotMarkup()
{
    WigHomePageDynamic dynamic(nullptr);
    MessageNet::DynamicInfo info;
    info.content = "张明远 更新了<b>案件</b>，张明远";
    info.realname = "张明远";
    info.created = "2024-03-05 09:30";
    dynamic.setDynamicInfo(info);
    QCOMPARE(dynamic.findChild<QLabel *>("label_homaPageDynamicContent")->text(),
             QStringLiteral("<font color=#566ed3> 张明远 </font> 更新了&lt;b&gt;案件&lt;/b&gt;，"
                            "<font color=#566ed3> 张明远 </font>"));
    QCOMPARE(dynamic.findChild<QLabel *>("label_homapgeDynamicDate")->text(), info.created);
    // With no name there is nothing to colour. QString::replace() finds an empty pattern between
    // all characters, so an empty name must leave the text untouched.
    info.realname.clear();
    info.content = "无人";
    dynamic.setDynamicInfo(info);
    QCOMPARE(dynamic.findChild<QLabel *>("label_homaPageDynamicContent")->text(), QStringLiteral("无人"));
}

// Checks the dashboard's mouse targets: the dynamics frame reacts to a double click only, the case
// tiles to a single one.
void tst_WigHome::dynamicDoubleClickAndTiles()
{
    WigHome home(nullptr);
    MessageNet::CountReply reply;
    MessageNet::DynamicInfo info;
    info.dynamicId = "dy7";
    reply.dynamicList << info;
    home.setMessage(reply);
    home.resize(1000, 700);
    home.show();
    QSignalSpy dynamic(&home, &WigHome::signalGetDynamicModule);
    auto *frame = home.findChild<QFrame *>("frame_homapgeDynamic");
    QTest::mouseClick(frame, Qt::LeftButton);
    QCOMPARE(dynamic.count(), 0);
    QTest::mouseDClick(frame, Qt::LeftButton);
    QCOMPARE(dynamic.count(), 1);
    // The signal carries the id from the reply.
    QCOMPARE(dynamic.first().first().toString(), QStringLiteral("dy7"));

    QSignalSpy cases(&home, &WigHome::signalGoCase);
    // One click lands on a tile widget and two on labels, and each must still report its own tile:
    // 0, 1 and 2.
    QTest::mouseClick(home.findChild<QWidget *>("widget_xinshou"), Qt::LeftButton);
    QTest::mouseClick(home.findChild<QLabel *>("lb_incase"), Qt::LeftButton);
    QTest::mouseClick(home.findChild<QLabel *>("label_jieanLabel"), Qt::LeftButton);
    QCOMPARE(cases.count(), 3);
    QCOMPARE(
        (QList<int>{cases.at(0).first().toInt(), cases.at(1).first().toInt(), cases.at(2).first().toInt()}),
        (QList<int>{0, 1, 2}));
}

// Presses each tool button once and then checks that each produced exactly one effect, so a button
// wired to two targets would be noticed.
void tst_WigHome::toolButtons()
{
    WigHome home(nullptr);
    home.show();
    QVERIFY(!home.findChild<QPushButton *>("btn_integral")->isVisible());
    QSignalSpy schedule(&home, &WigHome::signalGoScheduleHome);
    QSignalSpy contact(&home, &WigHome::signalGoContact);
    QSignalSpy calculators(&home, &WigHome::signalGocal);
    QSignalSpy team(Global::instance(), &Global::signalGotoTeamTask);
    home.findChild<QPushButton *>("btn_court")->click();
    home.findChild<QPushButton *>("btn_contact")->click();
    home.findChild<QPushButton *>("btn_calculator")->click();
    home.findChild<QPushButton *>("btn_wdtd")->click();
    home.findChild<QPushButton *>("btn_web")->click();
    QCOMPARE(schedule.count(), 1);
    QCOMPARE(contact.count(), 1);
    QCOMPARE(calculators.count(), 1);
    QCOMPARE(calculators.first().first().toInt(), 0);
    QCOMPARE(team.count(), 1);
    // The team button names no task: the id is empty, and the page and the last argument, 3,
    // decide what opens.
    QCOMPARE(team.first().at(0).toString(), QString());
    QCOMPARE(team.first().at(1).value<Common::ShowTaskMsgPage>(), Common::TaskMsgPageFriends);
    QCOMPARE(team.first().at(2).toInt(), 3);
    // Comparing the whole list also shows that none of the other buttons opened an address.
    QCOMPARE(m_openedUrls, QList<QUrl>{QUrl(ServerSetting::apiBase() + "/vkq/controller/website")});
}

// Opens the support chat over the dashboard, resizes it, goes back, and then takes everything down
// in a fixed order.
void tst_WigHome::customerServiceSlidesIn()
{
    ImSdkTestControl::reset();
    // Held by pointer so that the window can be destroyed before the test ends, ahead of the SDK
    // shutdown below.
    auto home_ = std::make_unique<WigHome>(nullptr);
    WigHome &home = *home_;
    home.resize(900, 600);
    home.show();
    auto *chat = home.findChild<WigChatWidget *>();
    QVERIFY(chat && !chat->isVisible());
    QTest::mouseClick(home.findChild<QLabel *>("lb_helper"), Qt::LeftButton);
    QVERIFY(chat->isVisible());
    QCOMPARE(chat->convInfo().conv_id, QStringLiteral("VKQCustomerService"));
    QCOMPARE(chat->convInfo().conv_name, QStringLiteral("Pelvano客服"));
    QCOMPARE(chat->convInfo().conv_type, 1u);
    // Immediately after the click the pane is still to the right of its final place; the next line
    // waits for the slide to finish covering the window.
    QVERIFY(chat->x() > 0);
    QTRY_COMPARE(chat->geometry(), home.rect());
    QTRY_VERIFY(!ImSdkTestControl::callsTo("TIMMsgGetMsgList").empty());

    // Once open, the pane follows a resize at once, without another slide.
    home.resize(1000, 650);
    QCOMPARE(chat->geometry(), home.rect());

    chat->findChild<QPushButton *>("pushButton_fanhui")->click();
    QTRY_VERIFY(!chat->isVisible());
    // The widgets go first, then pending SDK work is waited for, and only then is the server
    // object deleted, so no late callback meets a deleted object.
    home_.reset();
    QVERIFY(ImSdkTestControl::waitForIdle());
    delete ImServer::instance();
}

// Shows that the stack requests the counters each time the dashboard becomes visible and passes
// the reply on to it.
void tst_WigHome::stackAsksCountersOnEveryShow()
{
    m_service.onAction("msgController", "getIndexCount",
                       FakeService::Reply::json(R"({"result":true,"doingCaseCnt":9,"language":"动起来",
                           "dynamicList":[{"dynamicId":"d1","content":"甲"}]})"));
    HomePageManger stack(nullptr);
    stack.show();
    auto *home = stack.findChild<WigHome *>();
    QTRY_COMPARE(home->findChild<QLabel *>("lb_incase")->text(), QStringLiteral("9"));
    QCOMPARE(m_service.requestsFor("msgController", "getIndexCount").size(), 1);
    QCOMPARE(m_service.requestsFor("msgController", "getIndexCount").first().field("allUserId"),
             QStringLiteral("u1"));

    // A refused request leaves the dashboard as it was.
    m_service.onAction("msgController", "getIndexCount", FakeService::Reply::json("{}", 500));
    // Moving to another page hides the dashboard; returning to index 0 shows it again and triggers
    // the second request.
    stack.slotGoContact();
    QVERIFY(!home->isVisible());
    stack.setCurrentIndex(0);
    QTRY_COMPARE(m_service.requestsFor("msgController", "getIndexCount").size(), 2);
    // The tip appears only once the failed reply has been handled, so the checks after it really
    // see the state after the failure.
    QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
    QCOMPARE(home->findChild<QLabel *>("lb_incase")->text(), QStringLiteral("9"));
    QCOMPARE(home->findChild<QLabel *>("label_DailySoup")->text(), QStringLiteral("动起来"));
    QCOMPARE(home->findChildren<WigHomePageDynamic *>().size(), 1);

    // The court-schedule button asks the work area for the schedule.
    QSignalSpy schedule(&stack, &HomePageManger::signalGoScheduleHome);
    home->findChild<QPushButton *>("btn_court")->click();
    QCOMPARE(schedule.count(), 1);
}

QTEST_MAIN(tst_WigHome)
#include "tst_WigHome.moc"

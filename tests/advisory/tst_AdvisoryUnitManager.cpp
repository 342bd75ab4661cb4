/*
 * Drives an AdvisoryUnitManager widget against a local fake server and checks both sides, the
 * requests it sends and the cards and pages it shows. initTestCase() starts the server and sets
 * the signed-in user once; init() resets routes, logged requests and the last tip before each
 * test, and a test then replaces the default route if it needs other data. Answers arrive through
 * the event loop, so checks that depend on one poll with QTRY_ macros, and checks that nothing
 * more happened first give the loop time. Widgets are looked up by object name, so renaming one
 * breaks the tests that use it.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/AdvisoryUnitManager.h"
#include "advisory/DlgEditAdvisoryUnit.h"
#include "advisory/WigAdvisWorkBench.h"
#include "advisory/WigAdvisoryUnitItem.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAddPerson.h"
#include "document/WigArticleManage.h"
#include "document/WigLegalDatabaseList.h"
#include "document/WigLegalDatabaseManage.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The advisory-unit page against the fake service: its paged card list and
// search, deleting, co-lawyers, and the pages it opens.
class tst_AdvisoryUnitManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showingLoadsTheFirstPage();
    void scrollingAsksTheNextPages();
    void aShortFirstPageAsksTheNext();
    void aPageLostInTransportIsAskedAgainAndShownOnce();
    void onlyTheNewestSearchIsShown();
    void deleteAsksFirst();
    void coLawyersKeepTheOwner();
    void aCardOpensItsBench();
    void legalDatabaseButtonOpensTheDatabaseList();

private:
    // Callers take first() or last() of the result, which needs at least one entry, so they wait
    // for a request or its effect beforehand.
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("advisoryUnitController", actId);
    }
    // The card table of the list page; the pages opened later hold tables of the same name.
    static RowWidgetView *unitTable(AdvisoryUnitManager &page)
    {
        // The search for the stack is limited to direct children because pages opened later have a
        // "stackedWidget" of their own, as the legal database module does.
        return page.findChild<QStackedWidget *>("stackedWidget", Qt::FindDirectChildrenOnly)
            ->widget(0)
            ->findChild<RowWidgetView *>("tableWidget");
    }
    // The rows as cards; a row drawn from its unit gets its own card now.
    QList<WigAdvisoryUnitItem *> cards(AdvisoryUnitManager &page) const
    {
        // There is one entry for each row, so size() counts rows and not just the cards in view. A
        // row widget of another class would appear as a null pointer.
        QList<WigAdvisoryUnitItem *> shown;
        RowWidgetView *table = unitTable(page);
        for (int row = 0; row < table->rowCount(); ++row)
            shown << qobject_cast<WigAdvisoryUnitItem *>(table->rowWidget(row));
        return shown;
    }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    // Holds the disk cache and the download directory set in initTestCase(), and is removed from
    // disk together with the test object.
    QTemporaryDir m_dir;
};

namespace {

const QString kUnit = QStringLiteral("advisoryUnitController");

// A page of count units named after the keyword, numbered from first.
QByteArray unitPage(int pageNum, int totalPage, int first, int count,
                    const QString &prefix = QStringLiteral("单位"))
{
    // With first = 1 and count = 5 this gives au1 to au5, named 单位1 to 单位5. caseNum equals the
    // unit's number, so a card's labels tell which unit it was drawn from.
    QStringList units;
    // The two-argument arg() fills both placeholders in one pass, at every place they occur. A
    // prefix taken from a search keyword is therefore never scanned for placeholders itself.
    for (int i = first; i < first + count; ++i)
        units << QStringLiteral(
                     R"({"advisoryUnitId":"au%1","allUserId":"u9","name":"%2%1","linkMan":"联系人%1",)"
                     R"("caseNum":%1,"toDoNum":2})")
                     .arg(QString::number(i), prefix);
    // The list is filled in last, so a percent sign inside a unit cannot be mistaken for a
    // placeholder by a later arg().
    return QStringLiteral(R"({"result":true,"pageNum":%1,"totalPage":%2,"list":[%3]})")
        .arg(pageNum)
        .arg(totalPage)
        .arg(units.join(','))
        .toUtf8();
}

// Has to be called before the click that opens the box. A modal box runs its own event loop inside
// the click, and the zero timer fires in that loop. If no MessageBox is active at that moment
// nothing is answered. `text` is written from the timer, so it must still exist then.
void answerNextBox(bool accept, QString *text = nullptr)
{
    QTimer::singleShot(0, [accept, text] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            // The text is read before the box is closed, while its label is certain to be there.
            if (text)
                *text = box->findChild<QLabel *>("label_text")->text();
            accept ? box->accept() : box->reject();
        }
    });
}

} // namespace

void tst_AdvisoryUnitManager::initTestCase()
{
    // The payload types must be known to Qt's meta-object system before signals carrying them can
    // be queued or recorded.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The first-page test expects this id in its request. The units made by unitPage() belong to
    // "u9", so the signed-in user is not the owner of the cards.
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_AdvisoryUnitManager::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // An action that a test has not routed gets an empty object, so a side request of the page
    // still receives an answer.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction(kUnit, "getAdvisoryunitList", [](const FakeService::Request &request) {
        // The widget asks for its first page as 0 and for the following one as 2, so 0 and 1 both
        // mean the first page. max() turns 0 into 1, the number the answer must carry. With
        // totalPage 1 the default list has nothing further to load.
        const int page = request.field("pageNum").toInt();
        return FakeService::Reply::json(unitPage(std::max(page, 1), 1, 1, 5));
    });
    // Otherwise a tip left by an earlier test could satisfy a later check of lastTip().
    TipProbe::clearTip();
}

void tst_AdvisoryUnitManager::cleanupTestCase()
{
    m_service.stop();
}

void tst_AdvisoryUnitManager::showingLoadsTheFirstPage()
{
    AdvisoryUnitManager page(nullptr);
    page.resize(900, 400);
    page.show();
    QTRY_COMPARE(cards(page).size(), 5);
    const FakeService::Request request = sent("getAdvisoryunitList").first();
    // mid(2, 4) skips the two leading fields that name the controller and the action, and compares
    // names and order of the next four.
    QCOMPARE(request.fieldNames().mid(2, 4), QStringList({"allUserId", "keyword", "pageNum", "pageSize"}));
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    QCOMPARE(request.field("keyword"), QString());
    QCOMPARE(request.field("pageNum"), QString("0"));
    QCOMPARE(request.field("pageSize"), QString("5"));
    // Index 2 is the third unit, hence the 3 in the name, contact and case count below. The to-do
    // count is 2 for every unit.
    WigAdvisoryUnitItem *card = cards(page).at(2);
    // The cards span the list, also on the first page, which arrives while
    // the list is still hidden.
    RowWidgetView *table = unitTable(page);
    // Polled, because the width is only right once the layout has run. Two pixels of difference
    // are allowed.
    QTRY_VERIFY(card->width() >= table->viewport()->width() - 2);
    // The check above would also pass if the list itself had collapsed, so this one asks for a
    // real width in the 900-pixel page.
    QVERIFY(card->width() > 600);
    QCOMPARE(card->findChild<QLabel *>("label_AdvisUnitName")->text(), QString("单位3"));
    QCOMPARE(card->findChild<QLabel *>("label_AdvisContact")->text(), QString("联系人3"));
    QCOMPARE(card->findChild<QLabel *>("label_adviCase")->text(), QString("3"));
    QCOMPARE(card->findChild<QLabel *>("label_advisDealt")->text(), QString("2"));
    // The buttons show only under the pointer.
    auto *buttons = card->findChild<QFrame *>("frame_Operator");
    QVERIFY(!buttons->isVisible());
    // The events are sent straight to the card, so the result does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(card, &enter);
    QVERIFY(buttons->isVisible());
    QVERIFY(card->findChild<QFrame *>("frame_advisBg")->property("enter").toBool());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card, &leave);
    QVERIFY(!buttons->isVisible());

    // Each showing starts again from the first page.
    page.hide();
    // Cleared before the second show(), so that the count of 1 covers this showing alone.
    m_service.clearRequests();
    page.show();
    QTRY_COMPARE(sent("getAdvisoryunitList").size(), 1);
    QCOMPARE(sent("getAdvisoryunitList").first().field("pageNum"), QString("0"));
}

void tst_AdvisoryUnitManager::scrollingAsksTheNextPages()
{
    // Page 1 starts at (1 - 1) * 5 + 1 = 1, page 2 at 6 and page 3 at 11, so the three pages hold
    // units 1 to 15 without overlap.
    m_service.onAction(kUnit, "getAdvisoryunitList", [](const FakeService::Request &request) {
        const int page = std::max(request.field("pageNum").toInt(), 1);
        return FakeService::Reply::json(unitPage(page, 3, (page - 1) * 5 + 1, 5));
    });
    AdvisoryUnitManager page(nullptr);
    page.resize(900, 300);
    page.show();
    QTRY_COMPARE(cards(page).size(), 5);
    QScrollBar *bar = unitTable(page)->verticalScrollBar();
    // A precondition for the rest: with no scroll range setValue() would change nothing and no
    // further page would be asked for. The page is only 300 pixels high for this reason.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards(page).size(), 10);
    QCOMPARE(sent("getAdvisoryunitList").last().field("pageNum"), QString("2"));
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards(page).size(), 15);
    QCOMPARE(sent("getAdvisoryunitList").last().field("pageNum"), QString("3"));
    // Page 3 of 3 is loaded, so reaching the end again must not send a request. The bar goes to
    // the top first because setValue() with an unchanged value emits no signal.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    // A stray fourth request needs time to arrive; without the pause the count could pass too
    // early.
    TestEnv::settle(200);
    QCOMPARE(sent("getAdvisoryunitList").size(), 3);
}

// Two cards do not fill a page 700 pixels high, so there is nothing to scroll and the widget must
// ask for page 2 by itself. The route numbers the units 10 and 11, then 20 and 21, which makes
// four cards from two requests.
void tst_AdvisoryUnitManager::aShortFirstPageAsksTheNext()
{
    m_service.onAction(kUnit, "getAdvisoryunitList", [](const FakeService::Request &request) {
        const int page = std::max(request.field("pageNum").toInt(), 1);
        return FakeService::Reply::json(unitPage(page, 2, page * 10, 2));
    });
    AdvisoryUnitManager page(nullptr);
    page.resize(900, 700);
    page.show();
    QTRY_COMPARE(cards(page).size(), 4);
    QCOMPARE(sent("getAdvisoryunitList").size(), 2);
    QCOMPARE(sent("getAdvisoryunitList").last().field("pageNum"), QString("2"));
}

void tst_AdvisoryUnitManager::aPageLostInTransportIsAskedAgainAndShownOnce()
{
    int secondPages = 0;
    m_service.onAction(kUnit, "getAdvisoryunitList", [&secondPages](const FakeService::Request &request) {
        const int page = std::max(request.field("pageNum").toInt(), 1);
        // The counter rises only for page 2, since && skips the increment for other pages. The
        // first request for page 2 gets status 500 and later ones get the real page.
        if (page == 2 && ++secondPages == 1)
            return FakeService::Reply::json("{}", 500);
        return FakeService::Reply::json(unitPage(page, 3, (page - 1) * 5 + 1, 5));
    });
    AnswerProbe answers(m_service);
    AdvisoryUnitManager page(nullptr);
    page.resize(900, 300);
    page.show();
    QTRY_COMPARE(cards(page).size(), 5);
    QScrollBar *bar = unitTable(page)->verticalScrollBar();
    bar->setValue(bar->maximum());
    QTRY_COMPARE(secondPages, 1);
    // The counter shows only that the request reached the server. The failure has to get back to
    // the widget before the size check means anything.
    QVERIFY(answers.waitForAll());
    QCOMPARE(cards(page).size(), 5);
    // The next scroll asks for the lost page, not the one after it.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards(page).size(), 10);
    QCOMPARE(sent("getAdvisoryunitList").last().field("pageNum"), QString("2"));
    QStringList names;
    for (WigAdvisoryUnitItem *card : cards(page))
        names << card->findChild<QLabel *>("label_AdvisUnitName")->text();
    // A set drops duplicates, so equal sizes prove that no unit is shown twice.
    QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
    QCOMPARE(names.last(), QString("单位10"));
}

void tst_AdvisoryUnitManager::onlyTheNewestSearchIsShown()
{
    m_service.onAction(kUnit, "getAdvisoryunitList", [](const FakeService::Request &request) {
        const QString keyword = request.field("keyword");
        // The number of cards identifies the search: 1 for the empty keyword, 2 for 杭 and 3 for
        // 杭州.
        FakeService::Reply reply = FakeService::Reply::json(unitPage(1, 1, 1, keyword.size() + 1, keyword));
        // The shorter search answers last.
        reply.delayMs = keyword == "杭" ? 400 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    AdvisoryUnitManager page(nullptr);
    page.resize(900, 700);
    page.show();
    QTRY_COMPARE(cards(page).size(), 1);
    auto *search = page.findChild<QLineEdit *>("lineEdit_sarch");
    // Both texts are set without returning to the event loop, so no answer to the first can be
    // handled before the second is entered.
    search->setText("杭");
    search->setText("杭州");
    QTRY_COMPARE(cards(page).size(), 3);
    // Three cards can be on show before the delayed answer comes in. Only after waiting for it
    // does the repeated check prove that the late answer was dropped.
    QVERIFY(answers.waitForAll());
    QCOMPARE(cards(page).size(), 3);
    QCOMPARE(cards(page).first()->findChild<QLabel *>("label_AdvisUnitName")->text(), QString("杭州1"));
    const auto requests = sent("getAdvisoryunitList");
    // A search starts again at the first page, which is sent as 0.
    QCOMPARE(requests.last().field("pageNum"), QString("0"));
}

void tst_AdvisoryUnitManager::deleteAsksFirst()
{
    m_service.onAction(kUnit, "deleteAdvisoryUnit", FakeService::Reply::json(R"({"result":true})"));
    AdvisoryUnitManager page(nullptr);
    page.resize(900, 700);
    page.show();
    QTRY_COMPARE(cards(page).size(), 5);
    // Drops the requests made while loading, so the later count of one list request is the reload
    // that follows the deletion.
    m_service.clearRequests();
    answerNextBox(false);
    cards(page).first()->findChild<QPushButton *>("pushButton_deleteAdvisUnit")->click();
    // Gives a wrongly sent deletion time to show up before its absence is checked.
    TestEnv::settle();
    QVERIFY(sent("deleteAdvisoryUnit").isEmpty());

    QString text;
    answerNextBox(true, &text);
    cards(page).first()->findChild<QPushButton *>("pushButton_deleteAdvisUnit")->click();
    // Can be compared without polling, because click() returns only after the box has been closed
    // and the timer has filled in the text.
    QCOMPARE(text, QString("一旦删除该顾问单位,其相关资料都会一并被删除,您确定要删除吗?"));
    QTRY_COMPARE(sent("deleteAdvisoryUnit").size(), 1);
    QCOMPARE(sent("deleteAdvisoryUnit").first().field("advisoryUnitId"), QString("au1"));
    QTRY_COMPARE(sent("getAdvisoryunitList").size(), 1);

    // Modify loads the unit into the form.
    cards(page).first()->findChild<QPushButton *>("pushButton_modifyAdvisUnit")->click();
    // Only the request is checked here. The action has no route of its own, so the form is
    // answered with the fallback's empty object.
    QVERIFY(page.unitForm()->isVisible());
    QTRY_COMPARE(sent("getAdvisoryUnitInfo").size(), 1);
    QCOMPARE(sent("getAdvisoryUnitInfo").first().field("advisoryUnitId"), QString("au1"));
    page.unitForm()->close();
}

void tst_AdvisoryUnitManager::coLawyersKeepTheOwner()
{
    m_service.onAction(kUnit, "getAdvisoryUnitLawyer",
                       FakeService::Reply::json(R"({"list":[{"allUserId":"u9","realname":"所有人"},)"
                                                R"({"allUserId":"u1001","realname":"张明远"}]})"));
    // Refused on purpose: the failure tip checked at the end appears only when the server answers
    // false.
    m_service.onAction(kUnit, "updateAdvisoryUnitLawyer", FakeService::Reply::json(R"({"result":false})"));
    AdvisoryUnitManager page(nullptr);
    page.resize(900, 700);
    page.show();
    QTRY_COMPARE(cards(page).size(), 5);
    // Index 1 is the second card, so both lawyer requests must name au2.
    cards(page).at(1)->findChild<QPushButton *>("pushButton_advisUnitLawyer")->click();
    QTRY_VERIFY(page.lawyerPicker() && page.lawyerPicker()->isVisible());
    QCOMPARE(sent("getAdvisoryUnitLawyer").first().field("advisoryUnitId"), QString("au2"));
    Network::LawyerInfo owner;
    owner.allUserId = "u9";
    Network::LawyerInfo other;
    other.allUserId = "u1002";
    // Emits the picker's own signal in place of clicking through it. The owner u9 and the new
    // u1002 are chosen, and u1001 is left out although the server listed it, so the saved ids must
    // be exactly the two chosen, in order.
    emit page.lawyerPicker()->signalChossePerson({owner, other});
    QTRY_COMPARE(sent("updateAdvisoryUnitLawyer").size(), 1);
    QCOMPARE(sent("updateAdvisoryUnitLawyer").first().field("advisoryUnitId"), QString("au2"));
    QCOMPARE(sent("updateAdvisoryUnitLawyer").first().field("userIds"), QString(R"(["u9","u1002"])"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改失败"));
}

void tst_AdvisoryUnitManager::aCardOpensItsBench()
{
    AdvisoryUnitManager page(nullptr);
    page.resize(1000, 700);
    page.show();
    QTRY_COMPARE(cards(page).size(), 5);
    // The click lands on a label inside the card, so this also proves that child widgets do not
    // swallow it.
    QTest::mouseClick(cards(page).at(2)->findChild<QLabel *>("label_AdvisContact"), Qt::LeftButton);
    WigAdvisWorkBench *bench = page.workBench();
    QVERIFY(bench && bench->isVisible());
    QCOMPARE(bench->advisoryUnitId(), QString("au3"));
    QCOMPARE(bench->findChild<QLabel *>("label_benchUnitName")->text(), QString("单位3"));
    page.showListPage(0);
    QTest::mouseClick(cards(page).at(0)->findChild<QLabel *>("label_AdvisUnitName"), Qt::LeftButton);
    // The same bench object is reused for another unit, so it must take over the new id instead of
    // keeping au3.
    QCOMPARE(page.workBench(), bench);
    QCOMPARE(bench->advisoryUnitId(), QString("au1"));
}

void tst_AdvisoryUnitManager::legalDatabaseButtonOpensTheDatabaseList()
{
    const QString legal = QStringLiteral("legalDatabaseController");
    m_service.onAction(legal, "getLegalDatabaseList",
                       FakeService::Reply::json(
                           R"({"result":true,"data":[{"legalDatabaseId":"d1","name":"劳动争议法规库"}]})"));
    AdvisoryUnitManager advisory(nullptr);
    advisory.resize(900, 600);
    advisory.show();
    // The module is created by the first click; until then the accessor returns null.
    QVERIFY(!advisory.legalDatabasePage());
    auto *button = advisory.findChild<QPushButton *>("pushButton_flzlk");
    QCOMPARE(button->text(), QString("法律资料库"));
    button->click();
    WigLegalDatabaseManage *module = advisory.legalDatabasePage();
    QVERIFY(module && module->isVisible());
    auto *stack = module->findChild<QStackedWidget *>("stackedWidget");
    QCOMPARE(stack->currentWidget(), module->listPage());
    QTRY_COMPARE(m_service.requestsFor(legal, "getLegalDatabaseList").size(), 1);

    // Opening a database shows its page; the button always opens on the list.
    LegalDatabaseNet::LegalDatabaseInfo database;
    // The signal of the list page is emitted directly, so this part does not depend on the rows
    // having been drawn.
    database.legalDatabaseId = "d1";
    database.name = "劳动争议法规库";
    emit module->listPage()->sigItemClicked(database);
    QCOMPARE(stack->currentWidget(), module->articlePage());
    // The module is left on its article page here, so the next click has to bring it back to the
    // list while keeping the same object.
    advisory.showListPage(0);
    button->click();
    QCOMPARE(advisory.legalDatabasePage(), module);
    QCOMPARE(stack->currentWidget(), module->listPage());
}

// The Q_OBJECT class is defined in a .cpp file, so its generated moc source must be included after
// it for the test to link.
QTEST_MAIN(tst_AdvisoryUnitManager)
#include "tst_AdvisoryUnitManager.moc"

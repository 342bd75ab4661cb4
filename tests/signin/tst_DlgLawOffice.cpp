/*
 * Drives the law-office picker and its add-office dialog through their own widgets while a fake
 * service answers their requests with JSON. One sandbox and one service last for the whole run;
 * before each test the routes and the request log are emptied and default answers put back, so a
 * test registers only the answers it wants changed. A test then makes a dialog, waits with the
 * QTRY macros until answers show in the widgets, and compares both the widgets and the requests
 * the service recorded. Widgets are looked up by object name, so those names are part of what the
 * tests depend on.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"

#include "common/Global.h"
#include "pickers/DlgAddLawOffice.h"
#include "pickers/DlgLawOffice.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

const QString OfficeController = QStringLiteral("allOfficeController");
const QString AccountController = QStringLiteral("accountController");

// One page of the office search: perPage offices named after the keyword.
QByteArray officePage(const QString &keyword, int page, int perPage, int totalPage)
{
    QJsonArray list;
    for (int i = 0; i < perPage; ++i) {
        // Keyword, page and row make the key, so a row's text tells which request brought it. An
        // empty keyword, page 2 and row 29 give "-2-29", hence the id "of--2-29".
        const QString key = QStringLiteral("%1-%2-%3").arg(keyword).arg(page).arg(i);
        list.append(QJsonObject{{QStringLiteral("allOfficeId"), QStringLiteral("of-") + key},
                                {QStringLiteral("name"), QStringLiteral("律所 ") + key}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("list"), list},
                                     {QStringLiteral("totalPage"), totalPage},
                                     {QStringLiteral("pageNum"), page}})
        .toJson(QJsonDocument::Compact);
}

// The first province has two cities and the second three, so the number of entries in the city box
// already tells whose cities it shows.
const QByteArray Provinces = R"([
  {"provinceId":"330000","name":"浙江省","cityList":[{"cityId":"330100","name":"杭州市"},{"cityId":"330200","name":"宁波市"}]},
  {"provinceId":"320000","name":"江苏省","cityList":[{"cityId":"320100","name":"南京市"},{"cityId":"320500","name":"苏州市"},{"cityId":"320200","name":"无锡市"}]}
])";

} // namespace

// The law-office choice against the fake service: search, paging, choosing
// and creating an office.
class tst_DlgLawOffice : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, and init and cleanup around each test and around each row of a
    // data-driven one. A slot ending in _data supplies the rows for its namesake.
    void initTestCase();
    void init();
    void cleanup();

    void firstPageListsOffices();
    void pagingStopsAtTotalPage();
    void shortPagesFetchUntilTheViewFills();
    void typingStartsANewSearch();
    void lateReplyOfEarlierSearchIsDropped();
    void laterPageKeepsTheChoice();
    void saveHandsBackTheChosenOffice();
    void createdOffice_data();
    void createdOffice();
    void provinceListFillsCombosOnce();
    void addOfficeChecksNameAndSendsIds();

private:
    // Answers every search with perPage offices per page and totalPage pages.
    void answerSearches(int perPage, int totalPage);
    // Gives the recorded searches as keyword/page; the first page for an empty keyword reads "/1".
    QStringList pageNumbers() const;
    template <class T> static T *child(QWidget *dialog, const QString &name)
    {
        // findChild gives null when no child has this type and name, and callers use the result
        // directly, so a widget renamed in a dialog has to be renamed in the tests too.
        return dialog->findChild<T *>(name);
    }

    // Declared before the service and therefore destroyed after it.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
};

void tst_DlgLawOffice::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // A tip that stays for a minute outlasts the five seconds a QTRY check waits by default, so it
    // is still there when it is read.
    ToolTips::displayMs = 60000;
}

void tst_DlgLawOffice::init()
{
    // Paired with the delete in cleanup, so that Global's state does not pass from one test to the
    // next.
    Global::instance();
    TipProbe::clearTip();
    // Clearing comes before the defaults are registered; the other way round they would be lost.
    m_service.clearRoutes();
    m_service.clearRequests();
    answerSearches(5, 1);
    m_service.onAction(AccountController, QStringLiteral("provincelist"),
                       FakeService::Reply::json(Provinces));
}

void tst_DlgLawOffice::cleanup()
{
    // The dialogs are locals of the test functions and are already gone here, so none of them
    // outlives Global.
    delete Global::instance();
}

void tst_DlgLawOffice::answerSearches(int perPage, int totalPage)
{
    // Keyword and page are read from each request, so one route serves all searches. A page past
    // totalPage would be answered with offices as well, so a dialog that asks too far shows it in
    // its row count. Tests call this again to replace the default set in init.
    m_service.onAction(OfficeController, QStringLiteral("getLawFirmList"),
                       [perPage, totalPage](const FakeService::Request &request) {
                           return FakeService::Reply::json(officePage(
                               request.field(QStringLiteral("keyword")),
                               request.field(QStringLiteral("pageNum")).toInt(), perPage, totalPage));
                       });
}

QStringList tst_DlgLawOffice::pageNumbers() const
{
    QStringList pages;
    for (const FakeService::Request &request :
         m_service.requestsFor(OfficeController, QStringLiteral("getLawFirmList")))
        pages << request.field(QStringLiteral("keyword")) + QLatin1Char('/') +
                     request.field(QStringLiteral("pageNum"));
    return pages;
}

void tst_DlgLawOffice::firstPageListsOffices()
{
    DlgLawOffice dialog;
    auto *list = child<QListWidget>(&dialog, QStringLiteral("listWidget_lawoffice"));
    QTRY_COMPARE(list->count(), 5);
    QCOMPARE(pageNumbers(), QStringList{QStringLiteral("/1")});
    // Comparing lists checks the order of the fields as well as their names.
    QCOMPARE(m_service.lastRequest().fieldNames(),
             (QStringList{"urlId", "actId", "keyword", "pageNum", "clientFlag"}));
    QCOMPARE(list->item(2)->text(), QStringLiteral("律所 -1-2"));
    // The row shows just the name; the id has to be read from the office stored under OfficeRole.
    const auto office = list->item(2)->data(DlgLawOffice::OfficeRole).value<UserNet::OfficeInfo>();
    QCOMPARE(office.allOfficeId, QStringLiteral("of--1-2"));
    // The first row becomes current without a click, which is what lets "保存" work straight away.
    QCOMPARE(list->currentRow(), 0);
}

void tst_DlgLawOffice::pagingStopsAtTotalPage()
{
    // Thirty rows overflow the view, so the second page has to wait for scrolling.
    answerSearches(30, 2);
    DlgLawOffice dialog;
    dialog.show();
    auto *list = child<QListWidget>(&dialog, QStringLiteral("listWidget_lawoffice"));
    QTRY_COMPARE(list->count(), 30);
    QScrollBar *bar = list->verticalScrollBar();
    // The range of the bar follows the layout and may lag behind the rows. Until it grows,
    // setValue is clamped to 0 and scrolls nowhere.
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(pageNumbers(), QStringList{QStringLiteral("/1")});

    bar->setValue(bar->maximum());
    QTRY_COMPARE(list->count(), 60);
    // The range must grow past the old end first, or the next setValue would change nothing and
    // the end of page 2 would not be reached.
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());
    // A surplus request for page 3 needs time to arrive; without this wait the log could be
    // compared too early.
    TestEnv::settle(200);
    QCOMPARE(pageNumbers(), (QStringList{QStringLiteral("/1"), QStringLiteral("/2")}));
    QCOMPARE(list->item(59)->text(), QStringLiteral("律所 -2-29"));
}

void tst_DlgLawOffice::shortPagesFetchUntilTheViewFills()
{
    // Two offices a page leave the list without a scroll bar: the remaining
    // pages come without scrolling, and none beyond the last.
    answerSearches(2, 3);
    DlgLawOffice dialog;
    dialog.show();
    auto *list = child<QListWidget>(&dialog, QStringLiteral("listWidget_lawoffice"));
    // Three pages of two offices make six rows.
    QTRY_COMPARE(list->count(), 6);
    TestEnv::settle(200);
    QCOMPARE(pageNumbers(), (QStringList{QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3")}));
}

void tst_DlgLawOffice::typingStartsANewSearch()
{
    // Of four pages two stay unfetched, so a stray request made while the list is emptied would
    // appear in the log as "/3".
    answerSearches(30, 4);
    DlgLawOffice dialog;
    dialog.show();
    auto *list = child<QListWidget>(&dialog, QStringLiteral("listWidget_lawoffice"));
    QTRY_COMPARE(list->count(), 30);
    QScrollBar *bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // Two pages are in and the bar is at its end, so the new search has rows to discard and a page
    // number to reset: "h" must start at page 1, not 3.
    QTRY_COMPARE(list->count(), 60);

    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("lineEdit")), QStringLiteral("h"));
    QTRY_COMPARE(list->count(), 30);
    QCOMPARE(list->item(0)->text(), QStringLiteral("律所 h-1-0"));
    QCOMPARE(list->currentRow(), 0);
    // Emptying the list for the new search pages nothing of the former one.
    QCOMPARE(pageNumbers(), (QStringList{QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("h/1")}));
}

void tst_DlgLawOffice::lateReplyOfEarlierSearchIsDropped()
{
    // "h" is answered after "hz", which the user typed next.
    m_service.onAction(OfficeController, QStringLiteral("getLawFirmList"),
                       [](const FakeService::Request &request) {
                           const QString keyword = request.field(QStringLiteral("keyword"));
                           // Each keyword gets three rows on a single page, so the count cannot
                           // tell the searches apart; the row text has to.
                           FakeService::Reply reply = FakeService::Reply::json(officePage(keyword, 1, 3, 1));
                           if (keyword == QLatin1String("h"))
                               reply.delayMs = 400;
                           return reply;
                       });
    DlgLawOffice dialog;
    dialog.show();
    auto *list = child<QListWidget>(&dialog, QStringLiteral("listWidget_lawoffice"));
    QTRY_COMPARE(list->count(), 3);
    // Made before the keys are sent, so that the wait further down covers the answers to both
    // searches.
    AnswerProbe answers(m_service);
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("lineEdit")), QStringLiteral("hz"));
    // One request for the empty keyword at the start, one for "h" and one for "hz": each key
    // starts a search.
    QTRY_COMPARE(m_service.requestsFor(OfficeController, QStringLiteral("getLawFirmList")).size(), 3);
    QTRY_COMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("律所 hz-1-0"));
    // The slow reply, once in, changes nothing.
    QVERIFY(answers.waitForAll());
    // A late reply added to the list would make six rows; one that replaced it would keep three,
    // but they would begin with "律所 h-".
    QCOMPARE(list->count(), 3);
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(list->item(row)->text().startsWith(QStringLiteral("律所 hz-")));
}

void tst_DlgLawOffice::laterPageKeepsTheChoice()
{
    answerSearches(30, 2);
    DlgLawOffice dialog;
    QSignalSpy chosen(&dialog, &DlgLawOffice::getInput);
    dialog.show();
    auto *list = child<QListWidget>(&dialog, QStringLiteral("listWidget_lawoffice"));
    QTRY_COMPARE(list->count(), 30);
    // Row 7 and not row 0, since a dialog that went back to the first row with each page would
    // otherwise go unnoticed.
    list->setCurrentRow(7);
    QScrollBar *bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(list->count(), 60);
    QCOMPARE(list->currentRow(), 7);

    child<QPushButton>(&dialog, QStringLiteral("btn_ok"))->click();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().at(0).toString(), QStringLiteral("律所 -1-7"));
}

void tst_DlgLawOffice::saveHandsBackTheChosenOffice()
{
    DlgLawOffice dialog;
    QSignalSpy chosen(&dialog, &DlgLawOffice::getInput);
    dialog.show();
    // No event loop runs between showing and the click below, so the first answer cannot be in the
    // list yet.
    auto *list = child<QListWidget>(&dialog, QStringLiteral("listWidget_lawoffice"));
    // Nothing listed yet: "保存" has nothing to hand back.
    child<QPushButton>(&dialog, QStringLiteral("btn_ok"))->click();
    QCOMPARE(chosen.count(), 0);
    QVERIFY(dialog.isVisible());

    QTRY_COMPARE(list->count(), 5);
    list->setCurrentRow(3);
    child<QPushButton>(&dialog, QStringLiteral("btn_ok"))->click();
    QCOMPARE(chosen.count(), 1);
    // The signal carries the name first and the id second.
    QCOMPARE(chosen.first(), (QVariantList{QStringLiteral("律所 -1-3"), QStringLiteral("of--1-3")}));
    QVERIFY(!dialog.isVisible());

    // Cancelling a second showing closes the dialog and leaves the count at the one earlier
    // choice.
    dialog.show();
    child<QPushButton>(&dialog, QStringLiteral("btn_cancel"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(chosen.count(), 1);
}

// A row with an empty handedBack stands for a failure and names the tip to expect. A row with
// values stands for success, and its tip column is not compared.
void tst_DlgLawOffice::createdOffice_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QVariantList>("handedBack");
    QTest::addColumn<QString>("tip");

    // The letter in the reply is not among the values handed back.
    QTest::newRow("created") << QByteArray(R"({"result":1,"allOfficeId":"of9","name":"新律所","letter":"X"})")
                             << QVariantList{QStringLiteral("新律所"), QStringLiteral("of9")} << QString();
    QTest::newRow("refused") << QByteArray(R"({"result":0,"name":"新律所","msg":"该律所已存在"})")
                             << QVariantList() << QStringLiteral("该律所已存在");
    // Without a usable msg, be it absent or the reply unreadable, the tip falls back to a fixed
    // text.
    QTest::newRow("refused without message")
        << QByteArray(R"({"result":0})") << QVariantList() << QStringLiteral("新建律所失败");
    QTest::newRow("not JSON") << QByteArray("oops") << QVariantList() << QStringLiteral("新建律所失败");
}

void tst_DlgLawOffice::createdOffice()
{
    QFETCH(QByteArray, reply);
    QFETCH(QVariantList, handedBack);
    QFETCH(QString, tip);

    m_service.onAction(AccountController, QStringLiteral("addOffice"), FakeService::Reply::json(reply));
    DlgLawOffice dialog;
    QSignalSpy chosen(&dialog, &DlgLawOffice::getInput);
    dialog.show();
    child<QPushButton>(&dialog, QStringLiteral("btn_new"))->click();
    // The add dialog is a child of the picker and is found through it.
    auto *add = dialog.findChild<DlgAddLawOffice *>();
    QVERIFY(add->isVisible());
    auto *cities = child<QComboBox>(add, QStringLiteral("comboBox_2"));
    // The first province is preset and brings its two cities. The ids sent below come from these
    // presets, so they must be in before saving.
    QTRY_COMPARE(cities->count(), 2);
    child<QLineEdit>(add, QStringLiteral("lineEdit"))->setText(QStringLiteral("新律所"));
    child<QPushButton>(add, QStringLiteral("pushButton_2"))->click();
    // The add dialog closes with the click, before any answer has been handled; a refusal is then
    // told by a tip while the picker is still open.
    QVERIFY(!add->isVisible());

    QTRY_COMPARE(m_service.requestsFor(AccountController, QStringLiteral("addOffice")).size(), 1);
    const FakeService::Request request =
        m_service.requestsFor(AccountController, QStringLiteral("addOffice")).first();
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "provinceId", "cityId", "name", "clientFlag"}));
    // Comparing the whole list of values also fails if provinceId were sent twice.
    QCOMPARE(request.fields(QStringLiteral("provinceId")), QStringList{QStringLiteral("330000")});
    QCOMPARE(request.field(QStringLiteral("cityId")), QStringLiteral("330100"));
    QCOMPARE(request.field(QStringLiteral("name")), QStringLiteral("新律所"));

    if (handedBack.isEmpty()) {
        QTRY_COMPARE(TipProbe::tipText(), tip);
        QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
        QCOMPARE(chosen.count(), 0);
    } else {
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first(), handedBack);
    }
    // The list stays open either way.
    QVERIFY(dialog.isVisible());
}

void tst_DlgLawOffice::provinceListFillsCombosOnce()
{
    DlgAddLawOffice dialog;
    auto *provinces = child<QComboBox>(&dialog, QStringLiteral("comboBox"));
    auto *cities = child<QComboBox>(&dialog, QStringLiteral("comboBox_2"));
    dialog.show();
    QTRY_COMPARE(provinces->count(), 2);
    // The second showing asks for the provinces again. Its answer has to be in before counting,
    // because entries added a second time would make four provinces instead of two.
    AnswerProbe answers(m_service);
    dialog.close();
    dialog.show();
    QTRY_COMPARE(m_service.requestsFor(AccountController, QStringLiteral("provincelist")).size(), 2);
    QVERIFY(answers.waitForAll());
    QCOMPARE(provinces->count(), 2);
    QCOMPARE(provinces->itemText(1), QStringLiteral("江苏省"));
    QCOMPARE(cities->count(), 2);
    QCOMPARE(cities->itemText(0), QStringLiteral("杭州市"));

    provinces->setCurrentIndex(1);
    // The city box follows the province within the same call, so no wait is needed.
    QCOMPARE(cities->count(), 3);
    QCOMPARE(cities->itemText(2), QStringLiteral("无锡市"));
}

void tst_DlgLawOffice::addOfficeChecksNameAndSendsIds()
{
    DlgAddLawOffice dialog;
    QSignalSpy added(&dialog, &DlgAddLawOffice::signalAddLawOffice);
    dialog.show();
    auto *provinces = child<QComboBox>(&dialog, QStringLiteral("comboBox"));
    QTRY_COMPARE(provinces->count(), 2);

    // The provinces are loaded, so the empty name is the one thing left to refuse.
    child<QPushButton>(&dialog, QStringLiteral("pushButton_2"))->click();
    QCOMPARE(TipProbe::tipText(), QStringLiteral("请输入律所名称"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(added.count(), 0);

    // Province before city, since changing the province refills the city box. Entry 1 in both
    // gives 320000 and 320500; presets left in place could not be told from a real choice.
    provinces->setCurrentIndex(1);
    child<QComboBox>(&dialog, QStringLiteral("comboBox_2"))->setCurrentIndex(1);
    child<QLineEdit>(&dialog, QStringLiteral("lineEdit"))->setText(QStringLiteral("苏州 & 合伙"));
    child<QPushButton>(&dialog, QStringLiteral("pushButton_2"))->click();
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first(), (QVariantList{QStringLiteral("320000"), QStringLiteral("320500"),
                                          QStringLiteral("苏州 & 合伙")}));
    QVERIFY(!dialog.isVisible());
}

// QTEST_MAIN supplies the QApplication that widgets need. The .moc include below it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_DlgLawOffice)
#include "tst_DlgLawOffice.moc"

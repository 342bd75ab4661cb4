/*
 * Clicks through the interest, lawyer fee and litigation fee pages and checks the requests that
 * reach a local service, the tips and the fields shown. Each test builds its page afresh and
 * reaches widgets by object name, so renaming one in a form breaks the tests at run time, not at
 * compile time. Where a page loads choices, serveDictionaries() must set the routes before the
 * page is built, and the test waits for the combo boxes to fill before it picks a row. Requests,
 * opened addresses and the last tip are shared state that init() clears before every test and data
 * row.
 */
#include "FakeService.h"
#include "LookFaults.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "home/WigCaLinterest.h"
#include "home/WigCalLaywer.h"
#include "home/WigCalLitigation.h"
#include "home/WigHomeCal.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"

#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The three fee calculators against the service stand-in: what each sends,
// what it refuses to send, and how it shows the answer.
class tst_Calculators : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name, so it has to be a slot. It sits among the public ones
    // because Qt Test runs private slots as tests.
    void recordUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void interestChecksAndSends();
    void interestFieldsRefuseBadInput();
    void interestShowResetsTheForm();
    void lawyerFeeLoadsItsChoices();
    void lawyerFeeSends();
    void lawyerFeeReplies();
    void litigationPropertyRule_data();
    void litigationPropertyRule();
    void litigationSendsAndShows();
    void formsHoldTogetherInALargeWindow();

private:
    // Picks the recorded requests by actId alone, whatever their controller, keeps the order of
    // requests() and returns copies that later traffic cannot change.
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        QVector<FakeService::Request> found;
        for (const FakeService::Request &request : m_service.requests()) {
            if (request.actId() == actId)
                found << request;
        }
        return found;
    }
    void serveDictionaries();
    // Searches the whole widget tree below page and returns null when the name or the type does
    // not match, so name must be the exact object name.
    template <class T> static T *find(QWidget *page, const char *name) { return page->findChild<T *>(name); }
    // Sends key presses one by one, so a validator acts on every character, which setText() would
    // skip. The old text is cleared first, as keys would add to it.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    QList<QUrl> m_openedUrls;
};

void tst_Calculators::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // Links with the http scheme go to recordUrl() from here on, so a click opens no browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "recordUrl");
}

void tst_Calculators::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_openedUrls.clear();
    // The last tip would otherwise survive from the test before and satisfy a check in this one.
    TipProbe::clearTip();
}

void tst_Calculators::cleanupTestCase()
{
    // The handler points at this object, which is destroyed after the run.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    m_service.stop();
}

// The counts and the order matter: tests wait for 2 provinces, 3 case types, 2 stages and 4
// lawsuit types, and pick rows by index.
void tst_Calculators::serveDictionaries()
{
    m_service.onAction(
        "provinceController", "getProvince",
        FakeService::Reply::json(
            R"({"list":[{"code":"110000","name":"北京市"},{"code":"330000","name":"浙江省"}]})"));
    m_service.onAction("allDictionaryController", "getDictList", [](const FakeService::Request &request) {
        const QString group = request.field("groupCode");
        if (group == "1")
            return FakeService::Reply::json(R"({"list":[{"valueCode":"1","valueCn":"刑事","groupCode":"1"},
                {"valueCode":"2","valueCn":"民事","groupCode":"1"},{"valueCode":"9","valueCn":"其他","groupCode":"1"}]})");
        if (group == "2")
            return FakeService::Reply::json(
                R"({"list":[{"valueCode":"11","valueCn":"侦查阶段","groupCode":"2"},
                {"valueCode":"13","valueCn":"一审阶段","groupCode":"2"}]})");
        return FakeService::Reply::json(R"({"list":[{"valueCode":"101","valueCn":"财产案件","groupCode":"3"},
            {"valueCode":"104","valueCn":"离婚案件","groupCode":"3"},{"valueCode":"204","valueCn":"申请保全","groupCode":"3"},
            {"valueCode":"301","valueCn":"劳动争议案件","groupCode":"3"}]})");
    });
}

void tst_Calculators::interestChecksAndSends()
{
    WigCaLinterest page(nullptr);
    page.show();
    // The amount is checked before the rate, so an empty form gives the amount's tip.
    find<QPushButton>(&page, "pushButton_caculator")->click();
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("请输入金额"));
    type(find<QLineEdit>(&page, "lineEdit_amount"), "100000");
    find<QPushButton>(&page, "pushButton_caculator")->click();
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("请输入利率"));
    QCOMPARE(sent("calcInterestFee").size(), 0);

    type(find<QLineEdit>(&page, "lineEdit_rate"), "5.");
    // Row 2 travels as rateType 3, one more than its index.
    find<QComboBox>(&page, "comboBox_type")->setCurrentIndex(2);
    // The begin date is later than the end date, and both travel as entered: the page neither
    // swaps nor refuses them.
    find<QLineEdit>(&page, "lineEdit_dateTimeBegin")->setText("2024-03-01");
    find<QLineEdit>(&page, "lineEdit_dateTimeEnd")->setText("2024-01-01");
    m_service.onAction("interestFeeController", "calcInterestFee",
                       FakeService::Reply::json(
                           R"({"dateCnt":60,"interestFee":"821.92","principalAndinterest":"100821.92"})"));
    find<QPushButton>(&page, "pushButton_caculator")->click();
    // The reply's dateCnt is a number and the two sums are strings; all three end up as plain
    // text. One reply fills them together, so waiting for the days is enough.
    QTRY_COMPARE(find<QLineEdit>(&page, "lineEdit_days")->text(), QStringLiteral("60"));
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_ratefee")->text(), QStringLiteral("821.92"));
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_all")->text(), QStringLiteral("100821.92"));
    const FakeService::Request request = sent("calcInterestFee").first();
    QCOMPARE(request.field("principal"), QStringLiteral("100000"));
    QCOMPARE(request.field("startDate"), QStringLiteral("2024-03-01"));
    QCOMPARE(request.field("endDate"), QStringLiteral("2024-01-01"));
    QCOMPARE(request.field("rateType"), QStringLiteral("3"));
    QCOMPARE(request.field("rate"), QStringLiteral("5."));
    QVERIFY(!find<QLineEdit>(&page, "lineEdit_all")->isEnabled());
}

void tst_Calculators::interestFieldsRefuseBadInput()
{
    WigCaLinterest page(nullptr);
    page.show();
    auto *amount = find<QLineEdit>(&page, "lineEdit_amount");
    type(amount, "12a34567890123");
    // The letter is dropped and the digits stop at ten: 1234567890123 becomes 1234567890.
    QCOMPARE(amount->text(), QStringLiteral("1234567890"));
    auto *rate = find<QLineEdit>(&page, "lineEdit_rate");
    // A trailing point is accepted as typed, and interestChecksAndSends() shows that it is sent
    // that way too.
    for (const QString &accepted : {QStringLiteral("99.99"), QStringLiteral("0.5"), QStringLiteral("5.")}) {
        type(rate, accepted);
        QCOMPARE(rate->text(), accepted);
    }
    // At most two digits stand before the point and two after it; the key that would exceed this
    // is refused and the rest stays.
    type(rate, "100");
    QCOMPARE(rate->text(), QStringLiteral("10"));
    type(rate, "1.234");
    QCOMPARE(rate->text(), QStringLiteral("1.23"));
}

// Everything is changed after the first show(), because it is the showing that resets the form;
// hide() and show() then bring the defaults back.
void tst_Calculators::interestShowResetsTheForm()
{
    WigCaLinterest page(nullptr);
    page.show();
    type(find<QLineEdit>(&page, "lineEdit_amount"), "100");
    type(find<QLineEdit>(&page, "lineEdit_rate"), "3");
    find<QComboBox>(&page, "comboBox_type")->setCurrentIndex(1);
    find<QLineEdit>(&page, "lineEdit_dateTimeBegin")->setText("2020-01-01");
    page.hide();
    page.show();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_amount")->text(), QString());
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_rate")->text(), QString());
    QCOMPARE(find<QComboBox>(&page, "comboBox_type")->currentText(), QStringLiteral("年"));
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_dateTimeBegin")->text(), today);
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_dateTimeEnd")->text(), today);
}

void tst_Calculators::lawyerFeeLoadsItsChoices()
{
    serveDictionaries();
    WigCalLaywer page(nullptr);
    // The page asks for its lists before it is shown: the three requests are awaited ahead of
    // show().
    QVERIFY(m_service.waitForRequests(3));
    const QVector<FakeService::Request> requests = m_service.requests();
    // The three loads go out at once and may reach the service in any order.
    QStringList loads;
    for (const FakeService::Request &request : requests)
        loads << request.actId() + ":" + request.field("groupCode");
    loads.sort();
    QCOMPARE(loads, (QStringList{"getDictList:1", "getDictList:2", "getProvince:"}));
    // isVisible() is true only when the parents are shown too, so the visibility checks below need
    // the page on screen.
    page.show();
    auto *caseType = find<QComboBox>(&page, "comboBox_caseType");
    QTRY_COMPARE(caseType->count(), 3);
    QTRY_COMPARE(find<QComboBox>(&page, "comboBox_caseStage")->count(), 2);
    QTRY_COMPARE(find<QComboBox>(&page, "comboBox_location")->count(), 2);
    // "民事" came second and is chosen, with property and amount.
    QCOMPARE(caseType->currentText(), QStringLiteral("民事"));
    QVERIFY(find<QWidget>(&page, "checkBox_assetYes")->property("checked").toBool());
    QVERIFY(find<QLineEdit>(&page, "lineEdit_amount")->isVisible());
    QVERIFY(!find<QComboBox>(&page, "comboBox_caseStage")->isVisible());
}

void tst_Calculators::lawyerFeeSends()
{
    serveDictionaries();
    WigCalLaywer page(nullptr);
    page.show();
    auto *caseType = find<QComboBox>(&page, "comboBox_caseType");
    // All three lists must be in before a click, since the codes of the selected rows make up the
    // request.
    QTRY_COMPARE(caseType->count(), 3);
    QTRY_COMPARE(find<QComboBox>(&page, "comboBox_location")->count(), 2);
    QTRY_COMPARE(find<QComboBox>(&page, "comboBox_caseStage")->count(), 2);
    auto *amount = find<QLineEdit>(&page, "lineEdit_amount");
    auto *calculate = find<QPushButton>(&page, "pbtn_caculator");

    calculate->click();
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("请输入金额"));
    QCOMPARE(sent("calcLawyerFee").size(), 0);

    type(amount, "500000");
    find<QComboBox>(&page, "comboBox_location")->setCurrentIndex(1);
    calculate->click();
    // "否" hides the amount, which still travels with isEstate "0".
    QTest::mouseClick(find<QWidget>(&page, "checkBox_assetNo"), Qt::LeftButton);
    QVERIFY(!amount->isVisible());
    calculate->click();
    // A stage-based type sends its stage and no amount.
    caseType->setCurrentIndex(0);
    QVERIFY(find<QComboBox>(&page, "comboBox_caseStage")->isVisible());
    QVERIFY(!find<QWidget>(&page, "checkBox_assetYes")->isVisible());
    find<QComboBox>(&page, "comboBox_caseStage")->setCurrentIndex(1);
    calculate->click();
    // A type of another code sends nothing.
    caseType->setCurrentIndex(2);
    calculate->click();
    // Three requests must come; the settling time then lets a fourth one, from the last click,
    // arrive and be counted.
    QTRY_COMPARE(sent("calcLawyerFee").size(), 3);
    TestEnv::settle();
    const QVector<FakeService::Request> requests = sent("calcLawyerFee");
    QCOMPARE(requests.size(), 3);
    const auto fields = [](const FakeService::Request &request) {
        return QStringList{request.field("provinceCode"), request.field("caseTypeCode"),
                           request.field("caseStageCode"), request.field("isEstate"),
                           request.field("targetAmount")};
    };
    // Each click sends at once; the three may reach the service in any order.
    QStringList sentFields;
    for (const FakeService::Request &request : requests)
        sentFields << fields(request).join('|');
    sentFields.sort();
    // The parts are province, case type, stage, isEstate and amount. A civil case leaves the stage
    // empty; the criminal one sends stage 13, the second row, with isEstate 0 and no amount,
    // although 500000 was typed earlier.
    QStringList expected{"330000|2||1|500000", "330000|2||0|500000", "330000|1|13|0|"};
    expected.sort();
    QCOMPARE(sentFields, expected);
    QVERIFY(!requests.first().hasField("allUserId"));

    find<QPushButton>(&page, "pushButton_lawyerGuide")->click();
    QCOMPARE(m_openedUrls,
             QList<QUrl>{QUrl(ServerSetting::feeGuideBase() + "/vkq/lawyerFee/110000/zhiyin.html")});
}

void tst_Calculators::lawyerFeeReplies()
{
    serveDictionaries();
    // Counts the calls: the first gets a fee, every later one a refusal with code 0 whose result
    // is a message.
    int answer = 0;
    m_service.onAction("lawyerFeeController", "calcLawyerFee", [&answer](const FakeService::Request &) {
        return FakeService::Reply::json(++answer == 1 ? R"({"code":"1","result":4500})"
                                                      : R"({"code":"0","result":"该地区暂无律师收费标准"})");
    });
    WigCalLaywer page(nullptr);
    page.show();
    QTRY_COMPARE(find<QComboBox>(&page, "comboBox_caseType")->count(), 3);
    type(find<QLineEdit>(&page, "lineEdit_amount"), "100");
    auto *fee = find<QLineEdit>(&page, "lineEdit_lawyerFee");
    find<QPushButton>(&page, "pbtn_caculator")->click();
    QTRY_COMPARE(fee->text(), QStringLiteral("4500.00"));
    find<QPushButton>(&page, "pbtn_caculator")->click();
    // With code 0 the result goes to the tip, and the fee from the first answer stays in place.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("该地区暂无律师收费标准"));
    QCOMPARE(fee->text(), QStringLiteral("4500.00"));
    // A refused request keeps the fields, with the request layer's tip.
    m_service.onAction("lawyerFeeController", "calcLawyerFee", FakeService::Reply::json("{}", 500));
    // The previous message is still the last tip; without clearing it the next wait would pass at
    // once.
    TipProbe::clearTip();
    find<QPushButton>(&page, "pbtn_caculator")->click();
    QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
    QCOMPARE(fee->text(), QStringLiteral("4500.00"));
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_amount")->text(), QStringLiteral("100"));

    find<QPushButton>(&page, "pbtn_reset")->click();
    QCOMPARE(fee->text(), QString());
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_amount")->text(), QString());
}

// row is the index in the group 3 list of serveDictionaries(). Codes 101 and 204 are fixed to yes
// and 301 to no; only 104 lets the user choose, and the amount shows wherever yes is set.
void tst_Calculators::litigationPropertyRule_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<bool>("amountShown");

    QTest::newRow("101") << 0 << true << false << true;
    QTest::newRow("104") << 1 << true << true << true;
    QTest::newRow("204") << 2 << true << false << true;
    QTest::newRow("301") << 3 << false << false << false;
}

void tst_Calculators::litigationPropertyRule()
{
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(bool, unlocked);
    QFETCH(bool, amountShown);
    serveDictionaries();
    WigCalLitigation page(nullptr);
    page.show();
    auto *types = find<QComboBox>(&page, "comboBox");
    QTRY_COMPARE(types->count(), 4);
    QCOMPARE(sent("getDictList").first().field("groupCode"), QStringLiteral("3"));
    types->setCurrentIndex(row);
    auto *assetYes = find<QWidget>(&page, "checkBox_assetYes");
    QCOMPARE(assetYes->property("checked").toBool(), yes);
    QCOMPARE(find<QWidget>(&page, "checkBox_assetNo")->property("checked").toBool(), !yes);
    QCOMPARE(assetYes->isEnabled(), unlocked);
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_amount")->isVisible(), amountShown);
    QCOMPARE(find<QLabel>(&page, "label_sjccje")->isVisible(), amountShown);

    find<QPushButton>(&page, "pbtn_caculator")->click();
    // A visible amount must be filled in, so its empty field stops the request; a hidden one is
    // not asked for and the click sends at once.
    if (amountShown) {
        QCOMPARE(TipProbe::lastTip(), QStringLiteral("请输入金额"));
        // Gives a request sent by mistake time to arrive before the count is taken.
        TestEnv::settle(50);
        QCOMPARE(sent("calcLawsuitFee").size(), 0);
    } else {
        QTRY_COMPARE(sent("calcLawsuitFee").size(), 1);
        QCOMPARE(sent("calcLawsuitFee").first().field("isEstate"), QStringLiteral("0"));
    }
}

void tst_Calculators::litigationSendsAndShows()
{
    serveDictionaries();
    m_service.onAction(
        "lawsuitFeeController", "calcLawsuitFee",
        FakeService::Reply::json(
            R"({"code":"1","acceptFee":"1050.00","executeFee":"50.00","maintainFee":"520.00"})"));
    WigCalLitigation page(nullptr);
    page.show();
    auto *types = find<QComboBox>(&page, "comboBox");
    QTRY_COMPARE(types->count(), 4);
    // Row 1 is code 104, the one type whose yes and no can be switched.
    types->setCurrentIndex(1);
    type(find<QLineEdit>(&page, "lineEdit_amount"), "100000");
    // "否" hides the row; the amount still travels.
    QTest::mouseClick(find<QWidget>(&page, "checkBox_assetNo"), Qt::LeftButton);
    QVERIFY(!find<QLineEdit>(&page, "lineEdit_amount")->isVisible());
    find<QPushButton>(&page, "pbtn_caculator")->click();
    // acceptFee, executeFee and maintainFee fill the Acceptance, Execution and Preservation
    // fields. They come in one reply, so only the first is waited for.
    QTRY_COMPARE(find<QLineEdit>(&page, "lineEdit_AcceptanceFee")->text(), QStringLiteral("1050.00"));
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_ExecutionFee")->text(), QStringLiteral("50.00"));
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_PreservationFee")->text(), QStringLiteral("520.00"));
    const FakeService::Request request = sent("calcLawsuitFee").first();
    QCOMPARE(request.field("caseTypeCode"), QStringLiteral("104"));
    QCOMPARE(request.field("isEstate"), QStringLiteral("0"));
    QCOMPARE(request.field("targetAmount"), QStringLiteral("100000"));

    // Showing the page again empties the amount and the fees.
    page.hide();
    page.show();
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_AcceptanceFee")->text(), QString());
    QCOMPARE(find<QLineEdit>(&page, "lineEdit_amount")->text(), QString());
    // The case type falls back to the first row as well.
    QCOMPARE(types->currentIndex(), 0);
}

// Shown far larger than the window's default size, each calculator keeps
// its rows together: a unit stays beside its field, the grid stays where it
// is when rows hide, and hidden rows leave no gap.
void tst_Calculators::formsHoldTogetherInALargeWindow()
{
    serveDictionaries();
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // Works as a scope guard: a failing QVERIFY returns from the function early, and the deleter
    // still takes the style sheet off for whatever runs next. qApp only serves as a non-null
    // pointer that makes the deleter run; it is not deleted.
    const std::unique_ptr<QObject, void (*)(QObject *)> plainAgain(
        qApp, [](QObject *) { qApp->setStyleSheet(QString()); });
    const QSize large(1400, 900);
    // The gap between a field and the unit after it.
    const auto gap = [](QWidget *field, QWidget *unit) {
        // Both points are mapped to the window, so the widgets may have different parents. A field
        // at x 100 with width 200 and a unit at 306 give a gap of 6.
        return unit->mapTo(unit->window(), QPoint()).x() -
               field->mapTo(field->window(), QPoint(field->width(), 0)).x();
    };
    const auto left = [](QWidget *widget) {
        return widget->mapTo(widget->window(), QPoint()).x();
    };
    const auto settle = [] {
        // Runs the pending layout passes now; without this the positions measured next could still
        // be those from before a row was hidden or shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };

    // The calculators' looks belong to the calculator page.
    WigHomeCal page(nullptr);
    page.resize(large);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, TestEnv::waitMs));

    // 2 opens the interest page, 0 the litigation page and 1 the lawyer page.
    page.slotBtnClicked(2);
    auto *interest = page.findChild<WigCaLinterest *>();
    settle();
    // Called ahead of the checks, because a failing check leaves the function at once.
    LookFaults::keepShot(QStringLiteral("interest-large"), &page);
    QVERIFY(gap(find<QWidget>(interest, "lineEdit_amount"), find<QWidget>(interest, "label_8")) <= 10);
    QVERIFY(gap(find<QWidget>(interest, "lineEdit_days"), find<QWidget>(interest, "label_12")) <= 10);
    QCOMPARE(LookFaults::of(QStringLiteral("interest"), &page), QStringList());

    page.slotBtnClicked(0);
    auto *litigation = page.findChild<WigCalLitigation *>();
    auto *types = find<QComboBox>(litigation, "comboBox");
    QTRY_COMPARE(types->count(), 4);
    types->setCurrentIndex(1);
    settle();
    LookFaults::keepShot(QStringLiteral("litigation-large"), &page);
    const int typesAt = left(types);
    QVERIFY(gap(find<QWidget>(litigation, "lineEdit_amount"), find<QWidget>(litigation, "label_8")) <= 10);
    QVERIFY(gap(find<QWidget>(litigation, "lineEdit_AcceptanceFee"), find<QWidget>(litigation, "label_12")) <=
            10);
    QTest::mouseClick(find<QWidget>(litigation, "checkBox_assetNo"), Qt::LeftButton);
    QVERIFY(!find<QWidget>(litigation, "lineEdit_amount")->isVisible());
    settle();
    LookFaults::keepShot(QStringLiteral("litigation-large-no-amount"), &page);
    QCOMPARE(left(types), typesAt);
    QCOMPARE(LookFaults::of(QStringLiteral("litigation"), &page), QStringList());

    page.slotBtnClicked(1);
    auto *lawyer = page.findChild<WigCalLaywer *>();
    auto *caseTypes = find<QComboBox>(lawyer, "comboBox_caseType");
    QTRY_COMPARE(caseTypes->count(), 3);
    auto *stage = find<QComboBox>(lawyer, "comboBox_caseStage");
    QTRY_VERIFY(stage->count() > 0);
    // Row 1 is 民事 with the property rows, row 0 is 刑事 with the stage row; the type box must keep
    // the same left edge in both.
    caseTypes->setCurrentIndex(1);
    settle();
    const int caseTypesAt = left(caseTypes);
    LookFaults::keepShot(QStringLiteral("lawyer-large-civil"), &page);
    caseTypes->setCurrentIndex(0);
    settle();
    LookFaults::keepShot(QStringLiteral("lawyer-large-criminal"), &page);
    QCOMPARE(left(caseTypes), caseTypesAt);
    // 刑事 hides the property rows: the stage row follows the type row.
    const int rowGap =
        stage->mapTo(lawyer, QPoint()).y() - caseTypes->mapTo(lawyer, QPoint(0, caseTypes->height())).y();
    // rowGap runs from the bottom of the type box to the top of the stage box. If the hidden rows
    // between them kept their space, it would grow past the limit, which scales with the dpi; the
    // message prints the measured value.
    QVERIFY2(rowGap <= scaleByDpi(22), qPrintable(QString::number(rowGap)));
    QVERIFY(gap(find<QWidget>(lawyer, "lineEdit_lawyerFee"), find<QWidget>(lawyer, "label")) <= 10);
    QCOMPARE(LookFaults::of(QStringLiteral("lawyer"), &page), QStringList());
    // 律师费指引 is 80 px wide, its text clear of both edges by the padding.
    auto *guide = find<QPushButton>(lawyer, "pushButton_lawyerGuide");
    QCOMPARE(guide->width(), 80);
    // Leaves 6 px on either side: at a width of 80 the text may take up to 68 px in the button's
    // own font.
    QVERIFY(guide->fontMetrics().horizontalAdvance(guide->text()) <= guide->width() - 2 * 6);
}

QTEST_MAIN(tst_Calculators)
#include "tst_Calculators.moc"

/*
 * Drives a real WigOrderDetails window against a local FakeService and checks both the widgets and
 * the requests that arrive. An order starts as short JSON, which order() turns into the structure
 * that setOrderInfo() takes; the test then clicks a button, answers the modal box and inspects the
 * recorded form. The service, its sandbox and the signed-in user are shared by the whole run,
 * while routes, recorded requests and the page are renewed for every test row. Modal boxes block
 * the click that opens them, so their answer has to be scheduled before the click. Absence of a
 * request is checked only after a wait, since a request sent late would otherwise go unnoticed.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "OpenedUrls.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigExplain.h"
#include "marketplace/WigLawyerAnswers.h"
#include "marketplace/WigModifyPrice.h"
#include "marketplace/WigOrderDetails.h"
#include "marketplace/WigOrderOperating.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>

#include <memory>

// The order detail page against the fake marketplace service: which actions
// an order allows, what each sends after its confirmation, and how the page
// follows the service's answer.
class tst_WigOrderDetails : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: initTestCase() and cleanupTestCase() once per run, init()
    // and cleanup() around every test function and every data row. They have to stay private slots
    // under exactly these names to be found.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the slot of the same name without the suffix,
    // which then runs once per row and reads the row with QFETCH.
    void ruleTable_data();
    void ruleTable();
    void grabCountdown();
    void actionsAfterConfirmation_data();
    void actionsAfterConfirmation();
    void cancellingSendsNothing();
    void priceChange_data();
    void priceChange();
    void anEmptyPriceSendsNothing();
    void grabResults_data();
    void grabResults();
    void aReadContractOrderOfStatus5IsHandedBack();
    void answers();
    void aFailedAnswerStaysInTheEditor();
    void card_data();
    void card();
    void pushesForTheShownOrderOnly();
    void serviceExplanation();
    void explanationReadsNothingItNames_data();
    void explanationReadsNothingItNames();
    void quoteLine();

private:
    // An order reply: flags and the order's fields.
    static SelvardNet::orderInfo order(const QByteArray &json);
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    // Answers the next modal box: OK or cancel; its text goes to text.
    void answerNextBox(bool ok, QString *text = nullptr);
    // Gives null when the page has no push button of that object name; the callers dereference the
    // result at once, so renaming a button in the page crashes the test rather than failing it
    // politely.
    QPushButton *button(const char *name) const;

    // Members are destroyed in reverse order, so a page still alive at the end goes before the
    // sandbox, the directory and the service it talks to.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<WigOrderDetails> m_page;
};

// Prepares what all tests share. If the service does not start, QVERIFY leaves this function with
// a failure and Qt Test runs none of the tests.
void tst_WigOrderDetails::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and downloads go below the temporary directory, so nothing from an earlier run can
    // answer a request and nothing is left behind afterwards.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The two ids differ on purpose for the checks: the card rows that count as the lawyer's own
    // order carry b1001, the bound id, and not u1001.
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_WigOrderDetails::init()
{
    // The service outlives the single test, so a route or a request left from the previous row
    // would change this row's answers and counts.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Whatever has no route of its own succeeds with an empty result. A test that needs data or a
    // failure sets its own route or replaces this fallback.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    // The page has no parent, so it is a window owned by the unique_ptr alone. It must be shown,
    // because isVisible() is false for every child of a hidden window.
    m_page = std::make_unique<WigOrderDetails>(nullptr);
    m_page->resize(900, 700);
    m_page->show();
}

void tst_WigOrderDetails::cleanup()
{
    m_page.reset();
}

void tst_WigOrderDetails::cleanupTestCase()
{
    m_service.stop();
}

// Builds an order the way a reply carries it: the short "bean" is stored again as
// "serviceInfoBean" and the flags beside it stay at the top level. For example
// {"quote":true,"bean":{"model":0}} is parsed with serviceInfoBean {"id":"s1","model":0}. Text
// that is not valid JSON gives an empty object, hence an order with nothing but its id.
SelvardNet::orderInfo tst_WigOrderDetails::order(const QByteArray &json)
{
    QJsonObject reply = QJsonDocument::fromJson(json).object();
    QJsonObject bean = reply.value("bean").toObject();
    // Only a missing id is filled in, so a test can name its own; the request checks rely on the
    // default s1.
    if (!bean.contains("id"))
        bean.insert("id", "s1");
    reply.insert("serviceInfoBean", bean);
    return SelvardNet::parseOrderInfo(reply);
}

// Takes the path without its common prefix: "service/orderInfo" looks up
// /hetong/quorbel/service/orderInfo. Routes set with onPath() need the full path instead.
QVector<FakeService::Request> tst_WigOrderDetails::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(QStringLiteral("/hetong/quorbel/") + path);
}

// Has to be called before the click that opens the box. That click does not return until the box
// closes, so the zero timer fires inside the box's own event loop and presses the button there.
// The text pointer is written at that moment and must still be valid, as it is for a local of the
// calling test.
void tst_WigOrderDetails::answerNextBox(bool ok, QString *text)
{
    QTimer::singleShot(0, this, [ok, text] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        // Without an open MessageBox this records a failure, but it returns only from the lambda;
        // the test function itself runs on.
        QVERIFY(box);
        // The text is read before the click, because the click ends the box.
        if (text)
            *text = box->findChild<QLabel *>("label_text")->text();
        box->findChild<QPushButton *>(ok ? "pushButton" : "pushButton_cancle")->click();
    });
}

QPushButton *tst_WigOrderDetails::button(const char *name) const
{
    return m_page->findChild<QPushButton *>(name);
}

// Each row gives an order and the buttons it must show. The names have to follow the order of the
// list in ruleTable(), since the two string lists are compared element by element.
void tst_WigOrderDetails::ruleTable_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("open phone, grabbable")
        << QByteArray(
               R"({"compete":true,"grabbingButton":true,"bean":{"serviceType":2,"model":1,"status":1}})")
        << QStringList{"pushButton_order_grad"};
    // Without grabbingButton the same open order offers accepting in place of grabbing.
    QTest::newRow("open phone, not grabbable")
        << QByteArray(R"({"compete":true,"bean":{"serviceType":2,"model":1,"status":1}})")
        << QStringList{"pushButton_order_now"};
    QTest::newRow("addressed meeting") << QByteArray(R"({"bean":{"serviceType":4,"model":0,"status":1}})")
                                       << QStringList{"pushButton_order_now", "pushButton_order_reject"};
    QTest::newRow("video in service")
        << QByteArray(R"({"bean":{"serviceType":8,"model":0,"status":2}})") << QStringList{};
    // Service type 3 without a quote can only be rejected, whereas the addressed order of type 4
    // above can also be accepted directly.
    QTest::newRow("addressed drafting") << QByteArray(R"({"bean":{"serviceType":3,"model":0,"status":1}})")
                                        << QStringList{"pushButton_order_reject"};
    QTest::newRow("addressed drafting with a quote")
        << QByteArray(R"({"quote":true,"bean":{"serviceType":3,"model":0,"status":1}})")
        << QStringList{"pushButton_confirm_quotation", "pushButton_modify_price", "pushButton_order_reject"};
    // The quote and confirmation flags are set as well, yet grabbing is the only action left: for
    // a grabbable open order it displaces the others.
    QTest::newRow("open review, grabbable")
        << QByteArray(
               R"({"quote":true,"sureSevice":true,"compete":true,"grabbingButton":true,"bean":{"serviceType":6,"model":1,"status":1}})")
        << QStringList{"pushButton_order_grad"};
    // The flags equal those of the first row; service type 1 alone takes the grab button away.
    QTest::newRow("text consultation")
        << QByteArray(
               R"({"compete":true,"grabbingButton":true,"bean":{"serviceType":1,"model":1,"status":1}})")
        << QStringList{};
    QTest::newRow("confirmable")
        << QByteArray(R"({"sureSevice":true,"bean":{"serviceType":2,"model":1,"status":2}})")
        << QStringList{"pushButton_confirm_service"};
}

// Shows two orders in a row on the same page, so that a button the second order does not allow
// must actually be hidden and cannot pass merely because it was never shown.
void tst_WigOrderDetails::ruleTable()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, shown);
    // The page is refilled for each order: start from one that shows everything.
    m_page->setOrderInfo(
        order(R"({"quote":true,"sureSevice":true,"bean":{"serviceType":4,"model":0,"status":1}})"));
    m_page->setOrderInfo(order(json));
    QStringList visible;
    for (const char *name :
         {"pushButton_order_grad", "pushButton_confirm_service", "pushButton_confirm_quotation",
          "pushButton_modify_price", "pushButton_order_now", "pushButton_order_reject"}) {
        // isVisible() also takes the parents into account, so a button inside a hidden bar counts
        // as not shown.
        if (button(name)->isVisible())
            visible << QString::fromLatin1(name);
    }
    QCOMPARE(visible, shown);
    // With neither tip nor button the bar shows no background.
    QCOMPARE(m_page->findChild<QWidget *>("frame_order_opera_bg")->isVisible(), !shown.isEmpty());
}

// Calls the bar's tick by hand instead of waiting ten seconds. No event loop runs between the
// steps, so a real timer cannot add a tick of its own and the numbers stay exact.
void tst_WigOrderDetails::grabCountdown()
{
    const SelvardNet::orderInfo open =
        order(R"({"compete":true,"grabbingButton":true,"bean":{"serviceType":8,"model":1,"status":1}})");
    m_page->setOrderInfo(open);
    auto *bar = m_page->findChild<WigOrderOperating *>();
    QPushButton *grab = button("pushButton_order_grad");
    // Showing the order already starts the countdown: before the first tick the button is disabled
    // and reads 10.
    QVERIFY(!grab->isEnabled());
    QCOMPARE(grab->text(), QStringLiteral("抢单 (10)"));
    // Nine ticks lead from 9 down to 1 with the button still disabled; the tenth, after the loop,
    // enables it and drops the number.
    for (int left = 9; left >= 1; --left) {
        bar->OnTimerOut();
        QCOMPARE(grab->text(), QStringLiteral("抢单 (%1)").arg(left));
        QVERIFY(!grab->isEnabled());
    }
    bar->OnTimerOut();
    QVERIFY(grab->isEnabled());
    QCOMPARE(grab->text(), QStringLiteral("抢单"));

    // Showing the order again starts again at 10.
    bar->OnTimerOut();
    // The order is shown again once after the countdown has run out and once after a single tick,
    // at 9. Both times it has to return to 10, so neither a finished nor a running countdown is
    // carried over.
    m_page->setOrderInfo(open);
    bar->OnTimerOut();
    m_page->setOrderInfo(open);
    QCOMPARE(grab->text(), QStringLiteral("抢单 (10)"));
    QVERIFY(!grab->isEnabled());
}

// The fields column holds the values of the sent form in their order, without the two that
// actionsAfterConfirmation() leaves out. For accepting and rejecting these are an empty text, the
// order id, the decision and the order's percentage value.
void tst_WigOrderDetails::actionsAfterConfirmation_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("accept addressed")
        << QByteArray(R"({"bean":{"serviceType":2,"model":0,"status":1,"percentage":160}})")
        << "pushButton_order_now"
        << "您是否详细了解用户需求，确定为该用户服务。"
        << "service/updateAcceptService" << QStringList{"", "s1", "true", "160"};
    // An open order (model 1) is accepted through lawyerAcceptStatus, an addressed one (model 0)
    // through updateAcceptService; the form has the same layout in both cases.
    QTest::newRow("accept open")
        << QByteArray(R"({"compete":true,"bean":{"serviceType":4,"model":1,"status":1,"percentage":480}})")
        << "pushButton_order_now"
        << "您是否详细了解用户需求，确定为该用户服务。"
        << "service/lawyerAcceptStatus" << QStringList{"", "s1", "true", "480"};
    // Rejecting uses the same request as accepting an addressed order and differs only in the
    // "false".
    QTest::newRow("reject") << QByteArray(
                                   R"({"bean":{"serviceType":3,"model":0,"status":1,"percentage":1200}})")
                            << "pushButton_order_reject"
                            << "用户在平台仔细筛选，选择最满意的律师为其服务，您确定要残忍拒绝吗？"
                            << "service/updateAcceptService" << QStringList{"", "s1", "false", "1200"};
    QTest::newRow("accept the quote")
        << QByteArray(R"({"quote":true,"bean":{"serviceType":4,"model":0,"status":1,"percentage":480}})")
        << "pushButton_confirm_quotation"
        << "您接受报价后，在服务过程无法更改服务费用，是否接受该报价"
        << "service/updateAcceptService" << QStringList{"", "s1", "true", "480"};
    // Confirming the service sends the order id and no decision or price.
    QTest::newRow("confirm the service")
        << QByteArray(R"({"sureSevice":true,"bean":{"serviceType":2,"model":1,"status":2}})")
        << "pushButton_confirm_service"
        << "确定要确认服务吗？"
        << "service/confirmService" << QStringList{"s1"};
}

// Follows one action from click to re-read: the question's wording, exactly one request with the
// expected values, then a request for the same order.
void tst_WigOrderDetails::actionsAfterConfirmation()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, buttonName);
    QFETCH(QString, message);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    m_page->setOrderInfo(order(json));
    QString asked;
    answerNextBox(true, &asked);
    // The temporary byte array lives until the end of this statement, so the name stays valid
    // throughout the click, including the time the box is open.
    button(buttonName.toLatin1().constData())->click();
    QCOMPARE(asked, message);
    QTRY_COMPARE(requestsTo(path).size(), 1);
    QStringList sent;
    // The copy is kept in a local variable because a range loop over a member of a temporary's
    // first element would read freed memory.
    const auto requests = requestsTo(path);
    // The user's id and the client flag are left out, so the rows list only what belongs to the
    // action itself.
    for (const auto &field : requests.first().form) {
        if (field.first != QLatin1String("bindAllUserId") && field.first != QLatin1String("clientFlag"))
            sent << field.second;
    }
    QCOMPARE(sent, fields);
    // Success re-reads the order.
    QTRY_COMPARE(requestsTo("service/orderInfo").size(), 1);
    QCOMPARE(requestsTo("service/orderInfo").first().field("serviceId"), QStringLiteral("s1"));
}

// First cancels each of three questions, then confirms one whose request the service refuses.
// Neither path may lead to a re-read of the order.
void tst_WigOrderDetails::cancellingSendsNothing()
{
    m_page->setOrderInfo(order(R"({"quote":true,"bean":{"serviceType":4,"model":0,"status":1}})"));
    for (const char *name :
         {"pushButton_order_now", "pushButton_order_reject", "pushButton_confirm_quotation"}) {
        answerNextBox(false);
        button(name)->click();
    }
    // Gives a wrongly sent request time to arrive; checking right after the clicks would find zero
    // requests in any case.
    TestEnv::settle(200);
    QCOMPARE(m_service.requests().size(), 0);

    // A failed action only ends the wait.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":false})"); });
    // From here the box is confirmed, so the request does go out and the refusal comes from the
    // service.
    answerNextBox(true);
    AnswerProbe answers(m_service);
    button("pushButton_order_now")->click();
    QTRY_COMPARE(requestsTo("service/updateAcceptService").size(), 1);
    // The missing re-read means something only once the refusal has been answered; before that it
    // could simply still be to come.
    QVERIFY(answers.waitForAll());
    QVERIFY(requestsTo("service/orderInfo").isEmpty());
}

// A changed price goes to the same two requests as accepting, chosen by the model. The decision
// sent with it differs: true for an addressed order, false for an open one.
void tst_WigOrderDetails::priceChange_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("accept");
    QTest::newRow("addressed") << 0 << "service/updateAcceptService"
                               << "true";
    QTest::newRow("open") << 1 << "service/lawyerAcceptStatus"
                          << "false";
}

// Opens the price dialog, checks what it shows, submits a new price with a reason and opens it
// once more.
void tst_WigOrderDetails::priceChange()
{
    QFETCH(int, model);
    QFETCH(QString, path);
    QFETCH(QString, accept);
    m_page->setOrderInfo(order(
        QStringLiteral(R"({"quote":true,"bean":{"serviceType":6,"model":%1,"status":1,"percentage":800}})")
            .arg(model)
            .toUtf8()));
    // No box has to be scheduled here: the click returns while the dialog is open, and the test
    // then operates the dialog itself.
    button("pushButton_modify_price")->click();
    auto *dialog = m_page->findChild<WigModifyPrice *>();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel *>("label_modify_content_tip")->text(), QStringLiteral("合同审核"));
    QCOMPARE(dialog->findChild<QLabel *>("label_modify_price")->text(), QStringLiteral("￥800"));
    // The present price, 800, appears only in the label; the input starts empty so that a new
    // price has to be typed.
    QVERIFY(dialog->findChild<QLineEdit *>("lineEdit_modify_price")->text().isEmpty());
    dialog->findChild<QLineEdit *>("lineEdit_modify_price")->setText("300");
    dialog->findChild<QTextEdit *>("textEdit_modify_price")->setPlainText("条款较多");
    dialog->findChild<QPushButton *>("pushButton_modify_ok")->click();
    // The dialog closes with the click itself, before the service has received or answered the
    // request.
    QVERIFY(!dialog->isVisible());
    QTRY_COMPARE(requestsTo(path).size(), 1);
    const FakeService::Request request = requestsTo(path).first();
    QCOMPARE(request.field("option"), QStringLiteral("条款较多"));
    QCOMPARE(request.field("accept"), accept);
    // The price is the typed 300, not the 800 of the order, while the reason travels in the
    // "option" field.
    QCOMPARE(request.field("price"), QStringLiteral("300"));

    // The dialog opens empty again.
    button("pushButton_modify_price")->click();
    // The same dialog object is opened again, so its inputs must have been cleared and are not
    // empty merely because it is new.
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(dialog->findChild<QLineEdit *>("lineEdit_modify_price")->text().isEmpty());
    QVERIFY(dialog->findChild<QTextEdit *>("textEdit_modify_price")->toPlainText().isEmpty());
    dialog->close();
}

// Two ways to send nothing: a price left empty, and an order whose model has no request to go with
// it.
void tst_WigOrderDetails::anEmptyPriceSendsNothing()
{
    m_page->setOrderInfo(order(R"({"quote":true,"bean":{"serviceType":3,"model":0,"status":1}})"));
    button("pushButton_modify_price")->click();
    auto *dialog = m_page->findChild<WigModifyPrice *>();
    QTRY_VERIFY(dialog->isVisible());
    dialog->findChild<QPushButton *>("pushButton_modify_ok")->click();
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("请输入价格"));
    // The refusal is a tip only. The dialog stays open, so the lawyer can type the price without
    // starting again.
    QVERIFY(dialog->isVisible());
    TestEnv::settle();
    QCOMPARE(m_service.requests().size(), 0);
    dialog->close();

    // A model without its request sends nothing either.
    m_page->setOrderInfo(order(R"({"quote":true,"bean":{"serviceType":4,"model":2,"status":1}})"));
    // The question is still asked for model 2, and it is answered with OK; the request is what
    // fails to follow.
    answerNextBox(true);
    button("pushButton_confirm_quotation")->click();
    TestEnv::settle();
    QCOMPARE(m_service.requests().size(), 0);
}

// The service type decides what follows a successful grab: type 3 is handed over by signal, type 2
// is read again on this page.
void tst_WigOrderDetails::grabResults_data()
{
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<bool>("handedToTheShell");
    QTest::newRow("contract") << 3 << true;
    QTest::newRow("phone") << 2 << false;
}

void tst_WigOrderDetails::grabResults()
{
    QFETCH(int, serviceType);
    QFETCH(bool, handedToTheShell);
    m_page->setOrderInfo(order(
        QStringLiteral(
            R"({"compete":true,"grabbingButton":true,"bean":{"serviceType":%1,"model":1,"status":1,"lawyerType":1}})")
            .arg(serviceType)
            .toUtf8()));
    auto *bar = m_page->findChild<WigOrderOperating *>();
    // The grab button ignores clicks until the countdown is over, so all of its ticks are played
    // first. Otherwise no question would open and the scheduled answer would find no box.
    for (int i = 0; i < WigOrderOperating::kGrabCountdown; ++i)
        bar->OnTimerOut();
    // The spy has to exist before the click, as it records only signals emitted after its
    // creation.
    QSignalSpy shell(SelvardGlobal::instance(), &SelvardGlobal::signalShowSquareInfo);
    answerNextBox(true);
    button("pushButton_order_grad")->click();
    QTRY_COMPARE(requestsTo("service/robbingOrder").size(), 1);
    // Compares names and order of the fields, so an added, missing or moved field fails here.
    QCOMPARE(requestsTo("service/robbingOrder").first().fieldNames(),
             (QStringList{"bindAllUserId", "option", "serviceId", "phone", "clientFlag"}));
    MessageBox *notice = nullptr;
    // The notice appears after the reply and does not block the test, so it is searched for among
    // the top-level windows until it shows. The visibility check skips a confirmation box that is
    // closed but not yet deleted.
    QTRY_VERIFY((notice = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<MessageBox *>(widget);
            if (box && box->isVisible())
                return box;
        }
        // The cast gives both returns the same pointer type, which the lambda's deduced return
        // type requires.
        return static_cast<MessageBox *>(nullptr);
    }()));
    QCOMPARE(notice->findChild<QLabel *>("label_text")->text(),
             QStringLiteral("抢单后，请您注意保持电话通畅，接听平台来电。"));
    QCOMPARE(notice->findChild<QPushButton *>("pushButton")->text(), QStringLiteral("关闭"));
    // The notice is a window of its own and would otherwise stay open into the following rows,
    // where the search could find it.
    notice->close();
    if (handedToTheShell) {
        QCOMPARE(shell.size(), 1);
        QCOMPARE(shell.first(), (QList<QVariant>{QStringLiteral("s1"), false}));
        // The wait comes before the check so that a re-read following the signal would be seen.
        TestEnv::settle();
        QVERIFY(requestsTo("service/orderInfo").isEmpty());
    } else {
        QTRY_COMPARE(requestsTo("service/orderInfo").size(), 1);
        QCOMPARE(shell.size(), 0);
    }
}

void tst_WigOrderDetails::aReadContractOrderOfStatus5IsHandedBack()
{
    // This is a real reply and nests the order below "data", unlike the JSON that order() hands to
    // the parser directly.
    m_service.onPath(
        "/hetong/quorbel/service/orderInfo",
        FakeService::Reply::json(
            R"({"result":true,"data":{"serviceInfoBean":{"id":"s1","serviceType":6,"status":5}}})"));
    m_page->setOrderInfo(order(R"({"bean":{"serviceType":6,"model":0,"status":1}})"));
    QSignalSpy shell(SelvardGlobal::instance(), &SelvardGlobal::signalShowSquareInfo);
    // The pushed id equals that of the shown order, so the page reads it again. The status changes
    // from 1 to 5 for service type 6, and the page passes the order on instead of only refreshing.
    emit Global::instance()->signalUpdateOrderMsg(QStringLiteral("s1"));
    QTRY_COMPARE(shell.size(), 1);
    QCOMPARE(shell.first(), (QList<QVariant>{QStringLiteral("s1"), false}));
}

// Takes one open text consultation through an empty answer, a cancelled one, a confirmed one with
// a file, and a second answer.
void tst_WigOrderDetails::answers()
{
    m_service.onPath(
        "/hetong/quorbel/service/addServiceReply",
        FakeService::Reply::json(
            R"({"result":true,"data":{"replycontent":"先申请劳动仲裁","createdStr":"2026-12-15 10:00","lawyerToPerson":true}})"));
    m_page->setOrderInfo(order(R"({"bean":{"serviceType":1,"model":1,"status":1,"personInfoId":"p9"}})"));
    auto *editor = m_page->findChild<WigLawyerAnswers *>();
    auto *text = editor->findChild<QTextEdit *>("order_describe_textEdit");
    QVERIFY(editor->isVisible());
    QCOMPARE(
        text->placeholderText(),
        QStringLiteral("请您根据用户所提交的问题，进行详细的解答，解答的越全面被用户选“中标”机率越高。"));

    // The empty answer is refused by a tip before any question is asked; no box is scheduled, and
    // none may open.
    editor->findChild<QPushButton *>("pushButton_answer")->click();
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("律师解答不能为空"));

    // The first answer on an open text consultation is confirmed; cancelling keeps it.
    const QString doc = m_dir.filePath("意见.docx");
    QFile file(doc);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("doc");
    // Closing writes out the buffered bytes, so the file is complete on disk before the upload
    // reads it.
    file.close();
    text->setPlainText("先申请劳动仲裁");
    // Adds the file directly and avoids the file chooser.
    editor->findChild<WidAddFile *>()->addLocalFiles({doc});
    QString asked;
    answerNextBox(false, &asked);
    editor->findChild<QPushButton *>("pushButton_answer")->click();
    QCOMPARE(asked,
             QStringLiteral(
                 "用户咨询结束后，会选择回答最满意中标，中标者方可得到相应咨询报酬，您是否继续为该用户解答"));
    QCOMPARE(text->toPlainText(), QStringLiteral("先申请劳动仲裁"));
    TestEnv::settle();
    QVERIFY(requestsTo("service/addServiceReply").isEmpty());

    // The file is not added again, so its arrival below also shows that cancelling kept the
    // attachment, not just the text.
    answerNextBox(true);
    editor->findChild<QPushButton *>("pushButton_answer")->click();
    QTRY_COMPARE(requestsTo("service/addServiceReply").size(), 1);
    const FakeService::Request sent = requestsTo("service/addServiceReply").first();
    QCOMPARE(sent.field("content"), QStringLiteral("先申请劳动仲裁"));
    QCOMPARE(sent.field("serviceId"), QStringLiteral("s1"));
    QCOMPARE(sent.field("personInfoId"), QStringLiteral("p9"));
    // The attachment comes after the text fields, hence the last part.
    QCOMPARE(sent.parts.last().name, QStringLiteral("uploaded_file"));
    QCOMPARE(sent.parts.last().fileName, QStringLiteral("意见.docx"));
    // The editor is cleared by the reply, not by the click; this is why the check waits.
    QTRY_VERIFY(text->toPlainText().isEmpty());
    QVERIFY(m_page->findChild<QWidget *>("WigAnswerProcess")->isVisible());
    QTRY_COMPARE(m_page->findChildren<QWidget *>("WigAnswerOne").size(), 1);

    // The next answer goes without asking.
    text->setPlainText("补充说明");
    // No answer is scheduled for a box. If the question came up again, this click would hang until
    // someone closed it.
    editor->findChild<QPushButton *>("pushButton_answer")->click();
    QTRY_COMPARE(requestsTo("service/addServiceReply").size(), 2);
}

// The order already has one answer, so no question precedes the next. The service refuses that
// answer, and the typed text must survive.
void tst_WigOrderDetails::aFailedAnswerStaysInTheEditor()
{
    m_service.onPath("/hetong/quorbel/service/addServiceReply",
                     FakeService::Reply::json(R"({"result":false})"));
    m_page->setOrderInfo(
        order(R"({"replys":[{"replycontent":"a"}],"bean":{"serviceType":1,"model":0,"status":1}})"));
    auto *editor = m_page->findChild<WigLawyerAnswers *>();
    QVERIFY(!editor->confirmFirstAnswer());
    QVERIFY(editor->findChild<QTextEdit *>("order_describe_textEdit")->placeholderText().isEmpty());
    auto *text = editor->findChild<QTextEdit *>("order_describe_textEdit");
    text->setPlainText("答复");
    AnswerProbe answers(m_service);
    editor->findChild<QPushButton *>("pushButton_answer")->click();
    QTRY_COMPARE(requestsTo("service/addServiceReply").size(), 1);
    // The text is still there right after the click in any case; only after the refusal has been
    // answered does its presence prove something.
    QVERIFY(answers.waitForAll());
    QCOMPARE(text->toPlainText(), QStringLiteral("答复"));
    // The single entry is the answer the order came with; the refused one is not added to it.
    QCOMPARE(m_page->findChildren<QWidget *>("WigAnswerOne").size(), 1);

    // Another lawyer's order takes no answer; neither does one the service closes.
    m_page->setOrderInfo(order(R"({"bean":{"serviceType":1,"model":1,"status":2,"allUserId":"b1003"}})"));
    // The order belongs to b1003 while the user is bound to b1001, so the editor disappears.
    QVERIFY(!editor->isVisible());
    // With status 1 and no other lawyer, the noReply flag alone hides the editor.
    m_page->setOrderInfo(order(R"({"noReply":true,"bean":{"serviceType":1,"model":1,"status":1}})"));
    QVERIFY(!editor->isVisible());
}

// In the phone column "-" asks for a hidden label, and any other text that is not empty is exactly
// what the label must show.
void tst_WigOrderDetails::card_data()
{
    QTest::addColumn<QByteArray>("bean");
    QTest::addColumn<QString>("phone"); // "" hidden
    QTest::addColumn<QString>("badge"); // "" hidden
    // With no allUserId matching the user, the number keeps its first three digits and the
    // remaining eight become asterisks.
    QTest::newRow("another lawyer's")
        << QByteArray(R"({"serviceType":2,"phone":"13800001234"})") << "138********"
        << "";
    // The order carries the user's bound id b1001, so the number is shown in full, and status 2
    // earns the winning badge.
    QTest::newRow("own, won")
        << QByteArray(R"({"serviceType":2,"phone":"13800001234","allUserId":"b1001","status":2})")
        << "13800001234"
        << "WinTheBid";
    QTest::newRow("own, commissioned")
        << QByteArray(R"({"serviceType":8,"allUserId":"b1001","status":1})") << ""
        << "Commissioned";
    // An own order has a badge at status 1 or 2 in these rows; at 3 and 6 it has none.
    QTest::newRow("own, status 3") << QByteArray(R"({"serviceType":4,"allUserId":"b1001","status":3})") << ""
                                   << "";
    QTest::newRow("own, status 6") << QByteArray(R"({"serviceType":4,"allUserId":"b1001","status":6})") << ""
                                   << "";
    // The reply does contain a number, but service type 1 hides it.
    QTest::newRow("text, no phone") << QByteArray(R"({"serviceType":1,"phone":"13800001234"})") << "-"
                                    << "";
}

void tst_WigOrderDetails::card()
{
    QFETCH(QByteArray, bean);
    QFETCH(QString, phone);
    QFETCH(QString, badge);
    m_page->setOrderInfo(order("{\"bean\":" + bean + "}"));
    auto *phoneLabel = m_page->findChild<QLabel *>("label_msg_phone");
    if (phone == QLatin1String("-")) {
        QVERIFY(!phoneLabel->isVisible());
    } else if (!phone.isEmpty()) {
        QVERIFY(phoneLabel->isVisible());
        QCOMPARE(phoneLabel->text(), phone);
    }
    auto *badgeLabel = m_page->findChild<QLabel *>("label_item_win_bid");
    QCOMPARE(badgeLabel->isVisible(), !badge.isEmpty());
    if (!badge.isEmpty())
        QCOMPARE(badgeLabel->property("showProperty").toString(), badge);
}

// Fills the card with an address, two supplements and a package order, then checks that only a
// push with this order's id leads to a request.
void tst_WigOrderDetails::pushesForTheShownOrderOnly()
{
    m_page->setOrderInfo(order(
        R"({"serviceSupplys":[{"supplyContent":"一"},{"supplyContent":"二"}],"bean":{"serviceType":4,"meetSpace":"南京路1号","packageOrderId":"pk","percentage":5}})"));
    QCOMPARE(m_page->findChild<QLabel *>("label_order_yyjm")->text(), QStringLiteral("约见地址：南京路1号"));
    // The order has a price value of 5, but as part of a package it shows the package icon and no
    // price.
    QVERIFY(!m_page->findChild<QLabel *>("label_msg_price")->isVisible());
    QVERIFY(m_page->findChild<QLabel *>("label_packge_icon")->isVisible());
    QTRY_COMPARE(m_page->findChildren<QWidget *>("WigQuestionSupp").size(), 2);

    m_page->hide(); // even hidden, the shown order follows its pushes
    emit Global::instance()->signalUpdateOrderMsg(QStringLiteral("other"));
    TestEnv::settle();
    // A push for another id must pass without a request; after that, the single request below can
    // only come from the push for s1.
    QVERIFY(requestsTo("service/orderInfo").isEmpty());
    emit Global::instance()->signalUpdateOrderMsg(QStringLiteral("s1"));
    QTRY_COMPARE(requestsTo("service/orderInfo").size(), 1);
}

// The explanation is the service's rich text, shown formatted: a bold
// heading and numbered lines, none of its markup, and a picture or a link in
// it is neither fetched nor followed.
void tst_WigOrderDetails::serviceExplanation()
{
    // Link and picture both point at the fake service, so fetching the picture would leave a
    // recorded request and the link uses a scheme the test can intercept.
    const QString explanation =
        QStringLiteral("<p><a href=\"%1\">服务条款</a></p>"
                       "<p style=\"font-size:16px; font-weight:bold\">说明</p><ol><li>一</li><li>二</li></ol>"
                       "<p><img src=\"%2\"></p>")
            .arg(m_service.url(QStringLiteral("/terms")), m_service.url(QStringLiteral("/picture.png")));
    // The reply has a text at the top level and another below "data". The checks on the heading
    // pass only if the page takes the inner one.
    m_service.onPath(
        "/hetong/quorbel/service/explain",
        FakeService::Reply::json(QJsonDocument(QJsonObject{{"result", true},
                                                           {"explain", "top"},
                                                           {"data", QJsonObject{{"explain", explanation}}}})
                                     .toJson(QJsonDocument::Compact)));
    m_page->setOrderInfo(order(R"({"bean":{"serviceType":6}})"));
    QWidget *link = m_page->findChild<QWidget *>("frame_lawyer_description");
    QTest::mouseClick(link, Qt::LeftButton);
    auto *explain = m_page->findChild<WigExplain *>();
    QTRY_VERIFY(explain->isVisible());
    QTRY_COMPARE(requestsTo("service/explain").size(), 1);
    QCOMPARE(requestsTo("service/explain").first().field("serviceType"), QStringLiteral("6"));
    auto *text = explain->findChild<QLabel *>("label_explain");
    // The window may open before its text has arrived, so the text is awaited separately.
    QTRY_VERIFY(text->text().contains(QStringLiteral("说明")));
    QCOMPARE(text->textFormat(), Qt::RichText);
    // What the label shows, as a screen reader reads it out.
    const QString shown = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
    QVERIFY2(!shown.contains(QLatin1Char('<')), qPrintable(shown));
    QVERIFY2(shown.startsWith(QStringLiteral("服务条款\n说明\n")), qPrintable(shown));
    // Parsing the label's text again gives access to its blocks: the link's paragraph comes first,
    // then the heading, then the first list item.
    QTextDocument document;
    document.setHtml(text->text());
    const QTextBlock heading = document.begin().next();
    const QTextCharFormat headingFormat = heading.begin().fragment().charFormat();
    QCOMPARE(headingFormat.fontWeight(), int(QFont::Bold));
    // The expected size goes through the same scaling as the page, so the check holds on displays
    // with another DPI, where 16px becomes a different number.
    QCOMPARE(QStringLiteral("%1px").arg(headingFormat.font().pixelSize()),
             scaleStyleSheetPx(currentLogicalDpi(), QStringLiteral("16px")));
    QVERIFY(heading.next().textList());
    QCOMPARE(heading.next().textList()->count(), 2);

    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
    QSignalSpy links(text, &QLabel::linkActivated);
    // Rendering the label once makes it lay out and paint its document, the moment at which a
    // picture would be loaded.
    text->grab();
    // Six pixels in from the corner lies on the first line, where the link's words are.
    QTest::mouseClick(text, Qt::LeftButton, {}, text->contentsRect().topLeft() + QPoint(6, 6));
    TestEnv::settle();
    // The handler refers to a local object and must be removed before that object goes out of
    // scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // Both routes are checked: the label announcing the link, and the desktop service opening it.
    QVERIFY(links.isEmpty());
    QVERIFY(opened.urls.isEmpty());
    QVERIFY(m_service.requestsForPath(QStringLiteral("/picture.png")).isEmpty());
    explain->close();
}

// Each row names the picture in a different place where rich text can refer to a file.
void tst_WigOrderDetails::explanationReadsNothingItNames_data()
{
    QTest::addColumn<QString>("markup"); // %1: a picture on this machine
    QTest::newRow("picture") << QStringLiteral("<p>说明<img src=\"%1\"></p>");
    QTest::newRow("page background") << QStringLiteral("<body background=\"%1\"><p>说明</p></body>");
    QTest::newRow("table background")
        << QStringLiteral("<table background=\"%1\"><tr><td>说明</td></tr></table>");
    QTest::newRow("cell background") << QStringLiteral(
        "<table><tr><td background=\"%1\">说明</td></tr></table>");
    QTest::newRow("line background") << QStringLiteral("<p style=\"background-image:url(%1)\">说明</p>");
    QTest::newRow("style sheet") << QStringLiteral(
        "<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>说明</p></body></html>");
}

// A label's document reads every picture, background and style sheet the
// text names from the file its address points at (a device such as
// /dev/zero would never end): the explanation keeps none of them.
void tst_WigOrderDetails::explanationReadsNothingItNames()
{
    QFETCH(QString, markup);
    const QString picture = m_dir.filePath(QStringLiteral("named.png"));
    // The file really exists, so the markup names something that could be loaded.
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    // The explanation is used alone and its slot is called directly; neither the page nor the
    // service takes part.
    WigExplain explain(nullptr);
    explain.OnExplain(true, markup.arg(picture));
    auto *text = explain.findChild<QLabel *>("label_explain");
    QVERIFY2(!text->text().contains(QStringLiteral("named.png")), qPrintable(text->text()));
    // The words must remain, so dropping the whole text would not pass.
    QVERIFY(text->text().contains(QStringLiteral("说明")));
}

// Compares the lawyer's quote with the order's price of 200. A quote of 300 gets its own line and
// a rule across the old price; an equal quote of 200 shows neither.
void tst_WigOrderDetails::quoteLine()
{
    m_page->setOrderInfo(
        order(R"({"replys":[{"replycontent":"a"}],"quoteBean":{"price":300},"bean":{"percentage":200}})"));
    auto *quote = m_page->findChild<QLabel *>("label_order_wdbj");
    QVERIFY(quote->isVisible());
    QCOMPARE(quote->text(), QStringLiteral("我的报价￥300"));
    QCOMPARE(m_page->findChild<QLabel *>("label_msg_price")->frameShape(), QFrame::HLine);
    m_page->setOrderInfo(
        order(R"({"replys":[{"replycontent":"a"}],"quoteBean":{"price":200},"bean":{"percentage":200}})"));
    QVERIFY(!quote->isVisible());
    // The page has just shown the differing quote, so the rule must be taken off again and not
    // merely left unset.
    QCOMPARE(m_page->findChild<QLabel *>("label_msg_price")->frameShape(), QFrame::NoFrame);
    m_page->setOrderInfo(order(R"({"bean":{"percentage":200}})"));
    QVERIFY(!m_page->findChild<QWidget *>("WigAnswerProcess")->isVisible());
}

// Generates main() with a QApplication, which widgets need. The moc file is included below it
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_WigOrderDetails)
#include "tst_WigOrderDetails.moc"

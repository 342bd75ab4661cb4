/*
 * Runs Qt Test cases that click real buttons and set line edits, then check both what the widgets
 * show and which requests a local fake service recorded. initTestCase starts that service once and
 * points the application at it; init gives every case cleared routes, an empty request log, a
 * default success reply and a newly shown wizard. A case overrides the reply for single paths
 * before it triggers the action that asks for them. Replies arrive through the event loop, so
 * checks that depend on them use the QTRY_ macros, while effects of the click itself are compared
 * at once. Modal dialogs are answered by zero-delay timers queued before the click that opens
 * them.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "common/XTableView.h"
#include "marketplace/DeleteDelegate.h"
#include "marketplace/DlgAddLawyerCase.h"
#include "marketplace/UploadContractDelegate.h"
#include "marketplace/UploadContractModel.h"
#include "marketplace/WigContractPutAway.h"
#include "marketplace/WigFillInfomation.h"
#include "marketplace/WigFinishedPage.h"
#include "marketplace/WigJionHomePage.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigLawyerAdvisoryUnits.h"
#include "marketplace/WigLawyerCases.h"
#include "marketplace/WigPriceSet.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Ends in a slash because requestsTo() and answer() append the bare endpoint name, giving for
// example "/hetong/quorbel/contractList".
const QString kJoinSite = QStringLiteral("/hetong/quorbel/");

} // namespace

// The join wizard with its result page, and the home page's advisory units
// and success cases, against the fake marketplace service.
class tst_JoinWizard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the cases, cleanupTestCase once after them, and init
    // before each case. For a case with a _data partner, init runs before each row, so no row
    // inherits the wizard of the row before.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void freshWizardStartsWithTheSamples();
    void stepsThroughToTheReview();
    void lowPricesStayOnThePrices();
    void statusDecidesThePage_data();
    void statusDecidesThePage();
    void withdrawal_data();
    void withdrawal();
    void listingFormCoversTheWizard();

    void homePageListsLoadOnShow();
    void advisoryUnitsAddAndDelete();
    void casesAddAfterTheirChecks();

private:
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    void answer(const QString &path, const QByteArray &body);
    QStringList checkedSteps() const;
    bool visible(const char *name) const;
    QString resultText() const;

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Declared last, so that even without cleanupTestCase it is destroyed before the sandbox, the
    // directory and the service above it.
    std::unique_ptr<WigJionHomePage> m_wizard;
};

void tst_JoinWizard::initTestCase()
{
    registerMetaTypes();
    // A failed QVERIFY leaves this slot at once, and Qt Test then runs no cases, so nothing is
    // pointed at a service that did not start.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and the downloads go below the temporary directory, which QTemporaryDir removes
    // with the fixture, so runs do not share files.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_JoinWizard::init()
{
    // The old wizard goes before the log is cleared; otherwise it could still add requests that
    // the next case would count as its own.
    m_wizard.reset();
    m_service.clearRoutes();
    m_service.clearRequests();
    // Answers every path that has no route of its own. The reply carries no data, so a case that
    // needs rows must set a route.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1002");
    user.bindAllUserId = QStringLiteral("b1002");
    // The user is in place before the wizard is constructed and shown, so whatever it reads of the
    // user at that point is already these ids.
    Global::instance()->setUserInfo(user);
    m_wizard = std::make_unique<WigJionHomePage>(nullptr);
    m_wizard->resize(900, 680);
    m_wizard->show();
}

void tst_JoinWizard::cleanupTestCase()
{
    // The client side goes first, so no wizard is left to send requests once the service stops.
    m_wizard.reset();
    m_service.stop();
}

// Returns the logged requests for one endpoint since init cleared the log. Callers use first(),
// which is invalid on an empty vector, so they first wait for a count or a visible effect that
// shows the request has arrived.
QVector<FakeService::Request> tst_JoinWizard::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(kJoinSite + path);
}

// Routes one endpoint to a fixed JSON reply in place of the fallback. Calling it again for the
// same path switches the reply in mid-case, as the delete checks do when they go from refused to
// accepted.
void tst_JoinWizard::answer(const QString &path, const QByteArray &body)
{
    m_service.onPath(kJoinSite + path, FakeService::Reply::json(body));
}

// Collects the texts of the lit labels, captions first and then numbers, so the second step gives
// two captions followed by "1" and "2". The state is a property read by name; where it was never
// set, the invalid QVariant turns into false and the label counts as unlit.
QStringList tst_JoinWizard::checkedSteps() const
{
    QStringList checked;
    for (const char *name : {"label_Step1", "label_Step2", "label_Step3", "label_Step4"}) {
        auto *label = m_wizard->findChild<QLabel *>(QLatin1String(name));
        if (label->property("checked").toBool())
            checked << label->text();
    }
    for (const char *name : {"label_jionOne", "label_JionTwo", "label_jionThree", "label_jionFour"}) {
        auto *label = m_wizard->findChild<QLabel *>(QLatin1String(name));
        if (label->property("checked").toBool())
            checked << label->text();
    }
    return checked;
}

// isVisible() is true only if all ancestors are shown too, so this depends on init having shown
// the wizard.
bool tst_JoinWizard::visible(const char *name) const
{
    return m_wizard->findChild<QPushButton *>(QLatin1String(name))->isVisible();
}

// Joins the non-empty labels of the result page's current inner page with '|'. Comparing against a
// single text therefore also proves that no other label there has text, since a second one would
// give "a|b".
QString tst_JoinWizard::resultText() const
{
    auto *stack = m_wizard->finishedPage()->findChild<QStackedWidget *>("stackedWidget");
    QStringList texts;
    for (QLabel *label : stack->currentWidget()->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QLatin1Char('|'));
}

void tst_JoinWizard::freshWizardStartsWithTheSamples()
{
    auto *stack = m_wizard->findChild<QStackedWidget *>("stackedWidget");
    QCOMPARE(stack->currentWidget(), m_wizard->uploadPage());
    QVERIFY(!m_wizard->uploadPage()->isBench());
    QCOMPARE(checkedSteps(), (QStringList{"上传10份合同", "1"}));
    QVERIFY(!visible("pushButton_jionPrev"));
    QVERIFY(!visible("pushButton_recall"));
    QVERIFY(visible("pushButton_jionNext"));
}

void tst_JoinWizard::stepsThroughToTheReview()
{
    auto *stack = m_wizard->findChild<QStackedWidget *>("stackedWidget");
    m_wizard->findChild<QPushButton *>("pushButton_jionNext")->click();
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(visible("pushButton_jionPrev"));

    // An incomplete profile keeps the wizard on the profile.
    m_wizard->findChild<QPushButton *>("pushButton_jionNext")->click();
    QCOMPARE(TipProbe::lastTip(), QString("请上传头像"));
    QCOMPARE(stack->currentIndex(), 1);
    // The second step is lit as soon as its page is entered, not when the profile is complete.
    QCOMPARE(checkedSteps(), (QStringList{"上传10份合同", "填写资料", "1", "2"}));

    // Previous goes back; Next comes again.
    m_wizard->findChild<QPushButton *>("pushButton_jionPrev")->click();
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(!visible("pushButton_jionPrev"));
    m_wizard->findChild<QPushButton *>("pushButton_jionNext")->click();

    auto *profile = m_wizard->findChild<WigFillInfomation *>();
    // Emitting the profile's own signal by hand takes the place of a filled-in and saved form; the
    // wizard reacts by moving to the prices.
    emit profile->siganlUpdateFillInfoSuccess(true);
    QCOMPARE(stack->currentIndex(), 2);
    QCOMPARE(checkedSteps(), (QStringList{"上传10份合同", "填写资料", "设置价格", "1", "2", "3"}));

    // Valid prices: the review page shows before any reply.
    m_service.onPath(kJoinSite + "updateLawyerStatus", [](const FakeService::Request &) {
        FakeService::Reply reply = FakeService::Reply::json(R"({"result":false})");
        // The delay keeps the refusal away while the checks right after the click run, so they see
        // the page as it is before any answer.
        reply.delayMs = 300;
        return reply;
    });
    // Created before the click, because it is asked later to wait for the replies to the requests
    // that click sends.
    AnswerProbe answers(m_service);
    auto *prices = m_wizard->findChild<WigPriceSet *>();
    for (const char *edit : {"lineEdit_twzx", "lineEdit_spzx", "lineEdit_dhzx", "lineEdit_yjls"})
        prices->findChild<QLineEdit *>(QLatin1String(edit))->setText("300");
    m_wizard->findChild<QPushButton *>("pushButton_jionNext")->click();
    QCOMPARE(stack->currentIndex(), 3);
    QCOMPARE(resultText(), QString("正在审核,请耐心等待"));
    QVERIFY(!visible("pushButton_jionPrev"));
    QVERIFY(!visible("pushButton_jionNext"));
    QVERIFY(visible("pushButton_recall"));
    // Four captions and four numbers: the review counts as the fourth step.
    QCOMPARE(checkedSteps().size(), 8);
    QTRY_COMPARE(requestsTo("updateLawyerStatus").size(), 1);
    // The same 2 that setLawyerStatus() shows as under review.
    QCOMPARE(requestsTo("updateLawyerStatus").first().field("status"), QString("2"));
    QTRY_COMPARE(requestsTo("updateServicePrice").size(), 1);
    // A refused submission changes nothing here.
    QVERIFY(answers.waitForAll());
    QCOMPARE(resultText(), QString("正在审核,请耐心等待"));
    QVERIFY(visible("pushButton_recall"));
}

void tst_JoinWizard::lowPricesStayOnThePrices()
{
    m_wizard->findChild<QPushButton *>("pushButton_jionNext")->click();
    emit m_wizard->findChild<WigFillInfomation *>()->siganlUpdateFillInfoSuccess(true);
    auto *prices = m_wizard->findChild<WigPriceSet *>();
    for (const char *edit : {"lineEdit_twzx", "lineEdit_spzx", "lineEdit_dhzx", "lineEdit_yjls"})
        prices->findChild<QLineEdit *>(QLatin1String(edit))->setText("300");
    // Only this field is out of range, one below the minimum of 50, while the other three keep
    // 300, so the tip can only come from it.
    prices->findChild<QLineEdit *>("lineEdit_twzx")->setText("49");
    m_wizard->findChild<QPushButton *>("pushButton_jionNext")->click();
    QCOMPARE(TipProbe::lastTip(), QString("图文咨询价格不能低于50元"));
    QCOMPARE(m_wizard->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 2);
    // Gives a wrongly sent request time to reach the log; counting straight after the click could
    // find zero too early.
    TestEnv::settle();
    QCOMPARE(requestsTo("updateServicePrice").size(), 0);
    QCOMPARE(requestsTo("updateLawyerStatus").size(), 0);
}

void tst_JoinWizard::statusDecidesThePage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    // The page is an index into the wizard's stack: 0 is the samples, 3 the result. Each row is
    // given the same reason, but only the rejected text shows it. The empty texts belong to page 0
    // and are not compared.
    QTest::newRow("rejected") << 3 << 3 << "审核不通过：资料不全";
    QTest::newRow("under review") << 2 << 3 << "正在审核,请耐心等待";
    QTest::newRow("not applied") << 0 << 0 << "";
    QTest::newRow("withdrawn") << 4 << 0 << "";
}

void tst_JoinWizard::statusDecidesThePage()
{
    QFETCH(int, status);
    QFETCH(int, page);
    QFETCH(QString, text);
    // From the result page, so a return to the samples resets the buttons.
    m_wizard->setLawyerStatus(2, QString());
    m_wizard->setLawyerStatus(status, QStringLiteral("资料不全"));
    QCOMPARE(m_wizard->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), page);
    if (page == 3) {
        QCOMPARE(resultText(), text);
        QVERIFY(visible("pushButton_recall"));
        QVERIFY(!visible("pushButton_jionNext"));
    } else {
        QCOMPARE(checkedSteps(), (QStringList{"上传10份合同", "1"}));
        QVERIFY(!visible("pushButton_recall"));
        QVERIFY(!visible("pushButton_jionPrev"));
        QVERIFY(visible("pushButton_jionNext"));
    }
}

void tst_JoinWizard::withdrawal_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("withdrawn") << true;
    QTest::newRow("refused") << false;
}

void tst_JoinWizard::withdrawal()
{
    QFETCH(bool, accepted);
    answer("updateLawyerStatus", accepted ? R"({"result":true})" : R"({"result":false})");
    // Starts from the rejected page, so a refused withdrawal has a reason text that must survive.
    m_wizard->setLawyerStatus(3, QStringLiteral("资料不全"));
    m_wizard->findChild<QPushButton *>("pushButton_recall")->click();
    // The two rows expect different tips, so a tip left by the other row cannot end the wait.
    QTRY_COMPARE(TipProbe::lastTip(), accepted ? QString("撤回成功") : QString("撤回失败"));
    // That the first logged request carries 4 also shows that setLawyerStatus(3) above only
    // changed the page and posted nothing.
    QCOMPARE(requestsTo("updateLawyerStatus").first().field("status"), QString("4"));
    // The outcome is told by the tip alone; no message box may be left open.
    QVERIFY(!qobject_cast<MessageBox *>(QApplication::activeModalWidget()));
    const int page = m_wizard->findChild<QStackedWidget *>("stackedWidget")->currentIndex();
    if (accepted) {
        QCOMPARE(page, 0);
        QCOMPARE(checkedSteps(), (QStringList{"上传10份合同", "1"}));
        QVERIFY(!visible("pushButton_recall"));
        QVERIFY(visible("pushButton_jionNext"));
    } else {
        QCOMPARE(page, 3);
        QCOMPARE(resultText(), QString("审核不通过：资料不全"));
        QVERIFY(visible("pushButton_recall"));
    }
}

void tst_JoinWizard::listingFormCoversTheWizard()
{
    m_service.onPath(kJoinSite + "contractList", FakeService::Reply::json(R"({"result":true,"data":{
        "list":[{"hetongInfoId":"ht5","title":"租赁合同.docx","status":0}],"pageNum":1,"totalPage":1}})"));
    WigJionUploadContract *samples = m_wizard->uploadPage();
    QTRY_COMPARE(samples->model()->rowCount(), 1);
    // The row's modify button, the second of its buttons.
    auto *table = samples->findChild<XTableView *>(QStringLiteral("tableView"));
    QTRY_VERIFY(table->isVisible());
    // Column 2 holds the row's buttons. visualRect() is in viewport coordinates, so the mouse
    // events below go to viewport() and not to the table.
    const QPoint modify =
        samples->delegate()->buttonRect(table->visualRect(table->model()->index(0, 2)), 1).center();
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, modify);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, modify);
    WigContractPutAway *form = m_wizard->listingForm();
    // geometry() is relative to the parent, so equality with the wizard's rect() means the form
    // starts at 0,0 and fills all 900 by 680.
    QTRY_COMPARE(form->geometry(), m_wizard->rect());
    QVERIFY(form->isVisible());
    QTRY_COMPARE(requestsTo("contractInfo").size(), 1);
    QCOMPARE(requestsTo("contractInfo").first().field("hetongInfoId"), QString("ht5"));
    m_wizard->resize(1000, 700);
    // Compared without waiting: resizing a visible widget delivers its resize event inside the
    // call, and the form must follow there.
    QCOMPARE(form->geometry(), m_wizard->rect());
    form->findChild<QPushButton *>("pushButton_fanhui")->click();
    QTRY_VERIFY(!form->isVisible());
}

void tst_JoinWizard::homePageListsLoadOnShow()
{
    answer("getLawyerAdvisoryUnits", R"({"result":true,"data":[{"id":"7","content":"云帆科技"}]})");
    answer("getLawyerCases", R"({"result":true,"data":[{"id":"9","title":"股权纠纷","year":2019},
        {"id":"10","title":"租赁","year":2021}]})");
    WigLawyerCases cases(nullptr);
    WigLawyerAdvisoryUnits units(nullptr);
    // Constructing the lists requests nothing; the load belongs to show().
    QCOMPARE(requestsTo("getLawyerCases").size(), 0);
    cases.show();
    units.show();
    QTRY_COMPARE(cases.model()->rowCount(), 2);
    QTRY_COMPARE(units.model()->rowCount(), 1);
    // The cell text is built from two fields, year 2019 and the title, joined by a hyphen. The id
    // is not displayed but kept under WhatsThisRole.
    QCOMPARE(cases.model()->item(0, 0)->text(), QString("2019-股权纠纷"));
    QCOMPARE(cases.model()->item(1, 0)->data(Qt::WhatsThisRole).toString(), QString("10"));
    QCOMPARE(units.model()->item(0, 0)->text(), QString("云帆科技"));
    cases.hide();
    cases.show();
    // One load for each show, so hiding and showing again makes two.
    QTRY_COMPARE(requestsTo("getLawyerCases").size(), 2);

    // An empty list empties the table; a failed one keeps it.
    answer("getLawyerCases", R"({"result":false})");
    AnswerProbe answers(m_service);
    cases.hide();
    cases.show();
    QTRY_COMPARE(requestsTo("getLawyerCases").size(), 3);
    // The row count is 2 before the failed reply as well, so the check means something only after
    // that reply has been handled.
    QVERIFY(answers.waitForAll());
    QCOMPARE(cases.model()->rowCount(), 2);
    answer("getLawyerCases", R"({"result":true,"data":[]})");
    cases.hide();
    cases.show();
    QTRY_COMPARE(cases.model()->rowCount(), 0);
}

void tst_JoinWizard::advisoryUnitsAddAndDelete()
{
    answer("getLawyerAdvisoryUnits", R"({"result":true,"data":[{"id":"7","content":"云帆科技"}]})");
    WigLawyerAdvisoryUnits units(nullptr);
    units.resize(425, 375);
    units.show();
    QTRY_COMPARE(units.model()->rowCount(), 1);

    // The timer is queued before the click because the modal dialog runs its own event loop inside
    // click(); the callback fires in that loop, where activeModalWidget() is the dialog. An empty
    // name takes the cancel path.
    const auto addUnit = [&units](const QString &name) {
        QTimer::singleShot(0, [name] {
            auto *input = qobject_cast<InputDialog *>(QApplication::activeModalWidget());
            QVERIFY(input);
            QCOMPARE(input->findChild<QLineEdit *>("lineEdit")->placeholderText(), QString("请输入法顾名称"));
            if (name.isEmpty()) {
                input->findChild<QPushButton *>("pushButton_cancle")->click();
                return;
            }
            input->findChild<QLineEdit *>("lineEdit")->setText(name);
            input->findChild<QPushButton *>("pushButton_Ok")->click();
        });
        units.findChild<QPushButton *>("pushButton_addfg")->click();
    };
    addUnit(QString());
    TestEnv::settle();
    QCOMPARE(requestsTo("addLawyerUnit").size(), 0);
    addUnit("恒信建设");
    // The first load came from show() and the second follows the accepted add; the cancelled
    // dialog caused none.
    QTRY_COMPARE(requestsTo("getLawyerAdvisoryUnits").size(), 2);
    QCOMPARE(requestsTo("addLawyerUnit").first().field("content"), QString("恒信建设"));
    answer("addLawyerUnit", R"({"result":false})");
    addUnit("海港物流");
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加失败"));

    // Delete asks first; declining sends nothing.
    auto *table = units.findChild<QTableView *>("tableView");
    // Works like addUnit: the answer is queued first, then the press and release on the delete
    // button bring up the box. The flag picks the confirming or the declining button.
    const auto clickDelete = [table](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->findChild<QLabel *>("label_text")->text(), QString("是否确定删除?"));
            box->findChild<QPushButton *>(ok ? "pushButton" : "pushButton_cancle")->click();
        });
        auto *remove = qobject_cast<DeleteDelegate *>(table->itemDelegateForColumn(1));
        QVERIFY(remove);
        // Column 1 is drawn by the delete delegate, and 0 is its first button. The row is always
        // the first, the unit with id 7.
        const QPoint at = remove->buttonRect(table->visualRect(table->model()->index(0, 1)), 0).center();
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
    };
    clickDelete(false);
    TestEnv::settle();
    QCOMPARE(requestsTo("delLawyerUnit").size(), 0);
    answer("delLawyerUnit", R"({"result":false})");
    clickDelete(true);
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除失败"));
    QCOMPARE(requestsTo("delLawyerUnit").first().field("id"), QString("7"));
    // A refused delete leaves the row in place.
    QCOMPARE(units.model()->rowCount(), 1);
    answer("delLawyerUnit", R"({"result":true})");
    // Counted just before the click, because the earlier add has already caused a reload; only the
    // one extra load matters.
    const int loads = requestsTo("getLawyerAdvisoryUnits").size();
    clickDelete(true);
    QTRY_COMPARE(requestsTo("getLawyerAdvisoryUnits").size(), loads + 1);
}

void tst_JoinWizard::casesAddAfterTheirChecks()
{
    WigLawyerCases cases(nullptr);
    cases.show();
    // One callback plays the whole dialog: OK with nothing filled in, OK with only the name, then
    // either cancel or OK with a year. This works on one pointer because a failed check keeps the
    // dialog open. The tips are appended while click() is still running, so the caller can compare
    // them as soon as fill() returns.
    const auto fill = [&cases](const QString &name, const QString &year, QStringList *tips) {
        QTimer::singleShot(0, [name, year, tips] {
            auto *dialog = qobject_cast<DlgAddLawyerCase *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *ok = dialog->findChild<QPushButton *>("pushButton_Ok");
            ok->click();
            *tips << TipProbe::lastTip();
            dialog->findChild<QLineEdit *>("lineEdit")->setText(name);
            ok->click();
            *tips << TipProbe::lastTip();
            if (year.isEmpty()) {
                dialog->findChild<QPushButton *>("pushButton_cancle")->click();
                return;
            }
            dialog->findChild<QLineEdit *>("lineEdit_dateYear")->setText(year);
            ok->click();
        });
        cases.findChild<QPushButton *>("pushButton_addal")->click();
    };
    QStringList tips;
    fill("股权纠纷", QString(), &tips);
    // The order shows that the name is checked before the year.
    QCOMPARE(tips, (QStringList{"内容不能为空", "年不能为空"}));
    TestEnv::settle();
    QCOMPARE(requestsTo("addLawyerCase").size(), 0);
    tips.clear();
    fill("股权纠纷", "2019", &tips);
    QTRY_COMPARE(requestsTo("addLawyerCase").size(), 1);
    QCOMPARE(requestsTo("addLawyerCase").first().field("title"), QString("股权纠纷"));
    QCOMPARE(requestsTo("addLawyerCase").first().field("year"), QString("2019"));
    // One load from show() and one after the accepted add.
    QTRY_COMPARE(requestsTo("getLawyerCases").size(), 2);
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc output is
// included below it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_JoinWizard)
#include "tst_JoinWizard.moc"

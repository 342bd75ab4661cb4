/*
 * Drives the case form and the close-case dialog through their child widgets, found by object
 * name, and compares what they show with what they post to a local fake service. One service, one
 * sandbox and one logged-in user serve the whole run, while init() puts the canned answers back
 * before each test, so a test replaces just the routes it cares about before the action that
 * triggers the request. Requests are asynchronous: the QTRY macros wait for something that must
 * happen, and a short settle() gives time to something that must not. A plain QCOMPARE right after
 * an action therefore demands that the effect is immediate.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "case/DlgAddCase.h"
#include "case/WigAyManager.h"
#include "case/WigCloseCase.h"
#include "case/WigMandator.h"
#include "case/WigMoneyAccount.h"
#include "common/FindEdit.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/WigPersonInfo.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "team/net/TeamOption.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace LawCaseNet;

namespace {

// The form puts an empty entry in front of each dictionary, so these five types make six entries
// and cn01 stands at index 1.
const char *Types =
    R"([{"id":"cn01","name":"民事案件"},{"id":"cn02","name":"刑事案件"},{"id":"cn03","name":"行政案件"},)"
    R"({"id":"cn04","name":"法律顾问"},{"id":"cn05","name":"其他"}])";
const char *Procedures = R"([{"id":"hp01","name":"一审"},{"id":"hp02","name":"二审"}])";
const char *Roles = R"([{"id":"lr01","name":"原告"},{"id":"lr02","name":"被告"}])";
const char *Charges = R"([{"id":"ct01","name":"固定收费"},{"id":"ct02","name":"计时收费"}])";
// co02 comes first here, so a suggestion list that starts with co01 must have been sorted by
// identifier and not left in the order of the answer.
const char *Courts = R"([{"id":"co02","name":"上城法院"},{"id":"co01","name":"西湖法院"}])";

// Builds a stored case with an id and a name for each dictionary choice, one client, two lawyers
// and one payment. Its owner u1001 is also the user set in initTestCase() and the first member,
// which the lawyer picker test relies on. Each call returns a new object that a test may change.
CaseDetailTwo storedDetail()
{
    CaseDetailTwo detail;
    detail.result = true;
    LawCaseInfo &info = detail.lawCaseInfo;
    info.lawCaseId = "c1001";
    info.name = "张三诉李四";
    info.allUserId = "u1001";
    info.causenatureId = "cn01";
    info.causenaturename = "民事案件";
    info.hearprocedureId = "hp02";
    info.hearprocedurename = "二审";
    info.litigationroleId = "lr02";
    info.litigationrolename = "被告";
    info.chargeTypeId = "ct02";
    info.chargeTypeName = "计时收费";
    info.causeNames = QStringList{"合同纠纷"};
    info.starttime = "2026-03-01";
    info.targetmoney = "5000";
    // The court and the causes are stored by name only, which is why sendsAndWaits() expects empty
    // courtId and causeId fields.
    info.courtname = "西湖法院";
    info.advisoryUnitId = "au1";
    UserContactNet::ContactListItem client;
    client.id = "ct1";
    client.name = "张三";
    detail.contactsList = {client};
    Network::LawyerInfo owner;
    owner.allUserId = "u1001";
    owner.realname = "张明远";
    Network::LawyerInfo other;
    other.allUserId = "u1002";
    other.realname = "李思涵";
    detail.lawCaseMember = {owner, other};
    detail.lawCaseMoney = {{"c1001", 100, "2026-03-02"}};
    return detail;
}

// Gives the payment entry in a grid cell, or null when the cell is empty or holds another kind of
// widget. payments() uses the null to show that a cell was vacated.
WigMoneyAccount *moneyAt(DlgAddCase &dialog, int row, int column)
{
    QLayoutItem *item = dialog.findChild<QGridLayout *>("gridLayout_money")->itemAtPosition(row, column);
    return item ? qobject_cast<WigMoneyAccount *>(item->widget()) : nullptr;
}

// Asks isHidden() and not isVisible(), because payments() never shows the dialog and every child
// of an unshown window counts as not visible.
bool arrowHidden(WigMoneyAccount *row)
{
    return row->findChild<QLabel *>("label_Icon")->isHidden();
}

// The text of the message box the form opened, which is closed again.
QString openMessage(QWidget &dialog)
{
    auto *box = dialog.findChild<MessageBox *>();
    if (!box)
        return QString();
    const QString text = box->findChild<QLabel *>("label_text")->text();
    // deleteLater() takes effect only when the event loop runs. Cutting the parent link first
    // hides the box and keeps a later findChild() on the dialog from meeting it again.
    box->setParent(nullptr);
    box->deleteLater();
    return text;
}

} // namespace

// The case form and the close-case dialog against the fake service.
class tst_CaseForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void dictionariesFollowTheForm();
    void lateDictionaryKeepsTheChoice();
    void caseTypeRows_data();
    void caseTypeRows();
    void okChecks_data();
    void okChecks();
    void sendsAndWaits_data();
    void sendsAndWaits();
    void transportFailureReenables();
    void modifyFillsAndKeepsStoredIds();
    void payments();
    void lawyerPickerKeepsTheOwner();
    void detailsPageLinesUpOnWhite();
    void closeCase();
    void reopenAndUnknownStatus();

private:
    // Counts the requests recorded since init() last cleared them, so the numbers start at zero
    // for every test and every data row.
    int count(const char *action) const { return m_service.requestsFor("lawCaseController", action).size(); }
    void fillNewCase(DlgAddCase &dialog);

    FakeService m_service;
    // Holds the disk cache and the file database of the run, and is removed together with the test
    // object.
    QTemporaryDir m_dir;
    // A pointer, so that the sandbox is created in initTestCase() after the service has started,
    // and not along with the test object.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_CaseForm::initTestCase()
{
    registerMetaTypes();
    // If the service can't start, initTestCase() ends here as failed and Qt Test runs none of the
    // tests.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // These two ids come back in the posted forms: allUserId in every save or close, allOfficeId
    // when a case is added.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.allOfficeId = QStringLiteral("of1001");
    Global::instance()->setUserInfo(user);
}

// Runs before each test and each data row. Old routes go first, so that an answer one test delayed
// or withheld can't reach the next.
void tst_CaseForm::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // An action without a route of its own gets an empty list at once, so a request a test doesn't
    // care about never hangs.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("[]"); });
    m_service.onAction("lawCaseController", "getCausenature", FakeService::Reply::json(Types));
    m_service.onAction("lawCaseController", "getHearprocedure", FakeService::Reply::json(Procedures));
    m_service.onAction("lawCaseController", "getLitigationrole", FakeService::Reply::json(Roles));
    m_service.onAction("lawCaseController", "getLawChargeType", FakeService::Reply::json(Charges));
    m_service.onAction("lawCaseController", "getAllCourt", FakeService::Reply::json(Courts));
    // The picker has to list all three lawyers even though letterList mixes a number in with its
    // strings.
    m_service.onAction(
        "allUserController", "getLocalOfficeLawyerList",
        FakeService::Reply::json(
            R"({"lawyerList":[{"allUserId":"u1001","realname":"张明远"},{"allUserId":"u1002","realname":"李思涵"},)"
            R"({"allUserId":"u1003","realname":"王浩然"}],"letterList":["L","W",3,"Z"]})"));
    // Without this, a tip left by an earlier row could satisfy a wait for the same text before the
    // form has done anything.
    TipProbe::clearTip();
}

void tst_CaseForm::cleanupTestCase()
{
    m_service.stop();
}

// Fills the two fields OK insists on, the case name and a first client. In modify mode this
// overwrites the stored values. The form must already have its first client row, which is read
// without a check.
void tst_CaseForm::fillNewCase(DlgAddCase &dialog)
{
    dialog.findChild<QLineEdit *>("lineEdit_caseName")->setText("新案");
    auto *client =
        qobject_cast<WigMandator *>(dialog.findChild<QVBoxLayout *>("VBox_mandator")->itemAt(0)->widget());
    client->findEdit()->setText("王五");
}

// Follows the chain from type to procedure to role, where each choice posts the ids chosen above
// it, then turns to the court suggestions.
void tst_CaseForm::dictionariesFollowTheForm()
{
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(true);
    dialog.show();
    QComboBox *types = dialog.findChild<QComboBox *>("comboBox_ajlx");
    QTRY_COMPARE(types->count(), 6);
    QTRY_COMPARE(dialog.findChild<QComboBox *>("comboBox_sflx")->count(), 3);
    QCOMPARE(types->itemText(0), QString());
    // Both go out at once on parallel connections, so only their number is fixed.
    QCOMPARE(count("getCausenature"), 1);
    QCOMPARE(count("getLawChargeType"), 1);
    // Each showing asks for both dictionaries again, so the counts go from 1 to 2.
    dialog.hide();
    dialog.show();
    QTRY_COMPARE(count("getCausenature"), 2);
    QTRY_COMPARE(count("getLawChargeType"), 2);

    // Index 1 is cn01 because of the empty entry at 0; in the same way index 2 of the procedures
    // below is hp02.
    types->setCurrentIndex(1);
    QTRY_COMPARE(count("getHearprocedure"), 1);
    QCOMPARE(m_service.requestsFor("lawCaseController", "getHearprocedure").last().field("causeNatureId"),
             QString("cn01"));
    QTRY_COMPARE(dialog.findChild<QComboBox *>("comboBox_dlcx")->count(), 3);
    dialog.findChild<QComboBox *>("comboBox_dlcx")->setCurrentIndex(2);
    QTRY_COMPARE(count("getLitigationrole"), 1);
    const FakeService::Request roles = m_service.requestsFor("lawCaseController", "getLitigationrole").last();
    QCOMPARE(roles.field("causeNatureId"), QString("cn01"));
    QCOMPARE(roles.field("hearprocedureId"), QString("hp02"));
    QTRY_COMPARE(dialog.findChild<QComboBox *>("comboBox_role")->count(), 3);

    // A widget on a hidden tab page can't take the focus, so the page is switched before the keys
    // are typed.
    dialog.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(2);
    dialog.courtEdit()->setFocus();
    QTest::keyClicks(dialog.courtEdit(), "xh");
    QTRY_COMPARE(count("getAllCourt"), 2);
    QStringList keywords;
    for (const FakeService::Request &request : m_service.requestsFor("lawCaseController", "getAllCourt"))
        keywords << request.field("keyword");
    // Each keystroke asks once, for "x" and then "xh", but the requests may arrive in either
    // order, so they are sorted before comparing.
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"x", "xh"}));
    QListView *list = dialog.courtEdit()->listView();
    QTRY_COMPARE(list->model()->rowCount(), 2);
    // Suggestions stand in the order of their identifiers.
    QCOMPARE(list->model()->index(0, 0).data().toString(), QString("西湖法院"));

    // A late answer to an earlier prefix is dropped.
    m_service.onAction("lawCaseController", "getAllCourt", [](const FakeService::Request &request) {
        // "x" answers after 400 ms with three courts, "xh" at once with one. The older answer thus
        // arrives last, and three rows in the list would show that it had been taken.
        const bool early = request.field("keyword") == "x";
        FakeService::Reply reply = FakeService::Reply::json(
            early
                ? R"([{"id":"co03","name":"下城法院"},{"id":"co04","name":"萧山法院"},{"id":"co05","name":"余杭法院"}])"
                : R"([{"id":"co01","name":"西湖法院"}])");
        reply.delayMs = early ? 400 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    dialog.courtEdit()->clear();
    QTest::keyClicks(dialog.courtEdit(), "xh");
    QTRY_COMPARE(list->model()->rowCount(), 1);
    // The single row is first seen while the slow answer is still on its way. Only after all
    // answers are in does the second check prove that it changed nothing.
    QVERIFY(answers.waitForAll());
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->index(0, 0).data().toString(), QString("西湖法院"));

    // The empty type empties what hangs on it.
    types->setCurrentIndex(0);
    // Zero and not one: the leading empty entry goes too. There is no wait, so the boxes must be
    // emptied within the index change itself.
    QCOMPARE(dialog.findChild<QComboBox *>("comboBox_dlcx")->count(), 0);
    QCOMPARE(dialog.findChild<QComboBox *>("comboBox_role")->count(), 0);
    QVERIFY(!dialog.ayManager()->isEnabled());
}

void tst_CaseForm::lateDictionaryKeepsTheChoice()
{
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(true);
    dialog.show();
    QComboBox *types = dialog.findChild<QComboBox *>("comboBox_ajlx");
    QComboBox *charges = dialog.findChild<QComboBox *>("comboBox_sflx");
    QTRY_COMPARE(types->count(), 6);
    QTRY_COMPARE(charges->count(), 3);
    dialog.hide();

    // Shown again, the form asks again; the user chooses before the (longer) lists come back.
    for (const char *action : {"getCausenature", "getLawChargeType"}) {
        // Each list has a single closing bracket, so the replacement adds one entry at the end.
        // With the empty entry that makes 7 types and 4 charges, numbers the old lists can't
        // reach. The comparison goes through QByteArray to compare text and not pointers.
        const QByteArray longer = QByteArray(action == QByteArray("getCausenature") ? Types : Charges)
                                      .replace("]", R"(,{"id":"x99","name":"新增"}])");
        m_service.onAction("lawCaseController", action, [longer](const FakeService::Request &) {
            FakeService::Reply reply = FakeService::Reply::json(longer);
            // Long enough for both choices below to be made while the earlier lists still stand in
            // the boxes.
            reply.delayMs = 300;
            return reply;
        });
    }
    dialog.show();
    types->setCurrentIndex(2);
    charges->setCurrentIndex(1);
    QTRY_COMPARE(types->count(), 7);
    QTRY_COMPARE(charges->count(), 4);
    // The counts above prove that the boxes were refilled. Comparing ids then shows that the
    // choice survived the refill.
    QCOMPARE(types->currentData().toString(), QString("cn02"));
    QCOMPARE(charges->currentData().toString(), QString("ct01"));
    // What hangs on the type still matches it.
    QTRY_COMPARE(dialog.findChild<QComboBox *>("comboBox_dlcx")->count(), 3);
    QCOMPARE(m_service.requestsFor("lawCaseController", "getHearprocedure").last().field("causeNatureId"),
             QString("cn02"));
}

// The type column is an index into the combo box, so 1 means cn01 and 4 means cn04. Captions are
// compared exactly: the criminal one ends in a plain colon, the others in a full-width one.
void tst_CaseForm::caseTypeRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("causeShown");
    QTest::addColumn<bool>("causeEnabled");
    QTest::addColumn<bool>("procedureShown");
    QTest::addColumn<QString>("caption");
    QTest::newRow("civil") << 1 << true << true << true << "标的额(元)：";
    QTest::newRow("criminal") << 2 << true << true << true << "涉案金额(元):";
    QTest::newRow("adviser") << 4 << false << false << false << "标的额(元)：";
    QTest::newRow("other") << 5 << true << false << true << "标的额(元)：";
}

void tst_CaseForm::caseTypeRows()
{
    QFETCH(int, type);
    QFETCH(bool, causeShown);
    QFETCH(bool, causeEnabled);
    QFETCH(bool, procedureShown);
    QFETCH(QString, caption);
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(true);
    dialog.show();
    // isVisible() is false for anything on a page that isn't current, so the tab with these rows
    // has to be in front before they are checked.
    dialog.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    QTRY_COMPARE(dialog.findChild<QComboBox *>("comboBox_ajlx")->count(), 6);
    dialog.findChild<QComboBox *>("comboBox_ajlx")->setCurrentIndex(type);
    QCOMPARE(dialog.findChild<QLabel *>("label_ay")->isVisible(), causeShown);
    QCOMPARE(dialog.ayManager()->isVisible(), causeShown);
    QCOMPARE(dialog.ayManager()->isEnabled(), causeEnabled);
    QCOMPARE(dialog.findChild<QComboBox *>("comboBox_dlcx")->isVisible(), procedureShown);
    QCOMPARE(dialog.findChild<QComboBox *>("comboBox_role")->isVisible(), procedureShown);
    QCOMPARE(dialog.findChild<QLabel *>("label_bde")->text(), caption);
    // The procedures are asked for once in every row, even for the adviser type, which hides their
    // box.
    QTRY_COMPARE(count("getHearprocedure"), 1);
    // Of the data rows only "other" gets here. Its cause box is disabled, yet a click near its
    // corner must still bring up the tip.
    if (causeShown && !causeEnabled) {
        QTest::mouseClick(dialog.ayManager(), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_COMPARE(TipProbe::lastTip(), QString("请先选择案件类型"));
    }
}

// An empty message means that the form is posted. With both fields empty only the complaint about
// the name is expected, so the name is checked before the client. A name of two blanks isn't empty
// and passes.
void tst_CaseForm::okChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name, no client") << ""
                                        << ""
                                        << "案件名不能为空!";
    QTest::newRow("no client") << "案"
                               << ""
                               << "请至少填写一个委托人!";
    QTest::newRow("blanks pass") << "  "
                                 << "王五"
                                 << "";
}

void tst_CaseForm::okChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, client);
    QFETCH(QString, message);
    // The post is never answered, so no result can close the form or raise a tip while the row is
    // being checked.
    m_service.onAction("lawCaseController", "addLawCase", FakeService::Reply::noAnswer());
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(true);
    dialog.show();
    dialog.findChild<QLineEdit *>("lineEdit_caseName")->setText(name);
    qobject_cast<WigMandator *>(dialog.findChild<QVBoxLayout *>("VBox_mandator")->itemAt(0)->widget())
        ->findEdit()
        ->setText(client);
    // The amounts take whole yuan only.
    QTest::keyClicks(dialog.findChild<QLineEdit *>("lineEdit_bde"), "1.5");
    // The dot is refused while the digits around it stay, so typing 1.5 leaves 15.
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_bde")->text(), QString("15"));
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    if (message.isEmpty()) {
        QTRY_COMPARE(count("addLawCase"), 1);
        QCOMPARE(openMessage(dialog), QString());
    } else {
        QCOMPARE(openMessage(dialog), message);
        // A request shows up in the service only after some time, so a count of zero means little
        // until it has had the chance to arrive.
        TestEnv::settle(50);
        QCOMPARE(count("addLawCase"), 0);
        QVERIFY(dialog.isVisible());
    }
}

void tst_CaseForm::sendsAndWaits_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("result");
    QTest::newRow("add refused") << true << false;
    QTest::newRow("add done") << true << true;
    QTest::newRow("modify refused") << false << false;
    QTest::newRow("modify done") << false << true;
}

// Follows one save from the click to its outcome, for adding and modifying, each accepted and
// refused.
void tst_CaseForm::sendsAndWaits()
{
    QFETCH(bool, add);
    QFETCH(bool, result);
    const QByteArray answer = result ? R"({"result":true,"lawCaseInfo":{"lawCaseId":"c2001","name":"新案"}})"
                                     : R"({"result":false})";
    m_service.onAction("lawCaseController", "addLawCase", FakeService::Reply::json(answer));
    m_service.onAction("lawCaseController", "updateLawCaseInfo", FakeService::Reply::json(answer));
    DlgAddCase dialog(nullptr);
    QSignalSpy added(&dialog, &DlgAddCase::signalAddCaseSucceed);
    QSignalSpy updated(&dialog, &DlgAddCase::signalUpdateCaseSucceed);
    dialog.setAddMode(add);
    // A new case gets its advisory unit from the setter, a stored one from its detail, so au9 or
    // au1 is expected in the request below.
    if (add)
        dialog.setAdvisoryUnitId("au9");
    else
        dialog.setCaseDetail(storedDetail());
    dialog.show();
    fillNewCase(dialog);
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    // Checked before the event loop can deliver the answer: OK must be off as soon as it is
    // clicked, or a second click could post the case twice.
    QVERIFY(!dialog.findChild<QPushButton *>("pushButton_OK")->isEnabled());
    const char *action = add ? "addLawCase" : "updateLawCaseInfo";
    QTRY_COMPARE(count(action), 1);
    const FakeService::Request sent = m_service.requestsFor("lawCaseController", action).last();
    QCOMPARE(sent.field("allUserId"), QString("u1001"));
    QCOMPARE(sent.field("name"), QString("新案"));
    if (add) {
        QCOMPARE(sent.field("allOfficeId"), QString("of1001"));
        QCOMPARE(sent.field("advisoryUnitId"), QString("au9"));
    } else {
        QCOMPARE(sent.field("lawCaseId"), QString("c1001"));
        QCOMPARE(sent.field("advisoryUnitId"), QString("au1"));
    }
    QCOMPARE(sent.field("courtId"), QString());
    QCOMPARE(sent.field("causeId"), QString());
    // For example, a refused add gives 添加案件失败 and an accepted change gives 修改案件成功.
    const QString tip = QString(add ? "添加案件" : "修改案件") + (result ? "成功" : "失败");
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    // Only success closes the form. After a refusal it stays open with the typed name, and OK
    // works again for another try.
    QCOMPARE(dialog.isVisible(), !result);
    QVERIFY(dialog.findChild<QPushButton *>("pushButton_OK")->isEnabled());
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_caseName")->text(), QString("新案"));
    // The condition reads as (add && result) ? 1 : 0, so each signal is expected once in its own
    // accepted mode and not at all in the other rows.
    QCOMPARE(added.size(), add && result ? 1 : 0);
    QCOMPARE(updated.size(), !add && result ? 1 : 0);
}

// When no answer comes at all, the form must recover as it does from a refusal: OK enabled again,
// input kept, window open.
void tst_CaseForm::transportFailureReenables()
{
    m_service.onAction("lawCaseController", "addLawCase", FakeService::Reply::noAnswer());
    // The timeout is a static setting shared by later tests, so the old value is kept and put back
    // once the button has recovered. 200 ms ends the request well within the time QTRY_VERIFY
    // waits.
    const int savedTimeout = NetworkOption::formPostTimeoutMs();
    NetworkOption::setFormPostTimeoutMs(200);
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(true);
    dialog.show();
    fillNewCase(dialog);
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    QVERIFY(!dialog.findChild<QPushButton *>("pushButton_OK")->isEnabled());
    QTRY_VERIFY(dialog.findChild<QPushButton *>("pushButton_OK")->isEnabled());
    NetworkOption::setFormPostTimeoutMs(savedTimeout);
    QCOMPARE(TipProbe::lastTip(), QString("网络超时"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_caseName")->text(), QString("新案"));
}

void tst_CaseForm::modifyFillsAndKeepsStoredIds()
{
    // Procedures and roles never answer: OK must still keep the stored choice.
    m_service.onAction("lawCaseController", "getHearprocedure", FakeService::Reply::noAnswer());
    m_service.onAction("lawCaseController", "updateLawCaseInfo", FakeService::Reply::noAnswer());
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(false);
    dialog.setCaseDetail(storedDetail());
    dialog.show();
    QTRY_COMPARE(dialog.findChild<QComboBox *>("comboBox_ajlx")->currentText(), QString("民事案件"));
    QTRY_COMPARE(dialog.findChild<QComboBox *>("comboBox_sflx")->currentText(), QString("计时收费"));
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_caseName")->text(), QString("张三诉李四"));
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_sasj")->text(), QString("2026-03-01"));
    QCOMPARE(dialog.courtEdit()->text(), QString("西湖法院"));
    QCOMPARE(dialog.ayManager()->getAyList(), QStringList{"合同纠纷"});
    QCOMPARE(dialog.getMandatorList().size(), 1);
    QCOMPARE(dialog.getMemberList(), (QVector<QString>{"u1001", "u1002"}));
    QCOMPARE(dialog.getMoneyList().size(), 1);
    // Makes sure the question for the procedures is already out and unanswered when OK is clicked.
    // The hp02 and lr02 sent below can then come only from the stored detail.
    QTRY_COMPARE(count("getHearprocedure"), 1);
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    QTRY_COMPARE(count("updateLawCaseInfo"), 1);
    const FakeService::Request sent = m_service.requestsFor("lawCaseController", "updateLawCaseInfo").last();
    QCOMPARE(sent.field("causenatureId"), QString("cn01"));
    QCOMPARE(sent.field("hearprocedureId"), QString("hp02"));
    QCOMPARE(sent.field("litigationroleId"), QString("lr02"));
    QCOMPARE(sent.field("chargeTypeId"), QString("ct02"));
}

void tst_CaseForm::payments()
{
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(false);
    CaseDetailTwo detail = storedDetail();
    // Without the stored payment the grid starts empty, so the four clicks fill known cells: three
    // in row 0 and the fourth at row 1, column 0.
    detail.lawCaseMoney.clear();
    dialog.setCaseDetail(detail);
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_addMoney"), Qt::LeftButton);
        if (i == 0)
            QVERIFY(arrowHidden(moneyAt(dialog, 0, 0)));
    }
    QVERIFY(moneyAt(dialog, 1, 0));
    // The last entry hides its arrow and the ones before it show theirs. The third entry, last
    // until the fourth was added, must therefore have regained its arrow.
    QVERIFY(!arrowHidden(moneyAt(dialog, 0, 2)));
    QVERIFY(arrowHidden(moneyAt(dialog, 1, 0)));
    WigMoneyAccount *fresh = moneyAt(dialog, 1, 0);
    QCOMPARE(fresh->findChild<QDoubleSpinBox *>("doubleSpinBox_money")->text(), QString("0.00"));
    QCOMPARE(fresh->findChild<QLineEdit *>("lineEdit_dateTimeMoney")->text(), QString());
    // A new payment has no amount or date yet but already carries the id of the case it was added
    // to.
    QCOMPARE(fresh->getData().lawCaseId, QString("c1001"));

    // The amounts mark the second and third entries, so that they can be recognised after the
    // first is removed.
    moneyAt(dialog, 0, 1)->findChild<QDoubleSpinBox *>("doubleSpinBox_money")->setValue(7);
    moneyAt(dialog, 0, 2)->findChild<QDoubleSpinBox *>("doubleSpinBox_money")->setValue(9);
    // Removing the first entry moves the others up one cell: 7 goes to column 0, 9 to column 1 and
    // the blank one from row 1 to column 2 of row 0. There it is last again, so its arrow stays
    // hidden.
    QTest::mouseClick(moneyAt(dialog, 0, 0)->findChild<QPushButton *>("pushButton_closeMoney"),
                      Qt::LeftButton);
    QCOMPARE(dialog.getMoneyList().size(), 3);
    QCOMPARE(dialog.getMoneyList().at(0).paymoney, 7.0);
    QCOMPARE(dialog.getMoneyList().at(1).paymoney, 9.0);
    QVERIFY(!moneyAt(dialog, 1, 0));
    QVERIFY(arrowHidden(moneyAt(dialog, 0, 2)));
    QVERIFY(!arrowHidden(moneyAt(dialog, 0, 1)));
}

void tst_CaseForm::lawyerPickerKeepsTheOwner()
{
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(false);
    dialog.setCaseDetail(storedDetail());
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_addLawer"), Qt::LeftButton);
    DlgAddPerson *picker = dialog.personPicker();
    QVERIFY(picker->isVisible());
    picker->findChild<QToolButton *>("toolButton_lawOffice")->click();
    QTRY_COMPARE(picker->personList()->rowCount(), 3);
    QCOMPARE(m_service.requestsFor("allUserController", "getLocalOfficeLawyerList").last().header("actionId"),
             QByteArray("17"));
    QVERIFY(!picker->card("u1001")->isCloseButtonVisible());
    QVERIFY(picker->card("u1002")->isCloseButtonVisible());
    // Rows follow the order of the answer: 0 is u1001, 1 is u1002 and 2 is u1003. The owner is
    // already a member, so the row comes up checked.
    QVERIFY(picker->listRow(0)->isChecked());
    // The owner's card stays whatever its row says; another lawyer's card closes.
    picker->listRow(0)->setChecked(false);
    QVERIFY(picker->card("u1001"));
    picker->listRow(2)->setChecked(true);
    QTest::mouseClick(picker->card("u1002")->findChild<QPushButton *>("pushButton_Personclose"),
                      Qt::LeftButton);
    // Card and row are tied both ways: checking a row adds the lawyer, and closing the card must
    // clear the check mark.
    QVERIFY(!picker->listRow(1)->isChecked());
    QSignalSpy chosen(picker, &DlgAddPerson::signalChossePerson);
    QTest::mouseClick(picker->findChild<QPushButton *>("pushButton_ok"), Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    // The choice replaces the member list. It started as u1001 and u1002; u1002 was closed, u1003
    // was checked, and the owner stayed although his row was unchecked.
    QCOMPARE(dialog.getMemberList(), (QVector<QString>{"u1001", "u1003"}));
}

// The first page reads as one form: its labels start at one edge and its
// fields at another, on a white page without a sunken frame.
void tst_CaseForm::detailsPageLinesUpOnWhite()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // A failing check returns from the test early. The guard clears the style sheet even then, so
    // that later tests run without it.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    DlgAddCase dialog(nullptr);
    dialog.setAddMode(true);
    dialog.show();
    auto *page = dialog.findChild<QWidget *>("scrollAreaWidgetContents_1");
    auto *mandator = dialog.findChild<WigMandator *>();
    QVERIFY(page && mandator);
    QTRY_VERIFY(mandator->isVisible());
    // Carries out any pending layout now, so the positions read below are the final ones.
    page->layout()->activate();
    // Gives the left edge in the coordinates of the page, so widgets with different parents can be
    // compared, or -1 when no widget has that name.
    const auto left = [page](const char *name, QWidget *in) {
        QWidget *widget = in->findChild<QWidget *>(name);
        return widget ? widget->mapTo(page, QPoint()).x() : -1;
    };
    const int labels = left("label_ajmc", &dialog);
    QCOMPARE(left("label", mandator), labels);
    QCOMPARE(left("label_hbls", &dialog), labels);
    QCOMPARE(left("frame_mandator", mandator), left("lineEdit_caseName", &dialog));

    auto *area = dialog.findChild<QScrollArea *>("scrollArea_1");
    QCOMPARE(area->frameWidth(), 0);
    const QImage drawn = area->grab().toImage();
    // Samples the middle of the width, four pixels above the lower edge. Both are taken from the
    // grabbed image, so the point follows the size of the form.
    QCOMPARE(QColor(drawn.pixel(drawn.width() / 2, drawn.height() - 4)), QColor(Qt::white));
}

void tst_CaseForm::closeCase()
{
    // The list holds an empty reason between two real ones. The box must leave it out, giving two
    // entries with 调解结案 at index 1.
    m_service.onAction("lawCaseController", "getLawCaseCloseRecord",
                       FakeService::Reply::json(R"({"list":["案件审结","","调解结案"]})"));
    m_service.onAction("lawCaseController", "closeLawCase", FakeService::Reply::json(R"({"result":true})"));
    WigCloseCase dialog(nullptr);
    QSignalSpy answered(&dialog, &WigCloseCase::signalCloseLawCase);
    // For this status setCaseInfo() opens the dialog itself and asks for the reasons, so the test
    // never calls show().
    dialog.setCaseInfo("c1001", "2102");
    QVERIFY(dialog.isVisible());
    auto *reasons = dialog.findChild<QComboBox *>("comboBox_endCaseRecord");
    QTRY_COMPARE(reasons->count(), 2);
    QCOMPARE(reasons->itemText(1), QString("调解结案"));
    reasons->setEditText(QString());
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_ok"), Qt::LeftButton);
    QTRY_COMPARE(TipProbe::lastTip(), QString("原因不能为空"));
    QVERIFY(dialog.isVisible());
    // The reason need not come from the list; any text that isn't empty is accepted.
    reasons->setEditText("另有原因");
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_ok"), Qt::LeftButton);
    // There is no wait here: the dialog closes on the click, and the signal with the result
    // follows when the service answers.
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(answered.size(), 1);
    QCOMPARE(answered.first().first().toBool(), true);
    // One request after two clicks shows that the attempt with the empty reason posted nothing.
    QCOMPARE(count("closeLawCase"), 1);
    const FakeService::Request sent = m_service.requestsFor("lawCaseController", "closeLawCase").last();
    QCOMPARE(sent.field("allUserId"), QString("u1001"));
    QCOMPARE(sent.field("lawCaseId"), QString("c1001"));
    QCOMPARE(sent.field("status"), QString("2102"));
    QCOMPARE(sent.field("content"), QString("另有原因"));
    QCOMPARE(count("getLawCaseCloseRecord"), 1);

    // The reasons are fetched once per opening, not kept from the first, so a second case brings
    // the count to 2.
    dialog.setCaseInfo("c1002", "2102");
    QTRY_COMPARE(count("getLawCaseCloseRecord"), 2);
}

void tst_CaseForm::reopenAndUnknownStatus()
{
    m_service.onAction("lawCaseController", "closeLawCase", FakeService::Reply::json(R"({"result":true})"));
    WigCloseCase dialog(nullptr);
    // Leaves an old reason in the box, so that the empty content checked at the end shows that
    // reopening doesn't send it along.
    dialog.findChild<QComboBox *>("comboBox_endCaseRecord")->setEditText("旧原因");
    // Three calls, one request: the empty status and 2103 do nothing, while 2101 posts straight
    // away without showing the dialog or asking for reasons.
    dialog.setCaseInfo("c1001", "");
    dialog.setCaseInfo("c1001", "2103");
    dialog.setCaseInfo("c1001", "2101");
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(count("closeLawCase"), 1);
    // Gives a late second request the time to arrive, since the wait above is satisfied by the
    // first.
    TestEnv::settle(50);
    QCOMPARE(count("closeLawCase"), 1);
    const FakeService::Request sent = m_service.requestsFor("lawCaseController", "closeLawCase").last();
    QCOMPARE(sent.field("status"), QString("2101"));
    QCOMPARE(sent.field("content"), QString());
    QCOMPARE(count("getLawCaseCloseRecord"), 0);
}

QTEST_MAIN(tst_CaseForm)
#include "tst_CaseForm.moc"

/*
 * Drives the widgets for entering case parties and the dialogs around them through real clicks and
 * key presses, then checks what they show and what they send. One fake service runs for the whole
 * class; its routes and request log are wiped before each test, so a test first sets its own
 * answers and later counts what was recorded. Most tests fill a widget from a RoleContact, act on
 * it, wait for the asynchronous result and compare tips, signals or request fields. The signed-in
 * user, the last tip and the network settings are shared between tests.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/DlgAddThirdInfo.h"
#include "case/DlgEditThirdInfo.h"
#include "case/WigAddCasePersonInfo.h"
#include "case/WigAddThird.h"
#include "case/WigTelePhone.h"
#include "common/FindEdit.h"
#include "common/Global.h"
#include "contacts/ContactModel.h"
#include "contacts/DlgContact.h"
#include "contacts/WigContactsManager.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace LawCaseNet;

namespace {

const char *Roles = R"([{"id":"r1","name":"原告"},{"id":"r2","name":"被告"},{"id":"r3","name":"第三人"}])";

// Leaves id, contactsId and lawCaseId unset, so the result stands for a party that is neither
// stored nor linked. Tests that need those fields set them afterwards.
RoleContact party(const QString &name, const QString &phone = QString())
{
    RoleContact record;
    record.name = name;
    record.phone = phone;
    return record;
}

// The phone is derived from the id, so contact "a" gets "1a" and each id in a test has its own
// phone.
UserContactNet::ContactListItem contact(const QString &id, const QString &name, const QString &unit)
{
    UserContactNet::ContactListItem item;
    item.id = id;
    item.name = name;
    item.unitName = unit;
    item.phone = "1" + id;
    return item;
}

// Answers the next modal box with the named button.
void answerBox(const char *button)
{
    // Queue this before the click that opens the box. The timer fires when an event loop next
    // runs, so a box that blocks in its own loop still gets its answer. A failed check returns
    // from the lambda alone; the test is marked failed but its body runs on.
    QTimer::singleShot(0, [button] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::mouseClick(box->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
}

QLineEdit *field(QWidget *entry, const char *name)
{
    return entry->findChild<QLineEdit *>(QLatin1String(name));
}

} // namespace

// The party entry, the party list and the party dialogs against the fake
// service.
class tst_PartyEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void phoneRows_data();
    void phoneRows();
    void rolesAreAskedOnEveryShow();
    void suggestionKeepsWhichPartyItIs();
    void copyToAddressBookChecks_data();
    void copyToAddressBookChecks();
    void copyLinksAStoredParty_data();
    void copyLinksAStoredParty();
    void pickerTicksTheLinkedContactInSingleMode_data();
    void pickerTicksTheLinkedContactInSingleMode();
    void pickedContactsFollowTheirEntry();
    void addDialogSendsOneAfterAnother();
    void addDialogKeepsWhatWasRefused();
    void addDialogTransportFailureReenables();
    void editDialog();

private:
    // Counts what the service has recorded since the log was last cleared, which init does before
    // each test.
    int count(const char *controller, const char *action) const
    {
        return m_service.requestsFor(controller, action).size();
    }

    FakeService m_service;
    // Holds the disk cache and the download directory, and is deleted together with the test
    // object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_PartyEntry::initTestCase()
{
    registerMetaTypes();
    // The service has to be listening before the application is pointed at it on the next line.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_PartyEntry::init()
{
    // Clearing comes first, because it would also remove the role route added below.
    m_service.clearRoutes();
    m_service.clearRequests();
    // An action without a route of its own gets an empty list, so side requests from the widgets
    // need no setup in each test.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("[]"); });
    m_service.onAction("lawCaseController", "getAllCaseRole", FakeService::Reply::json(Roles));
    // The last tip outlives a test. A text left over from the previous one would satisfy a wait on
    // lastTip at once.
    TipProbe::clearTip();
}

void tst_PartyEntry::cleanupTestCase()
{
    m_service.stop();
}

void tst_PartyEntry::phoneRows_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("rows");
    // Rows follow the comma-separated parts: "111,222" gives two, an empty phone still gives one
    // row to type in, and "," gives two empty rows that must read back as "," and not collapse.
    QTest::newRow("two") << "111,222" << 2;
    QTest::newRow("none") << "" << 1;
    QTest::newRow("two empty") << "," << 2;
}

void tst_PartyEntry::phoneRows()
{
    QFETCH(QString, phone);
    QFETCH(int, rows);
    WigAddCasePersonInfo entry(nullptr);
    entry.setRoleContact(party("甲", phone));
    QCOMPARE(entry.phoneRowCount(), rows);
    QCOMPARE(entry.getRoleContact().phone, phone);
    // The first row carries the add label and later rows the delete label. The entry is never
    // shown, so isVisible would be false for all its children; isHidden tells whether a label was
    // hidden explicitly.
    QVERIFY(!entry.phoneRow(0)->findChild<QWidget *>("label_addCommon")->isHidden());
    QVERIFY(entry.phoneRow(0)->findChild<QWidget *>("label_deleteCommon")->isHidden());
    if (rows > 1) {
        QVERIFY(entry.phoneRow(1)->findChild<QWidget *>("label_addCommon")->isHidden());
        QVERIFY(!entry.phoneRow(1)->findChild<QWidget *>("label_deleteCommon")->isHidden());
    }
}

void tst_PartyEntry::rolesAreAskedOnEveryShow()
{
    WigAddCasePersonInfo entry(nullptr);
    RoleContact defendant = party("乙");
    defendant.rolename = "被告";
    entry.setRoleContact(defendant);
    auto *roles = entry.findChild<QComboBox *>("comboBox_Role");
    // The roles arrive before the entry has been shown, so one request is already counted here.
    QTRY_COMPARE(roles->count(), 3);
    AnswerProbe answers(m_service);
    entry.show();
    entry.hide();
    entry.show();
    // One request from before plus one for each of the two shows makes three.
    QTRY_COMPARE(count("lawCaseController", "getAllCaseRole"), 3);
    QVERIFY(answers.waitForAll());
    // Three answers of three roles must still leave three items, so a reload replaces the list
    // instead of appending to it. The chosen role has to survive that reload.
    QCOMPARE(roles->count(), 3);
    QCOMPARE(roles->currentText(), QString("被告"));
    QCOMPARE(roles->currentData().toString(), QString("r2"));
    QCOMPARE(m_service.lastRequest().header("actionId"), QByteArray("108"));

    // A delta of -120 is one wheel notch down, which would move a plain combo box from the second
    // role to the third. The entry must ignore it, so that scrolling past does not change the
    // role.
    QWheelEvent wheel(QPointF(5, 5), roles->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(roles, &wheel);
    QCOMPARE(roles->currentText(), QString("被告"));
}

void tst_PartyEntry::suggestionKeepsWhichPartyItIs()
{
    m_service.onAction(
        "userContactsController", "getUserContactsByLetter",
        FakeService::Reply::json(
            R"([{"id":"ct9","name":"陈九","phone":["111","222"],"email":["c@x.cn"],"address":"杭州","unit":"某司"}])"));
    QWidget window;
    auto *entry = new WigAddCasePersonInfo(&window);
    window.show();
    RoleContact stored = party("旧名", "999");
    stored.id = "r5001";
    stored.lawCaseId = "c1001";
    stored.unit = "旧单位";
    entry->setRoleContact(stored);
    QTest::keyClicks(entry->findEdit(), "ch");
    // Two typed letters cause two queries, one for each key press.
    QTRY_COMPARE(count("userContactsController", "getUserContactsByLetter"), 2);
    QListView *list = entry->findEdit()->listView();
    QTRY_VERIFY(list->isVisible() && list->model()->rowCount() == 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());

    QCOMPARE(entry->phoneRowCount(), 2);
    // The company ends up empty: neither the old unit nor the one in the reply is left in the
    // field.
    QCOMPARE(field(entry, "lineEdit_company")->text(), QString());
    const RoleContact read = entry->getRoleContact();
    QCOMPARE(read.name, QString("陈九"));
    QCOMPARE(read.phone, QString("111,222"));
    QCOMPARE(read.email, QString("c@x.cn"));
    QCOMPARE(read.contactsId, QString("ct9"));
    // The suggestion changes the person and the link to the address book, while id and lawCaseId
    // stay, so a later save still concerns the same stored party.
    QCOMPARE(read.id, QString("r5001"));
    QCOMPARE(read.lawCaseId, QString("c1001"));
}

void tst_PartyEntry::copyToAddressBookChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("tip");
    QTest::newRow("no name") << ""
                             << "111"
                             << "联系人名称不能为空";
    QTest::newRow("no phone") << "甲"
                              << ""
                              << "请至少添加一个电话号码";
}

void tst_PartyEntry::copyToAddressBookChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, tip);
    WigAddCasePersonInfo entry(nullptr);
    entry.setRoleContact(party(name, phone));
    QTest::mouseClick(entry.findChild<QPushButton *>("pushButton_addToAddr"), Qt::LeftButton);
    QCOMPARE(TipProbe::lastTip(), tip);
    // Gives a request sent by mistake time to reach the service; counting zero right after the
    // click would prove little.
    TestEnv::settle(50);
    QCOMPARE(count("userContactsController", "addContacts"), 0);
}

void tst_PartyEntry::copyLinksAStoredParty_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("contactsId");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("links");
    // A link request is expected only when the party has an id, has no contactsId yet, and the
    // service accepted the contact. Each of the other three rows breaks one of these conditions.
    QTest::newRow("stored, unlinked")
        << "r1"
        << "" << QByteArray(R"({"result":true,"bean":{"id":"ct7"}})") << "同步成功" << 1;
    QTest::newRow("already linked") << "r1"
                                    << "ct1" << QByteArray(R"({"result":true,"bean":{"id":"ct7"}})")
                                    << "同步成功" << 0;
    QTest::newRow("not stored") << ""
                                << "" << QByteArray(R"({"result":true,"bean":{"id":"ct7"}})") << "同步成功"
                                << 0;
    QTest::newRow("refused") << "r1"
                             << "" << QByteArray(R"({"result":false})") << "同步失败" << 0;
}

void tst_PartyEntry::copyLinksAStoredParty()
{
    QFETCH(QString, id);
    QFETCH(QString, contactsId);
    QFETCH(QByteArray, reply);
    QFETCH(QString, tip);
    QFETCH(int, links);
    m_service.onAction("userContactsController", "addContacts", FakeService::Reply::json(reply));
    m_service.onAction("lawCaseController", "updateLawCaseRoleContact",
                       FakeService::Reply::json(R"({"result":true})"));
    WigAddCasePersonInfo entry(nullptr);
    RoleContact stored = party("甲", "111");
    stored.id = id;
    stored.contactsId = contactsId;
    stored.lawCaseId = "c1";
    entry.setRoleContact(stored);
    auto *copy = entry.findChild<QPushButton *>("pushButton_addToAddr");

    // The first round cancels the box and must send nothing. The second round confirms, so the
    // single request found later belongs to it.
    answerBox("pushButton_cancle");
    QTest::mouseClick(copy, Qt::LeftButton);
    TestEnv::settle(50);
    QCOMPARE(count("userContactsController", "addContacts"), 0);

    answerBox("pushButton");
    QTest::mouseClick(copy, Qt::LeftButton);
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    const QVector<FakeService::Request> sent = m_service.requestsFor("userContactsController", "addContacts");
    QCOMPARE(sent.size(), 1);
    // A party without an email still sends the emailList field once with an empty value; this is a
    // list of one empty string, not an empty list.
    QCOMPARE(sent.first().fields("emailList"), QStringList{""});
    QCOMPARE(sent.first().field("contactsId"), contactsId);
    const auto linked = [this] {
        return m_service.requestsFor("lawCaseController", "updateLawCaseRoleContact");
    };
    if (links) {
        // The link goes out with the tip; on a busy machine it may reach
        // the service a little later.
        QTRY_COMPARE(linked().size(), links);
        // The id comes from the bean in the reply to addContacts, so the link can only be sent
        // after that answer.
        QCOMPARE(linked().first().field("contactsId"), QString("ct7"));
    } else {
        // With no link expected there is nothing to wait for, so time is given for a stray request
        // to show up.
        TestEnv::settle();
        QCOMPARE(linked().size(), 0);
    }
}

void tst_PartyEntry::pickerTicksTheLinkedContactInSingleMode_data()
{
    QTest::addColumn<bool>("multi");
    QTest::newRow("single") << false;
    QTest::newRow("multi") << true;
}

void tst_PartyEntry::pickerTicksTheLinkedContactInSingleMode()
{
    QFETCH(bool, multi);
    m_service.onAction("userContactsController", "getUserContactsList",
                       FakeService::Reply::json(R"([{"id":"ct1","name":"甲"},{"id":"ct2","name":"乙"}])"));
    WigAddCasePersonInfo entry(nullptr);
    entry.setMultiPerson(multi);
    RoleContact linked = party("乙");
    linked.contactsId = "ct2";
    entry.setRoleContact(linked);
    QTest::mouseClick(entry.findChild<QPushButton *>("pushButton_addMandator"), Qt::LeftButton);
    DlgContact *picker = entry.contactPicker();
    QVERIFY(picker->isVisible());
    ContactModel *model = picker->contactsPage()->model();
    QTRY_COMPARE(model->rowCount(), 2);
    const auto state = [model](int row) {
        return model->index(row, 0).data(Qt::CheckStateRole).toInt();
    };
    // The linked contact ct2 is row 1. Single mode opens with it ticked, multi mode with it
    // unticked.
    QCOMPARE(state(1), int(multi ? Qt::Unchecked : Qt::Checked));

    // Single mode keeps one tick; OK hands over the ticked and closes.
    model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // In single mode, ticking row 0 must clear row 1. In multi mode row 1 was never ticked, so
    // both modes end by handing over ct1 alone.
    QCOMPARE(state(1), int(Qt::Unchecked));
    QSignalSpy chosen(&entry, &WigAddCasePersonInfo::signalContactList);
    QTest::mouseClick(picker->findChild<QPushButton *>("pushButton_ok"), Qt::LeftButton);
    QVERIFY(!picker->isVisible());
    QCOMPARE(chosen.size(), 1);
    const auto contacts = chosen.first().first().value<QVector<UserContactNet::ContactListItem>>();
    QCOMPARE(contacts.size(), 1);
    QCOMPARE(contacts.first().id, QString("ct1"));
}

void tst_PartyEntry::pickedContactsFollowTheirEntry()
{
    WigAddThird list(nullptr);
    list.setParties({party("一"), party("二"), party("三")});
    QCOMPARE(list.entryCount(), 3);
    WigAddCasePersonInfo *second = list.entry(1);
    // Emitting the picker's signal directly stands in for choosing in the dialog. The first
    // contact replaces the second entry and the others are inserted behind it: 3 entries plus 2
    // new ones make 5. The pointer is used again below, so the replaced entry must stay the same
    // widget.
    emit second->contactPicker()->signalContacts(
        {contact("a", "甲", "单位甲"), contact("b", "乙", "单位乙"), contact("c", "丙", "单位丙")});
    QCOMPARE(list.entryCount(), 5);
    QStringList names;
    for (const RoleContact &read : list.getParties())
        names << read.name;
    QCOMPARE(names, (QStringList{"一", "甲", "乙", "丙", "三"}));
    QCOMPARE(list.entry(3)->getRoleContact().unit, QString("单位丙"));
    QCOMPARE(list.entry(2)->getRoleContact().contactsId, QString("b"));

    // An empty choice changes nothing; unnamed entries are left out.
    emit second->contactPicker()->signalContacts({});
    QCOMPARE(list.entryCount(), 5);
    list.entry(4)->findEdit()->clear();
    // The entry without a name stays on screen but is missing from the result: five entries, four
    // parties.
    QCOMPARE(list.getParties().size(), 4);

    // An empty list keeps what was typed.
    list.entry(0)->findEdit()->setText("改");
    list.setParties({});
    QCOMPARE(list.entryCount(), 5);
    QCOMPARE(list.entry(0)->getRoleContact().name, QString("改"));
}

void tst_PartyEntry::addDialogSendsOneAfterAnother()
{
    m_service.onAction("lawCaseController", "addLawCaseRoleContact",
                       FakeService::Reply::json(R"({"result":true})"));
    DlgAddThirdInfo dialog(nullptr);
    dialog.setLawCaseId("c1001");
    dialog.partyList()->setParties({party("甲", "1"), party(""), party("乙", "2")});
    dialog.show();
    QSignalSpy updated(&dialog, &DlgAddThirdInfo::signalUpdateThirdInfo);
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    // The signal comes once per accepted party, so two named parties give two signals and the
    // unnamed one between them gives none.
    QTRY_COMPARE(updated.size(), 2);
    const QVector<FakeService::Request> sent =
        m_service.requestsFor("lawCaseController", "addLawCaseRoleContact");
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).field("name"), QString("甲"));
    QCOMPARE(sent.at(1).field("name"), QString("乙"));
    QCOMPARE(sent.at(1).field("lawCaseId"), QString("c1001"));
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(TipProbe::lastTip(), QString("添加各方信息成功"));

    // Nothing named: nothing sent, closed.
    m_service.clearRequests();
    dialog.setRoleContact(RoleContact());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    // Checked without waiting, because with nothing to send the dialog closes during the click
    // itself.
    QVERIFY(!dialog.isVisible());
    TestEnv::settle(50);
    QCOMPARE(count("lawCaseController", "addLawCaseRoleContact"), 0);
}

void tst_PartyEntry::addDialogKeepsWhatWasRefused()
{
    // The answer depends on the name sent, so one batch contains both an accepted and a refused
    // party.
    m_service.onAction("lawCaseController", "addLawCaseRoleContact", [](const FakeService::Request &request) {
        return FakeService::Reply::json(request.field("name") == "乙" ? R"({"result":false})"
                                                                      : R"({"result":true})");
    });
    DlgAddThirdInfo dialog(nullptr);
    dialog.partyList()->setParties({party("甲", "1"), party("乙", "2")});
    dialog.show();
    auto *ok = dialog.findChild<QPushButton *>("pushButton_OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    // OK is disabled while requests are under way, so a second click cannot send the same parties
    // again.
    QVERIFY(!ok->isEnabled());
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加各方信息失败"));
    QVERIFY(dialog.isVisible());
    QVERIFY(ok->isEnabled());
    // The accepted party has left the list and only the refused one remains, with its phone
    // intact, so trying again does not add the first party twice.
    QCOMPARE(dialog.partyList()->entryCount(), 1);
    const RoleContact left = dialog.partyList()->entry(0)->getRoleContact();
    QCOMPARE(left.name, QString("乙"));
    QCOMPARE(left.phone, QString("2"));
}

void tst_PartyEntry::addDialogTransportFailureReenables()
{
    m_service.onAction("lawCaseController", "addLawCaseRoleContact", FakeService::Reply::noAnswer());
    // The timeout is shared by the whole process, so the old value is kept and put back below. The
    // short one lets the unanswered request fail quickly.
    const int savedTimeout = NetworkOption::formPostTimeoutMs();
    NetworkOption::setFormPostTimeoutMs(200);
    DlgAddThirdInfo dialog(nullptr);
    dialog.partyList()->setParties({party("甲", "1")});
    dialog.show();
    QSignalSpy updated(&dialog, &DlgAddThirdInfo::signalUpdateThirdInfo);
    auto *ok = dialog.findChild<QPushButton *>("pushButton_OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    QTRY_VERIFY(ok->isEnabled());
    NetworkOption::setFormPostTimeoutMs(savedTimeout);
    QCOMPARE(TipProbe::lastTip(), QString("网络超时"));
    QCOMPARE(dialog.partyList()->entry(0)->getRoleContact().name, QString("甲"));
    QVERIFY(updated.isEmpty());
}

void tst_PartyEntry::editDialog()
{
    // The route holds a reference to this local, so assigning a new value later changes the next
    // reply without setting the route again.
    QByteArray answer = R"({"result":false})";
    m_service.onAction("lawCaseController", "updateLawCaseRoleContact",
                       [&answer](const FakeService::Request &) { return FakeService::Reply::json(answer); });
    DlgEditThirdInfo dialog(nullptr);
    RoleContact stored = party("", "111");
    stored.id = "r5001";
    stored.lawCaseId = "c1001";
    dialog.setRoleContact(stored);
    dialog.show();
    QSignalSpy updated(&dialog, &DlgEditThirdInfo::signalUpdateThirdInfo);
    auto *ok = dialog.findChild<QPushButton *>("pushButton_OK");
    // The stored party has no name, so this click must end in the tip.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(TipProbe::lastTip(), QString("联系人名字不能为空"));

    // A picked contact replaces the person but not which party it is.
    emit dialog.entry()->contactPicker()->signalContacts({contact("ct3", "丙", "丙司")});
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改各方信息失败"));
    QVERIFY(dialog.isVisible());
    // Taking the first recorded request also shows that the click without a name sent nothing,
    // since its name would have been empty.
    const FakeService::Request sent =
        m_service.requestsFor("lawCaseController", "updateLawCaseRoleContact").first();
    const QStringList names = sent.fieldNames();
    // The order of the form fields is checked too, not just their values: phone must come before
    // id.
    QVERIFY(names.indexOf("phone") < names.indexOf("id"));
    QCOMPARE(sent.field("id"), QString("r5001"));
    QCOMPARE(sent.field("lawCaseId"), QString("c1001"));
    QCOMPARE(sent.field("contactsId"), QString("ct3"));
    QCOMPARE(sent.field("name"), QString("丙"));
    QCOMPARE(sent.field("unit"), QString("丙司"));

    answer = R"({"result":true})";
    // The refused save left the dialog open with its contents, so the same button can simply be
    // pressed again.
    QTest::mouseClick(ok, Qt::LeftButton);
    // Exactly one signal over both attempts means the refused save emitted none.
    QTRY_COMPARE(updated.size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("修改各方信息成功"));
    QVERIFY(!dialog.isVisible());
}

// QTEST_MAIN supplies the QApplication that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_PartyEntry)
#include "tst_PartyEntry.moc"

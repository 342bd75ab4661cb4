/*
 * Operates the record editor much as a user would and checks what reaches the fake service. The
 * tests fill the dialog's widgets, set the pickers or emit their signals directly, press OK and
 * read the recorded request; success or failure then shows in the tip text and in the signal for
 * the host. One editor serves both new and stored records: setAddMode() switches between them, and
 * several tests reuse the same object to show which values survive the switch. Loading and saving
 * are asynchronous, so results are waited for before they are compared.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgAtPerson.h"
#include "network/net/UserNet.h"
#include "pickers/DlgCaseList.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/DlgWordRecordTime.h"
#include "workrecord/WigRecordAddrEdit.h"
#include "workrecord/WigWorkRecordType.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// The work-record editor against the fake service: what a new record and an
// update send, how a loaded record fills the form, and the "@" persons.
class tst_DlgAddWorkRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void newRecord();
    void failedAddSaysSo();
    void editLoadsAndUpdates();
    void resetAndHiddenChoices();
    void atPersons();

private:
    // Picks the requests of one action, so that other traffic of the dialog doesn't disturb the
    // counts. They add up until init() or clearRequests() wipes them, which is why some tests
    // expect a size of 2.
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("lawCaseRecordController", actId);
    }

    FakeService m_service;
    // A plain member, so it is in place before initTestCase() runs and before any dialog is built.
    TestEnv::Sandbox m_sandbox;
    // Holds the attachments. It outlives the single tests, so the files are still there while an
    // upload started by a click on OK reads them.
    QTemporaryDir m_files;
};

namespace {

// Finds a child by name, but only one that sits in the dialog's own window. findChildren() also
// descends into pickers that are children of the dialog yet windows of their own, and these may
// use the same object names. Gives nullptr when nothing matches; the tests use the result
// directly, so the name has to be one of the dialog's.
template <typename T> T *own(QWidget *dialog, const char *name)
{
    for (T *widget : dialog->findChildren<T *>(QLatin1String(name))) {
        if (widget->window() == dialog)
            return widget;
    }
    return nullptr;
}

// The choice buttons keep their on state in the property "bChecked", so isChecked() would not tell
// it. A button without that property reads as off.
bool checked(QWidget *dialog, const char *name)
{
    return own<QPushButton>(dialog, name)->property("bChecked").toBool();
}

Network::LawyerInfo person(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}

// The stored record for the loading tests. Its values differ from the defaults and from what the
// tests set themselves: a stage link of its own, a duration of 2 hours 30 minutes, and two files
// that are already on the service.
const QByteArray kRecord = R"({"bean":{"id":"wr9","content":"出庭","startTime":"2026-12-09 09:00",)"
                           R"("hours":2,"minutes":30,"recordPlace":"法院","recordType":2,"lawCaseId":"c1",)"
                           R"("stageLinkId":"sl7","fileList":[{"allFileId":"f1","name":"笔录.pdf"},)"
                           R"({"allFileId":"f2","name":"证据.pdf"}]}})";

} // namespace

// The user is set before any editor exists, so each dialog is built with somebody signed in.
void tst_DlgAddWorkRecord::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_DlgAddWorkRecord::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // This action is answered with an empty array, where the fallback would give an object.
    m_service.onAction("teamOrgGroupController", "getTeamGroupList", FakeService::Reply::json("[]"));
    TipProbe::clearTip();
}

void tst_DlgAddWorkRecord::cleanupTestCase()
{
    m_service.stop();
}

// Fills every choice of a new record, sends it and compares the request field by field. Then uses
// the same editor twice more to see what setAddMode(true) clears.
void tst_DlgAddWorkRecord::newRecord()
{
    m_service.onAction("lawCaseRecordController", "addLawCaseRecord",
                       FakeService::Reply::json(R"({"result":true})"));
    const QString path = m_files.filePath("会见笔录.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();

    DlgAddWorkRecord editor(0, nullptr);
    QSignalSpy saved(&editor, &DlgAddWorkRecord::signalUpdateWorkRecordList);
    editor.setAdvisoryUnitId("au1");
    editor.setAddMode(true);
    editor.setCaseAndStageLink(QString(), "sl1");
    editor.show();
    own<QTextEdit>(&editor, "textEdit_content")->setPlainText("会见当事人");
    // The signal brings the date and the finished text for the label, setDuration() the numbers 1
    // and 5 that match it.
    emit editor.timePicker()->signalDateTimeInfo("2026-12-14 09:30", "1小时5分钟");
    editor.timePicker()->setDuration(1, 5);
    // The weekday is worked out from the date: 14 December 2026 is a Monday.
    QCOMPARE(own<QLabel>(&editor, "label_recordWeek")->text(), QString("星期一"));
    QCOMPARE(own<QLabel>(&editor, "label_recordTime")->text(), QString("1小时5分钟"));
    editor.typePicker()->setCurrentType(2);
    // Confirming inside the picker is what switches the type button on. resetAndHiddenChoices()
    // shows that a changed box without this click leaves it off.
    editor.typePicker()->findChild<QPushButton *>("pushButton_workRecordOk")->click();
    editor.placePicker()->setCurrentPlace("西湖区人民法院");
    // The editor was opened without a case but with the stage link "sl1". Choosing a case here
    // fills lawCaseId and leaves that link as it was, as the request shows.
    emit editor.casePicker()->signalCaseInfo("c1002", "刘晓梅与郑某买卖合同纠纷");
    emit editor.atPersonPicker()->signalPerson({person("u1002", "李思涵"), person("u1003", "王浩然")});
    editor.files()->addLocalFiles({path});
    QVERIFY(checked(&editor, "pushButton_reocrdType") && checked(&editor, "pushButton_workRecordCase") &&
            checked(&editor, "pushButton_recordAt"));
    own<QPushButton>(&editor, "pushButton_OK")->click();
    // The dialog closes on the click itself, before any answer is in. Whether saving worked is
    // reported later, by the tip and the signal.
    QVERIFY(!editor.isVisible());

    QTRY_COMPARE(sent("addLawCaseRecord").size(), 1);
    const FakeService::Request request = sent("addLawCaseRecord").first();
    QCOMPARE(request.field("content"), QString("会见当事人"));
    QCOMPARE(request.field("startTime"), QString("2026-12-14 09:30"));
    QCOMPARE(request.field("hours"), QString("1"));
    QCOMPARE(request.field("minutes"), QString("5"));
    QCOMPARE(request.field("recordType"), QString("2"));
    QCOMPARE(request.field("recordPlace"), QString("西湖区人民法院"));
    QCOMPARE(request.field("lawCaseId"), QString("c1002"));
    QCOMPARE(request.field("stageLinkId"), QString("sl1"));
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    QCOMPARE(request.field("receiverIdList"), QString(R"(["u1002","u1003"])"));
    QCOMPARE(request.parts.last().fileName, QString("会见笔录.txt"));
    // The host is told only after the service has answered with true, so this needs a wait of its
    // own.
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("新建记录成功"));

    // The unit stays for later records; an empty text closes without a word.
    editor.setAddMode(true);
    editor.show();
    // Nothing has been typed since the reset, so this click only hides the dialog.
    own<QPushButton>(&editor, "pushButton_OK")->click();
    QVERIFY(!editor.isVisible());
    editor.setAddMode(true);
    // A single space is not empty and is sent as a record, although it looks blank.
    own<QTextEdit>(&editor, "textEdit_content")->setPlainText(" ");
    own<QPushButton>(&editor, "pushButton_OK")->click();
    // Three clicks on OK, two requests: the one with the empty text sent nothing.
    QTRY_COMPARE(sent("addLawCaseRecord").size(), 2);
    // Of the earlier choices only the unit is still there. Place and "@" persons were cleared by
    // setAddMode(true), so the place is empty and the receiver field is missing.
    QCOMPARE(sent("addLawCaseRecord").last().field("advisoryUnitId"), QString("au1"));
    QCOMPARE(sent("addLawCaseRecord").last().field("recordPlace"), QString());
    QVERIFY(!sent("addLawCaseRecord").last().hasField("receiverIdList"));
}

// An answer of false gives the failure tip and no signal, so the host has no reason to reload its
// list. The tip also marks the moment when the answer has been handled, which makes the empty spy
// meaningful.
void tst_DlgAddWorkRecord::failedAddSaysSo()
{
    m_service.onAction("lawCaseRecordController", "addLawCaseRecord",
                       FakeService::Reply::json(R"({"result":false})"));
    DlgAddWorkRecord editor(0, nullptr);
    QSignalSpy saved(&editor, &DlgAddWorkRecord::signalUpdateWorkRecordList);
    editor.setAddMode(true);
    own<QTextEdit>(&editor, "textEdit_content")->setPlainText("会见");
    own<QPushButton>(&editor, "pushButton_OK")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新建记录失败"));
    QCOMPARE(saved.size(), 0);
}

// Loads a stored record, checks that the form shows it, removes one of its files, adds a local one
// and saves it as an update.
void tst_DlgAddWorkRecord::editLoadsAndUpdates()
{
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo", FakeService::Reply::json(kRecord));
    m_service.onAction("lawCaseRecordController", "updateCaseRecord",
                       FakeService::Reply::json(R"({"result":true})"));
    const QString path = m_files.filePath("补充.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Left empty on purpose or not, the file only has to exist: the test looks at its name in the
    // upload and not at its content.
    file.close();

    DlgAddWorkRecord editor(1, nullptr);
    QSignalSpy saved(&editor, &DlgAddWorkRecord::signalUpdateWorkRecordList);
    // The host's own stage link: an edited record keeps its own.
    editor.setCaseAndStageLink("c1", "hostLink");
    editor.setAddMode(false);
    // Only starts the request for the record. The widgets fill when the answer arrives, so the
    // first comparison below has to wait and the ones after it need not.
    editor.loadWorkRecord("wr9");
    editor.show();
    QTRY_COMPARE(own<QTextEdit>(&editor, "textEdit_content")->toPlainText(), QString("出庭"));
    QCOMPARE(sent("getLawCaseRecordInfo").first().field("id"), QString("wr9"));
    QCOMPARE(own<QLabel>(&editor, "label_recordDate")->text(), QString("2026-12-09 09:00"));
    QCOMPARE(own<QLabel>(&editor, "label_recordWeek")->text(), QString("星期三"));
    // The label is composed from the two numbers of the record, hours 2 and minutes 30.
    QCOMPARE(own<QLabel>(&editor, "label_recordTime")->text(), QString("2小时30分钟"));
    QCOMPARE(editor.placePicker()->currentPlace(), QString("法院"));
    QVERIFY(checked(&editor, "pushButton_reocrdType") && checked(&editor, "pushButton_recordAddr"));
    QVERIFY(!own<QPushButton>(&editor, "pushButton_workRecordCase")->isVisible());
    QCOMPARE(editor.files()->chipCount(), 2);

    QCOMPARE(editor.files()->chipAt(0, 0)->fileInfo().allFileId, QString("f1"));
    // Emits what the chip sends when its file is to be deleted. The file is not removed from the
    // service at once; its id is collected and goes out with the update.
    emit editor.files()->chipAt(0, 0)->signalDeleteFile();
    editor.files()->addLocalFiles({path});
    own<QPushButton>(&editor, "pushButton_OK")->click();
    QTRY_COMPARE(sent("updateCaseRecord").size(), 1);
    const FakeService::Request request = sent("updateCaseRecord").first();
    QCOMPARE(request.field("id"), QString("wr9"));
    QCOMPARE(request.field("stageLinkId"), QString("sl7"));
    QCOMPARE(request.field("hours"), QString("2"));
    QCOMPARE(request.field("minutes"), QString("30"));
    // Only the removed file is named. The untouched "f2" appears nowhere in the request, and the
    // new local file travels as the last part.
    QCOMPARE(request.field("delFileIdList"), QString(R"(["f1"])"));
    QVERIFY(!request.hasField("advisoryUnitId"));
    // No persons were chosen in this round, so the field is absent and nobody is notified.
    QVERIFY(!request.hasField("receiverIdList"));
    QCOMPARE(request.parts.last().fileName, QString("补充.txt"));
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("更新记录成功"));
}

// Switches an editor from a loaded record back to a new one, then checks the type picker without
// confirmation and the buttons a host can hide.
void tst_DlgAddWorkRecord::resetAndHiddenChoices()
{
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo", FakeService::Reply::json(kRecord));
    DlgAddWorkRecord editor(0, nullptr);
    editor.setAddMode(false);
    editor.loadWorkRecord("wr9");
    // The place serves as the sign that the record has arrived. Resetting earlier would let the
    // late answer fill the form again.
    QTRY_COMPARE(editor.placePicker()->currentPlace(), QString("法院"));
    editor.setAddMode(true);
    QCOMPARE(editor.placePicker()->currentPlace(), QString());
    for (const char *name : {"pushButton_reocrdType", "pushButton_recordAt", "pushButton_recordAddr",
                             "pushButton_workRecordCase"})
        QVERIFY2(!checked(&editor, name), name);
    QCOMPARE(own<QLabel>(&editor, "label_recordTime")->text(), QString("0小时0分钟"));

    // "重要" left by a click elsewhere is sent while its button stays off.
    m_service.clearRequests();
    // The picker is opened and closed again without its OK button. Index 2 of the box is what
    // later goes out as recordType "2".
    editor.typePicker()->show();
    editor.typePicker()->findChild<QComboBox *>("comboBox")->setCurrentIndex(2);
    editor.typePicker()->hide();
    QVERIFY(!checked(&editor, "pushButton_reocrdType"));
    own<QTextEdit>(&editor, "textEdit_content")->setPlainText("记录");
    own<QPushButton>(&editor, "pushButton_OK")->click();
    QTRY_COMPARE(sent("addLawCaseRecord").size(), 1);
    QCOMPARE(sent("addLawCaseRecord").first().field("recordType"), QString("2"));

    editor.hideRecordAtButton();
    editor.hideRecordAddrButton();
    editor.hideRecordTypeButton();
    // Children of a hidden window are never visible, so the dialog must be shown for the three
    // checks below to say anything about the hide calls.
    editor.show();
    QVERIFY(!own<QPushButton>(&editor, "pushButton_recordAt")->isVisible());
    QVERIFY(!own<QPushButton>(&editor, "pushButton_recordAddr")->isVisible());
    QVERIFY(!own<QPushButton>(&editor, "pushButton_reocrdType")->isVisible());
}

// Follows the "@" button through its three paths: no case, a case without members, and a case with
// members. The first two end in the full picker, the last in the small one that lists the members.
void tst_DlgAddWorkRecord::atPersons()
{
    DlgAddWorkRecord editor(0, nullptr);
    editor.setAddMode(true);
    editor.show();
    // Without a case: the full picker with the present choice, no question asked.
    emit editor.addPersonPicker()->signalChossePerson({person("u1002", "李思涵")});
    QVERIFY(checked(&editor, "pushButton_recordAt"));
    own<QPushButton>(&editor, "pushButton_recordAt")->click();
    QTRY_VERIFY(editor.addPersonPicker()->isVisible());
    // The person chosen before is handed to the picker, so opening it again doesn't lose the
    // choice.
    QCOMPARE(editor.addPersonPicker()->selectedPersons().size(), 1);
    QVERIFY(sent("getUserList").isEmpty());
    // Hidden again because the next part waits for the same picker to appear and would otherwise
    // be satisfied by this showing.
    editor.addPersonPicker()->hide();

    // With a case the members are asked; nobody means the full picker.
    m_service.onAction("lawCaseRecordController", "getUserList", FakeService::Reply::json("[]"));
    editor.setCaseAndStageLink("c1", QString());
    own<QPushButton>(&editor, "pushButton_recordAt")->click();
    // Each click with a case asks the service anew, so a changed answer takes effect on the next
    // click, as the second half relies on.
    QTRY_COMPARE(sent("getUserList").size(), 1);
    QCOMPARE(sent("getUserList").first().field("lawCaseId"), QString("c1"));
    QTRY_VERIFY(editor.addPersonPicker()->isVisible());
    editor.addPersonPicker()->hide();
    m_service.onAction("lawCaseRecordController", "getUserList",
                       FakeService::Reply::json(R"([{"allUserId":"u1003","realname":"王浩然"}])"));
    own<QPushButton>(&editor, "pushButton_recordAt")->click();
    QTRY_VERIFY(editor.atPersonPicker()->isVisible());
    QCOMPARE(editor.atPersonPicker()->rows().size(), 1);
    // Confirming with nobody is a valid answer and replaces the earlier choice: the list becomes
    // empty and the button goes off.
    emit editor.atPersonPicker()->signalPerson({});
    QVERIFY(!checked(&editor, "pushButton_recordAt"));
    QVERIFY(editor.atPersons().isEmpty());
}

QTEST_MAIN(tst_DlgAddWorkRecord)
#include "tst_DlgAddWorkRecord.moc"

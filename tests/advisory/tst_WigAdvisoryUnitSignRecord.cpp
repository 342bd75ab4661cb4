/*
 * Checks the signing-record page, the cards it shows and the form that adds or modifies a record,
 * by what they display and what they send to a fake service. The service and the signed-in user
 * are set up once; before each test the routes, requests and tip are reset and the list action is
 * given two canned records. Tests then load unit au1, wait for two cards, and act on the page's or
 * a card's buttons. A successful edit or deletion must be followed by one new list request, a
 * refused edit by none. Pickers are driven by emitting their signal, so no calendar is opened.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/DlgEditSignRecord.h"
#include "advisory/WigAdvisoryUnitSignRecord.h"
#include "advisory/WigSignRecordItem.h"
#include "app/MetaTypes.h"
#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "schedule/WigRemindManger.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

// The signing-record page, its cards and its form against the fake service.
class tst_WigAdvisoryUnitSignRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void cardsShowTheRecords();
    void noRecordsIsEmpty();
    void formRefusesMissingTexts();
    void addingARecord();
    void modifyingRemovesAFile();
    void deletingARecord();

private:
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("advisoryUnitController", actId);
    }
    // Collects the cards wherever they lie below the page. The tests take the first as sr1 and the
    // last as sr2, the order of the canned list.
    QList<WigSignRecordItem *> cards(WigAdvisoryUnitSignRecord &page) const
    {
        QList<WigSignRecordItem *> shown;
        for (WigSignRecordItem *card : page.findChildren<WigSignRecordItem *>()) {
            if (card->parent())
                shown << card;
        }
        return shown;
    }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    QTemporaryDir m_dir;
};

namespace {

// sr1 carries a file, a reminder and a broken charge; sr2 has charge 0 and no file or reminder
// list at all, so the card must also cope with those keys being absent.
const QByteArray kRecords =
    R"({"list":[{"signingRecordId":"sr1","advisoryUnitId":"au1","charge":1234.5,"starttime":"2026-01-01",)"
    R"("endtime":"2026-12-31","remarks":"年度顾问","fileList":[{"allFileId":"f1","name":"合同.pdf"}],)"
    R"("remindList":[{"remindId":"r1","remindtype":206,"reminddate":"2026-12-01 09:00","remindtypename":"消息推送"}]},)"
    R"({"signingRecordId":"sr2","charge":0,"starttime":"2025-01-01","endtime":"2025-12-31","remarks":"旧"}]})";

template <typename T> T *child(QWidget *widget, const char *name)
{
    return widget->findChild<T *>(QLatin1String(name));
}

// Arms an answer for the next modal MessageBox. Call it before the click that opens the box,
// because that click does not return until the box is closed.
void answerNextBox(bool accept, QString *text = nullptr)
{
    // The zero timer waits for the next event loop, which is the box's own once it is open.
    QTimer::singleShot(0, [accept, text] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            if (text)
                *text = box->findChild<QLabel *>("label_text")->text();
            accept ? box->accept() : box->reject();
        }
    });
}

} // namespace

void tst_WigAdvisoryUnitSignRecord::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Cache and downloads are kept in the temporary directory, so a run leaves nothing behind in
    // the user's own folders.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WigAdvisoryUnitSignRecord::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Two records for tests that do not say otherwise; noRecordsIsEmpty replaces this route with
    // an empty list.
    m_service.onAction("advisoryUnitController", "getSignRecordList", FakeService::Reply::json(kRecords));
    TipProbe::clearTip();
}

void tst_WigAdvisoryUnitSignRecord::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigAdvisoryUnitSignRecord::cardsShowTheRecords()
{
    WigAdvisoryUnitSignRecord page(nullptr);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(cards(page).size(), 2);
    const FakeService::Request request = sent("getSignRecordList").first();
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    WigSignRecordItem *first = cards(page).first();
    QCOMPARE(child<QLabel>(first, "label_signStart")->text(), QString("2026-01-01"));
    QCOMPARE(child<QLabel>(first, "label_signEnd")->text(), QString("2026-12-31"));
    // The charge is shown with two decimals, so 1234.5 becomes 1234.50 and sr2's 0 becomes 0.00
    // instead of being left blank.
    QCOMPARE(child<QLabel>(first, "label_serviceCharged")->text(), QString("￥1234.50"));
    QCOMPARE(child<QTextEdit>(first, "textEdit")->toPlainText(), QString("年度顾问"));
    QCOMPARE(first->files()->chipCount(), 1);
    QCOMPARE(child<QLabel>(cards(page).last(), "label_serviceCharged")->text(), QString("￥0.00"));
    QVERIFY(!child<QWidget>(&page, "widgetCommonEmpty")->property("empty").toBool());

    // A reload replaces the cards.
    page.updateSignRecord();
    // Waits for the second request first: the two old cards would satisfy the count below on their
    // own. Two cards afterwards mean they were replaced, as adding would give four.
    QTRY_COMPARE(sent("getSignRecordList").size(), 2);
    QTRY_COMPARE(cards(page).size(), 2);
}

void tst_WigAdvisoryUnitSignRecord::noRecordsIsEmpty()
{
    m_service.onAction("advisoryUnitController", "getSignRecordList",
                       FakeService::Reply::json(R"({"list":[]})"));
    WigAdvisoryUnitSignRecord page(nullptr);
    // The page counts as empty from the start, before a unit is set.
    QVERIFY(child<QWidget>(&page, "widgetCommonEmpty")->property("empty").toBool());
    // Because the page is already empty, waiting for emptiness would succeed before the answer
    // came. The probe is set up before the request and waits for the answer itself.
    AnswerProbe answers(m_service);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(sent("getSignRecordList").size(), 1);
    QVERIFY(answers.waitForAll());
    QVERIFY(cards(page).isEmpty());
    QVERIFY(child<QWidget>(&page, "widgetCommonEmpty")->property("empty").toBool());
    child<QPushButton>(&page, "pushButton_extension")->click();
    QVERIFY(page.signRecordForm()->isVisible());
}

void tst_WigAdvisoryUnitSignRecord::formRefusesMissingTexts()
{
    // The form is tested on its own, without a page, so nothing here reloads a list.
    DlgEditSignRecord form(nullptr);
    form.newSignRecord("au1");
    form.show();
    auto ok = child<QPushButton>(&form, "pushButton_Ok");
    // The checks run in a fixed order, start, end, remarks, and each click reports the first text
    // that is missing.
    ok->click();
    QCOMPARE(TipProbe::lastTip(), QString("开始时间不能为空"));
    emit form.startPicker()->signalDateTime("2026-12-31");
    ok->click();
    QCOMPARE(TipProbe::lastTip(), QString("结束时间不能为空"));
    // This end lies almost a year before the start, yet the next click complains about the remarks
    // and not about the dates.
    emit form.endPicker()->signalDateTime("2026-01-01");
    ok->click();
    QCOMPARE(TipProbe::lastTip(), QString("备注不能为空"));
    QVERIFY(form.isVisible());
    // Leaves time for a request to arrive before claiming that none was sent.
    TestEnv::settle();
    QVERIFY(sent("editAdvisoryUnitSigningRecord").isEmpty());
    // An end before the start goes as picked.
    child<QTextEdit>(&form, "textEdit_isgnRecordBeizhu")->setPlainText("  ");
    // Two blanks are not an empty text, so they pass as remarks and the form now sends.
    ok->click();
    QTRY_COMPARE(sent("editAdvisoryUnitSigningRecord").size(), 1);
    QCOMPARE(sent("editAdvisoryUnitSigningRecord").first().field("starttime"), QString("2026-12-31"));
    QCOMPARE(sent("editAdvisoryUnitSigningRecord").first().field("endtime"), QString("2026-01-01"));
}

void tst_WigAdvisoryUnitSignRecord::addingARecord()
{
    m_service.onAction("advisoryUnitController", "editAdvisoryUnitSigningRecord",
                       FakeService::Reply::json(R"({"result":true})"));
    const QString path = m_dir.filePath("合同.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("text");
    // Closing writes the content out, so the file is complete on disk before the form is given its
    // path.
    file.close();
    WigAdvisoryUnitSignRecord page(nullptr);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(cards(page).size(), 2);
    child<QPushButton>(&page, "pushButton_extension")->click();
    DlgEditSignRecord *form = page.signRecordForm();
    emit form->startPicker()->signalDateTime("2027-01-01");
    emit form->endPicker()->signalDateTime("2027-12-31");
    child<QDoubleSpinBox>(form, "doubleSpinBox_serviceCharge")->setValue(1234.5);
    child<QTextEdit>(form, "textEdit_isgnRecordBeizhu")->setPlainText("续签");
    // Calls the button's slot directly to add one reminder; its remindtype is looked for in the
    // request below.
    form->reminds()->on_pushButton_addRemind_clicked();
    form->files()->addLocalFiles({path});
    // Leaves the counters at zero, so the single list request expected later can be told from the
    // first load.
    m_service.clearRequests();
    child<QPushButton>(form, "pushButton_Ok")->click();
    QVERIFY(!form->isVisible());
    QTRY_COMPARE(sent("editAdvisoryUnitSigningRecord").size(), 1);
    const FakeService::Request request = sent("editAdvisoryUnitSigningRecord").first();
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    // The spin box value 1234.5 is sent as text with two decimals, like the amount on the card.
    QCOMPARE(request.field("charge"), QString("1234.50"));
    QCOMPARE(request.field("remarks"), QString("续签"));
    // An empty id asks for a new record; modifying sends the id of the card's record.
    QCOMPARE(request.field("signingRecordId"), QString());
    QVERIFY(request.field("remindList").contains("remindtype"));
    // With no file removed the field is still sent, as an empty JSON array.
    QCOMPARE(request.field("delFileIdList"), QString("[]"));
    // The upload is the last part of the multipart request, after the text fields.
    QCOMPARE(request.parts.last().fileName, QString("合同.txt"));
    QTRY_COMPARE(sent("getSignRecordList").size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("新增签约成功"));
}

void tst_WigAdvisoryUnitSignRecord::modifyingRemovesAFile()
{
    // The service refuses here, so one test covers both what a modification sends and how its
    // failure is told.
    m_service.onAction("advisoryUnitController", "editAdvisoryUnitSigningRecord",
                       FakeService::Reply::json(R"({"result":false})"));
    WigAdvisoryUnitSignRecord page(nullptr);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(cards(page).size(), 2);
    child<QPushButton>(cards(page).first(), "pushButton_modifySignReocrd")->click();
    DlgEditSignRecord *form = page.signRecordForm();
    QVERIFY(form->isVisible());
    QCOMPARE(child<QLineEdit>(form, "lineEdit_workRecodrBegin")->text(), QString("2026-01-01"));
    QCOMPARE(form->reminds()->reminds().size(), 1);
    QCOMPARE(form->files()->chipCount(), 1);
    // Closes the chip of file f1, the one file of sr1. The removal is not sent yet; it travels
    // with the form as delFileIdList.
    form->files()->chipAt(0, 0)->findChild<QPushButton *>("pushButton_closeFile")->click();
    m_service.clearRequests();
    child<QPushButton>(form, "pushButton_Ok")->click();
    QTRY_COMPARE(sent("editAdvisoryUnitSigningRecord").size(), 1);
    const FakeService::Request request = sent("editAdvisoryUnitSigningRecord").first();
    QCOMPARE(request.field("signingRecordId"), QString("sr1"));
    QCOMPARE(request.field("delFileIdList"), QString(R"(["f1"])"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改签约信息失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    // A wrongly started reload would need a moment to reach the service, so the check for none
    // comes after this pause.
    TestEnv::settle();
    QVERIFY(sent("getSignRecordList").isEmpty());
}

void tst_WigAdvisoryUnitSignRecord::deletingARecord()
{
    WigAdvisoryUnitSignRecord page(nullptr);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(cards(page).size(), 2);
    m_service.clearRequests();
    // First the box is declined, and no deletion may be sent; the second round accepts it.
    answerNextBox(false);
    child<QPushButton>(cards(page).first(), "pushButton_deletetSignRecord")->click();
    TestEnv::settle();
    QVERIFY(sent("deleteSigningRecord").isEmpty());

    m_service.onAction("advisoryUnitController", "deleteSigningRecord",
                       FakeService::Reply::json(R"({"result":true})"));
    QString boxText;
    answerNextBox(true, &boxText);
    child<QPushButton>(cards(page).first(), "pushButton_deletetSignRecord")->click();
    // Can be compared straight after the click, because the click returned only once the box had
    // been answered.
    QCOMPARE(boxText, QString("一旦删除该签约记录,其相关资料都会一并被删除,您确定要删除吗?"));
    QTRY_COMPARE(sent("deleteSigningRecord").size(), 1);
    QCOMPARE(sent("deleteSigningRecord").first().field("signingRecordId"), QString("sr1"));
    QTRY_COMPARE(sent("getSignRecordList").size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("删除签约记录成功"));

    // Calls the result slot directly with false, so the failure tip is checked without another
    // request.
    page.slotdeleteSigningRecord(false);
    QCOMPARE(TipProbe::lastTip(), QString("删除签约记录失败"));
}

// Supplies main() with a QApplication; the .moc that follows holds the meta-object code of the
// class above.
QTEST_MAIN(tst_WigAdvisoryUnitSignRecord)
#include "tst_WigAdvisoryUnitSignRecord.moc"

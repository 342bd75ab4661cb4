/*
 * Drives a WigAddModifySchedule form through its child widgets, found by object name, and checks
 * the requests that reach a local FakeService. The service is started once and shared by the
 * tests, while init clears its routes and recorded requests between them. A typical test sets its
 * routes, builds the form, picks add or edit with setModify, fills the form by hand or from a
 * detail, and presses OK. Answers arrive through the event loop, so their effects are waited for,
 * while locks and tips that must appear at once are compared straight after the click.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "LookFaults.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "common/Constants.h"
#include "common/FindEdit.h"
#include "common/Global.h"
#include "common/ToolTips.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "schedule/WidgetScheduleType.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigScheduleAddrEdit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

// The schedule form against the service stand-in: what a save sends, how the
// form waits for its answers, and what the pop-ups and the guide do.
class tst_WigAddModifySchedule : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls these three by name: initTestCase once before the first test, init before each
    // test function and each data row, cleanupTestCase once after the last. The other slots run as
    // tests in the order of their declaration, and a slot ending in _data supplies rows to the one
    // it is named after.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void emptyContentSendsNothing();
    void newEntrySendsTheFormByKey();
    void editSendsOnlyRemovedFiles();
    void dismissedTypePopUpStillSendsItsType();
    void addressStopsAtTheLimit();
    void emptyStartIsSentEmpty();
    void saveReply_data();
    void saveReply();
    void loadLocksOkAndIgnoresLateDetails();
    void lostRequestUnlocksOk();
    void resetKeepsEntryAndFixedCase();
    void guideShowsOnceOnFirstShow();
    void guideStaysOffWhenDisabled();
    void oneReminderFitsTheDefaultWindow();

private:
    static QString shownTip();
    static QPushButton *button(const WigAddModifySchedule &form, const char *name);
    static void typeContent(WigAddModifySchedule &form, const QString &text);
    QVector<FakeService::Request> sent(const QString &actId) const;
    static QJsonObject detail(const QString &id);

    FakeService m_service;
    QTemporaryDir m_dir;
    // Declared last, so it is destroyed first: members go in reverse order, and the service and
    // the temporary directory still exist while the sandbox is torn down.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// The service must be listening before useFakeService is given it, and the user must be set before
// a form is built, since saves carry the user's id: newEntrySendsTheFormByKey expects u1 in
// allUserId. A failed start returns here, and QtTest then skips the tests.
void tst_WigAddModifySchedule::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1");
    me.realname = QStringLiteral("张三");
    Global::instance()->setUserInfo(me);
}

// Routes and recorded requests live in the shared service, so without this reset a route from one
// test would answer the next, and checks such as requests().isEmpty() or size 1 would count old
// traffic.
void tst_WigAddModifySchedule::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // An action without a route of its own gets an empty JSON object. Requests a test does not
    // care about are thus answered too, but without a result or a bean.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // The guide has its own tests.
    QSettings().setValue(KEY_NEW_GUID_SCHEDULE_ADD, true);
}

void tst_WigAddModifySchedule::cleanupTestCase()
{
    m_service.stop();
}

// Gives the text of the first visible ToolTips window among the application's top-level widgets.
// No visible tip, or a tip without its label, gives an empty string, so a comparison with the
// wanted text fails instead of crashing.
QString tst_WigAddModifySchedule::shownTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *tips = qobject_cast<ToolTips *>(widget);
        if (tips && tips->isVisible()) {
            auto *label = tips->findChild<QLabel *>(QStringLiteral("label_msg"));
            return label ? label->text() : QString();
        }
    }
    return QString();
}

// Searches the whole child tree by object name. findChild returns null for a name the form does
// not have, and the callers use the result at once, so renaming a button in the form breaks these
// tests with a crash rather than a failed check.
QPushButton *tst_WigAddModifySchedule::button(const WigAddModifySchedule &form, const char *name)
{
    return form.findChild<QPushButton *>(QLatin1String(name));
}

void tst_WigAddModifySchedule::typeContent(WigAddModifySchedule &form, const QString &text)
{
    // setPlainText replaces the whole text, so it also overwrites content that a loaded entry
    // brought in.
    form.findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->setPlainText(text);
}

QVector<FakeService::Request> tst_WigAddModifySchedule::sent(const QString &actId) const
{
    return m_service.requestsFor(QStringLiteral("userAgendaRemindController"), actId);
}

// Builds the entry that the load tests serve. Their checks depend on its values: two files f1 and
// f2 give a chip count of 2, and the case c1, the type 1402, the receiver u2 and the reminder r1
// are looked for again in the form or in the update it sends.
QJsonObject tst_WigAddModifySchedule::detail(const QString &id)
{
    const QJsonObject file1{{QStringLiteral("allFileId"), QStringLiteral("f1")},
                            {QStringLiteral("name"), QStringLiteral("起诉状.docx")}};
    const QJsonObject file2{{QStringLiteral("allFileId"), QStringLiteral("f2")},
                            {QStringLiteral("name"), QStringLiteral("证据.pdf")}};
    const QJsonObject receiver{{QStringLiteral("allUserId"), QStringLiteral("u2")},
                               {QStringLiteral("realname"), QStringLiteral("李四")}};
    const QJsonObject remind{{QStringLiteral("remindId"), QStringLiteral("r1")},
                             {QStringLiteral("remindtype"), 202},
                             {QStringLiteral("reminddate"), QStringLiteral("2026-03-01 08:00")}};
    return {{QStringLiteral("id"), id},
            {QStringLiteral("content"), QStringLiteral("开庭")},
            {QStringLiteral("lawCaseId"), QStringLiteral("c1")},
            {QStringLiteral("startdate"), QStringLiteral("2026-03-02 09:30")},
            {QStringLiteral("address"), QStringLiteral("第一法庭")},
            {QStringLiteral("type"), 1402},
            {QStringLiteral("allFileList"), QJsonArray{file1, file2}},
            {QStringLiteral("receiverList"), QJsonArray{receiver}},
            {QStringLiteral("remindList"), QJsonArray{remind}}};
}

void tst_WigAddModifySchedule::emptyContentSendsNothing()
{
    WigAddModifySchedule form(nullptr);
    QSignalSpy returned(&form, &WigAddModifySchedule::signalReturn);
    form.setModify(false);
    button(form, "pushButton_OK")->click();
    // Compared without waiting: the refusal is decided inside the click, before a request could be
    // made.
    QCOMPARE(shownTip(), QStringLiteral("日程内容为空!"));
    // An absent request can't be waited for, so the event loop runs for a moment first. Without
    // this pause a request already on its way would not yet be recorded and the check would pass
    // too early.
    TestEnv::settle(50);
    QVERIFY(m_service.requests().isEmpty());
    QCOMPARE(returned.count(), 0);

    // Blanks are content.
    typeContent(form, QStringLiteral("   "));
    button(form, "pushButton_OK")->click();
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(sent(QStringLiteral("addUserAgenda")).value(0).field(QStringLiteral("content")),
             QStringLiteral("   "));
}

void tst_WigAddModifySchedule::newEntrySendsTheFormByKey()
{
    // Lives until the end of the test, so the attached file still exists when the upload reads it.
    // The file is closed before it is attached, which puts its bytes on disk.
    QTemporaryDir files;
    const QString local = files.filePath(QStringLiteral("note.txt"));
    QFile note(local);
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("note");
    note.close();

    WigAddModifySchedule form(nullptr);
    // The fixed case c9 is set before the prepared detail, which names c1. The request below must
    // carry c9: a fixed case wins over the one in the detail.
    form.setRelevanceCase(true, QStringLiteral("c9"));
    form.setModify(false);
    ScheduleNet::ScheduleDetailReply prepared;
    prepared.content = QStringLiteral("签约");
    prepared.lawCaseId = QStringLiteral("c1");
    prepared.address = QStringLiteral("会议室");
    prepared.type = 1402;
    prepared.startdate = QStringLiteral("2026-03-02 09:30");
    Network::AllFileModel kept;
    kept.allFileId = QStringLiteral("f1");
    kept.name = QStringLiteral("合同.pdf");
    prepared.allFileList = {kept};
    ScheduleNet::ReceiverInfo receiver;
    receiver.allUserId = QStringLiteral("u2");
    receiver.realname = QStringLiteral("李四");
    prepared.receiverList = {receiver};
    form.setScheduleDetail(prepared);
    // The form now holds one file of each kind: f1, already known to the service by its id, and
    // note.txt from the local disk. They leave by different ways, f1 as an id in relevanceFileId
    // and note.txt as an uploaded part.
    form.attachments()->addLocalFiles({local});
    // The form is never shown in this test, so isVisible would be false for its buttons in any
    // case. isHidden tells whether the button itself was hidden.
    QVERIFY(button(form, "pushButton_rcRelevanceCase")->isHidden());
    QCOMPARE(button(form, "pushButton_scheduleType")->property("bChecked").toBool(), true);
    QCOMPARE(button(form, "pushButton_scheduleAt")->property("bChecked").toBool(), true);

    button(form, "pushButton_OK")->click();
    // The answer is awaited: a second press sends nothing. Checked before the
    // event loop runs, since the answer may land while the request is awaited.
    QVERIFY(!button(form, "pushButton_OK")->isEnabled());
    // The preset of the people picker asked for the teams first.
    QVERIFY(m_service.waitForRequests(2));
    // value(0) gives a default request when the list is empty, so a missing save shows up as a
    // failed comparison below and not as an access out of range.
    const FakeService::Request request = sent(QStringLiteral("addUserAgenda")).value(0);
    QCOMPARE(request.field(QStringLiteral("allUserId")), QStringLiteral("u1"));
    QCOMPARE(request.field(QStringLiteral("lawCaseId")), QStringLiteral("c9"));
    QCOMPARE(request.field(QStringLiteral("content")), QStringLiteral("签约"));
    QCOMPARE(request.field(QStringLiteral("startdate")), QStringLiteral("2026-03-02 09:30"));
    QCOMPARE(request.field(QStringLiteral("address")), QStringLiteral("会议室"));
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("1402"));
    // Lists travel as compact JSON text inside a single form field, so brackets and quotes are
    // part of the compared value.
    QCOMPARE(request.field(QStringLiteral("receiverIdList")), QStringLiteral(R"(["u2"])"));
    QCOMPARE(request.field(QStringLiteral("relevanceFileId")), QStringLiteral(R"(["f1"])"));
    // A new entry has no id yet and no stored files to remove. Both keys must be left out
    // altogether, which an empty value would not satisfy.
    QVERIFY(!request.hasField(QStringLiteral("id")));
    QVERIFY(!request.hasField(QStringLiteral("delFileIdList")));
    QCOMPARE(request.parts.last().name, QStringLiteral("uploaded_file"));
    QCOMPARE(request.parts.last().fileName, QStringLiteral("note.txt"));
    // Looking at the last part alone would miss a second upload. Counting the parts by name shows
    // that note.txt goes out once and that f1 is not uploaded again.
    int uploads = 0;
    for (const FakeService::Part &part : request.parts)
        uploads += part.name == QStringLiteral("uploaded_file") ? 1 : 0;
    QCOMPARE(uploads, 1);
}

void tst_WigAddModifySchedule::editSendsOnlyRemovedFiles()
{
    m_service.onAction(
        QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaRemindById"),
        FakeService::Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("result"), true},
                                                           {QStringLiteral("bean"), detail("a1")}})
                                     .toJson()));
    WigAddModifySchedule form(nullptr);
    form.setModify(true);
    form.loadSchedule(QStringLiteral("a1"));
    // The chips come from the loaded detail, so the count of 2 also marks the moment the answer
    // has been applied. The checks below can then read the form without waiting.
    QTRY_COMPARE(form.attachments()->chipCount(), 2);
    QVERIFY(button(form, "pushButton_OK")->isEnabled());
    QCOMPARE(form.relatedCaseId(), QStringLiteral("c1"));
    QCOMPARE(form.typePopUp()->scheduleType(), 1402);
    QCOMPARE(form.addressPopUp()->address(), QStringLiteral("第一法庭"));
    QCOMPARE(form.participants().value(0).allUserId, QStringLiteral("u2"));

    // The first chip belongs to f1, the first file of the detail. Closing it sends nothing by
    // itself that this test looks for; the removal is noted and goes out with the save as
    // delFileIdList.
    form.attachments()
        ->chipAt(0, 0)
        ->findChild<QPushButton *>(QStringLiteral("pushButton_closeFile"))
        ->click();
    button(form, "pushButton_OK")->click();
    QTRY_COMPARE(sent(QStringLiteral("updateAgenda")).size(), 1);
    const FakeService::Request request = sent(QStringLiteral("updateAgenda")).value(0);
    QCOMPARE(request.field(QStringLiteral("id")), QStringLiteral("a1"));
    QCOMPARE(request.field(QStringLiteral("lawCaseId")), QStringLiteral("c1"));
    QCOMPARE(request.field(QStringLiteral("delFileIdList")), QStringLiteral(R"(["f1"])"));
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("1402"));
    // f2 stays attached but is not named in the update: an edit reports what was removed and
    // leaves the kept files unmentioned.
    QVERIFY(!request.hasField(QStringLiteral("relevanceFileId")));
    QVERIFY(request.field(QStringLiteral("remindList")).contains(QStringLiteral("r1")));
}

// Dismissing the pop-up leaves the button unmarked, yet the radio button chosen in it stays
// chosen, and the save reads the type from there. The mark and the sent type are therefore two
// separate states: here the mark is false while 1402 is sent.
void tst_WigAddModifySchedule::dismissedTypePopUpStillSendsItsType()
{
    WigAddModifySchedule form(nullptr);
    form.setModify(false);
    typeContent(form, QStringLiteral("开庭"));
    button(form, "pushButton_scheduleType")->click();
    QVERIFY(form.typePopUp()->isVisible());
    form.typePopUp()->findChild<QRadioButton *>(QStringLiteral("radioButton_ktrc"))->setChecked(true);
    form.typePopUp()->reject();
    QCOMPARE(button(form, "pushButton_scheduleType")->property("bChecked").toBool(), false);
    button(form, "pushButton_OK")->click();
    QTRY_COMPARE(sent(QStringLiteral("addUserAgenda")).size(), 1);
    QCOMPARE(sent(QStringLiteral("addUserAgenda")).value(0).field(QStringLiteral("type")),
             QStringLiteral("1402"));

    // Its own OK marks the button.
    button(form, "pushButton_scheduleType")->click();
    // The choice made before the dismissal is still in place, so pressing the pop-up's OK is
    // enough to set the mark and close it.
    form.typePopUp()->findChild<QPushButton *>(QStringLiteral("pushButton_scheduleOk"))->click();
    QVERIFY(!form.typePopUp()->isVisible());
    QCOMPARE(button(form, "pushButton_scheduleType")->property("bChecked").toBool(), true);
}

void tst_WigAddModifySchedule::addressStopsAtTheLimit()
{
    WigScheduleAddrEdit popUp(nullptr);
    auto *counter = popUp.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(counter->text(), QStringLiteral("0/200"));
    // Inserts 250 characters in one go, as a paste would. The first 200 are kept and the other 50
    // dropped, and the counter must show the kept length and not the inserted one.
    popUp.edit()->insert(QString(250, QChar(u'路')));
    QCOMPARE(popUp.address().size(), 200);
    QCOMPARE(counter->text(), QStringLiteral("200/200"));
    QSignalSpy marked(&popUp, &WigScheduleAddrEdit::signalScheduleAddr);
    popUp.findChild<QPushButton *>(QStringLiteral("pushButton_scheduleOk"))->click();
    // The first value(0) is the first emission, the second its first argument. Without an emission
    // both fall back to empty values, toBool gives false and the comparison fails cleanly.
    QCOMPARE(marked.value(0).value(0).toBool(), true);
    popUp.clear();
    QCOMPARE(counter->text(), QStringLiteral("0/200"));
}

void tst_WigAddModifySchedule::emptyStartIsSentEmpty()
{
    WigAddModifySchedule form(nullptr);
    form.setModify(false);
    auto *start = form.findChild<QLineEdit *>(QStringLiteral("lineEdit_dateTime"));
    // A new entry starts with a date already filled in, so the clear button is there to be
    // pressed. It hides itself once the field is empty.
    QVERIFY(!start->text().isEmpty());
    QVERIFY(!button(form, "pushButton_scheduleClearDate")->isHidden());
    button(form, "pushButton_scheduleClearDate")->click();
    QVERIFY(button(form, "pushButton_scheduleClearDate")->isHidden());
    typeContent(form, QStringLiteral("整理卷宗"));
    button(form, "pushButton_OK")->click();
    QTRY_COMPARE(sent(QStringLiteral("addUserAgenda")).size(), 1);
    const FakeService::Request request = sent(QStringLiteral("addUserAgenda")).value(0);
    // field() gives an empty string for an empty value, so the key's presence is checked on its
    // own. The service must receive startdate with nothing in it when the date was cleared.
    QVERIFY(request.hasField(QStringLiteral("startdate")));
    QCOMPARE(request.field(QStringLiteral("startdate")), QString());

    form.setStartDay(QStringLiteral("2026-05-01"));
    // Only the day is passed in, and the form adds a time after a space. The length of 16 fits a
    // text such as 2026-05-01 09:30: ten characters for the date, one space and five for the time.
    QVERIFY(start->text().startsWith(QStringLiteral("2026-05-01 ")));
    QCOMPARE(start->text().size(), 16);
}

// Pairs adding and editing with an accepted and a refused save. Each row has its own tip text, so
// a tip still visible from an earlier row can't satisfy the wait in the next one.
void tst_WigAddModifySchedule::saveReply_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("tip");

    QTest::newRow("added") << false << true << "新增日程成功";
    QTest::newRow("add refused") << false << false << "新增日程失败";
    QTest::newRow("updated") << true << true << "更新日程成功";
    QTest::newRow("update refused") << true << false << "更新日程失败";
}

void tst_WigAddModifySchedule::saveReply()
{
    QFETCH(bool, modify);
    QFETCH(bool, result);
    QFETCH(QString, tip);

    // Both save actions get the same body. Which of them is called depends on setModify, so one
    // set of routes serves the four rows.
    const QByteArray body = result ? R"({"result":true})" : R"({"result":false})";
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("addUserAgenda"),
                       FakeService::Reply::json(body));
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("updateAgenda"),
                       FakeService::Reply::json(body));
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaRemindById"),
                       FakeService::Reply::json(
                           QJsonDocument(QJsonObject{{QStringLiteral("bean"), detail("a1")}}).toJson()));
    WigAddModifySchedule form(nullptr);
    QSignalSpy updated(&form, &WigAddModifySchedule::signalUpdateSchelue);
    QSignalSpy returned(&form, &WigAddModifySchedule::signalReturn);
    form.setModify(modify);
    // An edit keeps OK locked until the detail has arrived. The text is typed after that, because
    // the arriving detail would otherwise replace it and the last check would find the loaded
    // content.
    if (modify) {
        form.loadSchedule(QStringLiteral("a1"));
        QTRY_VERIFY(button(form, "pushButton_OK")->isEnabled());
    }
    typeContent(form, QStringLiteral("会见当事人"));
    button(form, "pushButton_OK")->click();
    // Still zero right after the click: the form must not leave before the service has answered.
    QCOMPARE(returned.count(), 0);
    QTRY_COMPARE(shownTip(), tip);
    // The signals are compared without waiting, so they must have been sent by the time the tip is
    // seen. A refusal sends neither of them and leaves the form open with OK enabled for another
    // try.
    QCOMPARE(updated.count(), result ? 1 : 0);
    QCOMPARE(returned.count(), result ? 1 : 0);
    QVERIFY(button(form, "pushButton_OK")->isEnabled());
    // A refused entry keeps what was typed.
    QCOMPARE(form.findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->toPlainText(),
             QStringLiteral("会见当事人"));
}

void tst_WigAddModifySchedule::loadLocksOkAndIgnoresLateDetails()
{
    // The first entry answers late, the second never.
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaRemindById"),
                       [](const FakeService::Request &request) {
                           // The id decides the answer: a1 gets its detail after 300 ms, while any
                           // other id stays unanswered and keeps the form waiting until the test
                           // ends.
                           if (request.field(QStringLiteral("id")) != QStringLiteral("a1"))
                               return FakeService::Reply::noAnswer();
                           FakeService::Reply reply = FakeService::Reply::json(
                               QJsonDocument(QJsonObject{{QStringLiteral("bean"), detail("a1")}}).toJson());
                           reply.delayMs = 300;
                           return reply;
                       });
    // Created before the first load, so that a1's answer is within its count when it is waited for
    // below.
    AnswerProbe answers(m_service);
    WigAddModifySchedule form(nullptr);
    form.setModify(true);
    form.loadSchedule(QStringLiteral("a1"));
    typeContent(form, QStringLiteral("还没到"));
    // OK is locked while a1 is loading, and click() on a disabled button does nothing. The check
    // for updateAgenda further down confirms that no save slipped out.
    button(form, "pushButton_OK")->click();
    // Asking for another entry empties the form at once, including text typed in the meantime,
    // without waiting for an answer.
    form.loadSchedule(QStringLiteral("a2"));
    QVERIFY(form.findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->toPlainText().isEmpty());
    QVERIFY(m_service.waitForRequests(2));
    // a1's detail is the one answer that comes.
    QVERIFY(answers.waitFor(1));
    // a1's detail came after a2 was asked for: the form stays empty and locked.
    QCOMPARE(form.findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->toPlainText(), QString());
    QCOMPARE(form.attachments()->chipCount(), 0);
    QVERIFY(!button(form, "pushButton_OK")->isEnabled());
    QVERIFY(sent(QStringLiteral("updateAgenda")).isEmpty());
    // A new entry does not wait for the old one.
    form.setModify(false);
    // a2 is still unanswered here. Switching to a new entry must drop that wait, or OK would stay
    // locked for good.
    QVERIFY(button(form, "pushButton_OK")->isEnabled());
}

void tst_WigAddModifySchedule::lostRequestUnlocksOk()
{
    // Answers the save with HTTP status 500 and no body, so there is no result to read. The form
    // must treat this as finished and release the lock, but not as success: signalReturn stays
    // silent and the text can be sent again.
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("addUserAgenda"),
                       FakeService::Reply::text("", 500));
    WigAddModifySchedule form(nullptr);
    QSignalSpy returned(&form, &WigAddModifySchedule::signalReturn);
    form.setModify(false);
    typeContent(form, QStringLiteral("立案"));
    button(form, "pushButton_OK")->click();
    QVERIFY(!button(form, "pushButton_OK")->isEnabled());
    QTRY_VERIFY(button(form, "pushButton_OK")->isEnabled());
    QCOMPARE(returned.count(), 0);
}

void tst_WigAddModifySchedule::resetKeepsEntryAndFixedCase()
{
    m_service.onAction(QStringLiteral("userAgendaRemindController"), QStringLiteral("getAgendaRemindById"),
                       FakeService::Reply::json(
                           QJsonDocument(QJsonObject{{QStringLiteral("bean"), detail("a1")}}).toJson()));
    WigAddModifySchedule form(nullptr);
    // The fixed case is set first and has to outlive two things: the loaded detail, which names
    // c1, and the reset by setModify(false). The save at the end still sends c9.
    form.setRelevanceCase(true, QStringLiteral("c9"));
    form.setModify(true);
    QCOMPARE(form.windowTitle(), QStringLiteral("编辑日程"));
    form.loadSchedule(QStringLiteral("a1"));
    QTRY_COMPARE(form.attachments()->chipCount(), 2);
    form.setModify(false);
    QCOMPARE(form.windowTitle(), QStringLiteral("新建日程"));
    // The reset clears the fields but not the id of the entry. The next save goes out as
    // addUserAgenda all the same, so it is the mode and not the id that picks the action.
    QCOMPARE(form.scheduleId(), QStringLiteral("a1"));
    QCOMPARE(form.attachments()->chipCount(), 0);
    QVERIFY(form.participants().isEmpty());
    QCOMPARE(form.addressPopUp()->address(), QString());
    // The type returns to a default of 1401 and not to an empty value, whereas the address and the
    // participants become empty. The marks on the buttons are cleared along with them.
    QCOMPARE(form.typePopUp()->scheduleType(), 1401);
    for (const char *name : {"pushButton_scheduleAt", "pushButton_scheduleType", "pushButton_scheduleAddr",
                             "pushButton_rcRelevanceCase"})
        QCOMPARE(button(form, name)->property("bChecked").toBool(), false);
    typeContent(form, QStringLiteral("新的"));
    button(form, "pushButton_OK")->click();
    QTRY_COMPARE(sent(QStringLiteral("addUserAgenda")).size(), 1);
    QCOMPARE(sent(QStringLiteral("addUserAgenda")).value(0).field(QStringLiteral("lawCaseId")),
             QStringLiteral("c9"));
}

void tst_WigAddModifySchedule::guideShowsOnceOnFirstShow()
{
    // Undoes the value that init stored. False means the guide has not been shown yet, and the
    // form stores true once it has.
    QSettings().setValue(KEY_NEW_GUID_SCHEDULE_ADD, false);
    // The guide is announced through the Global instance, so the spy listens there and has to
    // exist before the form is shown.
    QSignalSpy guide(Global::instance(), &Global::signalNewGuidRect);
    WigAddModifySchedule form(nullptr);
    form.show();
    QTRY_COMPARE(guide.count(), 1);
    QCOMPARE(guide.value(0).value(2).toInt(), 6);
    // The highlight lies exactly over the reminders' add line.
    auto *line = form.findChild<QFrame *>(QStringLiteral("frame_newGuid"));
    QVERIFY(line);
    // The rectangle is in screen coordinates, hence the mapping of the line's top left corner.
    // Position and size both have to match, so a highlight sent before the layout has settled
    // would fail here.
    QCOMPARE(guide.value(0).value(1).toRect(), QRect(line->mapToGlobal(QPoint(0, 0)), line->size()));
    QVERIFY(QSettings().value(KEY_NEW_GUID_SCHEDULE_ADD).toBool());
    form.hide();
    form.show();
    // Gives a guide started by the second show time to arrive; without the pause the unchanged
    // count would prove little.
    TestEnv::settle(50);
    QCOMPARE(guide.count(), 1);
}

void tst_WigAddModifySchedule::guideStaysOffWhenDisabled()
{
    QSettings().setValue(KEY_NEW_GUID_SCHEDULE_ADD, false);
    QSignalSpy guide(Global::instance(), &Global::signalNewGuidRect);
    WigAddModifySchedule form(nullptr);
    form.setGuideEnabled(false);
    form.hideTitleBar();
    form.show();
    QVERIFY(form.findChild<QFrame *>(QStringLiteral("frame"))->isHidden());
    QCOMPARE(guide.count(), 0);
    // A form with the guide disabled must leave the stored flag alone. Were it set here, the guide
    // would count as seen and a later form would not show it.
    QVERIFY(!QSettings().value(KEY_NEW_GUID_SCHEDULE_ADD).toBool());
}

// In the window's default size the editor, one reminder row added, shows
// everything without a scroll bar: the page it fills is the window less the
// title bar, the navigation column and the work area's margins.
void tst_WigAddModifySchedule::oneReminderFitsTheDefaultWindow()
{
    QSettings().setValue(KEY_NEW_GUID_SCHEDULE_ADD, true);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // Restores the empty style sheet when the test is left, also through an early return from a
    // failed check. The deleter only resets the style and does not delete qApp. Being declared
    // before the form, it runs after the form is gone.
    const std::unique_ptr<QObject, void (*)(QObject *)> plainAgain(
        qApp, [](QObject *) { qApp->setStyleSheet(QString()); });
    WigAddModifySchedule form(nullptr);
    form.setModify(false);
    // Before scaling this gives a width of 900 - 164 - 22 - 20 = 694 and a height of 600 - 30 - 14
    // - 20 = 536. A change to the window's frame or margins has to be repeated here.
    form.resize(scaleByDpi(900 - 164 - 22 - 20), scaleByDpi(600 - 30 - 14 - 20));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, TestEnv::waitMs));
    button(form, "pushButton_addRemind")->click();
    auto *area = form.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    // The row is looked up again on each try because it may not exist right after the click. The
    // null check comes first, so isVisible is called on a row that was found.
    QTRY_VERIFY(form.findChild<QWidget *>(QStringLiteral("WigRemind")) &&
                form.findChild<QWidget *>(QStringLiteral("WigRemind"))->isVisible());
    // The scroll area has taken the contents' new height: were it taller
    // than the view, the bar would show by now.
    QWidget *contents = area->widget();
    // Two conditions show that the layout is done: the contents are at least as tall as they need
    // to be, and the reminder block ends above label_2. Reading the scroll bar earlier could find
    // it hidden just because the new row had not been counted yet.
    QTRY_VERIFY(contents->height() >= contents->minimumSizeHint().height() &&
                form.findChild<QWidget *>(QStringLiteral("WigRemindManger"))->geometry().bottom() <
                    contents->findChild<QWidget *>(QStringLiteral("label_2"))->geometry().top());
    // Taken before the checks, since a failed check returns at once and would leave no picture of
    // the faulty state.
    LookFaults::keepShot(QStringLiteral("schedule-editor-reminder"), &form);
    QVERIFY2(!area->verticalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("%1 px to scroll").arg(area->verticalScrollBar()->maximum())));
    // Comparing with an empty list, and not just testing for emptiness, makes QtTest print
    // differing entries when the check fails.
    QCOMPARE(LookFaults::of(QStringLiteral("schedule editor"), &form), QStringList());
}

// Defines main with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_WigAddModifySchedule)
#include "tst_WigAddModifySchedule.moc"

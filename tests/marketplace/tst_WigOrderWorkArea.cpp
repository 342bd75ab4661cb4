/*
 * Drives the stage area of an order as a user would, with mouse clicks and dialog answers, and
 * checks both what the widgets show and which requests reach the fake service. A test first
 * registers the canned replies, then sets the order id. The area reads the stage list, selects the
 * first open stage by itself and reads its details. Replies must therefore be in place before the
 * step that triggers them. The service, the area and the list of opened URLs come from the fixture
 * and are shared by the helpers and tests.
 */
#include "AnswerProbe.h"
#include "TestTimeouts.h"
#include "common/MessageBox.h"
#include "common/XTableView.h"
#include "marketplace/DeleteDelegate.h"
#include "marketplace/DlgOpreatManual.h"
#include "marketplace/WigFileTemplate.h"
#include "marketplace/WigOpreatManualItem.h"
#include "marketplace/WigOrderFlowItem.h"
#include "marketplace/WigOrderWorkArea.h"
#include "tests/marketplace/OrderAreaFixture.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/WigWorkRecord.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

// The work tab of a contract order against the fake service: the stage list,
// a stage's details, finishing stages in order, process files, work records,
// samples and guides.
class tst_WigOrderWorkArea : public QObject, private OrderAreaFixture<WigOrderWorkArea>
{
    Q_OBJECT

public slots:
    // Collects the URL instead of launching a viewer, so the file tests can compare the exact
    // local path that would have been opened.
    void openUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    // Qt Test runs the private slots as tests, apart from these four: the two TestCase slots run
    // once, init and cleanup around each test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstOpenStageIsSelected();
    void nothingOpenGoesToTheResult_data();
    void nothingOpenGoesToTheResult();
    void detailsOfOpenAndFinishedStages();
    void stagesFinishInOrder();
    void refusedAndLastCompletion();
    void processFiles();
    void workRecords();
    void samplesAndGuides();
    void sameNamedFilesOpenTheirOwnCopies_data();
    void sameNamedFilesOpenTheirOwnCopies();
    void anEarlierOrderNeverShows();

private:
    // The helpers stand under plain private, not private slots, because Qt Test would otherwise
    // try to run those without arguments as tests.
    void answerFlow(const QByteArray &links);
    void answerDetails(const QByteArray &body);
    void openArea(const QByteArray &links);
    void answerNextBox(bool ok, QString *text = nullptr);
    QListWidget *list() const;
    WigOrderFlowItem *entry(int row) const;
    QCheckBox *box() const;
    XTableView *table() const;
    // Searches the whole widget tree below the area by object name. The result is null if no such
    // widget exists, and callers use it unchecked, so renaming a widget in the form means changing
    // the name here too.
    template <class T> T *child(const char *name) const
    {
        return m_area->findChild<T *>(QLatin1String(name));
    }
    int requestsFor(const char *actId) const;
    FakeService::Request lastFor(const char *actId) const;
};

namespace {

// The requests counted by requestsFor and lastFor go to this controller; work records use another
// one and are queried on the service directly.
const QString kFlow = QStringLiteral("lawCaseServiceController");

// l1 is finished and l2 is the first stage with status 0, so row 1 is the one that has to be
// selected on opening.
const QByteArray kThreeStages = R"([
    {"stageLinkId":"l1","name":"需求沟通","status":1,"sort":1},
    {"stageLinkId":"l2","name":"合同审查","status":0,"sort":2},
    {"stageLinkId":"l3","name":"出具意见","status":0,"sort":3}])";

// Builds a full details reply for one stage. The status decides between open (0) and finished (1),
// file whether the stage has a file area, and guides whether two guide entries are listed or none.
QByteArray stageDetail(const char *id, int status, bool file, bool guides)
{
    // Each arg() call fills the lowest marker left, in all its places, so the calls must keep the
    // order id, status, file, guides. With id l2, %1 gives both the stageLinkId l2 and the title
    // 阶段l2.
    return QStringLiteral(R"({"result":true,
        "stageLinkBean":{"stageLinkId":"%1","name":"阶段%1","hours":2,"minutes":30,"overtime":"2026-12-16 18:00",
                         "status":%2,"file":%3},
        "memberList":[{"realname":"张明远"},{"realname":"李思涵"}],
        "fileList":[{"id":"p1","allFileId":"af1","name":"批注.docx","updated":"2026-12-14 10:12","updateUserName":"张明远"}],
        "lawCaseFlowManualList":%4,
        "lawCaseRecordList":[{"id":"wr1","allUserId":"u1001","content":"沟通","startTime":"2026-12-14 09:00"}]})")
        .arg(QLatin1String(id))
        .arg(status)
        .arg(file ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(guides ? QStringLiteral(
                          R"([{"content":"先读合同","fileList":[{"name":"指引.docx","allFileId":"g1"}]},
                                          {"content":"再写意见","fileList":[]}])")
                    : QStringLiteral("[]"))
        .toUtf8();
}

} // namespace

void tst_WigOrderWorkArea::initTestCase()
{
    startService(this);
}

void tst_WigOrderWorkArea::init()
{
    // The area has to be on screen, since the tests check isVisible(), which depends on shown
    // parents, and click at coordinates inside the list and table.
    showArea(QSize(952, 712));
}

void tst_WigOrderWorkArea::cleanup()
{
    closeArea();
}

void tst_WigOrderWorkArea::cleanupTestCase()
{
    stopService();
}

// Wraps a bare JSON array in a successful reply. Tests that need a refusal or a reply without data
// register it themselves.
void tst_WigOrderWorkArea::answerFlow(const QByteArray &links)
{
    m_service.onAction(kFlow, QStringLiteral("getLawServiceFlow"),
                       FakeService::Reply::json(R"({"result":true,"data":)" + links + "}"));
}

// The same body answers every details request, whichever stage is asked for. A test must therefore
// register the body of the stage it is about to select before the click that selects it.
void tst_WigOrderWorkArea::answerDetails(const QByteArray &body)
{
    m_service.onAction(kFlow, QStringLiteral("getLawServiceFlowDetails"), FakeService::Reply::json(body));
}

// Call this once per test and after answerDetails: the count must reach exactly 1, and the area
// goes on to request details without further prompting. It waits only for the request, not for the
// reply to be shown, so callers still have to wait for the list or the labels.
void tst_WigOrderWorkArea::openArea(const QByteArray &links)
{
    answerFlow(links);
    m_area->setLawCaseId(QStringLiteral("svc-case-1"));
    QTRY_COMPARE(requestsFor("getLawServiceFlow"), 1);
}

// Arms the answer for a message box that is about to open, and so has to come directly before the
// click that opens it. That click returns only after the box has closed, so the caller can read
// text on the next line. The string is written through the pointer and must live until then.
void tst_WigOrderWorkArea::answerNextBox(bool ok, QString *text)
{
    // The zero timer cannot fire before events are processed again, which happens inside the modal
    // box's own event loop. By then the box is the active modal widget.
    QTimer::singleShot(0, this, [ok, text] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The text is read before the box is answered, while the label still exists.
        if (text)
            *text = box->findChild<QLabel *>("label_text")->text();
        if (ok)
            box->findChild<QPushButton *>("pushButton")->click();
        else
            box->reject();
    });
}

QListWidget *tst_WigOrderWorkArea::list() const
{
    return m_area->findChild<QListWidget *>(QStringLiteral("StageLinkListWidget"));
}

// The row must already be in the list, so wait for the reply first; the cast gives null if the row
// holds no such widget.
WigOrderFlowItem *tst_WigOrderWorkArea::entry(int row) const
{
    return qobject_cast<WigOrderFlowItem *>(list()->itemWidget(list()->item(row)));
}

QCheckBox *tst_WigOrderWorkArea::box() const
{
    return child<QCheckBox>("checkBox_finished");
}

XTableView *tst_WigOrderWorkArea::table() const
{
    return child<XTableView>("tableView");
}

// Counts requests that reached the service, whether or not the area has handled the reply yet.
int tst_WigOrderWorkArea::requestsFor(const char *actId) const
{
    return m_service.requestsFor(kFlow, QLatin1String(actId)).size();
}

// last() may not be called on an empty list, so make sure that at least one such request was sent
// before using this.
FakeService::Request tst_WigOrderWorkArea::lastFor(const char *actId) const
{
    return m_service.requestsFor(kFlow, QLatin1String(actId)).last();
}

void tst_WigOrderWorkArea::firstOpenStageIsSelected()
{
    answerDetails(stageDetail("l2", 0, true, false));
    // The spy is attached before the order is set, so that a wrong jump to the result during
    // loading is caught as well.
    QSignalSpy result(m_area.get(), &WigOrderWorkArea::signalGotoResultArea);
    openArea(kThreeStages);
    QTRY_COMPARE(list()->count(), 3);
    QCOMPARE(lastFor("getLawServiceFlow").field("lawCaseId"), QStringLiteral("svc-case-1"));
    QStringList marks;
    // The icon property holds the stage's position counted from 1, with _hover added for the
    // selected one: row 1 gives 2_hover, while rows 0 and 2 give plain 1 and 3.
    for (int row = 0; row < 3; ++row)
        marks << entry(row)->findChild<QLabel *>("label_stageLinkIcon")->property("showProperty").toString();
    // The selected stage is highlighted; the finished one is struck through.
    QCOMPARE(marks, (QStringList{"1", "2_hover", "3"}));
    QCOMPARE(entry(0)->findChild<QLabel *>("label_stageLinkName")->property("finish").toBool(), true);
    QCOMPARE(entry(1)->findChild<QFrame *>("frame_stageLink")->property("checked").toBool(), true);
    QCOMPARE(list()->currentRow(), 1);
    QTRY_COMPARE(requestsFor("getLawServiceFlowDetails"), 1);
    QCOMPARE(lastFor("getLawServiceFlowDetails").field("stageLinkId"), QStringLiteral("l2"));
    QVERIFY(!m_area->allStagesFinished());
    // Leaves time for a stray signal to arrive; checked at once, the zero count could pass too
    // early.
    TestEnv::settle(50);
    QCOMPARE(result.size(), 0);

    // A click on another stage selects it and reads it.
    list()->setCurrentRow(2);
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(list()->item(2)).center());
    QTRY_COMPARE(requestsFor("getLawServiceFlowDetails"), 2);
    QCOMPARE(lastFor("getLawServiceFlowDetails").field("stageLinkId"), QStringLiteral("l3"));
    QCOMPARE(entry(1)->findChild<QFrame *>("frame_stageLink")->property("checked").toBool(), false);
    QCOMPARE(entry(2)->findChild<QFrame *>("frame_stageLink")->property("checked").toBool(), true);
}

// None of these replies leaves a stage with status 0, so there is nothing to select and the area
// has to point to the result.
void tst_WigOrderWorkArea::nothingOpenGoesToTheResult_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("all finished") << QByteArray(
        R"({"result":true,"data":[{"stageLinkId":"l1","status":1},{"stageLinkId":"l2","status":1}]})");
    QTest::newRow("no stages") << QByteArray(R"({"result":true,"data":[]})");
    // The reply carries no data at all, so the list stays empty, and an empty list counts as all
    // stages finished.
    QTest::newRow("refused with nothing listed") << QByteArray(R"({"result":false})");
}

void tst_WigOrderWorkArea::nothingOpenGoesToTheResult()
{
    QFETCH(QByteArray, reply);
    m_service.onAction(kFlow, QStringLiteral("getLawServiceFlow"), FakeService::Reply::json(reply));
    QSignalSpy result(m_area.get(), &WigOrderWorkArea::signalGotoResultArea);
    m_area->setLawCaseId(QStringLiteral("svc-case-2"));
    // wait() only sees signals emitted from here on, so the signal has to come from handling the
    // reply, not from within setLawCaseId.
    QVERIFY(result.wait(TestEnv::waitMs));
    QVERIFY(m_area->allStagesFinished());
    TestEnv::settle(50);
    // Without an open stage there is no selection, and so no details may be read.
    QCOMPARE(requestsFor("getLawServiceFlowDetails"), 0);
}

void tst_WigOrderWorkArea::detailsOfOpenAndFinishedStages()
{
    answerDetails(stageDetail("l2", 0, true, true));
    openArea(kThreeStages);
    QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("阶段l2"));
    // Built from hours 2 and minutes 30 in the reply; the member names further down are joined
    // with a plain comma.
    QCOMPARE(child<QLabel>("label_time")->text(), QStringLiteral("2小时30分"));
    QCOMPARE(child<QLabel>("label_endTime")->text(), QStringLiteral("2026-12-16 18:00"));
    QCOMPARE(child<QLabel>("label_caseMember")->text(), QStringLiteral("张明远,李思涵"));
    QVERIFY(box()->isEnabled());
    QVERIFY(!box()->isChecked());
    QVERIFY(child<QPushButton>("pushButton_uploadegcwj")->isVisible());
    QVERIFY(child<QPushButton>("pushButton_caseAddGzjl")->isVisible());
    QVERIFY(child<QPushButton>("pushButton_workarea_czzn")->isVisible());
    QVERIFY(table()->isVisible());
    // An open stage has a fourth column for deleting files. It is gone for a finished stage, which
    // is why the count drops to 3 below.
    QCOMPARE(table()->model()->columnCount(), 4);
    QCOMPARE(table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("上传时间"));
    QCOMPARE(table()->model()->index(0, 2).data().toString(), QStringLiteral("张明远"));
    QList<WigWorkRecord *> cards = m_area->findChildren<WigWorkRecord *>();
    QCOMPARE(cards.size(), 1);
    // isHidden() looks at the button's own state, whereas isVisible() would also be false if
    // merely a parent were not shown.
    QVERIFY(!cards.first()->findChild<QPushButton *>("pushButton_workRecordMore")->isHidden());

    // A finished stage is read-only; without a file area the whole area hides.
    answerDetails(stageDetail("l1", 1, false, false));
    // The reply for l1 was swapped in just before, since this click triggers the details request
    // at once.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(list()->item(0)).center());
    QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("阶段l1"));
    QVERIFY(box()->isChecked());
    QVERIFY(!box()->isEnabled());
    QVERIFY(!child<QPushButton>("pushButton_caseAddGzjl")->isVisible());
    QVERIFY(!child<QFrame>("frame_4")->isVisible());
    QVERIFY(!child<QLabel>("label")->isVisible());
    QVERIFY(!child<QPushButton>("pushButton_workarea_czzn")->isVisible());
    QCOMPARE(table()->model()->columnCount(), 3);
    // The cards are looked up again because the ones found earlier belonged to the previous stage
    // and may no longer exist.
    QTRY_COMPARE(m_area->findChildren<WigWorkRecord *>().size(), 1);
    cards = m_area->findChildren<WigWorkRecord *>();
    QVERIFY(cards.first()->findChild<QPushButton *>("pushButton_workRecordMore")->isHidden());
}

void tst_WigOrderWorkArea::stagesFinishInOrder()
{
    // The stages are all open, so row 0 is selected on opening. That first read has to be through
    // before another row is clicked.
    answerDetails(stageDetail("l3", 0, true, false));
    openArea(
        R"([{"stageLinkId":"l1","status":0},{"stageLinkId":"l2","status":0},{"stageLinkId":"l3","status":0}])");
    QTRY_COMPARE(requestsFor("getLawServiceFlowDetails"), 1);
    // Stage 3 is shown while stage 1 and 2 are open.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(list()->item(2)).center());
    QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("阶段l3"));
    // No box answer is armed here: l1 and l2 still have status 0, so the refusal comes as a tip,
    // before any question is asked.
    QTest::mouseClick(box(), Qt::LeftButton);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("请按顺序完成"));
    QVERIFY(!box()->isChecked());

    // The first stage: a question that is closed sends nothing.
    answerDetails(stageDetail("l1", 0, true, false));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(list()->item(0)).center());
    QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("阶段l1"));
    QString question;
    answerNextBox(false, &question);
    QTest::mouseClick(box(), Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("完成之后不可修改，您确定完成该进程吗?"));
    // The click itself had set the check mark, so declining the question must take it back.
    QVERIFY(!box()->isChecked());
    TestEnv::settle(50);
    QCOMPARE(requestsFor("updateLawServiceFlowStatus"), 0);

    // Accepted: the stage is finished and the next one read.
    m_service.onAction(kFlow, QStringLiteral("updateLawServiceFlowStatus"),
                       FakeService::Reply::json(R"({"result":true,"msg":"修改成功"})"));
    // Finishing l1 makes the area read l2 without a further click, so the reply for l2 must be
    // registered before the question is accepted.
    answerDetails(stageDetail("l2", 0, true, false));
    // Earlier selections already sent details requests, so the check below is relative: exactly
    // one more than now.
    const int readBefore = requestsFor("getLawServiceFlowDetails");
    answerNextBox(true);
    QTest::mouseClick(box(), Qt::LeftButton);
    QTRY_COMPARE(requestsFor("updateLawServiceFlowStatus"), 1);
    QCOMPARE(lastFor("updateLawServiceFlowStatus").field("stageLinkId"), QStringLiteral("l1"));
    QCOMPARE(lastFor("updateLawServiceFlowStatus").field("status"), QStringLiteral("1"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改状态成功"));
    QCOMPARE(entry(0)->findChild<QLabel *>("label_stageLinkName")->property("finish").toBool(), true);
    // Both the entry's look and its stored stage data have to change, since the stored status is
    // what the order check can go by.
    QCOMPARE(entry(0)->stageLinkInfo().status, 1);
    QTRY_COMPARE(requestsFor("getLawServiceFlowDetails"), readBefore + 1);
    QCOMPARE(lastFor("getLawServiceFlowDetails").field("stageLinkId"), QStringLiteral("l2"));
    QCOMPARE(list()->currentRow(), 1);

    // Unchecking a box is never allowed.
    QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("阶段l2"));
    // Drops the success tip, so the text compared below can only come from the click that follows.
    TipProbe::clearTip();
    // A finished stage has its box disabled, so a mouse cannot reach a checked one. The mark is
    // set in code on the open stage l2 instead, and the click then tries to clear it.
    box()->setChecked(true);
    QTest::mouseClick(box(), Qt::LeftButton);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("已经完成了不允许更改"));
}

void tst_WigOrderWorkArea::refusedAndLastCompletion()
{
    answerDetails(stageDetail("l2", 0, true, false));
    openArea(R"([{"stageLinkId":"l1","status":1},{"stageLinkId":"l2","status":0}])");
    QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("阶段l2"));
    // On a refusal the service's own msg is shown as the tip, the box goes back to unchecked and
    // the busy indicator is gone, so the user can try again.
    m_service.onAction(kFlow, QStringLiteral("updateLawServiceFlowStatus"),
                       FakeService::Reply::json(R"({"result":false,"msg":"请先上传过程文件"})"));
    answerNextBox(true);
    QTest::mouseClick(box(), Qt::LeftButton);
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("请先上传过程文件"));
    QVERIFY(!box()->isChecked());
    QVERIFY(!TipProbe::busyIndicatorVisible());

    // Registering the action again replaces the refusal, and the same box is clicked a second
    // time.
    m_service.onAction(kFlow, QStringLiteral("updateLawServiceFlowStatus"),
                       FakeService::Reply::json(R"({"result":true})"));
    QSignalSpy result(m_area.get(), &WigOrderWorkArea::signalGotoResultArea);
    answerNextBox(true);
    QTest::mouseClick(box(), Qt::LeftButton);
    // l1 was finished from the start and l2 was the last open stage, so there is no next stage to
    // read and the area signals the result instead.
    QVERIFY(result.wait(TestEnv::waitMs));
    QVERIFY(m_area->allStagesFinished());
    QVERIFY(box()->isChecked());
    QVERIFY(!box()->isEnabled());
}

void tst_WigOrderWorkArea::processFiles()
{
    m_service.serveFile(QStringLiteral("/files/p.docx"), "word");
    // p1 can be downloaded from the fake service; p2 has neither a url nor an allFileId and stands
    // for a row without a stored file.
    answerDetails(
        QStringLiteral(R"({"result":true,"stageLinkBean":{"stageLinkId":"l2","status":0,"file":true},
        "fileList":[{"id":"p1","allFileId":"af1","name":"批注.docx","url":"%1/files/p.docx"},{"id":"p2","name":"无.docx"}]})")
            .arg(m_service.baseUrl())
            .toUtf8());
    openArea(R"([{"stageLinkId":"l2","status":0}])");
    QTRY_COMPARE(table()->model()->rowCount(), 2);

    // Upload: the chosen Word files go to the stage link; success reads it again.
    writeFile(QStringLiteral("a.docx"));
    writeFile(QStringLiteral("b.doc"));
    m_service.onAction(kFlow, QStringLiteral("uploadLawServiceFlowFile"),
                       FakeService::Reply::json(R"({"result":true})"));
    QString filter;
    // The file dialog is modal like the message box, so it is filled in from a timer armed before
    // the upload button is clicked. The filter is written by reference and read once click() has
    // returned.
    QTimer::singleShot(0, this, [this, &filter] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        filter = chooser->nameFilters().join(QLatin1Char(';'));
        chooser->setDirectory(m_dir.path());
        // Several names in quotes, separated by a space, are how Qt's file dialog takes a multiple
        // selection in its name field; they resolve against the directory set just before.
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(R"("a.docx" "b.doc")");
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    child<QPushButton>("pushButton_uploadegcwj")->click();
    QCOMPARE(filter, QStringLiteral("(*.doc *.docx)"));
    QTRY_COMPARE(requestsFor("uploadLawServiceFlowFile"), 1);
    const FakeService::Request upload = lastFor("uploadLawServiceFlowFile");
    QCOMPARE(upload.field("stageLinkId"), QStringLiteral("l2"));
    QStringList parts;
    for (const FakeService::Part &part : upload.parts) {
        // Plain form fields such as stageLinkId are parts too but have no file name. What remains
        // shows that both files travel in one request under the same field name.
        if (!part.fileName.isEmpty())
            parts << part.name + QLatin1Char(':') + part.fileName;
    }
    QCOMPARE(parts, (QStringList{"uploaded_file:a.docx", "uploaded_file:b.doc"}));
    // One read from opening the order and one after the upload.
    QTRY_COMPARE(requestsFor("getLawServiceFlowDetails"), 2);

    // Delete after the delegate's question; a failure says so and reads nothing.
    m_service.onAction(kFlow, QStringLiteral("deleteLawServiceFlowFile"),
                       FakeService::Reply::json(R"({"result":false})"));
    auto *delegate = qobject_cast<DeleteDelegate *>(table()->itemDelegateForColumn(3));
    QVERIFY(delegate);
    answerNextBox(true);
    // The delegate paints its buttons inside the cell, so there is no widget to click. The
    // position of button 0 is worked out from the cell's rectangle in the viewport.
    const QPoint at = delegate->buttonRect(table()->visualRect(table()->model()->index(0, 3)), 0).center();
    QTest::mousePress(table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(requestsFor("deleteLawServiceFlowFile"), 1);
    // The service is given the allFileId af1, not the row's id p1.
    QCOMPARE(lastFor("deleteLawServiceFlowFile").field("fileId"), QStringLiteral("af1"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("操作失败"));
    // Still 2 as after the upload: the tip has already appeared, and a failed delete must not
    // reload the stage.
    QCOMPARE(requestsFor("getLawServiceFlowDetails"), 2);

    // A double click downloads into the marketplace folder and opens the file.
    const auto doubleClick = [this](int row) {
        doubleClickRow(table(), row);
    };
    doubleClick(0);
    // The local path has the allFileId as a folder above the file name, here af1/批注.docx, which
    // keeps files of the same name apart.
    const QString folder = m_sandbox->fileDir() + QStringLiteral("张明远/selvard/");
    QTRY_COMPARE(m_openedUrls, QList<QUrl>{QUrl::fromLocalFile(folder + QStringLiteral("af1/批注.docx"))});
    // The total over all actions is compared, so a request of whatever kind would be noticed.
    const int before = m_service.requestCount();
    doubleClick(1); // nothing stored
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), before);
}

void tst_WigOrderWorkArea::workRecords()
{
    answerDetails(stageDetail("l2", 0, true, false));
    openArea(R"([{"stageLinkId":"l2","status":0}])");
    QTRY_COMPARE(m_area->findChildren<WigWorkRecord *>().size(), 1);

    // The editor does not block: click() returns while it is open, so it can be looked up
    // directly, without a timer.
    child<QPushButton>("pushButton_caseAddGzjl")->click();
    auto *editor = m_area->findChild<DlgAddWorkRecord *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QVERIFY(!editor->findChild<QPushButton *>("pushButton_workRecordCase")->isVisible());
    editor->hide();

    // Deleting asks, then goes to the work-record service; success reads the stage again.
    m_service.onAction(QStringLiteral("lawCaseRecordController"), QStringLiteral("deleteRecord"),
                       FakeService::Reply::json(R"({"result":true})"));
    // The card's "more" button opens its menu; its delete entry is chosen.
    WigWorkRecord *card = m_area->findChildren<WigWorkRecord *>().first();
    card->findChild<QPushButton *>("pushButton_workRecordMore")->click();
    QMenu *menu = card->currentMenu();
    QTRY_VERIFY(menu->isVisible());
    QAction *remove = nullptr;
    for (QAction *action : menu->actions()) {
        // Hidden entries are skipped, as a user could not choose them. The & is the shortcut
        // marker and belongs to the action's text.
        if (action->isVisible() && action->text() == QStringLiteral("&删除"))
            remove = action;
    }
    QVERIFY(remove);
    QString text;
    // Armed only now that the menu is up. Armed earlier, the timer could fire while the test waits
    // for the menu, find no message box and fail.
    answerNextBox(true, &text);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    QCOMPARE(text, QStringLiteral("一旦删除该工作记录,其相关资料都会一并被删除,您确定要删除吗?"));
    QTRY_COMPARE(m_service.requestsFor("lawCaseRecordController", "deleteRecord").size(), 1);
    // This request goes to a different controller, so the helpers bound to kFlow cannot find it.
    QCOMPARE(m_service.requestsFor("lawCaseRecordController", "deleteRecord").first().field("id"),
             QStringLiteral("wr1"));
    QTRY_COMPARE(requestsFor("getLawServiceFlowDetails"), 2);
}

void tst_WigOrderWorkArea::samplesAndGuides()
{
    answerDetails(stageDetail("l2", 0, true, true));
    m_service.serveFile(QStringLiteral("/files/t.docx"), "sample");
    m_service.onAction(kFlow, QStringLiteral("getTemplateFileList"),
                       FakeService::Reply::json(QStringLiteral(R"({"result":true,"data":[
                           {"id":"t1","allFileId":"at1","name":"范本.docx","size":"18.6 KB","updated":"2026-11-02 09:30",
                            "url":"%1/files/t.docx"}]})")
                                                    .arg(m_service.baseUrl())
                                                    .toUtf8()));
    openArea(R"([{"stageLinkId":"l2","status":0}])");
    QTRY_VERIFY(child<QPushButton>("pushButton_workarea_czzn")->isVisible());

    child<QPushButton>("pushButton_orderwdfl")->click();
    auto *samples = m_area->findChild<WigFileTemplate *>();
    QVERIFY(samples->isVisible());
    QTRY_COMPARE(requestsFor("getTemplateFileList"), 1);
    QCOMPARE(lastFor("getTemplateFileList").field("stageLinkId"), QStringLiteral("l2"));
    auto *sampleTable = samples->findChild<QTableView *>("tableView");
    QTRY_VERIFY(sampleTable->isVisible());
    QAbstractItemModel *model = sampleTable->model();
    QCOMPARE((QStringList{model->index(0, 0).data().toString(), model->index(0, 1).data().toString(),
                          model->index(0, 2).data().toString()}),
             (QStringList{"范本.docx", "18.6 KB", "2026-11-02 09:30"}));
    const QPoint sampleAt = sampleTable->visualRect(model->index(0, 0)).center();
    QTest::mouseClick(sampleTable->viewport(), Qt::LeftButton, {}, sampleAt);
    QTest::mouseDClick(sampleTable->viewport(), Qt::LeftButton, {}, sampleAt);
    QTRY_COMPARE(m_openedUrls.size(), 1);
    // Samples are stored like process files but under an extra contract folder, again with the
    // allFileId, at1, above the name.
    QCOMPARE(
        m_openedUrls.first(),
        QUrl::fromLocalFile(m_sandbox->fileDir() + QStringLiteral("张明远/selvard/contract/at1/范本.docx")));
    samples->hide();

    // No samples: only the empty picture shows.
    m_service.onAction(kFlow, QStringLiteral("getTemplateFileList"),
                       FakeService::Reply::json(R"({"result":true,"data":[]})"));
    child<QPushButton>("pushButton_orderwdfl")->click();
    QTRY_COMPARE(requestsFor("getTemplateFileList"), 2);
    // The same sample window is used again, so the table found earlier is still valid; an empty
    // list has to hide it.
    QTRY_VERIFY(!sampleTable->isVisible());
    samples->hide();

    child<QPushButton>("pushButton_workarea_czzn")->click();
    auto *guide = m_area->findChild<DlgOpreatManual *>();
    QVERIFY(guide->isVisible());
    QTRY_COMPARE(guide->findChildren<WigOpreatManualItem *>().size(), 2);
    const QList<WigOpreatManualItem *> entries = guide->findChildren<WigOpreatManualItem *>();
    QCOMPARE(entries.at(0)->findChild<QLabel *>("label_czzn_content")->text(), QStringLiteral("先读合同"));
    // The first guide has a file and shows its file frame; the second has an empty fileList and
    // hides it.
    QVERIFY(!entries.at(0)->findChild<QFrame *>("frame_2")->isHidden());
    QVERIFY(entries.at(1)->findChild<QFrame *>("frame_2")->isHidden());
}

void tst_WigOrderWorkArea::sameNamedFilesOpenTheirOwnCopies_data()
{
    QTest::addColumn<bool>("samples");
    QTest::newRow("process files") << false;
    QTest::newRow("stage samples") << true;
}

// Two stored files of one name (a contract and its revision) in the stage's
// files or its samples: each row opens a copy of its own file, and opening
// the second leaves the first one's copy as it was.
void tst_WigOrderWorkArea::sameNamedFilesOpenTheirOwnCopies()
{
    QFETCH(bool, samples);
    m_service.serveFile(QStringLiteral("/files/first"), "first");
    m_service.serveFile(QStringLiteral("/files/revised"), "revised");
    // The two entries differ in id, allFileId and content but share the name, so a path made from
    // the name alone would let the second download overwrite the first.
    const QString files =
        QStringLiteral(R"([{"id":"p1","allFileId":"g1","name":"合同.docx","url":"%1/files/first"},
                          {"id":"p2","allFileId":"g2","name":"合同.docx","url":"%1/files/revised"}])")
            .arg(m_service.baseUrl());
    // In the samples run the stage itself gets no files, so the two rows can only come from the
    // sample list. The sample reply is registered in both runs but only matters in that one.
    answerDetails(
        QStringLiteral(R"({"result":true,"stageLinkBean":{"stageLinkId":"l2","status":0,"file":true},
                                     "fileList":%1})")
            .arg(samples ? QStringLiteral("[]") : files)
            .toUtf8());
    m_service.onAction(
        kFlow, QStringLiteral("getTemplateFileList"),
        FakeService::Reply::json(QStringLiteral(R"({"result":true,"data":%1})").arg(files).toUtf8()));
    openArea(R"([{"stageLinkId":"l2","status":0}])");
    // The view is the stage's own table, or the one inside the sample window, which has to be
    // opened first.
    QTableView *view = table();
    if (samples) {
        QTRY_VERIFY(child<QPushButton>("pushButton_orderwdfl")->isVisible());
        child<QPushButton>("pushButton_orderwdfl")->click();
        view = m_area->findChild<WigFileTemplate *>()->findChild<QTableView *>("tableView");
    }
    QTRY_COMPARE(view->model()->rowCount(), 2);
    QTRY_VERIFY(view->isVisible());
    sameNamedRowsOpenTheirOwnCopies(view);
}

void tst_WigOrderWorkArea::anEarlierOrderNeverShows()
{
    // The old order's reply is held back for 400 ms so that it arrives after the new one. It has
    // two stages against one, so a late overwrite would show in the row count.
    FakeService::Reply slow = FakeService::Reply::json(
        R"({"result":true,"data":[{"stageLinkId":"old1","name":"旧","status":0},{"stageLinkId":"old2","status":0}]})");
    slow.delayMs = 400;
    // The reply is chosen per request by the order id, because both orders ask the same action.
    m_service.onAction(kFlow, QStringLiteral("getLawServiceFlow"),
                       [slow](const FakeService::Request &request) {
                           if (request.field("lawCaseId") == QLatin1String("old"))
                               return slow;
                           return FakeService::Reply::json(
                               R"({"result":true,"data":[{"stageLinkId":"new1","name":"新","status":0}]})");
                       });
    answerDetails(stageDetail("new1", 0, true, false));
    // Created before the first request, so that it can follow the answers to both orders.
    AnswerProbe answers(m_service);
    m_area->setLawCaseId(QStringLiteral("old"));
    // Set without returning to the event loop in between, so the first request is still unanswered
    // when the order changes.
    m_area->setLawCaseId(QStringLiteral("new"));
    QTRY_COMPARE(requestsFor("getLawServiceFlow"), 2);
    // The checks below mean something only once the delayed reply has come in too; before that the
    // list would look right in any case.
    QVERIFY(answers.waitForAll());
    QCOMPARE(list()->count(), 1);
    QCOMPARE(entry(0)->stageLinkInfo().stageLinkId, QStringLiteral("new1"));
    // The last stage read must belong to the new order, so the late list may not trigger a read of
    // old1 either.
    QCOMPARE(lastFor("getLawServiceFlowDetails").field("stageLinkId"), QStringLiteral("new1"));
}

// Supplies main() with an application object for the widgets. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WigOrderWorkArea)
#include "tst_WigOrderWorkArea.moc"

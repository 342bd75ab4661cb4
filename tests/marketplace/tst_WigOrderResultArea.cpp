/*
 * Exercises the result area of a contract order from opening a case to submitting, revoking and
 * downloading its files. Each test programs the fake service's answers by controller and action,
 * opens the area with openArea(), and then works the buttons, the file chooser and the table as a
 * user would. The service's reply decides which page of the stacked widget is shown, so an action
 * that changes the result is followed by another read, whose answer has to be programmed
 * beforehand. Window, service, sandbox and opened addresses come from OrderAreaFixture, shared by
 * inheritance.
 */
#include "AnswerProbe.h"
#include "TestTimeouts.h"
#include "common/MessageBox.h"
#include "common/XTableView.h"
#include "marketplace/DeleteDelegate.h"
#include "marketplace/WigCommitHistory.h"
#include "marketplace/WigCommonFileList.h"
#include "marketplace/WigOrderResultArea.h"
#include "marketplace/wigCommitHistoryItem.h"
#include "tests/marketplace/OrderAreaFixture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

// The result area of a contract order against the fake service: pages by
// status, picking, deleting and submitting files, revoking, re-uploading,
// the history panel and downloads of the service's files.
class tst_WigOrderResultArea : public QObject, private OrderAreaFixture<WigOrderResultArea>
{
    Q_OBJECT

public slots:
    // Collects the address instead of opening a program; the download test compares this list with
    // the paths of the saved files.
    void openUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void statusPicksThePage_data();
    void statusPicksThePage();
    void pickedFilesAreListedDeletedAndSubmitted();
    void failedSubmissionKeepsTheFiles();
    void revokeAndReupload();
    void historyEntriesFoldAndThePanelSlides();
    void serverFilesDownloadAndOpen();
    void sameNamedFilesOpenTheirOwnCopies();

private:
    void answerResult(const QByteArray &data);
    void openArea(const QByteArray &data);
    void pickFiles(const QStringList &names);
    void answerNextBox(bool ok, QString *text = nullptr, QString *okText = nullptr);
    XTableView *table() const;
    QStringList rowNames() const;
    void clickDelete(int row);
    QPushButton *button(const char *name) const;
    int page() const;
    int requestsFor(const char *actId) const;

    // The name filter of the last chooser, stored by pickFiles() while the chooser is open,
    // because it can no longer be asked after closing.
    QString m_chooserFilter;
};

namespace {

// The controller whose actions serve every request counted or answered in these tests.
const QString kResults = QStringLiteral("lawCaseServiceResultController");

} // namespace

void tst_WigOrderResultArea::initTestCase()
{
    startService(this);
}

void tst_WigOrderResultArea::init()
{
    showArea(QSize(760, 480));
}

void tst_WigOrderResultArea::cleanup()
{
    closeArea();
}

void tst_WigOrderResultArea::cleanupTestCase()
{
    stopService();
}

// Sets the answer for the next reads of the result. The data is inserted as it is and must be a
// complete JSON object; a later call replaces the earlier answer.
void tst_WigOrderResultArea::answerResult(const QByteArray &data)
{
    m_service.onAction(kResults, QStringLiteral("getLawCaseServiceResultInfo"),
                       FakeService::Reply::json(R"({"result":true,"data":)" + data + "}"));
}

// Opens the case and returns once the service has answered, so a test can go on from a loaded
// area. A failed check in here leaves only this helper, and the test continues.
void tst_WigOrderResultArea::openArea(const QByteArray &data)
{
    answerResult(data);
    // Counted relative to the requests so far, since a test may open the area more than once.
    const int before = requestsFor("getLawCaseServiceResultInfo");
    AnswerProbe answers(m_service);
    m_area->setLawCaseId(QStringLiteral("svc-case-1"));
    QTRY_COMPARE(requestsFor("getLawCaseServiceResultInfo"), before + 1);
    QVERIFY(answers.waitForAll());
}

// Schedules the answer to the file chooser and then opens it with the upload button. The click
// returns only when the chooser has closed, so the table can be checked right after the call. The
// files must already exist in the test directory.
void tst_WigOrderResultArea::pickFiles(const QStringList &names)
{
    QTimer::singleShot(0, this, [this, names] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        m_chooserFilter = chooser->nameFilters().join(QLatin1Char(';'));
        chooser->setDirectory(m_dir.path());
        // Several names are entered as quoted texts separated by spaces, for example "a.docx"
        // "b.doc", the form the chooser splits into single files.
        QStringList quoted;
        for (const QString &name : names)
            quoted << QLatin1Char('"') + name + QLatin1Char('"');
        // This input exists only in Qt's own file dialog, so the test depends on the native one
        // not being used.
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(quoted.join(QLatin1Char(' ')));
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    button("pushButton_uploadFile")->click();
}

// Must be called before the click that opens the box, as the timer fires inside the box's event
// loop. The optional pointers receive the question and the caption of the OK button before the box
// is closed.
void tst_WigOrderResultArea::answerNextBox(bool ok, QString *text, QString *okText)
{
    QTimer::singleShot(0, this, [ok, text, okText] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (text)
            *text = box->findChild<QLabel *>("label_text")->text();
        if (okText)
            *okText = box->findChild<QPushButton *>("pushButton")->text();
        box->findChild<QPushButton *>(ok ? "pushButton" : "pushButton_cancle")->click();
    });
}

XTableView *tst_WigOrderResultArea::table() const
{
    return m_area->findChild<WigCommonFileList *>()->findChild<XTableView *>(
        QStringLiteral("ContractTableView"));
}

QStringList tst_WigOrderResultArea::rowNames() const
{
    QStringList names;
    QAbstractItemModel *model = table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// The delete button is painted by the column's delegate and is no widget of its own, so its place
// is asked from the delegate and clicked there. Only the table with picked files has this fourth
// column.
void tst_WigOrderResultArea::clickDelete(int row)
{
    XTableView *view = table();
    auto *delegate = qobject_cast<DeleteDelegate *>(view->itemDelegateForColumn(3));
    QVERIFY(delegate);
    const QRect cell = view->visualRect(view->model()->index(row, 3));
    const QPoint centre = delegate->buttonRect(cell, 0).center();
    // visualRect() gives coordinates of the viewport, which is also the widget that receives the
    // table's mouse events.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
}

QPushButton *tst_WigOrderResultArea::button(const char *name) const
{
    return m_area->findChild<QPushButton *>(QLatin1String(name));
}

int tst_WigOrderResultArea::page() const
{
    return m_area->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex();
}

int tst_WigOrderResultArea::requestsFor(const char *actId) const
{
    return m_service.requestsFor(kResults, QLatin1String(actId)).size();
}

// Statuses -1 to 2 map to the page one higher: -1 to 0, 0 to 1, 1 to 2 and 2 to 3. Other values
// fall back to page 0. The upload button depends on the sign alone: -3 shows it, 5 does not.
void tst_WigOrderResultArea::statusPicksThePage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("upload");
    QTest::newRow("being edited") << -1 << 0 << true;
    QTest::newRow("submitted") << 0 << 1 << false;
    QTest::newRow("accepted") << 1 << 2 << false;
    QTest::newRow("rejected") << 2 << 3 << false;
    QTest::newRow("unknown") << 5 << 0 << false;
    QTest::newRow("unknown negative") << -3 << 0 << true;
}

void tst_WigOrderResultArea::statusPicksThePage()
{
    QFETCH(int, status);
    QFETCH(int, page);
    QFETCH(bool, upload);
    openArea(
        QStringLiteral(R"({"resultId":"r1","status":%1,"opinion":"缺少附件","docList":[{"name":"a.docx"}]})")
            .arg(status)
            .toUtf8());
    QTRY_COMPARE(rowNames(), QStringList{"a.docx"});
    // The fetched value hides the member function of the same name, hence the explicit this.
    QCOMPARE(this->page(), page);
    QCOMPARE(button("pushButton_uploadFile")->isVisible(), upload);
    QCOMPARE(m_area->findChild<QLabel *>("label_shbtg_tip")->text(), QStringLiteral("审核不通过：缺少附件"));
    // Server files have no delete column.
    QCOMPARE(table()->model()->columnCount(), 3);

    // Opening again starts on the first page with an empty table.
    m_service.onAction(kResults, QStringLiteral("getLawCaseServiceResultInfo"),
                       FakeService::Reply::json(R"({"result":false})"));
    // Called directly, not through openArea(): the checks below run before any reply can be
    // processed and so see the state that opening itself sets up.
    m_area->setLawCaseId(QStringLiteral("svc-case-1"));
    QCOMPARE(this->page(), 0);
    QVERIFY(rowNames().isEmpty());
    QVERIFY(!table()->isVisible());
}

// Goes from picking to a submitted result with real files on disk.
void tst_WigOrderResultArea::pickedFilesAreListedDeletedAndSubmitted()
{
    openArea(R"({"resultId":"r1","status":-1,"docList":[]})");
    // 2048 bytes give the 2.00 KB expected in the size column.
    writeFile(QStringLiteral("一.docx"), QByteArray(2048, 'x'));
    writeFile(QStringLiteral("二.doc"));
    pickFiles({QStringLiteral("一.docx"), QStringLiteral("二.doc")});
    QCOMPARE(m_chooserFilter, QStringLiteral("(*.doc *.docx)"));
    // Picking adds to the list, and a file picked twice is listed twice.
    pickFiles({QStringLiteral("一.docx")});
    QCOMPARE(rowNames(), (QStringList{"一.docx", "二.doc", "一.docx"}));
    QVERIFY(table()->isVisible());
    QAbstractItemModel *model = table()->model();
    QCOMPARE(model->columnCount(), 4);
    // The time varies from run to run, so only its form, down to the minute, is checked.
    QVERIFY(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d$)"))
                .match(model->index(0, 1).data().toString())
                .hasMatch());
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("2.00 KB"));
    QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // Deleting asks first; the deleted copy stays gone when more are added.
    QString text;
    QString okText;
    // Cancelling must leave all three rows. The same row is then deleted with OK, which takes out
    // 二.doc and neither of the two equal names.
    answerNextBox(false);
    clickDelete(1);
    QCOMPARE(rowNames().size(), 3);
    answerNextBox(true, &text, &okText);
    clickDelete(1);
    QCOMPARE(text, QStringLiteral("是否确定删除?"));
    QCOMPARE(okText, QStringLiteral("删除"));
    QCOMPARE(rowNames(), (QStringList{"一.docx", "一.docx"}));
    writeFile(QStringLiteral("三.docx"));
    pickFiles({QStringLiteral("三.docx")});
    QCOMPARE(rowNames(), (QStringList{"一.docx", "一.docx", "三.docx"}));

    // The indicator stays while the upload runs.
    FakeService::Reply accepted = FakeService::Reply::json(R"({"result":true})");
    // The delay leaves a period in which the waiting indicator can be observed; an immediate
    // answer might end it before the first look.
    accepted.delayMs = 300;
    m_service.onAction(kResults, QStringLiteral("uploadServiceResultFile"), accepted);
    // Programmed before the click, because the read after a successful upload follows without
    // another chance to set it.
    answerResult(R"({"resultId":"r1","status":0,"docList":[{"name":"一.docx","allFileId":"f1"}]})");
    button("pushButton_commitCheck")->click();
    QVERIFY(button("pushButton_commitCheck")->isEnabled());
    QTRY_VERIFY(TipProbe::busyIndicatorVisible());
    QTRY_COMPARE(requestsFor("uploadServiceResultFile"), 1);
    const FakeService::Request sent = m_service.requestsFor(kResults, "uploadServiceResultFile").first();
    QCOMPARE(sent.field("lawCaseId"), QStringLiteral("svc-case-1"));
    QStringList parts;
    // Plain form fields have no file name and are skipped, leaving the files in the order of the
    // table.
    for (const FakeService::Part &part : sent.parts) {
        if (!part.fileName.isEmpty())
            parts << part.name + QLatin1Char(':') + part.fileName;
    }
    QCOMPARE(parts, (QStringList{"uploaded_file:一.docx", "uploaded_file:一.docx", "uploaded_file:三.docx"}));
    // Success asks for the result again, which shows the waiting page.
    QTRY_COMPARE(page(), 1);
    QVERIFY(!TipProbe::busyIndicatorVisible());
    // One read came from opening the area, the second from the successful upload.
    QCOMPARE(requestsFor("getLawCaseServiceResultInfo"), 2);
    QCOMPARE(rowNames(), QStringList{"一.docx"});
    // The list now shows the service's files again, so the delete column is gone.
    QCOMPARE(table()->model()->columnCount(), 3);
}

// Fails an upload twice, first with only the service's file listed and then with a picked one.
// Both times the area stays on the editing page.
void tst_WigOrderResultArea::failedSubmissionKeepsTheFiles()
{
    openArea(R"({"resultId":"r1","status":-1,"docList":[{"name":"old.docx","allFileId":"f1"}]})");
    // With the service's files shown, nothing goes as a file part.
    m_service.onAction(kResults, QStringLiteral("uploadServiceResultFile"),
                       FakeService::Reply::json(R"({"result":false})"));
    button("pushButton_commitCheck")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("上传文件失败"));
    const FakeService::Request empty = m_service.requestsFor(kResults, "uploadServiceResultFile").first();
    for (const FakeService::Part &part : empty.parts)
        QVERIFY(part.fileName.isEmpty());

    writeFile(QStringLiteral("新.docx"));
    pickFiles({QStringLiteral("新.docx")});
    // The second failure shows the same words, so the old tip has to go or the wait would end at
    // once.
    TipProbe::clearTip();
    button("pushButton_commitCheck")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("上传文件失败"));
    // The picked file has taken the place of old.docx, and the failed upload leaves it listed for
    // another attempt.
    QCOMPARE(rowNames(), QStringList{"新.docx"});
    QCOMPARE(page(), 0);
    // The only read is the one from opening; a failed upload does not ask for the result again.
    QCOMPARE(requestsFor("getLawCaseServiceResultInfo"), 1);
}

// Covers the two ways back to editing: revoking a submitted result, which the service has to
// allow, and starting over after a rejection, which needs no request.
void tst_WigOrderResultArea::revokeAndReupload()
{
    openArea(R"({"resultId":"r9","status":0,"docList":[{"name":"a.docx","allFileId":"f1"}]})");
    QCOMPARE(page(), 1);
    m_service.onAction(kResults, QStringLiteral("updateServiceResultStatus"),
                       FakeService::Reply::json(R"({"result":false})"));
    button("pushButton_revocation")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("操作失败"));
    QCOMPARE(rowNames(), QStringList{"a.docx"});
    QCOMPARE(page(), 1);

    // A successful revoke empties the table before the new result arrives.
    FakeService::Reply slowResult = FakeService::Reply::json(
        R"({"result":true,"data":{"resultId":"r9","status":-1,"docList":[{"name":"a.docx"}]}})");
    // The slow answer keeps the new result back long enough to see the emptied table; otherwise
    // a.docx could be listed again before the check.
    slowResult.delayMs = 400;
    m_service.onAction(kResults, QStringLiteral("getLawCaseServiceResultInfo"), slowResult);
    m_service.onAction(kResults, QStringLiteral("updateServiceResultStatus"),
                       FakeService::Reply::json(R"({"result":true})"));
    button("pushButton_revocation")->click();
    QTRY_COMPARE(requestsFor("updateServiceResultStatus"), 2);
    // The last request is the accepted one; the first belongs to the refused attempt above.
    const FakeService::Request revoke = m_service.requestsFor(kResults, "updateServiceResultStatus").last();
    QCOMPARE(revoke.field("resultId"), QStringLiteral("r9"));
    QCOMPARE(revoke.field("status"), QStringLiteral("-1"));
    QTRY_VERIFY(rowNames().isEmpty());
    QTRY_COMPARE(page(), 0);
    QTRY_COMPARE(rowNames(), QStringList{"a.docx"});
    QVERIFY(button("pushButton_uploadFile")->isVisible());

    // A rejected result starts over locally.
    openArea(R"({"resultId":"r9","status":2,"opinion":"不合格","docList":[{"name":"a.docx"}]})");
    QCOMPARE(page(), 3);
    QVERIFY(!button("pushButton_uploadFile")->isVisible());
    // Counts all requests, not those of one action, so any traffic caused by starting over is
    // noticed after the short wait.
    const int before = m_service.requestCount();
    button("pushButton_reUpload")->click();
    QCOMPARE(page(), 0);
    QVERIFY(button("pushButton_uploadFile")->isVisible());
    QVERIFY(rowNames().isEmpty());
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), before);
}

// Checks the panel's sliding in and out, the entries built from the reply and their folding.
void tst_WigOrderResultArea::historyEntriesFoldAndThePanelSlides()
{
    openArea(R"({"resultId":"r2","status":0,"docList":[]})");
    m_service.onAction(
        kResults, QStringLiteral("getLawCaseServiceResultList"),
        FakeService::Reply::json(
            R"({"result":true,"data":[{"resultId":"r2","statusName":"待验收","docList":[{"name":"b.docx"},{"name":"c.docx"}]},
                                     {"resultId":"r1","statusName":"验收不通过","opinion":"请补充条款","docList":[]}]})"));
    button("pushButton_commitHistory")->click();
    auto *panel = m_area->findChild<WigCommitHistory *>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    // The panel is visible while it is still moving; it has arrived once its geometry equals the
    // area's.
    QTRY_COMPARE(panel->geometry(), m_area->rect());
    QCOMPARE(m_service.requestsFor(kResults, "getLawCaseServiceResultList").first().field("lawCaseId"),
             QStringLiteral("svc-case-1"));
    const QList<wigCommitHistoryItem *> entries = panel->findChildren<wigCommitHistoryItem *>();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->findChild<QLabel *>("label_title")->text(), QStringLiteral("待验收"));
    // An entry with an opinion puts it before the status name, separated by a slash; the first
    // entry has none and shows the status alone.
    QCOMPARE(entries.at(1)->findChild<QLabel *>("label_title")->text(),
             QStringLiteral("请补充条款/验收不通过"));

    // Folding keeps the title alone; an entry without files is its title.
    QWidget *title = entries.at(0)->findChild<QWidget *>("frame");
    const int unfolded = entries.at(0)->height();
    // The entry without files is already as high as its title, which gives the measure for a
    // folded one.
    QCOMPARE(entries.at(1)->height(), title->height());
    QVERIFY(unfolded > title->height());
    // The first click goes to the label inside the title and the second to the title itself, so
    // both have to switch the folding.
    QTest::mouseClick(entries.at(0)->findChild<QLabel *>("label_title"), Qt::LeftButton);
    QCOMPARE(entries.at(0)->height(), title->height());
    QCOMPARE(entries.at(0)->findChild<QLabel *>("label_historyIcon")->property("unfold").toBool(), false);
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(entries.at(0)->height(), unfolded);

    // A second look rebuilds the entries (and slides the panel in again: going back is tried once it is in).
    const QPointer<wigCommitHistoryItem> earlier = entries.at(0);
    button("pushButton_commitHistory")->click();
    QTRY_COMPARE(m_service.requestsFor(kResults, "getLawCaseServiceResultList").size(), 2);
    // The guarded pointer becomes null when the old entry is destroyed, which proves that the
    // entries were rebuilt and not kept.
    QTRY_VERIFY(earlier.isNull());
    QTRY_COMPARE(panel->findChildren<wigCommitHistoryItem *>().size(), 2);
    QTRY_COMPARE(panel->geometry(), m_area->rect());

    panel->findChild<QPushButton *>("pushButton_fanhui")->click();
    QTRY_VERIFY(!panel->isVisible());
    // The hidden panel rests two widths to the right: x is 1520 for an area 760 wide.
    QCOMPARE(panel->x(), 2 * m_area->width());
}

// Opens rows by double click: a document, a script, a row without a stored file and a row for a
// user without a name. Only the first two are fetched.
void tst_WigOrderResultArea::serverFilesDownloadAndOpen()
{
    m_service.serveFile(QStringLiteral("/files/a.docx"), "word");
    m_service.serveFile(QStringLiteral("/files/run.sh"), "#!/bin/sh\n");
    const QString base = m_service.baseUrl();
    openArea(QStringLiteral(R"({"resultId":"r1","status":1,"docList":[
        {"id":"1","allFileId":"f1","name":"a.docx","url":"%1/files/a.docx"},
        {"id":"2","allFileId":"f2","name":"run.sh","url":"%1/files/run.sh"},
        {"id":"3","allFileId":"","name":"none.docx","url":"%1/files/a.docx"}]})")
                 .arg(base)
                 .toUtf8());
    QTRY_COMPARE(rowNames().size(), 3);
    // Files are kept in a folder per user and below it in one per allFileId, so f1/a.docx is the
    // first row's copy.
    const QString folder = m_sandbox->fileDir() + QStringLiteral("张明远/selvard/contract/");
    XTableView *view = table();
    const auto doubleClick = [view](int row) {
        doubleClickRow(view, row);
    };

    doubleClick(0);
    QTRY_COMPARE(m_openedUrls.size(), 1);
    QCOMPARE(m_openedUrls.first(), QUrl::fromLocalFile(folder + QStringLiteral("f1/a.docx")));
    // Reading the file back shows that the served bytes were saved, not just that a path was
    // passed on.
    QFile saved(folder + QStringLiteral("f1/a.docx"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("word"));

    // A script is never started: its folder is shown instead.
    doubleClick(1);
    QTRY_COMPARE(m_openedUrls.size(), 2);
    QCOMPARE(m_openedUrls.last(), QUrl::fromLocalFile(folder + QStringLiteral("f2")));

    // No stored file, or no folder of the user's: nothing is fetched.
    const int before = m_service.requestCount();
    // This row's address could be served, but its allFileId is empty, and that alone stops the
    // download.
    doubleClick(2);
    UserNet::UserInfo nameless = Global::instance()->userInfo();
    nameless.realname.clear();
    Global::instance()->setUserInfo(nameless);
    // Row 0 opened before; with the user's realname cleared there is no folder for it, so even
    // this row stays closed.
    doubleClick(0);
    TestEnv::settle(200);
    QCOMPARE(m_service.requestCount(), before);
    QCOMPARE(m_openedUrls.size(), 2);
}

// A revised contract under the name of the first: each row opens a copy of
// its own file, and opening the second leaves the first one's copy as it was.
void tst_WigOrderResultArea::sameNamedFilesOpenTheirOwnCopies()
{
    m_service.serveFile(QStringLiteral("/files/first"), "first");
    m_service.serveFile(QStringLiteral("/files/revised"), "revised");
    const QString base = m_service.baseUrl();
    // The names are equal while allFileId differs, g1 and g2, and this id is what keeps the two
    // copies apart on disk.
    openArea(QStringLiteral(R"({"resultId":"r1","status":1,"docList":[
        {"id":"1","allFileId":"g1","name":"合同.docx","url":"%1/files/first"},
        {"id":"2","allFileId":"g2","name":"合同.docx","url":"%1/files/revised"}]})")
                 .arg(base)
                 .toUtf8());
    QTRY_COMPARE(rowNames().size(), 2);
    XTableView *view = table();
    // The double clicks and the comparison of the copies are in the fixture's helper, which needs
    // both rows loaded, hence the wait above.
    sameNamedRowsOpenTheirOwnCopies(view);
}

QTEST_MAIN(tst_WigOrderResultArea)
#include "tst_WigOrderResultArea.moc"

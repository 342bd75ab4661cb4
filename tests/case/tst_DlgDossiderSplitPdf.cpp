/*
 * Runs the PDF split dialog on a generated ten-page PDF against a local fake service, then reads
 * back its stored splits, the tips shown, the files written and the requests recorded.
 * Process-wide state is set up once, and what one test could leave to the next (tool program,
 * routes, requests, opened URLs, tip) is reset before each test. Most tests begin with open(),
 * because the type list and the page count arrive asynchronously and the row helpers need both.
 * The tests act through the dialog's own widgets and wait with the QTRY macros where a process or
 * a reply is involved.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/DlgDossiderSplitPdf.h"
#include "case/PdfMuTool.h"
#include "case/WigDossierTypeItem.h"
#include "case/WigSplitItem.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using FakeRequest = FakeService::Request;
using FakeReply = FakeService::Reply;

namespace {

const QString kDossier = QStringLiteral("dossierController");
// Longer than the ten characters a row's default name takes.
const QString kLongType = QStringLiteral("起诉及立案材料汇总清单目录");

// An empty parentId makes the entry a category, otherwise it names the category the type belongs
// to. The office id matches the user set in initTestCase().
QJsonObject type(const QString &id, const QString &parentId, const QString &name)
{
    return {{"parentId", parentId}, {"dossierTypeId", id}, {"name", name}, {"allOfficeId", "of1"}};
}

// Wraps the entries in the success envelope, so an empty list still gives a valid reply with
// "data":[].
FakeReply data(const QJsonArray &list)
{
    return FakeReply::json(
        QJsonDocument(QJsonObject{{"result", true}, {"data", list}}).toJson(QJsonDocument::Compact));
}

void writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer already starts on page one. Calling newPage() for it too would leave a blank
        // first page and make the count pages + 1.
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QString::number(page));
    }
}

// Takes the place of the desktop's file opener. It has to be a QObject with a real slot, because
// QDesktopServices calls its handler by slot name.
class UrlRecorder final : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The slot name must stay equal to the string given to setUrlHandler() in initTestCase().
    void openUrl(const QUrl &url) { opened << url; }
};

} // namespace

// The PDF split dialog with Debian's mutool on a 10-page PDF, against a
// fake service with one category of two dossier types.
class tst_DlgDossiderSplitPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opensOnThePdf();
    void rangesAreChecked();
    void focusedPageFieldTakesWholeNumbers();
    void sameFileNameIsRefused();
    void deletingTheOnlyRowEmptiesTheList();
    void uploadWithoutSplits();
    void uploadFilesEverySplit();
    void failedExtractionIsReported();
    void previewOpensTheWrittenFile();
    void newPdfDropsTheSplits();
    void lateCountOfAnEarlierPdfIsIgnored();
    void closingAsksForAReload();

private:
    void open(DlgDossiderSplitPdf &dialog, const QString &pdf)
    {
        dialog.setDossierInfo(QStringLiteral("c1"), QStringLiteral("张三诉李四案"), QStringLiteral("folder1"),
                              pdf);
        dialog.show();
        // Two is the number of types init() serves for cat1, the category shown first. A change to
        // that reply must be followed here.
        QTRY_COMPARE(entries(dialog).size(), 2);
        QTRY_VERIFY(dialog.pageCount() > 0);
    }
    // Walks the layout instead of using findChildren(), so the list has the order on screen that
    // chooseType() indexes. Spacers have no widget and drop out through the null cast.
    static QList<WigDossierTypeItem *> entries(DlgDossiderSplitPdf &dialog)
    {
        QList<WigDossierTypeItem *> list;
        auto *layout = dialog.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_type"));
        for (int i = 0; i < layout->count(); ++i) {
            if (auto *entry = qobject_cast<WigDossierTypeItem *>(layout->itemAt(i)->widget()))
                list << entry;
        }
        return list;
    }
    // Reads the rows in list order. Choosing a type or loading a PDF changes the list's content,
    // so callers fetch the rows again afterwards instead of keeping old pointers.
    static QList<WigSplitItem *> rows(DlgDossiderSplitPdf &dialog)
    {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
        QList<WigSplitItem *> items;
        for (int i = 0; i < list->count(); ++i)
            items << qobject_cast<WigSplitItem *>(list->itemWidget(list->item(i)));
        return items;
    }
    // Gives null when the row has no field of that name, and callers use the result unchecked, so
    // the names must match the row's object names.
    static QLineEdit *field(WigSplitItem *row, const char *name) { return row->findChild<QLineEdit *>(name); }
    // Types a range (and a name, when given) into a row and finishes the edit.
    static void commit(WigSplitItem *row, int start, int end, const QString &name = QString())
    {
        // Without a name the row keeps the one it has, such as its default "证据_1.pdf".
        if (!name.isEmpty())
            field(row, "lineEdit_splitPdfFileName")->setText(name);
        field(row, "lineEdit_splitPdfStartPage")->setText(QString::number(start));
        field(row, "lineEdit_splitPdfEndPage")->setText(QString::number(end));
        // setText() does not emit editingFinished(), so it is sent by hand. It comes once, after
        // all values are in place, so the row is checked with its complete range.
        emit field(row, "lineEdit_splitPdfEndPage")->editingFinished();
    }
    static bool marked(WigSplitItem *row)
    {
        // True only when both page fields carry the flag. A property that was never set reads as
        // false, so a fresh row counts as unmarked.
        return field(row, "lineEdit_splitPdfStartPage")->property("error").toBool() &&
               field(row, "lineEdit_splitPdfEndPage")->property("error").toBool();
    }
    // The index counts within the category on display: for cat1, 0 is dtA and 1 is dtB.
    static void chooseType(DlgDossiderSplitPdf &dialog, int index)
    {
        QTest::mouseClick(entries(dialog).at(index), Qt::LeftButton);
    }
    static void click(DlgDossiderSplitPdf &dialog, const char *name)
    {
        // click() does nothing on a disabled button, so the button must be enabled at this point.
        dialog.findChild<QPushButton *>(name)->click();
    }
    // Where the dialog writes extracted parts. The path contains the user's realname from
    // initTestCase() and the case name passed by open(), so all three places must agree.
    QString dossierFolder() const { return m_sandbox->fileDir() + "/张明远/caseFile/张三诉李四案/dossier/"; }

    FakeService m_service;
    // Holds the generated PDFs, the substitute tools and the cache, and lasts for the whole run. A
    // file left by one test is still there in the next.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    UrlRecorder m_urls;
    QString m_tenPages;
};

void tst_DlgDossiderSplitPdf::initTestCase()
{
    registerMetaTypes();
    // A failure in initTestCase() makes Qt Test skip all the test functions, so they can rely on a
    // running service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.allOfficeId = QStringLiteral("of1");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    // Sends file URLs to m_urls, so a preview is recorded and no viewer is started.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "openUrl");
    m_tenPages = m_dir.filePath("ten.pdf");
    writePdf(m_tenPages, 10);
}

void tst_DlgDossiderSplitPdf::init()
{
    // PdfMuTool is shared by all tests and its processes are its children, so one may outlive the
    // dialog that asked for it. Waiting here keeps leftovers out of the next test.
    QTRY_VERIFY(PdfMuTool::instance()->findChildren<QProcess *>().isEmpty());
    // Two tests replace the tool with a shell script, so the real one is put back each time.
    PdfMuTool::instance()->setProgram(QCoreApplication::applicationDirPath() + "/../tools/mutool");
    m_service.clearRoutes();
    m_service.clearRequests();
    m_urls.opened.clear();
    TipProbe::clearTip();
    // Answers by parent: no parent gives the two categories, cat1 its two types, and any other
    // parent the single type of cat2. The dialog therefore needs two requests before it can list
    // types.
    m_service.onAction(kDossier, "getDossierType", [](const FakeRequest &request) {
        const QString parent = request.field("parentId");
        if (parent.isEmpty())
            return data({type("cat1", "", "诉讼卷宗"), type("cat2", "", "执行卷宗")});
        if (parent == "cat1")
            return data({type("dtA", "cat1", kLongType), type("dtB", "cat1", "证据")});
        return data({type("dtC", "cat2", "执行申请")});
    });
    // The id is derived from the file name, so a later filing can be traced to its upload: a1.pdf
    // becomes up-a1.pdf. The file is expected as the last part of the request.
    m_service.onAction("fileController", "fileUpload", [](const FakeRequest &request) {
        const QString name = request.parts.isEmpty() ? QString() : request.parts.last().fileName;
        return FakeReply::json(
            QJsonDocument(QJsonObject{{"result", true},
                                      {"knowledgeDocList",
                                       QJsonArray{QJsonObject{{"name", name}, {"allFileId", "up-" + name}}}}})
                .toJson(QJsonDocument::Compact));
    });
    // Covers the actions without a route of their own, among them addDossierFile, with a plain
    // success.
    m_service.setFallback(
        [](const FakeRequest &) { return FakeReply::json(R"({"result":true,"msg":"ok"})"); });
}

void tst_DlgDossiderSplitPdf::cleanupTestCase()
{
    // QDesktopServices keeps a pointer to the handler, so it is removed while m_urls still exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

void tst_DlgDossiderSplitPdf::opensOnThePdf()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    QCOMPARE(dialog.findChild<QLabel *>("label_selectSplitFileName")->text(),
             QString("当前选择的卷宗：ten.pdf[1-10]"));
    const QVector<FakeRequest> types = m_service.requestsFor(kDossier, "getDossierType");
    // The lists are compared in order, so this fixes the sequence of the fields as well as their
    // names.
    QCOMPARE(types.at(0).fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "parentId", "allOfficeId", "clientFlag"}));
    QCOMPARE(types.at(0).field("allOfficeId"), QString("of1"));
    QCOMPARE(types.last().field("parentId"), QString("cat1"));
    auto *box = dialog.findChild<QComboBox *>("comboBox");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemData(1).toString(), QString("cat2"));

    QCOMPARE(rows(dialog).size(), 1);
    // The default name is the first ten characters of the type name, then the row's number. The
    // thirteen characters of kLongType are cut to 起诉及立案材料汇总清, which gives "起诉及立案材料汇总清_1.pdf".
    QCOMPARE(rows(dialog).at(0)->getFileName(), kLongType.left(10) + "_1.pdf");
    click(dialog, "pushButton_add_split");
    QCOMPARE(rows(dialog).size(), 2);
    QCOMPARE(rows(dialog).at(1)->getFileName(), kLongType.left(10) + "_2.pdf");

    // The two rows of the first type never got a range, so nothing of them is stored and the new
    // type starts with a single row numbered 1.
    chooseType(dialog, 1);
    QCOMPARE(rows(dialog).size(), 1);
    QCOMPARE(rows(dialog).at(0)->getFileName(), QString("证据_1.pdf"));
    QVERIFY(dialog.splits().isEmpty());

    box->setCurrentIndex(1);
    // The other category's types come from a new request, hence the wait for the count to go from
    // two to one.
    QTRY_COMPARE(entries(dialog).size(), 1);
    QCOMPARE(rows(dialog).at(0)->getFileName(), QString("执行申请_1.pdf"));
}

void tst_DlgDossiderSplitPdf::rangesAreChecked()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    WigSplitItem *first = rows(dialog).at(0);
    // Page 12 lies past the ten pages. The next range, 5 to 4, stays within them but runs
    // backwards and gets a different tip. Neither is stored.
    commit(first, 3, 12);
    QCOMPARE(TipProbe::tipText(), QString("页码超出"));
    QVERIFY(marked(first));
    commit(first, 5, 4);
    QCOMPARE(TipProbe::tipText(), QString("页码不正确"));
    QVERIFY(marked(first));
    QVERIFY(dialog.splits().isEmpty());
    // The tip of the refused range would otherwise still be there, and the empty text below could
    // not show that 1 to 5 was accepted silently.
    TipProbe::clearTip();
    commit(first, 1, 5);
    QCOMPARE(TipProbe::tipText(), QString());
    QVERIFY(!marked(first));
    QCOMPARE(dialog.splits().size(), 1);
    const QString firstId = dialog.splits().at(0).splitId;
    QVERIFY(firstId.startsWith('{'));
    QCOMPARE(dialog.splits().at(0).dossierTypeId, QString("dtA"));

    // A page belongs to one split, whatever its dossier type.
    chooseType(dialog, 1);
    WigSplitItem *second = rows(dialog).at(0);
    // Both ends of a range are inclusive, so 5 to 8 collides with 1 to 5 on page 5 alone, while 6
    // to 8 fits.
    commit(second, 5, 8);
    QCOMPARE(TipProbe::tipText(), QString("当前设置的页码重复"));
    QVERIFY(marked(second));
    QCOMPARE(dialog.splits().size(), 1);
    commit(second, 6, 8);
    QVERIFY(!marked(second));
    QCOMPARE(dialog.splits().size(), 2);
    QCOMPARE(dialog.splits().at(1).dossierTypeId, QString("dtB"));

    // A stored split may be changed over its own pages.
    chooseType(dialog, 0);
    // Coming back to the type rebuilds its row from the stored split, with end page 5, and adds no
    // empty row beside it.
    QCOMPARE(rows(dialog).size(), 1);
    WigSplitItem *again = rows(dialog).at(0);
    QCOMPARE(field(again, "lineEdit_splitPdfEndPage")->text(), QString("5"));
    // 2 to 5 lies wholly inside the split's old 1 to 5, so the overlap check has to leave out the
    // split being edited. The entry is replaced in place and keeps its id and position.
    commit(again, 2, 5, "诉状.pdf");
    QCOMPARE(dialog.splits().size(), 2);
    QCOMPARE(dialog.splits().at(0).splitId, firstId);
    QCOMPARE(dialog.splits().at(0).startPage, 2);
    QCOMPARE(dialog.splits().at(0).fileName, QString("诉状.pdf"));
}

void tst_DlgDossiderSplitPdf::focusedPageFieldTakesWholeNumbers()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    QLineEdit *start = field(rows(dialog).at(0), "lineEdit_splitPdfStartPage");
    QFocusEvent focusIn(QEvent::FocusIn);
    // The event is sent straight to the field, so the test does not depend on the window really
    // getting the keyboard focus.
    QApplication::sendEvent(start, &focusIn);
    QVERIFY(start->validator());
    // The leading 0 and the letter are refused while 1 and 2 go in, which leaves "12".
    QTest::keyClicks(start, "0a12");
    QCOMPARE(start->text(), QString("12"));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(start, &focusOut);
    QVERIFY(!start->validator());
    start->setText("0");
    QCOMPARE(start->text(), QString("0"));
}

void tst_DlgDossiderSplitPdf::sameFileNameIsRefused()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    commit(rows(dialog).at(0), 1, 2, "同名.pdf");
    click(dialog, "pushButton_add_split");
    WigSplitItem *second = rows(dialog).at(1);
    // Pages 3 to 4 are free, so only the file name can be the cause of the refusal.
    commit(second, 3, 4, "同名.pdf");
    QCOMPARE(TipProbe::tipText(), QString("当前设置的文件名重复"));
    QVERIFY(marked(second));
    QCOMPARE(dialog.splits().size(), 1);
    commit(second, 3, 4, "另名.pdf");
    QCOMPARE(dialog.splits().size(), 2);
}

void tst_DlgDossiderSplitPdf::deletingTheOnlyRowEmptiesTheList()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    commit(rows(dialog).at(0), 1, 2);
    QCOMPARE(dialog.splits().size(), 1);
    // Deleting a row also removes its stored split, and no empty row takes its place until a type
    // is chosen again.
    rows(dialog).at(0)->findChild<QPushButton *>("pushButton_delete_split")->click();
    QVERIFY(rows(dialog).isEmpty());
    QVERIFY(dialog.splits().isEmpty());
    chooseType(dialog, 0);
    QCOMPARE(rows(dialog).size(), 1);
}

void tst_DlgDossiderSplitPdf::uploadWithoutSplits()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    // Opening the dialog already sent requests for the types. They are cleared so that a count of
    // zero speaks for the upload button alone.
    m_service.clearRequests();
    click(dialog, "pushButton_upload");
    QCOMPARE(TipProbe::tipText(), QString("未设置页码"));
    // Gives a request that was wrongly sent time to arrive before the count is taken.
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), 0);
}

void tst_DlgDossiderSplitPdf::uploadFilesEverySplit()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    // The splits are stored in the order a1, b1, a2, with the types interleaved, so that the
    // numbering checked below can be told apart from the order of storing.
    commit(rows(dialog).at(0), 1, 2, "a1.pdf");
    chooseType(dialog, 1);
    commit(rows(dialog).at(0), 5, 10, "b1.pdf");
    chooseType(dialog, 0);
    click(dialog, "pushButton_add_split");
    commit(rows(dialog).at(1), 3, 4, "a2.pdf");
    QCOMPARE(dialog.splits().size(), 3);
    QSignalSpy transfers(Global::instance(), &Global::signalShowTranferFileDlg);

    click(dialog, "pushButton_upload");
    // Extraction, upload and filing run asynchronously. The final tip marks the point from which
    // the recorded requests are complete.
    QTRY_COMPARE(TipProbe::lastTip(), QString("上传完成"));
    QCOMPARE(transfers.count(), 1);
    const QVector<FakeRequest> uploads = m_service.requestsFor("fileController", "fileUpload");
    QCOMPARE(uploads.size(), 3);
    QStringList uploaded;
    for (const FakeRequest &upload : uploads) {
        QCOMPARE(upload.field("tableName"), QString("law_case_doc"));
        QCOMPARE(upload.field("fileModule"), QString("lawCaseDoc"));
        QCOMPARE(upload.field("moduleId"), QString("c1"));
        QCOMPARE(upload.field("parentNodeId"), QString("folder1"));
        QCOMPARE(upload.field("knowledge_doc_category_id"), QString());
        QCOMPARE(upload.parts.last().name, QString("uploaded_file"));
        QVERIFY(upload.parts.last().data.startsWith("%PDF"));
        uploaded << upload.parts.last().fileName;
    }
    // Sorted because the test does not depend on the order in which the uploads arrive.
    uploaded.sort();
    QCOMPARE(uploaded, (QStringList{"a1.pdf", "a2.pdf", "b1.pdf"}));

    QStringList filed;
    for (const FakeRequest &filing : m_service.requestsFor(kDossier, "addDossierFile"))
        filed << filing.field("dossierTypeId") + " " + filing.field("fileList");
    filed.sort();
    // Each file is filed by its own request, and sort counts within the dossier type: a2.pdf is
    // the third split stored but the second of dtA, so it gets 2, and b1.pdf gets 1.
    QCOMPARE(filed, (QStringList{R"(dtA [{"allFileId":"up-a1.pdf","sort":1}])",
                                 R"(dtA [{"allFileId":"up-a2.pdf","sort":2}])",
                                 R"(dtB [{"allFileId":"up-b1.pdf","sort":1}])"}));

    // The written part really holds the six pages of its range.
    QSignalSpy counted(PdfMuTool::instance(), &PdfMuTool::SigPdfCountPages);
    PdfMuTool::instance()->countPages(dossierFolder() + "b1.pdf");
    QVERIFY(counted.wait(TestEnv::waitMs));
    // The signal carries the path first and the page count second. Pages 5 to 10 with both ends
    // included make 6.
    QCOMPARE(counted.at(0).at(1).toInt(), 6);
}

void tst_DlgDossiderSplitPdf::failedExtractionIsReported()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    commit(rows(dialog).at(0), 1, 2, "good.pdf");
    click(dialog, "pushButton_add_split");
    commit(rows(dialog).at(1), 3, 4, "bad.pdf");
    // From here on a tool that fails for one output name.
    const QString tool = m_dir.filePath("half-tool");
    QFile file(tool);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script takes its third argument as the output path and its fourth as the source. It
    // fails when the output path contains "bad" and otherwise copies the whole source, so good.pdf
    // is still a real PDF.
    file.write("#!/bin/sh\ncase \"$3\" in *bad*) exit 1;; esac\ncp \"$4\" \"$3\"\n");
    // Closing flushes the script and must come before it is run, since Linux refuses to execute a
    // file that is open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    // Swapped only now, because open() needs a tool that can count the pages.
    PdfMuTool::instance()->setProgram(tool);

    click(dialog, "pushButton_upload");
    QTRY_COMPARE(TipProbe::lastTip(), QString("1个文件上传失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    const QVector<FakeRequest> uploads = m_service.requestsFor("fileController", "fileUpload");
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.at(0).parts.last().fileName, QString("good.pdf"));
    QCOMPARE(m_service.requestsFor(kDossier, "addDossierFile").size(), 1);
    // A partial failure must leave the button usable, so the user can start the upload again.
    QVERIFY(dialog.findChild<QPushButton *>("pushButton_upload")->isEnabled());
}

void tst_DlgDossiderSplitPdf::previewOpensTheWrittenFile()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    WigSplitItem *row = rows(dialog).at(0);
    // No editingFinished() is sent here: the preview takes the range from the fields as they
    // stand.
    field(row, "lineEdit_splitPdfStartPage")->setText("2");
    field(row, "lineEdit_splitPdfEndPage")->setText("4");
    row->findChild<QPushButton *>("pushButton_split_preview")->click();
    QTRY_COMPARE(m_urls.opened.size(), 1);
    const QString path = m_urls.opened.at(0).toLocalFile();
    // Compared in canonical form, so symbolic links or doubled slashes in the path make no
    // difference.
    QCOMPARE(QFileInfo(path).canonicalFilePath(),
             QFileInfo(dossierFolder() + kLongType.left(10) + "_1.pdf").canonicalFilePath());
    QVERIFY(!TipProbe::busyIndicatorVisible());

    // A bad range is told by the tool runner and opens nothing.
    field(row, "lineEdit_splitPdfStartPage")->setText("4");
    field(row, "lineEdit_splitPdfEndPage")->setText("2");
    row->findChild<QPushButton *>("pushButton_split_preview")->click();
    QCOMPARE(TipProbe::tipText(), QString("开始页数比结束页数大"));
    QVERIFY(!TipProbe::busyIndicatorVisible());
}

void tst_DlgDossiderSplitPdf::newPdfDropsTheSplits()
{
    DlgDossiderSplitPdf dialog(nullptr);
    open(dialog, m_tenPages);
    commit(rows(dialog).at(0), 1, 2);
    QCOMPARE(dialog.splits().size(), 1);
    const QString three = m_dir.filePath("three.pdf");
    writePdf(three, 3);
    dialog.setDossierInfo("c1", "张三诉李四案", "folder1", three);
    // Checked without waiting: the splits and rows of the old PDF go at once, before the new page
    // count is known.
    QVERIFY(dialog.splits().isEmpty());
    QVERIFY(rows(dialog).isEmpty());
    QTRY_COMPARE(dialog.pageCount(), 3);
    QCOMPARE(dialog.findChild<QLabel *>("label_selectSplitFileName")->text(),
             QString("当前选择的卷宗：three.pdf[1-3]"));
    QTRY_COMPARE(rows(dialog).size(), 1);
    // 2 to 5 would fit the ten pages of the first PDF, so the refusal shows that the limit now
    // follows the three-page one.
    commit(rows(dialog).at(0), 2, 5);
    QCOMPARE(TipProbe::tipText(), QString("页码超出"));
}

void tst_DlgDossiderSplitPdf::lateCountOfAnEarlierPdfIsIgnored()
{
    // A stand-in tool that counts slow.pdf only once the test lets it: its
    // count comes after four.pdf's, whatever the machine's load.
    const QString tool = m_dir.filePath("slow-info-tool");
    const QString release = m_dir.filePath("release-slow-count");
    // A release file that already exists would let the slow count finish at once and undo the
    // intended order.
    QFile::remove(release);
    QFile file(tool);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script looks only at the name in its second argument, so neither PDF has to exist. The
    // counts differ, 30 against 4, so a late result that was wrongly taken over would show.
    file.write("#!/bin/sh\ncase \"$2\" in *slow*) while [ ! -e '" + release.toUtf8() +
               "' ]; do sleep 0.05; done; echo 'Pages: 30';; *) echo 'Pages: 4';; esac\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    PdfMuTool::instance()->setProgram(tool);
    QSignalSpy counts(PdfMuTool::instance(), &PdfMuTool::SigPdfCountPages);

    DlgDossiderSplitPdf dialog(nullptr);
    dialog.setDossierInfo("c1", "张三诉李四案", "folder1", m_dir.filePath("slow.pdf"));
    // Follows without a return to the event loop, so the first PDF is replaced while its count is
    // still outstanding.
    dialog.setDossierInfo("c1", "张三诉李四案", "folder1", m_dir.filePath("four.pdf"));
    QTRY_COMPARE(dialog.pageCount(), 4);
    // Creating the empty file is enough, as the script only tests whether it exists.
    QVERIFY(QFile(release).open(QIODevice::WriteOnly));
    // The late count has reached the dialog (connected before the spy) once
    // the spy has it.
    QTRY_VERIFY(std::any_of(counts.begin(), counts.end(), [](const QList<QVariant> &count) {
        return count.at(0).toString().endsWith(QLatin1String("slow.pdf"));
    }));
    QCOMPARE(dialog.pageCount(), 4);
    QCOMPARE(dialog.findChild<QLabel *>("label_selectSplitFileName")->text(),
             QString("当前选择的卷宗：four.pdf[1-4]"));
}

void tst_DlgDossiderSplitPdf::closingAsksForAReload()
{
    DlgDossiderSplitPdf dialog(nullptr);
    QSignalSpy reload(&dialog, &DlgDossiderSplitPdf::sigUpdateDossierDlg);
    // No dossier was set, so the reload is asked for even when nothing was loaded or uploaded.
    dialog.show();
    dialog.close();
    QCOMPARE(reload.count(), 1);
    QVERIFY(!dialog.isVisible());
}

// Creates the QApplication that the widgets need. The moc include after it is required because the
// Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(tst_DlgDossiderSplitPdf)
#include "tst_DlgDossiderSplitPdf.moc"

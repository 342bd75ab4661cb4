/*
 * Drives the server dossier dialog through its own widgets while a local fake service plays the
 * server, then checks which requests went out and what the dialog shows. init() puts back the
 * standard routes, the user and an empty request log before each test, so a test replaces just the
 * answers it is about. Apart from the reopening test, each test calls open(), which returns once
 * the list and the tree are filled. Answers arrive through the event loop, so what depends on them
 * is awaited with the QTRY_ macros, while effects of the click itself are compared at once. Opened
 * files end up in UrlRecorder and tips in TipProbe.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/DlgCreateDossier.h"
#include "common/DragTableView.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <atomic>
#include <memory>

using FakeRequest = FakeService::Request;
using FakeReply = FakeService::Reply;

namespace {

// The dossier actions are registered and looked up under this name. The case tree is asked for
// under "lawCaseController", so tree requests do not show up in sent().
const QString kManager = QStringLiteral("lawCaseManager");

// The file id is derived from the id: node("d1", ...) gets "afd1", which is why the list entry of
// that document later reads "afd1;d1". A folder has an empty allFileId and format and the flag
// "N".
QJsonObject node(const QString &id, const QString &parent, const QString &name, bool isFile)
{
    return {
        {"id", id},         {"parentNodeId", parent},          {"allFileId", isFile ? "af" + id : QString()},
        {"name", name},     {"format", isFile ? ".docx" : ""}, {"isFile", isFile ? "Y" : "N"},
        {"lawCaseId", "c1"}};
}

// Tree answers are a bare JSON array, whereas getDossierList answers with an object that has
// "list" and "content".
FakeReply array(const QJsonArray &list)
{
    return FakeReply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// QDesktopServices calls the handler by slot name, so this has to be a QObject with a real slot.
// It only notes the URL, so no viewer starts during a test, and the order of the list is the order
// of opening.
class UrlRecorder final : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened << url; }
};

} // namespace

// The server dossier dialog against a fake service: a case tree of two
// folders with one document each, and a saved dossier of one entry.
class tst_DlgCreateDossier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingLoadsTreeListAndRemark();
    void tickedDocumentsAreAddedAndSaved();
    void removingAndDraggingSaveTheList();
    void entryWithoutIdsSavesEmptyIds();
    void refusedSaveShowsTheKeptList();
    void reopeningTakesOnlyTheNewestLoad();
    void remarkIsSaved();
    void catalogueOpensAndPdfWaitsForOpen();
    void failedPdfDownloadsNothing();
    void noUserFolderWritesNothing();

private:
    // Waits for one list entry and two documents, the numbers that init()'s routes produce. A test
    // with other numbers has to wait by itself, as the reopening test does. A failed wait returns
    // from this helper only, and the calling test then goes on with its next line.
    void open(DlgCreateDossier &dialog, const QString &caseName = QString())
    {
        // Without a name the dialog uses 本案文书 in its place; the catalogue test relies on that for
        // its folder and file names.
        if (!caseName.isEmpty())
            dialog.setCaseInfo(caseName, QStringLiteral("c1"));
        // Loading does not wait for show(): the reopening test sees the requests arrive before it
        // shows the dialog.
        dialog.setLawCaseId(QStringLiteral("c1"));
        dialog.show();
        QTRY_COMPARE(list(dialog)->count(), 1);
        QTRY_COMPARE(documentCount(dialog), 2);
    }
    static DragTableView *list(DlgCreateDossier &dialog)
    {
        return dialog.findChild<DragTableView *>(QStringLiteral("caseTagListWidget"));
    }
    static QStandardItemModel *model(DlgCreateDossier &dialog)
    {
        return qobject_cast<QStandardItemModel *>(dialog.findChild<QTreeView *>("treeView")->model());
    }
    // The wildcard with the recursive flag visits each level of the tree. The case root and the
    // folders add 0 and a document adds 1, so init()'s tree of five items (root, f1, f2, d1, d2)
    // gives 2.
    static int documentCount(DlgCreateDossier &dialog)
    {
        QStandardItemModel *tree = model(dialog);
        const auto items = tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive, 0);
        int count = 0;
        for (const QStandardItem *item : items)
            count += item->data(Qt::WhatsThisRole).value<Network::CaseFile>().isFile == "Y";
        return count;
    }
    // Gives the first match at any depth, or null while the name is not loaded. Callers use the
    // result unchecked, so they call open() first.
    static QStandardItem *treeItem(DlgCreateDossier &dialog, const QString &name)
    {
        const auto items = model(dialog)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return items.isEmpty() ? nullptr : items.first();
    }
    // click() runs the connected slots before it returns, so changes the dialog makes on its own
    // can be compared on the next line.
    static void click(DlgCreateDossier &dialog, const char *name)
    {
        dialog.findChild<QPushButton *>(name)->click();
    }
    QVector<FakeRequest> sent(const QString &actId) const { return m_service.requestsFor(kManager, actId); }
    // Joins the shown name and the stored ids, "allFileId;lawCaseDocId", so that one comparison
    // covers both: the saved entry reads "旧文书.pdf|af9;d9".
    static QStringList entries(DlgCreateDossier &dialog)
    {
        QStringList texts;
        for (int row = 0; row < list(dialog)->count(); ++row)
            texts << list(dialog)->item(row)->text() + "|" +
                         list(dialog)->item(row)->data(Qt::WhatsThisRole).toString();
        return texts;
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    UrlRecorder m_urls;
    // Read when a save request is answered, not when the route is set, so a test can turn it off
    // after open().
    bool m_saveOk = true;
};

// A failed start() leaves the function at the QVERIFY, and Qt Test then skips the test functions,
// so none runs without its service.
void tst_DlgCreateDossier::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and the download records live in the temporary directory, which starts empty for
    // this run and is removed with the test object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "openUrl");
}

// Runs before each test function. The user is set again here because noUserFolderWritesNothing()
// empties the name in the global instance.
void tst_DlgCreateDossier::init()
{
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    m_service.clearRoutes();
    m_service.clearRequests();
    m_urls.opened.clear();
    m_saveOk = true;
    TipProbe::clearTip();
    // The tree is asked for level by level: no parent gives the two folders, "f1" its document,
    // and any other parent the document of "f2".
    m_service.onAction("lawCaseController", "getLawCaseDocList", [](const FakeRequest &request) {
        const QString parent = request.field("parentNodeId");
        if (parent.isEmpty())
            return array({node("f1", "top", "起诉材料", false), node("f2", "top", "证据", false)});
        if (parent == "f1")
            return array({node("d1", "f1", "起诉状.docx", true)});
        return array({node("d2", "f2", "证据目录.docx", true)});
    });
    m_service.onAction(kManager, "getDossierList",
                       FakeReply::json(R"({"list":[{"name":"旧文书.pdf",)"
                                       R"("allFileId":"af9","lawCaseDocId":"d9"}],)"
                                       R"("content":"旧备注"})"));
    m_service.onAction(kManager, "saveDossier", [this](const FakeRequest &) {
        return FakeReply::json(m_saveOk ? R"({"result":true})" : R"({"result":false})");
    });
    // Actions without a route of their own succeed. remarkIsSaved() gets its first, accepted
    // answer from here.
    m_service.setFallback([](const FakeRequest &) { return FakeReply::json(R"({"result":true})"); });
}

// The URL handler is registered for the whole process, so it is taken back while m_urls still
// exists.
void tst_DlgCreateDossier::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

void tst_DlgCreateDossier::reopeningTakesOnlyTheNewestLoad()
{
    // The answers of the first opening arrive after those of the second.
    auto slow = std::make_shared<std::atomic<bool>>(true);
    // The routes share ownership of the flag, because they stay registered after this function has
    // returned, until the next clearRoutes().
    m_service.onAction("lawCaseController", "getLawCaseDocList", [slow](const FakeRequest &request) {
        const QString parent = request.field("parentNodeId");
        FakeReply reply = parent.isEmpty() ? array({node("f1", "top", "起诉材料", false)})
                          : parent == "f1" ? array({node("d1", "f1", "起诉状.docx", true)})
                                           : array({});
        // The top level answers at once even in the slow phase. That lets the first opening go on
        // to ask for "f1", whose answer is the one that comes late.
        if (*slow && !parent.isEmpty())
            reply.delayMs = 500;
        return reply;
    });
    m_service.onAction(kManager, "getDossierList", [slow](const FakeRequest &) {
        // The early answer differs in both entries and remark, so taking it by mistake would show
        // in either check at the end.
        if (*slow) {
            FakeReply late =
                FakeReply::json(R"({"list":[{"name":"别案.pdf","allFileId":"af0","lawCaseDocId":"d0"},)"
                                R"({"name":"别案二.pdf","allFileId":"af1","lawCaseDocId":"d1"}],)"
                                R"("content":"早先的备注"})");
            late.delayMs = 500;
            return late;
        }
        return FakeReply::json(R"({"list":[{"name":"旧文书.pdf","allFileId":"af9","lawCaseDocId":"d9"}],)"
                               R"("content":"旧备注"})");
    });
    // The same case opened twice: the first opening's answers come last.
    AnswerProbe answers(m_service);
    DlgCreateDossier dialog(nullptr);
    dialog.setCaseInfo("张三诉李四案", "c1");
    dialog.setLawCaseId("c1");
    // The first opening's requests must have reached the service before the flag is turned off:
    // one for the list, and two for the tree (top level and "f1"). Turned off sooner, it would
    // make those answers quick too and nothing would arrive late.
    QTRY_COMPARE(sent("getDossierList").size(), 1);
    QTRY_COMPARE(m_service.requestsFor("lawCaseController", "getLawCaseDocList").size(), 2);
    *slow = false;
    dialog.setLawCaseId("c1");
    dialog.show();
    QTRY_COMPARE(documentCount(dialog), 1);
    // The tree is already right before the late answers land. Only after they have been delivered
    // does the same comparison prove that they were ignored.
    QVERIFY(answers.waitForAll());
    QCOMPARE(documentCount(dialog), 1);
    QCOMPARE(entries(dialog), QStringList{"旧文书.pdf|af9;d9"});
    QCOMPARE(dialog.findChild<QTextEdit *>("textEdit_remark")->toPlainText(), QString("旧备注"));
}

void tst_DlgCreateDossier::openingLoadsTreeListAndRemark()
{
    DlgCreateDossier dialog(nullptr);
    open(dialog, "张三诉李四案");
    QStandardItemModel *tree = model(dialog);
    QCOMPARE(tree->rowCount(), 1);
    QStandardItem *root = tree->item(0);
    QCOMPARE(root->text(), QString("张三诉李四案"));
    QCOMPARE(root->rowCount(), 2);
    QCOMPARE(root->child(0)->text(), QString("起诉材料"));
    QCOMPARE(root->child(0)->child(0)->text(), QString("起诉状.docx"));
    QCOMPARE(root->child(1)->child(0)->text(), QString("证据目录.docx"));
    QVERIFY(root->child(1)->child(0)->isCheckable());
    // One request for the top level and one for each folder: 1 + 2 = 3.
    QCOMPARE(m_service.requestsFor("lawCaseController", "getLawCaseDocList").size(), 3);

    const FakeRequest request = sent("getDossierList").at(0);
    // The whole list is compared in order, so an added, missing or moved parameter fails here.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "clientFlag"}));
    QCOMPARE(request.field("lawCaseId"), QString("c1"));
    QCOMPARE(entries(dialog), QStringList{"旧文书.pdf|af9;d9"});
    QCOMPARE(dialog.findChild<QTextEdit *>("textEdit_remark")->toPlainText(), QString("旧备注"));
}

void tst_DlgCreateDossier::tickedDocumentsAreAddedAndSaved()
{
    DlgCreateDossier dialog(nullptr);
    open(dialog, "张三诉李四案");
    // Ticking a folder ticks its document; folders never enter the list.
    treeItem(dialog, "起诉材料")->setCheckState(Qt::Checked);
    QCOMPARE(treeItem(dialog, "起诉状.docx")->checkState(), Qt::Checked);
    click(dialog, "pushButton_right");
    // Compared without waiting: the entry is in the list before the save has been answered.
    QCOMPARE(entries(dialog), (QStringList{"旧文书.pdf|af9;d9", "起诉状.docx|afd1;d1"}));
    QTRY_COMPARE(sent("saveDossier").size(), 1);
    const FakeRequest request = sent("saveDossier").at(0);
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "dossierList", "clientFlag"}));
    // QJsonObject keeps its keys sorted, so the text has allFileId, lawCaseDocId and name in this
    // fixed order and can be compared as a string.
    QCOMPARE(request.field("dossierList"),
             QString(R"([{"allFileId":"af9","lawCaseDocId":"d9","name":"旧文书.pdf"},)"
                     R"({"allFileId":"afd1","lawCaseDocId":"d1","name":"起诉状.docx"}])"));

    // Ticks stay: pressing again adds the document a second time.
    click(dialog, "pushButton_right");
    // The saved entry plus the same document twice: 1 + 1 + 1 = 3.
    QCOMPARE(list(dialog)->count(), 3);
    QTRY_COMPARE(sent("saveDossier").size(), 2);
}

void tst_DlgCreateDossier::removingAndDraggingSaveTheList()
{
    DlgCreateDossier dialog(nullptr);
    open(dialog);
    treeItem(dialog, "证据")->setCheckState(Qt::Checked);
    click(dialog, "pushButton_right");
    QTRY_COMPARE(sent("saveDossier").size(), 1);

    // Emitting the list's signal takes the place of a real drag. The rows have not moved, so the
    // second save must carry the same text as the first.
    emit list(dialog)->signalUpdateSort();
    QTRY_COMPARE(sent("saveDossier").size(), 2);
    QCOMPARE(sent("saveDossier").at(1).field("dossierList"), sent("saveDossier").at(0).field("dossierList"));

    // Row 0 is the entry that came from the server; the added document stays and is saved alone.
    list(dialog)->item(0)->setSelected(true);
    click(dialog, "pushButton_left");
    QCOMPARE(entries(dialog), QStringList{"证据目录.docx|afd2;d2"});
    QTRY_COMPARE(sent("saveDossier").size(), 3);
    QCOMPARE(sent("saveDossier").at(2).field("dossierList"),
             QString(R"([{"allFileId":"afd2","lawCaseDocId":"d2","name":"证据目录.docx"}])"));

    list(dialog)->item(0)->setSelected(true);
    click(dialog, "pushButton_left");
    QTRY_COMPARE(sent("saveDossier").size(), 4);
    // With the last entry gone the request leaves the field out altogether instead of sending
    // "[]".
    QVERIFY(!sent("saveDossier").at(3).hasField("dossierList"));
}

void tst_DlgCreateDossier::entryWithoutIdsSavesEmptyIds()
{
    DlgCreateDossier dialog(nullptr);
    open(dialog);
    // addItem() hands the item over to the list, which deletes it.
    auto *item = new QListWidgetItem("手写.pdf");
    // The ids are normally split at ";". Text without one gives neither id, and the entry is still
    // saved under its name.
    item->setData(Qt::WhatsThisRole, "noSeparator");
    list(dialog)->addItem(item);
    emit list(dialog)->signalUpdateSort();
    QTRY_COMPARE(sent("saveDossier").size(), 1);
    QCOMPARE(sent("saveDossier").at(0).field("dossierList"),
             QString(R"([{"allFileId":"af9","lawCaseDocId":"d9","name":"旧文书.pdf"},)"
                     R"({"allFileId":"","lawCaseDocId":"","name":"手写.pdf"}])"));
}

void tst_DlgCreateDossier::refusedSaveShowsTheKeptList()
{
    DlgCreateDossier dialog(nullptr);
    open(dialog);
    // Turned off after open(), so the refusal meets the save that the next click sends.
    m_saveOk = false;
    treeItem(dialog, "证据")->setCheckState(Qt::Checked);
    click(dialog, "pushButton_right");
    QCOMPARE(list(dialog)->count(), 2);
    QTRY_COMPARE(TipProbe::tipText(), QString("卷宗保存失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    // One request from the opening and one that follows the refusal. The reload takes the list
    // from two entries back to the one the server kept.
    QTRY_COMPARE(sent("getDossierList").size(), 2);
    QTRY_COMPARE(entries(dialog), QStringList{"旧文书.pdf|af9;d9"});
}

void tst_DlgCreateDossier::remarkIsSaved()
{
    DlgCreateDossier dialog(nullptr);
    open(dialog);
    dialog.findChild<QTextEdit *>("textEdit_remark")->setPlainText("新备注\n第二行");
    click(dialog, "pushButton_SaveRemark");
    QTRY_COMPARE(TipProbe::tipText(), QString("修改备注成功"));
    const FakeRequest request = sent("saveDossierContent").at(0);
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "content", "clientFlag"}));
    QCOMPARE(request.field("content"), QString("新备注\n第二行"));

    TipProbe::clearTip();
    // A route of its own takes the place of the fallback that accepted the first save.
    m_service.onAction(kManager, "saveDossierContent", FakeReply::json(R"({"result":false})"));
    AnswerProbe answers(m_service);
    click(dialog, "pushButton_SaveRemark");
    QTRY_COMPARE(sent("saveDossierContent").size(), 2);
    // No tip is expected, so the test must know that the answer has arrived; otherwise the
    // comparison would pass merely by being early.
    QVERIFY(answers.waitForAll());
    QCOMPARE(TipProbe::tipText(), QString());
}

void tst_DlgCreateDossier::catalogueOpensAndPdfWaitsForOpen()
{
    m_service.serveFile("/made/catalog.xls", "<table></table>");
    m_service.serveFile("/made/dossier.pdf", "%PDF-1.4 made");
    m_service.onAction(kManager, "mergePdfCatalog", [this](const FakeRequest &) {
        return FakeReply::json(QJsonDocument(QJsonObject{{"result", m_service.url("/made/catalog.xls")}})
                                   .toJson(QJsonDocument::Compact));
    });
    m_service.onAction(kManager, "makePDF", [this](const FakeRequest &) {
        return FakeReply::json(QJsonDocument(QJsonObject{{"result", m_service.url("/made/dossier.pdf")}})
                                   .toJson(QJsonDocument::Compact));
    });
    DlgCreateDossier dialog(nullptr);
    open(dialog);
    const QString folder = m_sandbox->fileDir() + "/张明远/caseFile/本案文书/dossier/";

    click(dialog, "pushButton_preview");
    QTRY_COMPARE(m_urls.opened.size(), 1);
    // Canonical paths resolve links, so the two agree even where the temporary directory is
    // reached through one.
    QCOMPARE(QFileInfo(m_urls.opened.at(0).toLocalFile()).canonicalFilePath(),
             QFileInfo(folder + "本案文书_卷宗目录.xls").canonicalFilePath());
    QCOMPARE(sent("mergePdfCatalog").at(0).fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "clientFlag"}));

    // "打开PDF" before any PDF was made opens nothing.
    click(dialog, "pushButton_openPdf");
    QCOMPARE(m_urls.opened.size(), 1);

    click(dialog, "pushButton_createPdf");
    QTRY_COMPARE(TipProbe::lastTip(), QString("文书生成成功"));
    const QString pdf = folder + "本案文书_文书.pdf";
    // "%PDF-1.4 made" is 13 bytes long, 8 + 1 + 4, so this waits for the complete file and not
    // merely for its creation.
    QTRY_VERIFY(QFileInfo(pdf).size() == 13);
    // Opened once, not once more.
    TestEnv::settle();
    // The one opening is still the catalogue's: making the PDF stores it but does not open it.
    QTRY_COMPARE(m_urls.opened.size(), 1);

    click(dialog, "pushButton_openPdf");
    // No wait is needed here, as the PDF is on the disk already and opens within the click.
    QCOMPARE(m_urls.opened.size(), 2);
    QCOMPARE(QFileInfo(m_urls.opened.at(1).toLocalFile()).canonicalFilePath(),
             QFileInfo(pdf).canonicalFilePath());
}

void tst_DlgCreateDossier::failedPdfDownloadsNothing()
{
    // The result is a boolean where a made PDF has its URL, so there is nothing to download.
    m_service.onAction(kManager, "makePDF", FakeReply::json(R"({"result":true})"));
    DlgCreateDossier dialog(nullptr);
    open(dialog, "张三诉李四案");
    // Cleared after the opening, so the count below is about the button alone.
    m_service.clearRequests();
    click(dialog, "pushButton_createPdf");
    QTRY_COMPARE(TipProbe::tipText(), QString("文书生成失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    TestEnv::settle();
    // The single request is makePDF itself; a download attempt would make it two.
    QCOMPARE(m_service.requestCount(), 1);
    click(dialog, "pushButton_openPdf");
    QVERIFY(m_urls.opened.isEmpty());
}

void tst_DlgCreateDossier::noUserFolderWritesNothing()
{
    m_service.onAction(kManager, "mergePdfCatalog", [this](const FakeRequest &) {
        return FakeReply::json(QJsonDocument(QJsonObject{{"result", m_service.url("/made/catalog.xls")}})
                                   .toJson(QJsonDocument::Compact));
    });
    DlgCreateDossier dialog(nullptr);
    open(dialog);
    // The name is emptied once the dialog is open. It is a folder in the local path, as in
    // "/张明远/caseFile/", so without it there is no place to write to.
    UserNet::UserInfo user = Global::instance()->userInfo();
    user.realname.clear();
    Global::instance()->setUserInfo(user);
    m_service.clearRequests();
    click(dialog, "pushButton_preview");
    QTRY_COMPARE(TipProbe::tipText(), QString("本地卷宗文件夹不可用"));
    TestEnv::settle();
    // The catalogue was made, but its URL was not fetched: that would have been a second request.
    QCOMPARE(m_service.requestCount(), 1);
    QVERIFY(m_urls.opened.isEmpty());
}

// The Q_OBJECT classes are defined in this source file, so the moc output has to be included below
// them or their meta-objects would be missing at link time.
QTEST_MAIN(tst_DlgCreateDossier)
#include "tst_DlgCreateDossier.moc"

/*
 * Tests a case document picker dialog and the loader behind it against a fake service. The fake
 * answers each request with the children of one folder, and the tests read the result back from
 * the dialog's item model, item check states and one signal. Setup runs once for the whole class,
 * while the routes and the request log are renewed before each test, so a test may replace the
 * route freely. The last test leaves the dialog out and drives the loader by hand. Answers arrive
 * through the event loop, so the tests wait for them before judging the tree.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "case/CaseDocTreeLoader.h"
#include "case/DlgInstrumentSelect.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// Only files get an allFileId: node("d4", "d3", ..., "Y") yields "afd4", while a folder's stays
// empty.
QJsonObject node(const QString &id, const QString &parent, const QString &name, const QString &isFile,
                 const QString &format = QString(), const QString &lawCaseId = QStringLiteral("c1"))
{
    return QJsonObject{{"id", id},
                       {"parentNodeId", parent},
                       {"name", name},
                       {"isFile", isFile},
                       {"format", format},
                       {"lawCaseId", lawCaseId},
                       {"allFileId", isFile == QLatin1String("Y") ? "af" + id : QString()}};
}

// The document tree of case c1, folder by folder:
// 起诉材料 (d1) { 起诉状.docx (d2), 证据 (d3) { 照片.jpg (d4) } }, 委托合同.pdf (d5)
QByteArray folderOf(const QString &parentNodeId)
{
    // The top level is asked for with an empty parent although its records name "0" as their
    // parent. An id with no branch here leaves the list empty and is answered with "[]".
    QJsonArray list;
    if (parentNodeId.isEmpty())
        list = {node("d1", "0", "起诉材料", "N"), node("d5", "0", "委托合同.pdf", "Y", ".pdf")};
    else if (parentNodeId == "d1")
        list = {node("d2", "d1", "起诉状.docx", "Y", ".docx"), node("d3", "d1", "证据", "N")};
    else if (parentNodeId == "d3")
        list = {node("d4", "d3", "照片.jpg", "Y", ".jpg")};
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// QIcon has no equality operator, so icons are rendered at one fixed size and compared as images.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

// The case document picker against the fake service: it loads the tree
// folder by folder, ticks downwards and hands over the ticked records.
class tst_DlgInstrumentSelect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void loadsFolderByFolder();
    void tickingGoesDownwards();
    void okHandsOverTickedRecordsInTreeOrder();
    void emptyCaseShowsNoRoot();
    void lateAnswerOfAnotherCaseIsDropped();

private:
    static QStandardItemModel *model(DlgInstrumentSelect &dialog)
    {
        return qobject_cast<QStandardItemModel *>(dialog.findChild<QTreeView *>("treeView")->model());
    }
    // Searches all levels and returns the first exact match, so texts in the test tree must stay
    // unique. Null means the item has not been loaded yet, which openLoaded polls for.
    static QStandardItem *find(QStandardItemModel *model, const QString &text)
    {
        const QList<QStandardItem *> items = model->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }
    // Opens the picker on case c1 and waits for the whole tree.
    void openLoaded(DlgInstrumentSelect &dialog)
    {
        // The picture sits deepest: its folder d3 is known only after d1 was answered, and d1 only
        // after the top level. Once it is there, the other items are too.
        dialog.setInfo("张三诉李四案", "c1");
        QTRY_VERIFY(find(model(dialog), "照片.jpg"));
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_DlgInstrumentSelect::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and download directories lie in the temporary directory, which is deleted along
    // with m_dir.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // loadsFolderByFolder expects this id in the allUserId field of each request.
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_DlgInstrumentSelect::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // The handler looks at the parent only, not at the case, so a request for c2 is also answered
    // with records of c1. The last test depends on that.
    m_service.onAction("lawCaseController", "getLawCaseDocList", [](const FakeService::Request &request) {
        return FakeService::Reply::json(folderOf(request.field("parentNodeId")));
    });
}

void tst_DlgInstrumentSelect::cleanupTestCase()
{
    m_service.stop();
}

void tst_DlgInstrumentSelect::loadsFolderByFolder()
{
    DlgInstrumentSelect dialog(nullptr);
    openLoaded(dialog);
    const QVector<FakeService::Request> asked =
        m_service.requestsFor("lawCaseController", "getLawCaseDocList");
    // One request for the top level and one for each of the folders d1 and d3; the files cause
    // none.
    QCOMPARE(asked.size(), 3);
    QStringList parents;
    for (const FakeService::Request &request : asked) {
        QCOMPARE(request.field("allUserId"), QString("u1001"));
        QCOMPARE(request.field("lawCaseId"), QString("c1"));
        QCOMPARE(request.field("fileModule"), QString("lawCaseDoc"));
        QCOMPARE(request.field("keyword"), QString());
        parents << request.field("parentNodeId");
    }
    QCOMPARE(parents, (QStringList{"", "d1", "d3"}));

    QStandardItemModel *tree = model(dialog);
    QCOMPARE(tree->rowCount(), 1);
    QStandardItem *root = tree->item(0);
    QCOMPARE(root->text(), QString("张三诉李四案"));
    // The service sends no record for the root. It is built on the client with id "0", the parent
    // id that the top-level records carry.
    const Network::CaseFile rootRecord = root->data(Qt::WhatsThisRole).value<Network::CaseFile>();
    QCOMPARE(rootRecord.id, QString("0"));
    QCOMPARE(rootRecord.lawCaseId, QString("c1"));
    QCOMPARE(rootRecord.isFile, QString("N"));
    QCOMPARE(root->rowCount(), 2);
    QCOMPARE(find(tree, "照片.jpg")->parent()->text(), QString("证据"));
    QVERIFY(find(tree, "照片.jpg")->isCheckable());
    // The positions in FILE_KIND_ICONS matter here: 7 for .jpg, 2 for .docx and 0 for a folder.
    QCOMPARE(iconImage(find(tree, "照片.jpg")->icon()), iconImage(QIcon(FILE_KIND_ICONS.at(7))));
    QCOMPARE(iconImage(find(tree, "起诉状.docx")->icon()), iconImage(QIcon(FILE_KIND_ICONS.at(2))));
    QCOMPARE(iconImage(find(tree, "证据")->icon()), iconImage(QIcon(FILE_KIND_ICONS.at(0))));
}

void tst_DlgInstrumentSelect::tickingGoesDownwards()
{
    DlgInstrumentSelect dialog(nullptr);
    openLoaded(dialog);
    QStandardItemModel *tree = model(dialog);
    find(tree, "起诉材料")->setCheckState(Qt::Checked);
    for (const char *below : {"起诉状.docx", "证据", "照片.jpg"})
        QCOMPARE(find(tree, below)->checkState(), Qt::Checked);
    QCOMPARE(find(tree, "委托合同.pdf")->checkState(), Qt::Unchecked);
    QCOMPARE(tree->item(0)->checkState(), Qt::Unchecked);

    // Unticking does not travel upwards, so a ticked folder may hold unticked items.
    find(tree, "证据")->setCheckState(Qt::Unchecked);
    QCOMPARE(find(tree, "照片.jpg")->checkState(), Qt::Unchecked);
    QCOMPARE(find(tree, "起诉材料")->checkState(), Qt::Checked);
}

void tst_DlgInstrumentSelect::okHandsOverTickedRecordsInTreeOrder()
{
    DlgInstrumentSelect dialog(nullptr);
    // The dialog must be visible first, or the closing check that OK hides it would prove nothing.
    dialog.show();
    openLoaded(dialog);
    QStandardItemModel *tree = model(dialog);
    tree->item(0)->setCheckState(Qt::Checked);
    find(tree, "起诉状.docx")->setCheckState(Qt::Unchecked);
    QSignalSpy selected(&dialog, &DlgInstrumentSelect::sigSelectFiles);
    dialog.findChild<QPushButton *>("pushButton")->click();
    QCOMPARE(selected.size(), 1);
    QStringList ids;
    for (const Network::CaseFile &file : selected.first().first().value<QVector<Network::CaseFile>>())
        ids << file.id;
    // Parents come before their children: d2 was unticked and is skipped, yet its folder d1 stays
    // in the list, as does the root "0".
    QCOMPARE(ids, (QStringList{"0", "d1", "d3", "d4", "d5"}));
    QVERIFY(!dialog.isVisible());
}

void tst_DlgInstrumentSelect::emptyCaseShowsNoRoot()
{
    m_service.onAction("lawCaseController", "getLawCaseDocList", FakeService::Reply::json("[]"));
    AnswerProbe answers(m_service);
    DlgInstrumentSelect dialog(nullptr);
    dialog.setInfo("空案件", "c9");
    QVERIFY(m_service.waitForRequests(1));
    // Without this wait the row count would be zero simply because no answer had come in yet.
    QVERIFY(answers.waitForAll());
    QCOMPARE(model(dialog)->rowCount(), 0);
}

void tst_DlgInstrumentSelect::lateAnswerOfAnotherCaseIsDropped()
{
    QStandardItemModel tree;
    CaseDocTreeLoader loader(&tree, nullptr);
    AnswerProbe answers(m_service);
    loader.load("新案件", "c2");
    // The slot is called directly, before the event loop can deliver the real answer, so only the
    // lists passed here can affect the tree.
    loader.slotGetLawCaseDocList({});
    QCOMPARE(tree.rowCount(), 0);
    Network::CaseFile stale;
    stale.id = "d1";
    stale.parentNodeId = "0";
    // The record belongs to c1 while the loader was last asked for c2; this mismatch is what gets
    // it dropped.
    stale.lawCaseId = "c1";
    stale.name = "旧案件的文件夹";
    stale.isFile = "N";
    loader.slotGetLawCaseDocList({stale});
    QCOMPARE(tree.rowCount(), 0);
    QVERIFY(!loader.root());
    // Wait for the first request's answer (of case c1's handler, top level)
    // to be dropped too before the test ends.
    QVERIFY(m_service.waitForRequests(1));
    QVERIFY(answers.waitForAll());
    QCOMPARE(tree.rowCount(), 0);
}

// The dialogs need the application object this macro creates. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_DlgInstrumentSelect)
#include "tst_DlgInstrumentSelect.moc"

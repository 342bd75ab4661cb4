/*
 * Tests the case-file list, the local case folders and the round trip of an opened document, using
 * a fake service and a recorder for desktop opens. A search fills the model page by page; a double
 * click on a row downloads the document into the case's folder and opens it, and from then on each
 * settled save of that local copy is uploaded. init() gives every test a new sandbox and default
 * routes for one document, d2, which single tests override. The signed-in user is set once for the
 * run, and the user's real name is part of every local path checked here.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/CaseFileInfoModel.h"
#include "case/WigCaseFileList.h"
#include "common/CaseFolders.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Two fields are derived. The id "d2" gives allFileId "afd2", which returns later as a folder name
// and as an upload field. The format is the text after the last dot, so "起诉状.docx" gives "docx".
QJsonObject fileRow(const QString &id, const QString &caseName, const QString &fileName, const QString &url)
{
    return {{"id", id},
            {"allFileId", "af" + id},
            {"fileName", fileName},
            {"lawCaseId", "c1"},
            {"name", caseName},
            {"updateTime", "2026-03-01 10:00:00"},
            {"updateUserName", "张明远"},
            {"format", fileName.section('.', -1)},
            {"url", url}};
}

// One page of the list. pageNum against totalPage tells the list whether more can be fetched: page
// 1 of 2 leads to another request on scrolling, page 1 of 1 does not.
QByteArray reply(const QJsonArray &rows, int pageNum, int totalPage)
{
    return QJsonDocument(QJsonObject{{"list", rows}, {"pageNum", pageNum}, {"totalPage", totalPage}})
        .toJson(QJsonDocument::Compact);
}

// Rewrites the file in place, and closes it on return so the full content is on disk by then. A
// failed QVERIFY leaves only this helper: the test is marked failed, but the caller runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// Records the files the list asks the desktop to open.
class OpenedFiles : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// The case-file list against the fake service: the local folder of a case,
// the pages of the list, and opening a document whose saves go back to the
// service.
class tst_WigCaseFileList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void caseFoldersStayInsideTheDataFolder_data();
    void caseFoldersStayInsideTheDataFolder();
    void tempDataDirIsBesideTheProgram();
    void modelShowsTheDocument();
    void searchAndPages();
    void staleAnswerIsDropped();
    void refusedSearchKeepsTheRows();
    void openedDocumentIsUploadedOncePerSave();
    void saveByRenameIsUploadedToo();
    void refusedUploadIsReported();
    void rowWithoutAddressDoesNothing();
    void fileInTheCopysFolderPlaceIsLeftAndTold();

private:
    QVector<FakeService::Request> listRequests() const
    {
        return m_service.requestsFor("lawCaseController", "getLawCaseFileList");
    }
    QVector<FakeService::Request> uploads() const
    {
        return m_service.requestsFor("fileController", "fileUploadUpdate");
    }
    // The list is sized and shown because isVisible() on the table is true only when its parents
    // are shown, and the paging test needs a real scroll range.
    std::unique_ptr<WigCaseFileList> shownList()
    {
        auto list = std::make_unique<WigCaseFileList>(nullptr);
        list->resize(800, 400);
        list->show();
        return list;
    }
    // Opens row 0 and waits until the desktop was asked to open it.
    QString openFirstRow(WigCaseFileList &list);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    OpenedFiles m_opened;
};

void tst_WigCaseFileList::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    QDesktopServices::setUrlHandler("file", &m_opened, "open");
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    // This name becomes the first folder below the data folder in the expected paths.
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WigCaseFileList::init()
{
    // Destroyed before the next one is built. Plain assignment would construct the new sandbox
    // while the old one still existed.
    m_sandbox.reset();
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    m_opened.urls.clear();
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.serveFile("/files/d2", "server copy");
    m_service.onAction("lawCaseController", "getLawCaseFileList",
                       FakeService::Reply::json(
                           reply({fileRow("d2", "甲案", "起诉状.docx", m_service.url("/files/d2"))}, 1, 1)));
    m_service.onAction("fileController", "fileUploadUpdate", FakeService::Reply::json(R"({"result":true})"));
}

void tst_WigCaseFileList::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("file");
    m_service.stop();
}

using CaseFolderFunction = QString (*)(const QString &);
// Lets a function pointer be stored as a test data column. The casts in the rows below give the
// stream operator exactly the type the column was declared with.
Q_DECLARE_METATYPE(CaseFolderFunction)

void tst_WigCaseFileList::caseFoldersStayInsideTheDataFolder_data()
{
    QTest::addColumn<CaseFolderFunction>("folder");
    QTest::addColumn<QString>("tail");
    QTest::newRow("documents") << CaseFolderFunction(&getDocInfoDir) << "docInfo";
    QTest::newRow("dossier") << CaseFolderFunction(&getDossierDir) << "dossier";
    QTest::newRow("manuals") << CaseFolderFunction(&getManualDir) << "manual";
}

void tst_WigCaseFileList::caseFoldersStayInsideTheDataFolder()
{
    QFETCH(CaseFolderFunction, folder);
    QFETCH(QString, tail);
    const QString root = QDir::cleanPath(m_sandbox->fileDir());
    const QString dir = folder("甲案");
    QCOMPARE(QDir::cleanPath(dir), root + "/张明远/caseFile/甲案/" + tail);
    QVERIFY(dir.endsWith('/'));
    QVERIFY(!dir.contains('\\'));
    QVERIFY(QFileInfo(dir).isDir());

    // A case name that tries to climb out must still end up under caseFile. Only the start and the
    // end of the path are checked, so the replacement for "../x" may be any name.
    const QString escaped = QDir::cleanPath(folder("../x"));
    QVERIFY(escaped.startsWith(root + "/张明远/caseFile/"));
    QVERIFY(escaped.endsWith("/" + tail));

    // Without a real name there is no user folder, and the functions return an empty string. The
    // name is put back because Global keeps the user for the tests that follow.
    UserNet::UserInfo user = Global::instance()->userInfo();
    const QString realname = user.realname;
    user.realname.clear();
    Global::instance()->setUserInfo(user);
    QCOMPARE(folder("甲案"), QString());
    user.realname = realname;
    Global::instance()->setUserInfo(user);
}

void tst_WigCaseFileList::tempDataDirIsBesideTheProgram()
{
    const QString dir = getTempDataDir();
    QCOMPARE(dir, QCoreApplication::applicationDirPath() + "/TempData/");
    QVERIFY(QFileInfo(dir).isDir());
}

void tst_WigCaseFileList::modelShowsTheDocument()
{
    CaseFileInfoModel model(nullptr);
    LawCaseNet::LawCaseFileItem item;
    item.fileName = "证据.pdf";
    item.name = "甲案";
    item.updateUserName = "李思涵";
    item.updateTime = "2026-03-02";
    item.format = "pdf";
    model.setList({item});
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("案件标题"));
    QCOMPARE(model.index(0, 0).data().toString(), QString("证据.pdf"));
    QCOMPARE(model.index(0, 3).data().toString(), QString("2026-03-02"));
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The background role is set only while the row is hovered, so the same cell is checked before
    // and after setHoverRow().
    QVERIFY(!model.index(0, 2).data(Qt::BackgroundRole).isValid());
    model.setHoverRow(0);
    QCOMPARE(model.index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(243, 243, 243));
    // The model holds one row, so row 5 is out of range and must give an empty item.
    QCOMPARE(model.item(5).fileName, QString());
}

void tst_WigCaseFileList::searchAndPages()
{
    QJsonArray many;
    for (int i = 0; i < 20; ++i)
        many.append(fileRow(QString::number(i), "甲案", "f.txt", "u"));
    // The handler answers by the requested page: page 1 has 20 rows, any other page has one, and
    // the total is two pages. A full load is therefore 20 + 1 = 21 rows.
    m_service.onAction(
        "lawCaseController", "getLawCaseFileList", [many](const FakeService::Request &request) {
            const int page = request.field("pageNum").toInt();
            return FakeService::Reply::json(
                reply(page == 1 ? many : QJsonArray{fileRow("x", "乙案", "x.txt", "u")}, page, 2));
        });
    auto list = shownList();
    list->search("起诉");
    QTRY_COMPARE(list->model()->rowCount(), 20);
    const FakeService::Request first = listRequests().first();
    QCOMPARE(first.header("actionId"), QByteArray("103"));
    QCOMPARE(first.field("keyword"), QString("起诉"));
    QCOMPARE(first.field("pageNum"), QString("1"));
    QVERIFY(list->findChild<QTableView *>("tableView")->isVisible());

    auto *table = list->findChild<QTableView *>("tableView");
    // Reaching the bottom of the scroll bar is what makes the list ask for the next page.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QTRY_COMPARE(list->model()->rowCount(), 21);
    QCOMPARE(listRequests().last().field("pageNum"), QString("2"));
    QCOMPARE(listRequests().last().field("keyword"), QString("起诉"));
    // The last page asks for nothing more.
    table->verticalScrollBar()->setValue(0);
    // The bar was moved to the top first because setValue() with an unchanged value emits no
    // signal, and the list would then have nothing to react to.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    TestEnv::settle(50);
    QCOMPARE(listRequests().size(), 2);

    // An empty result clears the rows and also hides the table, unlike the failed search in
    // refusedSearchKeepsTheRows().
    m_service.onAction("lawCaseController", "getLawCaseFileList", FakeService::Reply::json(reply({}, 1, 0)));
    list->search(QString());
    QTRY_COMPARE(list->model()->rowCount(), 0);
    QVERIFY(!list->findChild<QTableView *>("tableView")->isVisible());
}

// The answer to "a" is held back for 300 ms while the one to "ab" comes at once, so the older
// search is answered last.
void tst_WigCaseFileList::staleAnswerIsDropped()
{
    m_service.onAction(
        "lawCaseController", "getLawCaseFileList", [this](const FakeService::Request &request) {
            const bool old = request.field("keyword") == "a";
            FakeService::Reply answer = FakeService::Reply::json(
                reply({fileRow(old ? "old" : "new", "甲案", "f.txt", m_service.url("/x"))}, 1, 1));
            answer.delayMs = old ? 300 : 0;
            return answer;
        });
    AnswerProbe answers(m_service);
    auto list = shownList();
    list->search("a");
    list->search("ab");
    QTRY_COMPARE(list->model()->rowCount(), 1);
    // The new row is already there at this point. Without waiting for the late answer as well, the
    // check below would pass before the old row had a chance to replace it.
    QVERIFY(answers.waitForAll());
    QCOMPARE(list->model()->item(0).id, QString("new"));
}

void tst_WigCaseFileList::refusedSearchKeepsTheRows()
{
    auto list = shownList();
    list->search(QString());
    QTRY_COMPARE(list->model()->rowCount(), 1);
    // A short timeout makes the unanswered request fail quickly. The setting is global, so it is
    // raised again below before the row checks.
    NetworkOption::setFormPostTimeoutMs(300);
    m_service.onAction("lawCaseController", "getLawCaseFileList", FakeService::Reply::noAnswer());
    list->search("x");
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络超时"));
    NetworkOption::setFormPostTimeoutMs(300000);
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY(list->findChild<QTableView *>("tableView")->isVisible());
}

// Returns the local path, or an empty string when a wait runs out; QVERIFY cannot be used in a
// function that returns a value. The second wait ends at the first recorded URL, so it relies on
// init() having emptied m_opened and suits one call per test.
QString tst_WigCaseFileList::openFirstRow(WigCaseFileList &list)
{
    list.search(QString());
    if (!QTest::qWaitFor([&] { return list.model()->rowCount() == 1; }, TestEnv::waitMs))
        return QString();
    auto *table = list.findChild<QTableView *>("tableView");
    // Emits the table's signal by name, which avoids having to aim a mouse event at the cell.
    QMetaObject::invokeMethod(table, "doubleClicked", Q_ARG(QModelIndex, list.model()->index(0, 0)));
    if (!QTest::qWaitFor([&] { return !m_opened.urls.isEmpty(); }, TestEnv::waitMs))
        return QString();
    return m_opened.urls.first().toLocalFile();
}

void tst_WigCaseFileList::openedDocumentIsUploadedOncePerSave()
{
    auto list = shownList();
    const QString local = openFirstRow(*list);
    // Below the data folder the path is made of the user's real name, caseFile, the case name,
    // docInfo, the allFileId and the file name. The id folder keeps documents with equal names
    // apart.
    QCOMPARE(QDir::cleanPath(local),
             QDir::cleanPath(m_sandbox->fileDir()) + "/张明远/caseFile/甲案/docInfo/afd2/起诉状.docx");
    QFile copy(local);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("server copy"));
    copy.close();
    // The download itself writes the local copy, and that must not count as a save.
    QVERIFY(uploads().isEmpty());

    // Two quick writes are one save.
    QElapsedTimer between;
    between.start();
    writeFile(local, "edited");
    QTest::qWait(50);
    writeFile(local, "edited twice");
    // The writes count as one save only if they fall within the settle time. On a slow machine two
    // uploads could be correct, so the test is skipped instead of failing.
    if (between.elapsed() >= WigCaseFileList::SaveSettleMs)
        QSKIP("the machine took too long between the writes");
    QTRY_COMPARE(uploads().size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("此次修改将自更新到服务器"));
    const FakeService::Request upload = uploads().first();
    QCOMPARE(upload.field("allUserId"), QString("u1001"));
    QCOMPARE(upload.field("allFileId"), QString("afd2"));
    QCOMPARE(upload.field("id"), QString("d2"));
    // The last part of the form carries the file, and it must hold the second write, not the
    // first.
    QCOMPARE(upload.parts.last().data, QByteArray("edited twice"));
    // Waits longer than the settle time so that a surplus upload would have been sent before the
    // second count.
    TestEnv::settle(WigCaseFileList::SaveSettleMs + 200);
    QCOMPARE(uploads().size(), 1);

    // An upload does not end the watch: a later save is sent again.
    writeFile(local, "third");
    QTRY_COMPARE(uploads().size(), 2);
}

void tst_WigCaseFileList::saveByRenameIsUploadedToo()
{
    auto list = shownList();
    const QString local = openFirstRow(*list);
    QVERIFY(!local.isEmpty());
    // Imitates programs that save to a temporary file and move it over the original. The path is
    // missing for a moment and then names a different file, so a watch tied to the old file alone
    // would miss the save.
    const QString temporary = local + ".tmp";
    writeFile(temporary, "renamed in");
    // QFile::rename() does not overwrite an existing file, so the original has to go first.
    QVERIFY(QFile::remove(local));
    QVERIFY(QFile::rename(temporary, local));
    QTRY_COMPARE(uploads().size(), 1);
    QCOMPARE(uploads().first().parts.last().data, QByteArray("renamed in"));
    // The new file is watched as well.
    writeFile(local, "again");
    QTRY_COMPARE(uploads().size(), 2);
}

void tst_WigCaseFileList::refusedUploadIsReported()
{
    m_service.onAction("fileController", "fileUploadUpdate", FakeService::Reply::json(R"({"result":false})"));
    auto list = shownList();
    const QString local = openFirstRow(*list);
    QVERIFY(!local.isEmpty());
    writeFile(local, "edited");
    // The upload is sent first and the refusal comes back in its reply, so the error tip is
    // awaited separately.
    QTRY_COMPARE(uploads().size(), 1);
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改未能更新到服务器"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
}

void tst_WigCaseFileList::rowWithoutAddressDoesNothing()
{
    m_service.onAction("lawCaseController", "getLawCaseFileList",
                       FakeService::Reply::json(reply({fileRow("d9", "甲案", "空.docx", "")}, 1, 1)));
    auto list = shownList();
    list->search(QString());
    QTRY_COMPARE(list->model()->rowCount(), 1);
    auto *table = list->findChild<QTableView *>("tableView");
    QMetaObject::invokeMethod(table, "doubleClicked", Q_ARG(QModelIndex, list->model()->index(0, 0)));
    TestEnv::settle();
    // With an empty url there is nothing to fetch, so neither an open nor a case folder may result
    // from the double click.
    QVERIFY(m_opened.urls.isEmpty());
    QVERIFY(!QFileInfo::exists(m_sandbox->fileDir() + "张明远/caseFile"));
}

// A file of the user's where the document's own folder goes: it stays as it
// is, and the user learns why the document does not open.
void tst_WigCaseFileList::fileInTheCopysFolderPlaceIsLeftAndTold()
{
    // getDocInfoDir() creates the docInfo folder and returns it with a trailing slash, so this
    // names the very place where the folder for allFileId "afd2" would go.
    const QString inTheWay = getDocInfoDir("甲案") + "afd2";
    writeFile(inTheWay, "the user's own");
    auto list = shownList();
    list->search(QString());
    QTRY_COMPARE(list->model()->rowCount(), 1);
    // Clears whatever the search may have shown, so the tip awaited below comes from the double
    // click.
    TipProbe::clearTip();
    auto *table = list->findChild<QTableView *>("tableView");
    QMetaObject::invokeMethod(table, "doubleClicked", Q_ARG(QModelIndex, list->model()->index(0, 0)));
    QTRY_COMPARE(TipProbe::lastTip(), QString("无法打开文件：%1 不是文件夹").arg(QDir::cleanPath(inTheWay)));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    QVERIFY(QFileInfo(inTheWay).isFile());
    QFile kept(inTheWay);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's own"));
    QVERIFY(m_opened.urls.isEmpty());
    // The obstacle must be noticed before the download: the service was not even asked for the
    // document.
    QVERIFY(m_service.requestsForPath("/files/d2").isEmpty());
}

// The test classes are declared in this source file, so the moc output has to be included here for
// their signals and slots to link.
QTEST_MAIN(tst_WigCaseFileList)
#include "tst_WigCaseFileList.moc"

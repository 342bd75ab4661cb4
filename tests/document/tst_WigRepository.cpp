/*
 * Drives a real WigRepository widget through its buttons, tables, menus and slots while a
 * FakeService answers its requests, then checks both the requests that arrived and what the models
 * show. Each test starts from the default routes that init() registers and replaces a route before
 * triggering the action that needs a different answer. Answers come back through the event loop,
 * so results are awaited with QTRY macros, and a check that nothing happened first lets the loop
 * run for a while. The service, the recorded addresses and the last tip are shared by the tests
 * and emptied between them, which is why request counts can be compared as absolute numbers. The
 * page itself lives for one test only.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "SheetProbe.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "document/ClassifiedCollectionCatalogModel.h"
#include "document/ClassifiedCollectionManager.h"
#include "document/WebpageShareModel.h"
#include "document/WigClassifiedCollectionCatalog.h"
#include "document/WigDocumentInfo.h"
#include "document/WigRepository.h"
#include "document/WigWebPageShare.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The controller behind the catalogue routes and the web page routes alike, so one constant serves
// both to register answers and to look up requests.
const QString kWeb = QStringLiteral("webpageShareController");
// Set as the user's allUserId in initTestCase() and expected back in the document request.
// catalogues() has the same id written into its JSON, so the two have to change together.
const QString kUser = QStringLiteral("u1");

// Runs action on the next modal dialog; never lets a broken test hang in it.
void onNextModal(const std::function<void(QWidget *)> &action)
{
    // A modal dialog blocks its caller in a nested event loop, so this must be called before the
    // step that opens the dialog. The zero timer then fires inside that loop, when the dialog is
    // already the active modal widget.
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
    });
    // The fallback looks up the active modal widget anew after five seconds. If action has closed
    // its dialog by then and no other is open, it does nothing; otherwise done(-1) ends the nested
    // loop and the test goes on to its checks.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// Builds the catalogue list answer with ids counted from 0: catalogues(2) holds c0 named 收藏0 and
// c1 named 收藏1. Row numbers in the list therefore match the number in the id, which the tests use
// to tell which catalogue was acted on.
QByteArray catalogues(int count)
{
    QByteArray list;
    // The comma goes in front of each entry but the first, so the list is valid JSON for a count
    // of 0 or 1 too.
    for (int i = 0; i < count; ++i)
        list += QStringLiteral(R"(%1{"id":"c%2","name":"收藏%2","userId":"u1"})")
                    .arg(i ? "," : "")
                    .arg(i)
                    .toUtf8();
    return R"({"result":true,"list":[)" + list + "]}";
}

// One page of web pages named after the catalogue, page and row; pages count from 1.
FakeService::Reply pageOf(const FakeService::Request &request, int totalPage, int rows = 20)
{
    // The page widget asks for its first page as 0 and for the following one as 2, so 0 is raised
    // to 1 here. Both the ids and the pageNum of the answer use the raised number.
    const int page = std::max(1, request.field("pageNum").toInt());
    QByteArray list;
    for (int i = 0; i < rows; ++i) {
        const QString url = QStringLiteral("https://example.com/%1").arg(i);
        // Each arg() call fills the lowest numbered marker still left, so the calls must stay in
        // the order %1 to %6 although the title uses %5 before %3. Row 3 on the first page of c1
        // gets the id c1-1-3; a search for 合同 gives its first row the title 合同页1行0, so a title
        // shows which search it answers.
        list += QStringLiteral(R"(%1{"id":"%2-%3-%4","title":"%5页%3行%4","url":"%6"})")
                    .arg(i ? "," : "")
                    .arg(request.field("catalogId"))
                    .arg(page)
                    .arg(i)
                    .arg(request.field("title"))
                    .arg(QString::fromLatin1(url.toUtf8().toBase64()))
                    .toUtf8();
    }
    // The pageSize reported stays 20 even when fewer rows are asked for, so a short page can be
    // served while totalPage still promises another.
    return FakeService::Reply::json(
        QStringLiteral(R"({"result":true,"pageNum":%1,"pageSize":20,"totalPage":%2,"list":[)")
            .arg(page)
            .arg(totalPage)
            .toUtf8() +
        list + "]}");
}

// Compares the whole text, including a mnemonic mark, so the cut action is found as "&剪切" and not
// as "剪切".
QAction *action(QMenu *menu, const QString &text)
{
    for (QAction *candidate : menu->actions()) {
        if (candidate->text() == text)
            return candidate;
    }
    // The callers trigger the result directly, so the text they pass has to be that of an action
    // in the menu.
    return nullptr;
}

// visualRect() is in viewport coordinates, hence the click goes to the viewport and not to the
// table. The row must be scrolled into view, or the point lies outside the visible area.
void clickRow(QTableView *table, int row, int column = 0)
{
    const QRect rect = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// Sends a plain click first because a real double click begins with one, which lets the table
// handle the row as clicked before the double click arrives.
void doubleClickRow(QTableView *table, int row)
{
    const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

// The point stays at (5, 5) whatever row is chosen, so what the tests see depends on the selection
// and not on the position. sendEvent() delivers at once, so the menu's visibility can be checked
// right after the call.
void contextMenuOn(QTableView *table)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            table->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(table->viewport(), &event);
}

} // namespace

// Records what the page hands to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were opened; init() empties it, so each test and each data row
    // counts from 0.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name given as a string in initTestCase(). It has to
    // remain a slot taking a QUrl, and renaming it means changing that string as well.
    void openUrl(const QUrl &url) { opened << url; }
};

// The knowledge repository page against the fake service: the documents tab
// loads its folders once, the collection tab's catalogue list (create,
// rename, delete, open) and the web pages of a catalogue (paging, search,
// clipboard, renaming, opening addresses).
class tst_WigRepository : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises these four by name: the first and last run once around the whole class,
    // init() and cleanup() around each test and each data row. The other private slots run as
    // tests in the order declared.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void documentsLoadOnceOnFirstSight();
    void tabsAndCollectionStartOnTheCatalogues();
    void catalogueIconsRepeatEveryFive();
    void newCatalogueIsNamedByRowCount();
    void refusedCatalogueNeedsTip();
    void deleteAsksAndTakesTheCurrentRow();
    void refusedCatalogueRenameRestoresTheName();
    void webPagesPageAndSearch();
    void lateSearchAnswerIsDropped();
    void cutAndPasteMovesIntoTheShownCatalogue();
    void failedOperationKeepsTheList();
    void slowSecondClickRenames();
    void refusedTitleRenameRestoresIt();
    // The _data suffix makes this the table of rows for the slot of the same name instead of a
    // test of its own.
    void onlyWebAddressesOpen_data();
    void onlyWebAddressesOpen();
    void chosenCatalogueInTheProgramsColour();

private:
    // Helpers belong in this plain private section, since Qt Test would run an argument-free
    // function as a test if it were a private slot.
    WigRepository *shownRepository();
    WigWebPageShare *openCatalogue(const QString &id);

    // Declared before the page, so it would be destroyed after it and outlives the widget that
    // sends requests to it.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Empty between tests. openCatalogue() relies on this to decide whether to create a page or go
    // on with the one a test already has.
    std::unique_ptr<WigRepository> m_page;
    UrlRecorder m_urls;
};

// The service has to be running before it is handed on as the one to use. A failed QVERIFY here
// makes Qt Test leave out the tests, so none of them runs without the service.
void tst_WigRepository::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Keeps the network cache in a temporary directory that is removed with the test object, so
    // nothing is carried over from one run to the next.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = kUser;
    Global::instance()->setUserInfo(user);
    // file and javascript are caught as well as the web schemes. If the page did pass on such an
    // address, it would show up in m_urls and make the test fail instead of reaching the desktop.
    for (const char *scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "openUrl");
}

// Clearing the routes before registering them again undoes whatever answers the previous test put
// in place. A test that needs another answer registers it after this, over the default one.
void tst_WigRepository::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_urls.opened.clear();
    TipProbe::clearTip();
    // Two folders, of which the first, k1, is the one the page is expected to enter by itself.
    m_service.onAction("knowledgeDocController", "getAllLawCaseDocList",
                       FakeService::Reply::json(R"([{"id":"k1","name":"合同范本","isFile":"N"},)"
                                                R"({"id":"k2","name":"诉讼文书","isFile":"N"}])"));
    m_service.onAction("knowledgeDocController", "getKnowledgeDocCategory", FakeService::Reply::json("[]"));
    m_service.onAction(kWeb, "getWebpageShareCatalogList", FakeService::Reply::json(catalogues(3)));
    // Three pages of 20 rows for whichever catalogue is asked for, so scrolling to the end gives
    // 60 rows.
    m_service.onAction(kWeb, "getWebpageShareList",
                       [](const FakeService::Request &request) { return pageOf(request, 3); });
}

// Runs even after a failed check has returned early from a test, so the page is gone before init()
// clears the routes and requests for the next one.
void tst_WigRepository::cleanup()
{
    m_page.reset();
}

// The handlers refer to m_urls, so they are taken out while that object still exists.
void tst_WigRepository::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    m_service.stop();
}

// Gives the test a fresh page that m_page owns; the pointer returned is valid until cleanup() or
// the next call. The fixed size matters to the paging test, where 20 rows must overflow the table
// and 2 rows must not fill it.
WigRepository *tst_WigRepository::shownRepository()
{
    m_page = std::make_unique<WigRepository>();
    m_page->resize(1000, 700);
    m_page->show();
    return m_page.get();
}

// Reuses the page of the running test, so a second call switches catalogues within the same
// widgets and pointers to them stay valid. It returns before the rows have arrived; callers wait
// for the model.
WigWebPageShare *tst_WigRepository::openCatalogue(const QString &id)
{
    WigRepository *page = m_page ? m_page.get() : shownRepository();
    // The tab comes first because entering the collection tab from the other one goes back to the
    // catalogue list, which would undo the opening of a catalogue.
    page->setCurrentTab(1);
    ClassifiedCollectionManager *manager = page->collectionManager();
    manager->slotGotoWebPage(id);
    return manager->webPagePage();
}

void tst_WigRepository::documentsLoadOnceOnFirstSight()
{
    WigRepository *page = shownRepository();
    // The user picks nothing here: the first folder becomes current once the tree has loaded.
    QTRY_COMPARE(page->documentBrowser()->currentFolder().id, QString("k1"));
    QCOMPARE(
        m_service.requestsFor("knowledgeDocController", "getAllLawCaseDocList").first().field("allUserId"),
        kUser);
    page->setCurrentTab(1);
    page->setCurrentTab(0);
    page->hide();
    page->show();
    // A request sent by mistake would take a moment to arrive, so the loop runs briefly before the
    // count is compared with 1.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestsFor("knowledgeDocController", "getAllLawCaseDocList").size(), 1);

    // A changed tree is asked for again and keeps the folder the user is in.
    m_service.onAction("knowledgeDocController", "getAllLawCaseDocList",
                       FakeService::Reply::json(R"([{"id":"k0","name":"新建","isFile":"N"},)"
                                                R"({"id":"k1","name":"合同范本","isFile":"N"}])"));
    emit page->documentBrowser()->signalUpdateTreeView();
    QTRY_COMPARE(m_service.requestsFor("knowledgeDocController", "getAllLawCaseDocList").size(), 2);
    QTRY_COMPARE(page->documentBrowser()->treeModel()->item(0)->text(), QString("新建"));
    // k0 now stands where k1 was, so keeping the row number alone would have moved the user to k0.
    // The comparison passes only if the folder is found again by something other than its
    // position.
    QCOMPARE(page->documentBrowser()->currentFolder().id, QString("k1"));

    // An empty answer leaves the tree as it is.
    m_service.onAction("knowledgeDocController", "getAllLawCaseDocList", FakeService::Reply::json("[]"));
    // Created before the request it has to wait for. The request count shows only that the service
    // was asked; waiting for the answers makes the checks below run after the empty list has come
    // back.
    AnswerProbe answers(m_service);
    page->slotUpdateTreeView();
    QTRY_COMPARE(m_service.requestsFor("knowledgeDocController", "getAllLawCaseDocList").size(), 3);
    QVERIFY(answers.waitForAll());
    QCOMPARE(page->documentBrowser()->treeModel()->rowCount(), 2);
    QCOMPARE(page->documentBrowser()->treeModel()->item(0)->text(), QString("新建"));
}

void tst_WigRepository::tabsAndCollectionStartOnTheCatalogues()
{
    WigRepository *page = shownRepository();
    auto *tabs = page->findChild<QTabWidget *>("tabWidget");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString("文书分类"));
    QCOMPARE(tabs->tabText(1), QString("收藏分类"));
    page->setCurrentTab(1);
    QCOMPARE(tabs->currentIndex(), 1);
    // With two tabs, 2 is out of range and leaves the current tab unchanged.
    page->setCurrentTab(2);
    QCOMPARE(tabs->currentIndex(), 1);

    ClassifiedCollectionManager *manager = page->collectionManager();
    QTRY_COMPARE(manager->catalogPage()->model()->rowCount(), 3);
    // The whole list is compared, so an added, missing or reordered field fails the test.
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareCatalogList").first().fieldNames(),
             (QStringList{"urlId", "actId", "userId", "clientFlag"}));
    auto *table = manager->catalogPage()->findChild<QTableView *>("tableView");
    doubleClickRow(table, 1);
    QCOMPARE(manager->currentPage(), 1);
    QCOMPARE(manager->webPagePage()->catalogId(), QString("c1"));

    // Leaving the tab and coming back shows the catalogues, asked for again.
    page->setCurrentTab(0);
    page->setCurrentTab(1);
    QCOMPARE(manager->currentPage(), 0);
    // Two requests in all: one for the first visit and one for the return. Opening c1 in between
    // did not ask for the catalogues.
    QTRY_COMPARE(m_service.requestsFor(kWeb, "getWebpageShareCatalogList").size(), 2);

    // The return button goes back as well.
    manager->slotGotoWebPage("c2");
    manager->webPagePage()->findChild<QPushButton *>("pushButton_fanhui")->click();
    QCOMPARE(manager->currentPage(), 0);
}

void tst_WigRepository::catalogueIconsRepeatEveryFive()
{
    ClassifiedCollectionCatalogModel model(nullptr);
    // Attached before the rows are set, so the tester also watches the signals the model sends
    // while it is being filled.
    QAbstractItemModelTester tester(&model);
    // Eight rows are the fewest that include row 7. With five icons, 7 % 5 = 2 gives it the icon
    // of row 2, while row 3 has a different one.
    QVector<WebPageNet::WebpageShareCatalog> rows(8);
    for (int i = 0; i < rows.size(); ++i)
        rows[i].id = QString::number(i), rows[i].name = QStringLiteral("甲%1").arg(i);
    model.setCatalogList(rows);
    const QImage seventh = model.data(model.index(7, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    const QImage second = model.data(model.index(2, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    QCOMPARE(seventh.size(), QSize(30, 30));
    QCOMPARE(seventh, second);
    QVERIFY(seventh != model.data(model.index(3, 0), Qt::DecorationRole).value<QPixmap>().toImage());
    // The same name is no edit.
    QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("甲1"), Qt::EditRole));
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("乙"), Qt::EditRole));
    QCOMPARE(model.catalogAt(1).name, QString("乙"));
    // A row past the end gives an empty catalogue, so a caller can test the id instead of checking
    // the range first.
    QVERIFY(model.catalogAt(9).id.isEmpty());
}

void tst_WigRepository::newCatalogueIsNamedByRowCount()
{
    m_service.onAction(
        kWeb, "addWebpageShareCatalog",
        FakeService::Reply::json(R"({"result":true,"catalog":{"id":"c9","name":"我的收藏3"}})"));
    WigRepository *page = shownRepository();
    page->setCurrentTab(1);
    WigClassifiedCollectionCatalog *catalog = page->collectionManager()->catalogPage();
    QTRY_COMPARE(catalog->model()->rowCount(), 3);
    catalog->findChild<QPushButton *>("pushButton_addWebPageCatalog")->click();
    QTRY_COMPARE(catalog->model()->rowCount(), 4);
    const FakeService::Request sent = m_service.requestsFor(kWeb, "addWebpageShareCatalog").first();
    QCOMPARE(sent.fieldNames(), (QStringList{"urlId", "actId", "userId", "name", "clientFlag"}));
    // The name is built from the number of rows before the new one is added: three catalogues, c0
    // to c2, give 我的收藏3.
    QCOMPARE(sent.field("name"), QString("我的收藏3"));
    // The new catalogue goes to the top, becomes current and is opened for editing at once, so the
    // user can type over the suggested name. The editor is found as a child of the viewport.
    QCOMPARE(catalog->model()->catalogAt(0).id, QString("c9"));
    auto *table = catalog->findChild<QTableView *>("tableView");
    QCOMPARE(table->currentIndex().row(), 0);
    QVERIFY(table->viewport()->findChild<QLineEdit *>());
}

void tst_WigRepository::refusedCatalogueNeedsTip()
{
    m_service.onAction(kWeb, "addWebpageShareCatalog", FakeService::Reply::json(R"({"result":false})"));
    WigRepository *page = shownRepository();
    page->setCurrentTab(1);
    WigClassifiedCollectionCatalog *catalog = page->collectionManager()->catalogPage();
    QTRY_COMPARE(catalog->model()->rowCount(), 3);
    catalog->on_pushButton_addWebPageCatalog_clicked();
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加收藏分类失败"));
    // Checked after the tip has appeared, when the refusal has been handled: no row is added on
    // the strength of the request alone.
    QCOMPARE(catalog->model()->rowCount(), 3);
}

void tst_WigRepository::deleteAsksAndTakesTheCurrentRow()
{
    WigRepository *page = shownRepository();
    page->setCurrentTab(1);
    WigClassifiedCollectionCatalog *catalog = page->collectionManager()->catalogPage();
    QTRY_COMPARE(catalog->model()->rowCount(), 3);
    auto *table = catalog->findChild<QTableView *>("tableView");

    // No selection, no menu.
    contextMenuOn(table);
    QVERIFY(!catalog->contextMenu()->isVisible());

    // Select without Clear keeps row 0 selected while row 2 is selected too and made current. The
    // two differ on purpose: the request further down must carry c2, the current row, and not c0,
    // the first selected one.
    table->selectionModel()->select(catalog->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->setCurrentIndex(catalog->model()->index(2, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    contextMenuOn(table);
    QVERIFY(catalog->contextMenu()->isVisible());
    catalog->contextMenu()->hide();

    // Closing the box deletes nothing.
    onNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->done(0); });
    action(catalog->contextMenu(), "删除")->trigger();
    TestEnv::settle(50);
    QVERIFY(m_service.requestsFor(kWeb, "delWebpageShareCatalog").isEmpty());

    m_service.onAction(kWeb, "delWebpageShareCatalog", FakeService::Reply::json(R"({"result":false})"));
    QString asked;
    onNextModal([&asked](QWidget *modal) {
        asked = modal->findChild<QLabel *>("label_text")->text();
        modal->findChild<QPushButton *>("pushButton")->click();
    });
    action(catalog->contextMenu(), "删除")->trigger();
    // Can be compared without waiting, because the box was opened, read and confirmed inside the
    // trigger call.
    QCOMPARE(asked, QString("一旦删除该收藏,其相关资料都会一并被删除,您确定要删除吗?"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除失败"));
    QCOMPARE(m_service.requestsFor(kWeb, "delWebpageShareCatalog").first().field("id"), QString("c2"));
    // Still the one request from opening the tab: a refused deletion does not load the list again.
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareCatalogList").size(), 1);

    m_service.onAction(kWeb, "delWebpageShareCatalog", FakeService::Reply::json(R"({"result":true})"));
    // Put in place before the deletion is confirmed, since success loads the list again and the
    // row count must then fall from 3 to 2.
    m_service.onAction(kWeb, "getWebpageShareCatalogList", FakeService::Reply::json(catalogues(2)));
    onNextModal([](QWidget *modal) { modal->findChild<QPushButton *>("pushButton")->click(); });
    catalog->slotDelete();
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除成功"));
    QTRY_COMPARE(catalog->model()->rowCount(), 2);
    // The refused deletion and the accepted one; the box that was merely closed has added none.
    QCOMPARE(m_service.requestsFor(kWeb, "delWebpageShareCatalog").size(), 2);
}

void tst_WigRepository::refusedCatalogueRenameRestoresTheName()
{
    WigRepository *page = shownRepository();
    page->setCurrentTab(1);
    WigClassifiedCollectionCatalog *catalog = page->collectionManager()->catalogPage();
    QTRY_COMPARE(catalog->model()->rowCount(), 3);
    m_service.onAction(kWeb, "updateWebpageShareCatalog", FakeService::Reply::json(R"({"result":false})"));
    // Returns true as soon as the edit is taken, before the service has answered. The refusal
    // arrives later and brings the old name back.
    QVERIFY(catalog->model()->setData(catalog->model()->index(1, 0), QStringLiteral("判例"), Qt::EditRole));
    QTRY_COMPARE(TipProbe::lastTip(), QString("重命名失败"));
    const FakeService::Request sent = m_service.requestsFor(kWeb, "updateWebpageShareCatalog").first();
    QCOMPARE(sent.fieldNames(), (QStringList{"urlId", "actId", "id", "name", "clientFlag"}));
    QCOMPARE(sent.field("name"), QString("判例"));
    QCOMPARE(catalog->model()->catalogAt(1).name, QString("收藏1"));
    // Putting the old name back is not treated as a further rename, which would have sent a second
    // request.
    QCOMPARE(m_service.requestsFor(kWeb, "updateWebpageShareCatalog").size(), 1);

    m_service.onAction(kWeb, "updateWebpageShareCatalog",
                       FakeService::Reply::json(R"({"result":true,"catalog":{"id":"c1","name":"判例"}})"));
    // 判例 counts as a change again because the refusal restored 收藏1; an unchanged name would make
    // setData() return false and send nothing.
    QVERIFY(catalog->model()->setData(catalog->model()->index(1, 0), QStringLiteral("判例"), Qt::EditRole));
    QTRY_COMPARE(m_service.requestsFor(kWeb, "updateWebpageShareCatalog").size(), 2);
    QTRY_COMPARE(catalog->model()->catalogAt(1).name, QString("判例"));
}

void tst_WigRepository::webPagesPageAndSearch()
{
    WigWebPageShare *web = openCatalogue("c1");
    QTRY_COMPARE(web->model()->rowCount(), 20);
    const FakeService::Request first = m_service.requestsFor(kWeb, "getWebpageShareList").first();
    QCOMPARE(first.fieldNames(), (QStringList{"urlId", "actId", "userId", "title", "pageSize", "pageNum",
                                              "catalogId", "clientFlag"}));
    QCOMPARE(first.field("pageNum"), QString("0"));
    QCOMPARE(first.field("pageSize"), QString("20"));
    QCOMPARE(first.field("catalogId"), QString("c1"));
    // The service sends the address in Base64, so this shows that the model holds it decoded.
    QCOMPARE(web->model()->shareAt(0).url, QString("https://example.com/0"));

    auto *table = web->findChild<QTableView *>("tableView");
    QScrollBar *bar = table->verticalScrollBar();
    // The scroll range is set only when the table has laid out its new rows. Before that the
    // maximum can be 0, and moving the bar there would trigger nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(web->model()->rowCount(), 40);
    // The first request said 0 but its answer said page 1, so the next one is 2 and no page is
    // loaded twice.
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").last().field("pageNum"), QString("2"));
    // The bar goes back to 0 first so that the move to the end is a real change of value, whether
    // or not the new rows have moved the bar or its maximum.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(web->model()->rowCount(), 60);
    // The last page is in: scrolling asks for nothing more.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    TestEnv::settle(50);
    // Three requests for three pages of 20 rows, 60 in all; totalPage stops a fourth.
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").size(), 3);

    // A search starts again at page 0 and replaces the rows.
    web->findChild<QLineEdit *>("lineEdit_sarch")->setText("合同");
    QTRY_COMPARE(web->model()->rowCount(), 20);
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").last().field("pageNum"), QString("0"));
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").last().field("title"), QString("合同"));
    QVERIFY(web->model()->shareAt(0).title.startsWith("合同"));

    // Another catalogue shows only its own first page.
    web->findChild<QLineEdit *>("lineEdit_sarch")->clear();
    openCatalogue("c2");
    // Waits for the id and not the row count, because the search before it also left 20 rows and
    // the count would match too early.
    QTRY_COMPARE(web->model()->shareAt(0).id, QString("c2-1-0"));
    QCOMPARE(web->model()->rowCount(), 20);

    // A short first page that does not fill the table asks for the next.
    m_service.onAction(kWeb, "getWebpageShareList",
                       [](const FakeService::Request &request) { return pageOf(request, 2, 2); });
    openCatalogue("c0");
    // Two pages of 2 rows each: the fourth row proves that the second page was fetched without any
    // scrolling.
    QTRY_COMPARE(web->model()->rowCount(), 4);
}

void tst_WigRepository::lateSearchAnswerIsDropped()
{
    m_service.onAction(kWeb, "getWebpageShareList", [](const FakeService::Request &request) {
        // A single page of 3 rows, so the short table does not ask for more and the number of
        // requests stays predictable.
        FakeService::Reply reply = pageOf(request, 1, 3);
        if (request.field("title") == QLatin1String("慢"))
            reply.delayMs = 400;
        return reply;
    });
    AnswerProbe answers(m_service);
    WigWebPageShare *web = openCatalogue("c1");
    auto *search = web->findChild<QLineEdit *>("lineEdit_sarch");
    search->setText("慢");
    search->setText("快");
    QTRY_VERIFY(!web->model()->shareAt(0).title.isEmpty() && web->model()->shareAt(0).title.startsWith("快"));
    // One request for opening the catalogue and one for each of the two searches.
    QTRY_COMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").size(), 3);
    // Waits until the delayed answer is in as well. Without this the last check could pass simply
    // because the outdated rows had not yet come.
    QVERIFY(answers.waitForAll());
    QVERIFY(web->model()->shareAt(0).title.startsWith("快"));
}

void tst_WigRepository::cutAndPasteMovesIntoTheShownCatalogue()
{
    m_service.onAction(kWeb, "moveWebpageShare", FakeService::Reply::json(R"({"result":true})"));
    m_service.onAction(kWeb, "copyWebpageShare", FakeService::Reply::json(R"({"result":true})"));
    WigWebPageShare *web = openCatalogue("c1");
    QTRY_COMPARE(web->model()->rowCount(), 20);
    auto *table = web->findChild<QTableView *>("tableView");

    // Nothing to paste yet.
    contextMenuOn(table);
    QVERIFY(web->blankMenu()->isVisible());
    QVERIFY(!web->pasteAction()->isEnabled());
    web->blankMenu()->hide();

    table->selectRow(3);
    contextMenuOn(table);
    QVERIFY(web->rowMenu()->isVisible());
    web->rowMenu()->hide();
    // Cutting only remembers the row and enables pasting. The move is sent on paste, with the
    // catalogue shown at that time as its target.
    action(web->rowMenu(), "&剪切")->trigger();
    QVERIFY(web->pasteAction()->isEnabled());

    web->findChild<QPushButton *>("pushButton_fanhui")->click();
    openCatalogue("c2");
    // The rows of c2 must be in before the requests are counted, so that its own loading is not
    // mistaken for the reload after the paste.
    QTRY_COMPARE(web->model()->shareAt(0).id, QString("c2-1-0"));
    const int before = m_service.requestsFor(kWeb, "getWebpageShareList").size();
    web->pasteAction()->trigger();
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作成功"));
    const FakeService::Request moved = m_service.requestsFor(kWeb, "moveWebpageShare").first();
    QCOMPARE(moved.fieldNames(), (QStringList{"urlId", "actId", "id", "catalogId", "clientFlag"}));
    // Row 3 of the first page of c1, although c2 has since replaced those rows: the cut item
    // survives the change of catalogue.
    QCOMPARE(moved.field("id"), QString("c1-1-3"));
    QCOMPARE(moved.field("catalogId"), QString("c2"));
    // The reload asks for page 0 again.
    QTRY_COMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").size(), before + 1);
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").last().field("pageNum"), QString("0"));
    QTRY_COMPARE(web->model()->rowCount(), 20);

    // Copy, then paste twice: two copies.
    table->selectRow(0);
    web->slotCopyWebPage();
    web->slotPaste();
    web->slotPaste();
    QTRY_COMPARE(m_service.requestsFor(kWeb, "copyWebpageShare").size(), 2);
    QCOMPARE(m_service.requestsFor(kWeb, "copyWebpageShare").last().field("id"), QString("c2-1-0"));
    // Still only the earlier move: copying has replaced the cut, so neither of the two pastes
    // moves anything.
    QCOMPARE(m_service.requestsFor(kWeb, "moveWebpageShare").size(), 1);
}

void tst_WigRepository::failedOperationKeepsTheList()
{
    m_service.onAction(kWeb, "delWebpageShare", FakeService::Reply::json(R"({"result":false})"));
    WigWebPageShare *web = openCatalogue("c1");
    QTRY_COMPARE(web->model()->rowCount(), 20);
    auto *table = web->findChild<QTableView *>("tableView");
    web->slotDeleteWebPage(); // no selection: nothing sent
    table->selectRow(5);
    const int before = m_service.requestsFor(kWeb, "getWebpageShareList").size();
    web->slotDeleteWebPage();
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作失败"));
    QCOMPARE(m_service.requestsFor(kWeb, "delWebpageShare").size(), 1);
    // The first request recorded belongs to row 5, which also confirms that the call without a
    // selection sent nothing.
    QCOMPARE(m_service.requestsFor(kWeb, "delWebpageShare").first().field("id"), QString("c1-1-5"));
    // A refused deletion neither loads the list again nor removes the row.
    QCOMPARE(m_service.requestsFor(kWeb, "getWebpageShareList").size(), before);
    QCOMPARE(web->model()->rowCount(), 20);
}

void tst_WigRepository::slowSecondClickRenames()
{
    m_service.onAction(
        kWeb, "updateWebpageShare",
        FakeService::Reply::json(R"({"result":true,"webpageShare":{"id":"c1-1-1","title":"新"}})"));
    WigWebPageShare *web = openCatalogue("c1");
    QTRY_COMPARE(web->model()->rowCount(), 20);
    auto *table = web->findChild<QTableView *>("tableView");
    // The clicks' spacing is what is tried: each is judged by the time that
    // really passed, which a busy machine stretches.
    QElapsedTimer sinceFirst;
    clickRow(table, 1);
    sinceFirst.start();
    QTest::qWait(200);
    // The wait can last longer than asked. From one second on, the click could no longer be
    // counted on to be too early, so the test is skipped instead of reporting a failure.
    if (sinceFirst.elapsed() >= 1000)
        QSKIP("the machine took too long between the clicks");
    clickRow(table, 1);
    QVERIFY(!table->viewport()->findChild<QLineEdit *>());
    // The early click is the new first one.
    sinceFirst.start();
    QTest::qWait(1500);
    // The wait of 1.5 seconds is meant to fall inside the span in which a second click renames. At
    // 2.9 seconds or more that is no longer certain, so the test is skipped here too.
    if (sinceFirst.elapsed() >= 2900)
        QSKIP("the machine took too long between the clicks");
    clickRow(table, 1);

    // Unchanged, the title sends nothing; changed, it is sent.
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), web->model()->shareAt(1).title);
    // Return commits the editor with the title it opened with, which must not count as a rename.
    QTest::keyClick(editor, Qt::Key_Return);
    TestEnv::settle(50);
    QVERIFY(m_service.requestsFor(kWeb, "updateWebpageShare").isEmpty());
    QVERIFY(web->model()->setData(web->model()->index(1, 0), QStringLiteral("新"), Qt::EditRole));
    QTRY_COMPARE(m_service.requestsFor(kWeb, "updateWebpageShare").size(), 1);
    QCOMPARE(m_service.requestsFor(kWeb, "updateWebpageShare").first().fieldNames(),
             (QStringList{"urlId", "actId", "id", "title", "clientFlag"}));
    QTRY_COMPARE(web->model()->shareAt(1).title, QString("新"));
}

void tst_WigRepository::refusedTitleRenameRestoresIt()
{
    m_service.onAction(kWeb, "updateWebpageShare", FakeService::Reply::json(R"({"result":false})"));
    WigWebPageShare *web = openCatalogue("c1");
    QTRY_COMPARE(web->model()->rowCount(), 20);
    // Taken from the model before the edit, so the comparison does not depend on how pageOf()
    // words its titles.
    const QString stored = web->model()->shareAt(2).title;
    QVERIFY(web->model()->setData(web->model()->index(2, 0), QStringLiteral("别名"), Qt::EditRole));
    QTRY_COMPARE(TipProbe::lastTip(), QString("重命名失败"));
    QCOMPARE(web->model()->shareAt(2).title, stored);
    // As with catalogues, restoring the title must not send another rename.
    QCOMPARE(m_service.requestsFor(kWeb, "updateWebpageShare").size(), 1);
}

void tst_WigRepository::onlyWebAddressesOpen_data()
{
    // Names and types of the columns must match the QFETCH lines of the test.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://flk.npc.gov.cn/detail.html?id=1" << true;
    QTest::newRow("http") << "http://www.acla.org.cn/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    // Without a scheme none of the handlers set in initTestCase() applies, so here it is the tip
    // that shows the address was turned down.
    QTest::newRow("no scheme") << "www.example.com" << false;
}

void tst_WigRepository::onlyWebAddressesOpen()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    // Encoded as the service does it, so the page has to decode the address before it can judge
    // the scheme.
    const QByteArray encoded = address.toUtf8().toBase64();
    m_service.onAction(
        kWeb, "getWebpageShareList",
        FakeService::Reply::json(R"({"pageNum":1,"totalPage":1,"list":[{"id":"p1","title":"甲","url":")" +
                                 encoded + R"("}]})"));
    WigWebPageShare *web = openCatalogue("c1");
    QTRY_COMPARE(web->model()->rowCount(), 1);
    auto *table = web->findChild<QTableView *>("tableView");
    // Opens the row in both ways, by double click and through the slot, so a valid address is
    // recorded twice and an invalid one must be refused by both.
    doubleClickRow(table, 0);
    table->selectRow(0);
    web->slotOpenUrl();
    if (opens) {
        QCOMPARE(m_urls.opened.size(), 2);
        QCOMPARE(m_urls.opened.first(), QUrl(address));
    } else {
        QVERIFY(m_urls.opened.isEmpty());
        QCOMPARE(TipProbe::lastTip(), QString("链接地址无效"));
    }
}

// A chosen catalogue is in the program's light blue.
void tst_WigRepository::chosenCatalogueInTheProgramsColour()
{
    // Created before the page and kept in scope until the row has been examined.
    const ProgramSheet sheet;
    WigRepository *page = shownRepository();
    page->setCurrentTab(1);
    WigClassifiedCollectionCatalog *catalog = page->collectionManager()->catalogPage();
    QTRY_COMPARE(catalog->model()->rowCount(), 3);
    auto *table = catalog->findChild<QTableView *>("tableView");
    // The rows must be in and the table on screen before the look of a row can be examined.
    QTRY_VERIFY(table->isVisible());
    QCOMPARE(qtHighlightInChosenRow(table, 1), 0);
}

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(tst_WigRepository)
#include "tst_WigRepository.moc"

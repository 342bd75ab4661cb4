/*
 * Drives the document browser widget and two case pages through their slots, buttons and models,
 * and checks both what they show and which requests reach a local fake service. One service runs
 * for the whole test class; init() clears its routes and recorded requests, so a test's counts
 * start at zero. A typical test hands the browser a folder tree, waits for the automatic listing
 * of the first folder, then acts and waits for the next request. Counts add up within a test, so
 * an expected number depends on the steps before it. Answers arrive asynchronously, which is why
 * results are polled with QTRY macros, while checks that nothing happens first let the event loop
 * run.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/WidgetDocumentInformation.h"
#include "case/WigMaterial.h"
#include "common/Global.h"
#include "document/DocumentTableWidget.h"
#include "document/FileInfoModel.h"
#include "document/TableWidget.h"
#include "document/WigDocumentInfo.h"
#include "document/WigPersonFileShow.h"
#include "network/net/NetworkOption.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

// The urlId that lists() filters on; requests to any other controller do not show up in its
// counts.
const QString kCase = QStringLiteral("lawCaseController");

// A folder tree: top folder A (id a) holding B (id b) holding C (id c), and
// a second top folder D.
QVector<Network::CaseFile> tree()
{
    // Built from the innermost folder outwards, because each parent takes a copy of its children.
    // A change made to c after b.childrenDocList is set would not reach the tree. A and D leave
    // parentNodeId unset, being top folders.
    Network::CaseFile c{};
    c.id = "c", c.parentNodeId = "b", c.name = "C", c.lawCaseId = "k1", c.isFile = "N";
    Network::CaseFile b{};
    b.id = "b", b.parentNodeId = "a", b.name = "B", b.lawCaseId = "k1", b.isFile = "N";
    b.childrenDocList = {c};
    Network::CaseFile a{};
    a.id = "a", a.name = "A", a.lawCaseId = "k1", a.isFile = "N";
    a.childrenDocList = {b};
    Network::CaseFile d{};
    d.id = "d", d.name = "D", d.lawCaseId = "k1", d.isFile = "N";
    return {a, d};
}

// Reads a breadcrumb from left to right. Labels named "arrows" become ">" whatever they display,
// and layout items that hold no label, such as spacers, are skipped. The folder B inside A reads
// as A, >, B, >, with an arrow after the last name too.
QStringList labels(QHBoxLayout *layout)
{
    QStringList texts;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
            texts << (label->objectName() == QLatin1String("arrows") ? QStringLiteral(">") : label->text());
    }
    return texts;
}

} // namespace

// The document browser and its two case pages against the fake service:
// buttons by kind, the folder tree and its current folder, the request of
// each kind and view, navigation, search with late answers dropped, the
// by-uploader blocks, resizing, and the documents and materials pages.
class tst_WigDocumentInfo : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these private slots by name: initTestCase and cleanupTestCase run once, init
    // runs before each test and each data row, and a slot ending in _data fills the table for the
    // test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void kindShowsItsButtons_data();
    void kindShowsItsButtons();
    void firstTreeLoadsFirstRoot();
    void keptFolderIsSelectedAgain();
    void loadAsksByKindAndView_data();
    void loadAsksByKindAndView();
    void breadcrumbAndReturnUp();
    void doubleClickEntersFolder();
    void lateSearchAnswerIsDropped();
    void refusedConnectionShowsTheError();
    void byUploaderBlocks();
    void iconViewFollowsWidth_data();
    void iconViewFollowsWidth();
    void documentsPageLoadsTree();
    void materialsPageLoadsWhenShown();

private:
    // Looks the requests up afresh on each call, so QTRY_COMPARE can poll its size. Wait for the
    // expected size before calling first(), last() or at(), since these need a non-empty list.
    QVector<FakeService::Request> lists(const QString &actId) const
    {
        return m_service.requestsFor(kCase, actId);
    }

    FakeService m_service;
    // Holds the disk cache; the directory is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// A failed check here keeps the tests from running at all. The service is started before the
// application is pointed at it, and the sandbox is created only after that.
void tst_WigDocumentInfo::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    // Requests carry this id as allUserId; firstTreeLoadsFirstRoot() checks for it.
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_WigDocumentInfo::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Actions without a route get an empty list, so a test that looks only at the requests needs
    // no route of its own.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("[]"); });
}

void tst_WigDocumentInfo::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigDocumentInfo::kindShowsItsButtons_data()
{
    QTest::addColumn<int>("kind");
    // Button names without their "pushButton_" prefix, separated by commas. Buttons not named here
    // must be unhidden, so an empty cell expects all seven.
    QTest::addColumn<QString>("hidden");
    QTest::newRow("case documents") << 0 << "";
    QTest::newRow("materials") << 1 << "create,createEleFile";
    QTest::newRow("knowledge") << 2 << "create,createEleFile,vkq";
    QTest::newRow("shared") << 4 << "create,createEleFile";
    QTest::newRow("received") << 5 << "create,createEleFile,new,upLoad";
}

void tst_WigDocumentInfo::kindShowsItsButtons()
{
    QFETCH(int, kind);
    QFETCH(QString, hidden);
    WigDocumentInfo browser(kind, nullptr);
    const QStringList hiddenNames = hidden.split(',', Qt::SkipEmptyParts);
    for (const QString name : {"upLoad", "new", "create", "createEleFile", "vkq", "list", "icon"}) {
        auto *button = browser.findChild<QPushButton *>("pushButton_" + name);
        QVERIFY2(button, qPrintable(name));
        // isHidden() tells whether the button itself was hidden. isVisible() would not do, as it
        // is false for every child of a browser that is never shown.
        QCOMPARE(button->isHidden(), hiddenNames.contains(name));
    }
}

// An empty tree must cause no request, while the first real tree opens its first top folder by
// itself. The second half covers a top folder without an id, which goes by its case id instead.
void tst_WigDocumentInfo::firstTreeLoadsFirstRoot()
{
    WigDocumentInfo browser(0, nullptr);
    browser.setFolderTree({}, false);
    // A request that must not come cannot be polled for: a QTRY check for 0 would pass at once.
    // Letting the event loop run first gives a stray request time to arrive.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
    QCOMPARE(browser.treeModel()->rowCount(), 0);

    QVector<Network::CaseFile> roots = tree();
    roots[0].id.clear(); // a case's top folder may come without an id
    browser.setFolderTree(roots, false);
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 1);
    FakeService::Request first = lists("getLawCaseDocList").first();
    // The first request still carries the blank id; it is the browser's current folder that takes
    // k1 in its place.
    QCOMPARE(first.field("parentNodeId"), QString());
    QCOMPARE(first.field("lawCaseId"), QString("k1"));
    QCOMPARE(first.field("fileModule"), QString("lawCaseDoc"));
    QCOMPARE(first.field("allUserId"), QString("u1001"));
    QCOMPARE(browser.currentFolder().id, QString("k1"));
    QCOMPARE(browser.navigationPath(), QString("/A/"));

    // Later loads of that folder ask with the case id.
    browser.findChild<QPushButton *>("pushButton_icon")->click();
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 2);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("k1"));
}

// The second argument of setFolderTree() decides what is opened: false opens the first top folder,
// true returns to the folder that was current, if the new tree still has it.
void tst_WigDocumentInfo::keptFolderIsSelectedAgain()
{
    WigDocumentInfo browser(0, nullptr);
    browser.setFolderTree(tree(), false);
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 1);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("a"));
    QStandardItem *b = browser.treeModel()->item(0)->child(0);
    // A real click both moves the current index and fires the clicked signal. Here both are done
    // by hand, and together they must cause one request, not two.
    browser.on_treeView_clicked(b->index());
    browser.treeView()->setCurrentIndex(b->index());
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 2);

    browser.setFolderTree(tree(), true);
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 3);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("b"));
    QCOMPARE(browser.navigationPath(), QString("/A/B/"));

    // Gone from the tree: nothing is selected or loaded.
    browser.setFolderTree({tree().at(1)}, true);
    TestEnv::settle();
    // Only D is left, and with the flag set the browser does not fall back to it as the first top
    // folder.
    QCOMPARE(lists("getLawCaseDocList").size(), 3);
    QVERIFY(!browser.treeView()->currentIndex().isValid());
}

void tst_WigDocumentInfo::loadAsksByKindAndView_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("viewButton");
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QString>("fileModule"); // "-" for a request without one
    // The list and icon rows of the case kinds share one action and differ in fileModule, while
    // the uploader button switches to an action ending in ByUser.
    QTest::newRow("0 list") << 0 << "list" << kCase << "getLawCaseDocList"
                            << "lawCaseDoc";
    QTest::newRow("4 icon") << 4 << "icon" << kCase << "getLawCaseDocList"
                            << "shareCaseDoc";
    QTest::newRow("5 uploader") << 5 << "vkq" << kCase << "getLawCaseDocListByUser"
                                << "receiveCaseDoc";
    QTest::newRow("1 list") << 1 << "list" << kCase << "getLawCaseMaterialDocList"
                            << "-";
    // The lower-case "law" in this action id differs from the row above. The comparison is
    // case-sensitive, so the spelling matters.
    QTest::newRow("1 uploader") << 1 << "vkq" << kCase << "getlawCaseMaterialDocListByUser"
                                << "-";
    // This kind asks another controller, so the test counts with requestCount() rather than
    // lists().
    QTest::newRow("2 icon") << 2 << "icon"
                            << "knowledgeDocController"
                            << "getKnowledgeDocCategory"
                            << "-";
}

void tst_WigDocumentInfo::loadAsksByKindAndView()
{
    QFETCH(int, kind);
    QFETCH(QString, viewButton);
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QFETCH(QString, fileModule);
    WigDocumentInfo browser(kind, nullptr);
    browser.setFolderTree(tree(), false);
    // The automatic load of the first folder must have arrived before the requests are cleared;
    // otherwise it could be taken for the one the button causes.
    QTRY_COMPARE(m_service.requestCount(), 1);
    m_service.clearRequests();
    browser.findChild<QPushButton *>("pushButton_" + viewButton)->click();
    QTRY_COMPARE(m_service.requestCount(), 1);
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.urlId(), urlId);
    QCOMPARE(request.actId(), actId);
    QCOMPARE(request.field("parentNodeId"), QString("a"));
    QCOMPARE(request.field("keyword"), QString());
    // Tests whether the field is present at all: rows marked "-" must leave it out, not send it
    // blank.
    QCOMPARE(request.hasField("fileModule"), fileModule != "-");
    if (fileModule != "-")
        QCOMPARE(request.field("fileModule"), fileModule);
}

void tst_WigDocumentInfo::breadcrumbAndReturnUp()
{
    WigDocumentInfo browser(0, nullptr);
    browser.setFolderTree(tree(), false);
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 1);

    QStandardItem *b = browser.treeModel()->item(0)->child(0);
    browser.treeView()->setCurrentIndex(b->index());
    browser.on_treeView_clicked(b->index());
    // Checked without waiting: the breadcrumb follows the click itself, not the answer to the
    // listing request.
    QCOMPARE(labels(browser.navigationLayout()), QStringList({"A", ">", "B", ">"}));
    QCOMPARE(browser.navigationPath(), QString("/A/B/"));
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 2);

    // Clicking "A" in the breadcrumb loads A.
    QLabel *crumbA = nullptr;
    // Picks the crumb by its text, as folder labels share one object name. The arrows have a
    // different name and are not among them.
    for (QLabel *label : browser.findChildren<QLabel *>("fileNavigation"))
        if (label->text() == "A")
            crumbA = label;
    QVERIFY(crumbA);
    QTest::mouseClick(crumbA, Qt::LeftButton);
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 3);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("a"));
    QCOMPARE(browser.currentFolder().id, QString("a"));
    QCOMPARE(browser.navigationPath(), QString("/A/"));

    // Return up on a top-level folder does nothing.
    browser.findChild<QPushButton *>("pushButton_retuenUp")->click();
    TestEnv::settle();
    QCOMPARE(lists("getLawCaseDocList").size(), 3);

    // Makes C current in the tree without the clicked slot, so no folder is loaded and the current
    // folder is still A. Return up goes by the tree's current index: from C it reaches B and loads
    // it, which makes the fourth request. Going by the current folder would do nothing, as A is a
    // top folder.
    browser.treeView()->setCurrentIndex(b->child(0)->index());
    browser.findChild<QPushButton *>("pushButton_retuenUp")->click();
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 4);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("b"));
    QCOMPARE(browser.treeView()->currentIndex(), b->index());
}

void tst_WigDocumentInfo::doubleClickEntersFolder()
{
    // Folder A lists the folder B in row 0 and the document f1 in row 1; other folders are empty.
    // The isFile value tells the two apart, and the double clicks below rely on this order.
    m_service.onAction(kCase, "getLawCaseDocList", [](const FakeService::Request &request) {
        if (request.field("parentNodeId") == QLatin1String("a"))
            return FakeService::Reply::json(
                R"([{"id":"b","parentNodeId":"a","name":"B","lawCaseId":"k1","isFile":"N"},)"
                R"({"id":"f1","parentNodeId":"a","name":"x.doc","lawCaseId":"k1","isFile":"Y"}])");
        return FakeService::Reply::json("[]");
    });
    WigDocumentInfo browser(0, nullptr);
    browser.setFolderTree(tree(), false);
    QTRY_COMPARE(browser.listModel()->rowCount(), 2);
    browser.slotTableViewDoubleClicked(browser.listModel()->index(1, 1));
    TestEnv::settle(50);
    QCOMPARE(lists("getLawCaseDocList").size(), 1); // a document is not entered
    browser.slotTableViewDoubleClicked(browser.listModel()->index(0, 1));
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 2);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("b"));
    QCOMPARE(browser.currentFolder().id, QString("b"));
    // Entering a folder from the list also moves the tree's selection, although only the list was
    // clicked.
    QCOMPARE(browser.treeView()->currentIndex(), browser.treeModel()->item(0)->child(0)->index());
    QCOMPARE(browser.navigationPath(), QString("/A/B/"));
}

// A service that refuses the connection: the user reads the request
// layer's tip, the busy indicator goes, the tree stays as it was and the
// emptied views show no rows of the folder left behind.
void tst_WigDocumentInfo::refusedConnectionShowsTheError()
{
    // A service of its own, so that stopping it leaves the shared one running for the other tests.
    FakeService down;
    QVERIFY(down.start());
    down.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(R"([{"id":"f1","parentNodeId":"a","name":"x.doc","lawCaseId":"k1",)"
                                        R"("isFile":"Y"}])");
    });
    TestEnv::useFakeService(down);
    WigDocumentInfo browser(0, nullptr);
    browser.resize(800, 400);
    browser.show();
    browser.setFolderTree(tree(), false);
    // One row must be on show before the service stops, or the later check for 0 rows would prove
    // nothing.
    QTRY_COMPARE(browser.listModel()->rowCount(), 1);

    down.stop();
    // Clears the old tip, so that the text found below can only come from the request that
    // follows.
    TipProbe::clearTip();
    browser.on_treeView_clicked(browser.treeModel()->item(1)->index());
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络错误"));
    QVERIFY(!TipProbe::busyIndicatorVisible());
    QCOMPARE(browser.listModel()->rowCount(), 0);
    QCOMPARE(browser.treeModel()->rowCount(), 2);
    QCOMPARE(browser.treeModel()->item(0)->child(0)->text(), QString("B"));
    // The current folder changes with the click, not with a successful answer, so it is D although
    // its listing failed.
    QCOMPARE(browser.currentFolder().id, QString("d"));

    // Searching and switching views against the closed port fail the same way.
    TipProbe::clearTip();
    browser.findChild<QLineEdit *>("lineEdit_sarch")->setText("x");
    browser.findChild<QPushButton *>("pushButton_icon")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络错误"));
    QTRY_VERIFY(!TipProbe::busyIndicatorVisible());
    QCOMPARE(browser.iconView()->rowCount(), 0);
    // The service setting is shared by the whole test run, so the tests after this one need the
    // common service put back.
    TestEnv::useFakeService(m_service);
}

void tst_WigDocumentInfo::lateSearchAnswerIsDropped()
{
    // Echoes the keyword as the file's id, so the row on show tells which request it answers. A
    // load without a keyword gives the id "all".
    m_service.onAction(kCase, "getLawCaseDocList", [](const FakeService::Request &request) {
        const QString keyword = request.field("keyword");
        FakeService::Reply reply =
            FakeService::Reply::json(QString(R"([{"id":"%1","name":"%1.doc","isFile":"Y","lawCaseId":"k1"}])")
                                         .arg(keyword.isEmpty() ? QStringLiteral("all") : keyword)
                                         .toUtf8());
        // The first keystroke's answer comes last.
        if (keyword == QLatin1String("合"))
            reply.delayMs = 600;
        return reply;
    });
    WigDocumentInfo browser(0, nullptr);
    browser.setFolderTree(tree(), false);
    QTRY_COMPARE(browser.listModel()->rowCount(), 1);
    auto *search = browser.findChild<QLineEdit *>("lineEdit_sarch");
    AnswerProbe answers(m_service);
    // Each change of the text sends its own request at once. With the first load that makes three,
    // and the shorter keyword's answer is held back 600 ms so that it arrives after the newer one.
    search->setText("合");
    search->setText("合同");
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 3);
    // Both searches go out at once on their own connections, so the service
    // may see them in either order.
    QStringList keywords{lists("getLawCaseDocList").at(1).field("keyword"),
                         lists("getLawCaseDocList").at(2).field("keyword")};
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"合", "合同"}));
    QTRY_COMPARE(browser.listModel()->fileAt(0).id, QString("合同"));
    // The list already shows the newer result here. Without waiting for the delayed answer, the
    // two checks below would pass before it had a chance to overwrite the list.
    QVERIFY(answers.waitForAll());
    QCOMPARE(browser.listModel()->rowCount(), 1);
    QCOMPARE(browser.listModel()->fileAt(0).id, QString("合同"));

    // A view switch reloads without the keyword still shown.
    browser.findChild<QPushButton *>("pushButton_icon")->click();
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 4);
    QCOMPARE(lists("getLawCaseDocList").last().field("keyword"), QString());
    QCOMPARE(search->text(), QString("合同"));
}

void tst_WigDocumentInfo::byUploaderBlocks()
{
    // Captured by reference, so clearing it later makes the same route answer with no uploaders.
    // init() drops the route before the next test.
    bool withGroups = true;
    m_service.onAction(kCase, "getLawCaseDocListByUser", [&withGroups](const FakeService::Request &) {
        if (!withGroups)
            return FakeService::Reply::json("[]");
        return FakeService::Reply::json(
            R"([{"allUserId":"u1","lawyerName":"张律师","headUrl":"","docList":[{"id":"f1","name":"a.doc","isFile":"Y"}]},)"
            R"({"allUserId":"u2","lawyerName":"李律师","headUrl":"","docList":[{"id":"f2","name":"b.doc","isFile":"Y"}]}])");
    });
    WigDocumentInfo browser(0, nullptr);
    browser.resize(900, 500);
    browser.setFolderTree(tree(), false);
    QTRY_COMPARE(m_service.requestCount(), 1);
    browser.findChild<QPushButton *>("pushButton_vkq")->click();
    // One block for each uploader in the answer, in the order of the answer.
    QTRY_COMPARE(browser.personLayout()->count(), 2);
    QCOMPARE(browser.stackedWidget()->currentWidget()->objectName(), QString("page_person"));
    QCOMPARE(browser.personContainer()->property("empty").toBool(), false);
    auto *first = qobject_cast<WigPersonFileShow *>(browser.personLayout()->itemAt(0)->widget());
    QVERIFY(first);
    QCOMPARE(first->files().size(), 1);
    QCOMPARE(first->findChild<QLabel *>("label_name")->text(), QString("张律师"));

    // A press on a file makes its block the one holding the selection and
    // clears the selection of every other block.
    auto *second = qobject_cast<WigPersonFileShow *>(browser.personLayout()->itemAt(1)->widget());
    browser.show();
    // The press needs a real position in the grid, so the window must be on screen and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&browser, TestEnv::waitMs));
    const auto pressFirstFile = [](WigPersonFileShow *block) {
        QTableWidget *grid = block->grid();
        // visualRect() gives viewport coordinates, which is why the mouse events go to the
        // viewport and not to the grid itself.
        const QPoint centre = grid->visualRect(grid->model()->index(0, 0)).center();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre);
    };
    pressFirstFile(first);
    QVERIFY(first->isCurrent());
    QVERIFY(!second->isCurrent());
    QVERIFY(!first->grid()->selectionModel()->selectedIndexes().isEmpty());
    pressFirstFile(second);
    QVERIFY(second->isCurrent());
    QVERIFY(!first->isCurrent());
    QVERIFY(first->grid()->selectionModel()->selectedIndexes().isEmpty());

    withGroups = false;
    // Pressing the button of the view already on show loads again; the empty answer must remove
    // both blocks and set the "empty" property.
    browser.findChild<QPushButton *>("pushButton_vkq")->click();
    QTRY_COMPARE(browser.personLayout()->count(), 0);
    QTRY_COMPARE(browser.personContainer()->property("empty").toBool(), true);
}

void tst_WigDocumentInfo::iconViewFollowsWidth_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    QTest::newRow("case documents") << 0 << kCase << "getLawCaseDocList";
    // The repository's icon page is first laid out while its files are
    // being shown, which once showed the files before them: none.
    QTest::newRow("knowledge repository") << 2 << "knowledgeDocController"
                                          << "getKnowledgeDocCategory";
}

// Checks that the icon page shows files the list never had, and that a narrower window puts fewer
// tiles in a row without losing any.
void tst_WigDocumentInfo::iconViewFollowsWidth()
{
    QFETCH(int, kind);
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QByteArray files = "[";
    // Builds a JSON array of f0 to f11. The comma goes before each entry but the first: i = 0 adds
    // {"id":"f0",...} and i = 1 adds ,{"id":"f1",...}.
    for (int i = 0; i < 12; ++i)
        files += QString(R"(%1{"id":"f%2","name":"f%2.doc","isFile":"Y"})").arg(i ? "," : "").arg(i).toUtf8();
    files += "]";
    // The list is first shown empty, as a folder that has no files yet: the
    // icon page then takes over with the files the list never had.
    int asked = 0;
    // asked++ yields the old count, so the first request sees 0 and gets the empty array, and
    // later ones get the twelve files.
    m_service.onAction(urlId, actId, [&asked, files](const FakeService::Request &) {
        return FakeService::Reply::json(asked++ ? files : QByteArray("[]"));
    });
    WigDocumentInfo browser(kind, nullptr);
    browser.resize(900, 500);
    browser.show();
    browser.setFolderTree(tree(), false);
    QTRY_COMPARE(asked, 1);
    // asked reaches 1 when the service handles the request, before the answer is shown. Once the
    // busy indicator has gone, the empty list is the answer's result and not just the starting
    // state.
    QTRY_VERIFY(!TipProbe::busyIndicatorVisible());
    QCOMPARE(browser.listModel()->rowCount(), 0);
    browser.findChild<QPushButton *>("pushButton_icon")->click();
    QTRY_COMPARE(browser.iconView()->tileCount(), 12);
    const int wide = browser.iconView()->tilesPerRow();
    // With one tile in a row there would be no smaller number for the narrower window to reach.
    QVERIFY(wide > 1);
    browser.resize(450, 500);
    QTRY_VERIFY(browser.iconView()->tilesPerRow() < wide);
    QCOMPARE(browser.iconView()->tileCount(), 12);
}

// The page fetches the whole tree with one action and passes it to its browser, which then lists a
// folder with another. Only the tree action has a route here; the listings get the fallback's
// empty array.
void tst_WigDocumentInfo::documentsPageLoadsTree()
{
    m_service.onAction(kCase, "getAllLawCaseDocList", [](const FakeService::Request &) {
        return FakeService::Reply::json(
            R"([{"id":"a","name":"A","lawCaseId":"k1","isFile":"N","childrenDocList":)"
            R"([{"id":"b","parentNodeId":"a","name":"B","lawCaseId":"k1","isFile":"N"}]}])");
    });
    WidgetDocumentInformation page("lawCaseDoc", nullptr);
    page.setLawCaseId("k1");
    QTRY_COMPARE(lists("getAllLawCaseDocList").size(), 1);
    FakeService::Request request = lists("getAllLawCaseDocList").first();
    QCOMPARE(request.field("lawCaseId"), QString("k1"));
    QCOMPARE(request.field("fileModule"), QString("lawCaseDoc"));
    QCOMPARE(request.field("fileType"), QString("1"));
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 1);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("a"));

    // Enter B; a tree reload after an upload stays there.
    WigDocumentInfo *browser = page.browser();
    QStandardItem *b = browser->treeModel()->item(0)->child(0);
    browser->treeView()->setCurrentIndex(b->index());
    browser->on_treeView_clicked(b->index());
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 2);
    // Emitted by hand in place of an upload. The page fetches the tree again and keeps the current
    // folder, so the third listing asks for b and not for a.
    emit browser->signalUpdateTreeView();
    QTRY_COMPARE(lists("getAllLawCaseDocList").size(), 2);
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 3);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("b"));

    // Choosing the tab again opens the first folder.
    page.setLawCaseId("k1");
    QTRY_COMPARE(lists("getLawCaseDocList").size(), 4);
    QCOMPARE(lists("getLawCaseDocList").last().field("parentNodeId"), QString("a"));

    WidgetDocumentInformation shared("shareCaseDoc", nullptr);
    // The module name given to the page decides the browser's kind: shareCaseDoc gives 4 and
    // receiveCaseDoc gives 5.
    QCOMPARE(shared.browser()->kind(), 4);
    QCOMPARE(WidgetDocumentInformation("receiveCaseDoc", nullptr).browser()->kind(), 5);
}

// The materials page puts off its request until it is shown. A case id set while it is hidden is
// only remembered, and showing the page again for a case already loaded asks nothing.
void tst_WigDocumentInfo::materialsPageLoadsWhenShown()
{
    WigMaterial page(nullptr);
    page.setLawCaseId("k1");
    TestEnv::settle();
    QCOMPARE(lists("getAlllawCaseMaterialDocList").size(), 0);
    page.show();
    QTRY_COMPARE(lists("getAlllawCaseMaterialDocList").size(), 1);
    QCOMPARE(lists("getAlllawCaseMaterialDocList").first().field("lawCaseId"), QString("k1"));
    page.hide();
    page.show();
    TestEnv::settle();
    QCOMPARE(lists("getAlllawCaseMaterialDocList").size(), 1);
    page.hide();
    // A new case id makes the next show load again: the count goes from 1 for k1 to 2, and the
    // last request names k2.
    page.setLawCaseId("k2");
    page.show();
    QTRY_COMPARE(lists("getAlllawCaseMaterialDocList").size(), 2);
    QCOMPARE(lists("getAlllawCaseMaterialDocList").last().field("lawCaseId"), QString("k2"));
}

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_WigDocumentInfo)
#include "tst_WigDocumentInfo.moc"

/*
 * Operates the article page like a user and compares what it shows with what it asked of the
 * FakeService. Opening a database sends a request for the type tree and one for all entries; when
 * the tree has a child type, the page selects it and asks again for that type alone. Most tests
 * start from shownPage(), which waits until these answers are in, and then click, type or send an
 * event. Titles in the answers contain the requested type, so a row reveals which request filled
 * it. The page is destroyed after each test, while the service, sandbox and user stay.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "common/XLabel.h"
#include "document/DlgAddArticle.h"
#include "document/WigArticleContentItem.h"
#include "document/WigArticleManage.h"
#include "document/WigArticleType.h"
#include "document/net/LegalDatabaseOption.h"
#include "network/net/UserNet.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kLegal = QStringLiteral("legalDatabaseController");
const QString kUser = QStringLiteral("u1");

// Main type t1 with children c1 and c2, main type t2 without children.
const QByteArray kTree =
    R"({"result":true,"data":[)"
    R"({"legalDatabaseTypeId":"t1","legalDatabaseId":"d1","name":"合同","typeList":[)"
    R"({"legalDatabaseTypeId":"c1","name":"买卖","parentTypeId":"t1"},)"
    R"({"legalDatabaseTypeId":"c2","name":"租赁","parentTypeId":"t1"}]},)"
    R"({"legalDatabaseTypeId":"t2","legalDatabaseId":"d1","name":"劳动","typeList":[]}]})";

// Entries named after the type asked for: a video and two articles.
FakeService::Reply entriesOf(const FakeService::Request &request)
{
    // An entries request without a type asks for all of them; its titles begin with 全部 in place of
    // an id.
    const QString type = request.field(QStringLiteral("legalDatabaseTypeId"));
    // arg() replaces every %1, so all three titles name the type: for c1 the first row is c1视频.
    return FakeService::Reply::json(
        QStringLiteral(R"({"result":true,"data":[)"
                       R"({"legalDatabaseContentId":"e1","title":"%1视频","synopsis":"一","type":2},)"
                       R"({"legalDatabaseContentId":"e2","title":"%1文章","synopsis":"二","type":1},)"
                       R"({"legalDatabaseContentId":"e3","title":"%1文章三","synopsis":"三","type":1}]})")
            .arg(type.isEmpty() ? QStringLiteral("全部") : type)
            .toUtf8());
}

LegalDatabaseNet::LegalDatabaseInfo database()
{
    // Only the id and the name are set; the id is what the requests must carry and the name is
    // what the page's title shows.
    LegalDatabaseNet::LegalDatabaseInfo info;
    info.legalDatabaseId = QStringLiteral("d1");
    info.name = QStringLiteral("劳动争议法规库");
    return info;
}

// Types text into the next input dialog and confirms it.
void answerInput(const QString &text)
{
    // The input dialog is modal and blocks the click that opens it. The timer fires inside the
    // dialog's own event loop, so this function has to be called before that click.
    QTimer::singleShot(0, [text] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Ok"))->click();
    });
}

} // namespace

// The article page of one legal database against the fake service: the type
// tree and the entries of the selected type, opening, adding and deleting
// entries, adding main types and searching; and the legal database module
// as the advisory-unit page opens it.
class tst_WigArticleManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void databaseListsItsFirstChildType();
    void firstMainTypeWithoutChildrenKeepsAllEntries();
    void selectingTypesAsksForTheirEntries();
    void rowsShowOneLineEachAndTheDefaultCover();
    void rowOpensTheEditorInItsMode_data();
    void rowOpensTheEditorInItsMode();
    void failedDetailsOpenNothing();
    void newEntriesAndSavedOnesReloadTheType();
    void newMainTypeReloadsTheTree_data();
    void newMainTypeReloadsTheTree();
    void deleteRemovesOnlyThatRow_data();
    void deleteRemovesOnlyThatRow();
    void searchSendsTheKeyword();
    void lateAnswersOfReplacedRequestsAreDropped();

private:
    // contentRequests is the number of entries requests the opening causes: 2 when the first main
    // type has a child, otherwise 1.
    WigArticleManage *shownPage(int contentRequests);
    QVector<WigArticleType *> groups() const;
    int rowCount() const;
    WigArticleContentItem *rowAt(int row) const;
    QStringList askedTypes() const;

    FakeService m_service;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Owns the page; the pointer from shownPage() is valid only until cleanup().
    std::unique_ptr<WigArticleManage> m_page;
};

void tst_WigArticleManage::initTestCase()
{
    // Registered before a spy is connected to a signal with a legal database type among its
    // arguments.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    UserNet::UserInfo user;
    user.allUserId = kUser;
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_WigArticleManage::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A tip left from the previous test could satisfy a check for the same text.
    TipProbe::clearTip();
    // The usual answers, valid until a test registers its own for the same action.
    m_service.onAction(kLegal, "getLegalDatabaseTypeList", FakeService::Reply::json(kTree));
    // Registered as a function and not as a fixed reply, because the answer depends on the type in
    // the request.
    m_service.onAction(kLegal, "getLegalDatabaseContentList", entriesOf);
}

void tst_WigArticleManage::cleanup()
{
    // Done here so that the page is also destroyed when a test stops at a failed check.
    m_page.reset();
}

WigArticleManage *tst_WigArticleManage::shownPage(int contentRequests)
{
    m_page = std::make_unique<WigArticleManage>();
    // Rows are built again for each list that comes back: a test holding a row must not see a later reply
    // replace it, so every asked list has to be in.
    QSignalSpy contentReplies(m_page->findChild<LegalDatabaseOption *>(QString(), Qt::FindDirectChildrenOnly),
                              &LegalDatabaseOption::sigGetLegalDatabaseContentList);
    // A fixed size gives the rows a known width to fit their texts into.
    m_page->resize(900, 600);
    m_page->show();
    // Starts the requests; the spy above is already connected by then.
    m_page->setDatabase(database());
    // The QTRY macros leave the function with a plain return, which is not allowed where a pointer
    // is returned, so they stand in a lambda. A failed wait ends only the lambda, and the function
    // still returns the page.
    [&] {
        // Waits in the order of events: first the requests have reached the service, then their
        // answers have reached the option, then the groups and rows exist.
        QTRY_COMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseContentList").size(), contentRequests);
        QTRY_COMPARE(contentReplies.count(), contentRequests);
        QTRY_COMPARE(groups().size(), 2);
        QTRY_VERIFY(rowCount() > 0);
    }();
    return m_page.get();
}

// Collects the main types from top to bottom. Items of the layout without a WigArticleType, such
// as spacers, fail the cast and are passed over.
QVector<WigArticleType *> tst_WigArticleManage::groups() const
{
    QVector<WigArticleType *> found;
    auto *layout = m_page->findChild<QLayout *>(QStringLiteral("verticalLayout_list"));
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *group = qobject_cast<WigArticleType *>(layout->itemAt(i)->widget()))
            found << group;
    }
    return found;
}

// Counts the rows of the view itself, not the entries of an answer.
int tst_WigArticleManage::rowCount() const
{
    return m_page->findChild<RowWidgetView *>(QStringLiteral("listView_articles"))->rowCount();
}

// The widget belongs to the view and is replaced when a list is loaded, so callers fetch it again
// after each reload.
WigArticleContentItem *tst_WigArticleManage::rowAt(int row) const
{
    auto *view = m_page->findChild<RowWidgetView *>(QStringLiteral("listView_articles"));
    return qobject_cast<WigArticleContentItem *>(view->rowWidget(row));
}

// The type of each entries request in order of arrival, with an empty text for all entries. Its
// size also serves as the count of list requests.
QStringList tst_WigArticleManage::askedTypes() const
{
    QStringList types;
    for (const auto &request : m_service.requestsFor(kLegal, "getLegalDatabaseContentList"))
        types << request.field("legalDatabaseTypeId");
    return types;
}

// Answers can overtake each other. An answer to a request that a newer one has replaced must not
// change the page, neither for entries nor for the tree.
void tst_WigArticleManage::lateAnswersOfReplacedRequestsAreDropped()
{
    // The first answers (all entries, the first tree) come last.
    m_service.onAction(kLegal, "getLegalDatabaseContentList", [](const FakeService::Request &request) {
        FakeService::Reply reply = entriesOf(request);
        // The request for all entries is answered half a second late and the one for c1 at once,
        // so the older answer comes after the newer.
        reply.delayMs = request.field("legalDatabaseTypeId").isEmpty() ? 500 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    m_page = std::make_unique<WigArticleManage>();
    m_page->show();
    m_page->setDatabase(database());
    QTRY_VERIFY(rowCount() > 0);
    // Checked twice: now the answer for c1 is shown, and once the slow answer is in as well the
    // rows must still be the same.
    QCOMPARE(rowAt(0)->article().title, QString("c1视频"));
    QVERIFY(answers.waitForAll());
    QCOMPARE(rowAt(0)->article().title, QString("c1视频"));

    // This tree has no types, so if it were applied last the page would lose its groups.
    auto slowTree = FakeService::Reply::json(R"({"result":true,"data":[]})");
    slowTree.delayMs = 500;
    m_service.onAction(kLegal, "getLegalDatabaseTypeList", slowTree);
    m_page->setDatabase(database());
    m_service.onAction(kLegal, "getLegalDatabaseTypeList", FakeService::Reply::json(kTree));
    // The slot is called by its name, so renaming it would not fail the build but would make this
    // call find nothing.
    QMetaObject::invokeMethod(m_page.get(), "OnRefreshLegalDatabaseType");
    QTRY_COMPARE(groups().size(), 2);
    QVERIFY(answers.waitForAll());
    // Two groups after the last answer mean that the full tree has stayed.
    QCOMPARE(groups().size(), 2);
}

// Follows the opening of a database step by step: the title, the single tree request, the form of
// the entries request and the selection that results.
void tst_WigArticleManage::databaseListsItsFirstChildType()
{
    WigArticleManage *page = shownPage(2);
    QCOMPARE(page->findChild<QLabel *>("label_legalTitle")->text(), QString("劳动争议法规库"));
    const auto tree = m_service.requestsFor(kLegal, "getLegalDatabaseTypeList");
    QCOMPARE(tree.size(), 1);
    QCOMPARE(tree.first().fieldNames(),
             (QStringList{"urlId", "actId", "legalDatabaseId", "allUserId", "clientFlag"}));
    const auto first = m_service.requestsFor(kLegal, "getLegalDatabaseContentList").first();
    QCOMPARE(first.fieldNames(), (QStringList{"urlId", "actId", "legalDatabaseId", "legalDatabaseTypeId",
                                              "keywrod", "allUserId", "clientFlag"}));
    QCOMPARE(first.field("legalDatabaseId"), QString("d1"));
    QCOMPARE(first.field("keywrod"), QString());
    // The entries are first asked for without a type, since the tree is not known yet. Then c1 is
    // selected, the first child of the first main type, and not t1 itself.
    QCOMPARE(askedTypes(), (QStringList{"", "c1"}));
    QCOMPARE(page->typeFilter(), QString("c1"));
    // Waited for, because the rows may still be those of the first answer.
    QTRY_COMPARE(rowAt(0)->article().title, QString("c1视频"));
    QCOMPARE(page->findChild<QWidget *>("widgetCommonEmpty")->property("empty").toBool(), false);
}

// When the first main type has no children, nothing is selected for filtering: the page keeps the
// list of all entries and sends no second request.
void tst_WigArticleManage::firstMainTypeWithoutChildrenKeepsAllEntries()
{
    // These types have no typeList at all, which must be read like an empty one.
    m_service.onAction(
        kLegal, "getLegalDatabaseTypeList",
        FakeService::Reply::json(R"({"result":true,"data":[{"legalDatabaseTypeId":"t2","name":"劳动"},)"
                                 R"({"legalDatabaseTypeId":"t3","name":"工伤"}]})"));
    WigArticleManage *page = shownPage(1);
    // An unwanted request cannot be waited for, so the page gets some time in which it would show
    // up.
    TestEnv::settle();
    QCOMPARE(askedTypes(), QStringList{""});
    QCOMPARE(page->typeFilter(), QString());
    // The first main type looks selected although the filter is empty, so the mark and
    // typeFilter() do not always agree.
    QCOMPARE(groups().first()->findChild<QFrame *>("frame_legalDbType")->property("checked").toBool(), true);
    QCOMPARE(groups().last()->findChild<QFrame *>("frame_legalDbType")->property("checked").toBool(), false);
    QCOMPARE(rowAt(0)->article().title, QString("全部视频"));

    // A refused tree leaves the column empty.
    m_service.onAction(kLegal, "getLegalDatabaseTypeList", FakeService::Reply::json(R"({"result":false})"));
    page->setDatabase(database());
    // Opening the database again with a refused tree must also remove the groups of the previous
    // one.
    QTRY_COMPARE(groups().size(), 0);
    QTRY_COMPARE(page->findChild<QWidget *>("widgetCommonEmpty")->property("empty").toBool(), true);
}

void tst_WigArticleManage::selectingTypesAsksForTheirEntries()
{
    shownPage(2);
    // The main row of a type without children asks for its own id and
    // clears the other group's selection.
    QTest::mouseClick(groups().last()->findChild<QFrame *>("frame_legalDbType"), Qt::LeftButton);
    // Two requests come from the opening, so the third belongs to the click.
    QTRY_COMPARE(askedTypes().size(), 3);
    QCOMPARE(askedTypes().last(), QString("t2"));
    QCOMPARE(m_page->typeFilter(), QString("t2"));
    QCOMPARE(groups().first()->findChild<QFrame *>("frame_legalDbType")->property("checked").toBool(), false);
    // The rows change only when the answer arrives, later than the filter and the marks.
    QTRY_COMPARE(rowAt(0)->article().title, QString("t2视频"));

    // A main row with children asks for the main type itself.
    QTest::mouseClick(groups().first()->findChild<QFrame *>("frame_legalDbType"), Qt::LeftButton);
    QTRY_COMPARE(askedTypes().size(), 4);
    // A click on the main row asks for t1, although the opening chose its child c1.
    QCOMPARE(askedTypes().last(), QString("t1"));
    QCOMPARE(groups().last()->findChild<QFrame *>("frame_legalDbType")->property("checked").toBool(), false);
}

// Looks at one row in detail: its texts, its cover and its delete button, and then at the page
// without any rows.
void tst_WigArticleManage::rowsShowOneLineEachAndTheDefaultCover()
{
    shownPage(2);
    QTRY_COMPARE(rowCount(), 3);
    // Row 1 is e2, an article whose answer names no cover, so the default picture has to appear.
    WigArticleContentItem *row = rowAt(1);
    auto *title = row->findChild<XLabel *>("label_DBarticleTitle");
    auto *synopsis = row->findChild<XLabel *>("label_DBarticleSynopsis");
    // The texts are fitted once the row has its width, which may come a little later.
    QTRY_COMPARE(title->paintedText(), QString("c1文章"));
    QTRY_COMPARE(synopsis->paintedText(), QString("二"));
    // A title wider than the row is cut to one line.
    title->setFullText(QString(200, QChar(0x6cd5)));
    // 200 wide characters cannot fit a page 900 pixels wide; 0x2026 is the ellipsis at the end of
    // a shortened text.
    QTRY_VERIFY(title->paintedText().endsWith(QChar(0x2026)));
    const QPixmap cover = row->findChild<QLabel *>("label_DBarticleCover")->pixmap(Qt::ReturnByValue);
    QVERIFY(!cover.isNull());
    // Scaled to the size of the shown cover, so that both pictures can be compared at their
    // centre.
    const QImage fallback = QPixmap(":/images/LegalDatabase/articleIcon.png")
                                .scaled(cover.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .toImage();
    // Both images are converted to the same format, since pixel values of different formats are
    // not comparable. Each uses its own centre because keeping the aspect ratio can give another
    // size.
    QCOMPARE(
        cover.toImage().convertToFormat(QImage::Format_ARGB32).pixel(cover.width() / 2, cover.height() / 2),
        fallback.convertToFormat(QImage::Format_ARGB32).pixel(fallback.width() / 2, fallback.height() / 2));

    auto *remove = row->findChild<QWidget *>("frame_articleContentItem_delete");
    QVERIFY(!remove->isVisible());
    // The events are sent straight to the row, so the result does not depend on where the mouse
    // is. sendEvent returns after they are handled, so the visibility can be checked at once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    QVERIFY(remove->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    QVERIFY(!remove->isVisible());

    // No entries: the list hides.
    m_service.onAction(kLegal, "getLegalDatabaseContentList",
                       FakeService::Reply::json(R"({"result":true,"data":[]})"));
    // The empty answer was registered after the rows were shown, so the request from this click is
    // the one that gets it.
    QTest::mouseClick(groups().last()->findChild<QFrame *>("frame_legalDbType"), Qt::LeftButton);
    QTRY_COMPARE(rowCount(), 0);
    QVERIFY(!m_page->findChild<RowWidgetView *>("listView_articles")->isVisible());
}

// An entry's type decides the editor's mode: 1 opens it for an article and 2 for a video.
void tst_WigArticleManage::rowOpensTheEditorInItsMode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("article") << 1 << "编辑文章";
    QTest::newRow("video") << 2 << "编辑视频";
}

void tst_WigArticleManage::rowOpensTheEditorInItsMode()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    // The title differs from the one in the list, so the check below shows that the editor is
    // filled from the details and not from the row.
    m_service.onAction(
        kLegal, "getLegalDatabaseContentInfo",
        FakeService::Reply::json(QStringLiteral(R"({"result":true,"data":{"legalDatabaseContentId":"e2",)"
                                                R"("title":"劳动合同","type":%1,"typeIds":["c2"]}})")
                                     .arg(type)
                                     .toUtf8()));
    shownPage(2);
    QTRY_COMPARE(rowCount(), 3);
    // The click lands on a label within the row and must still open the entry.
    QTest::mouseClick(rowAt(1)->findChild<QLabel *>("label_DBarticleSynopsis"), Qt::LeftButton);
    // There may be no editor until the details arrive, so the pointer is tested before its
    // visibility.
    QTRY_VERIFY(m_page->editor() && m_page->editor()->isVisible());
    const auto asked = m_service.requestsFor(kLegal, "getLegalDatabaseContentInfo");
    QCOMPARE(asked.size(), 1);
    // The second row is e2, so its id has to be in the details request.
    QCOMPARE(asked.first().field("legalDatabaseContentId"), QString("e2"));
    DlgAddArticle *editor = m_page->editor();
    QCOMPARE(editor->findChild<QLabel *>("label_dlgTitle")->text(), title);
    QCOMPARE(editor->findChild<QLineEdit *>("lineEdit_title")->text(), QString("劳动合同"));
    // The page asked for the tree once; the second request comes from opening the editor and must
    // name the same database.
    QTRY_COMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseTypeList").size(), 2);
    QCOMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseTypeList").last().field("legalDatabaseId"),
             QString("d1"));
    editor->close();
}

// The editor opens only after the details have come. A refusal shows an error tip instead.
void tst_WigArticleManage::failedDetailsOpenNothing()
{
    m_service.onAction(kLegal, "getLegalDatabaseContentInfo",
                       FakeService::Reply::json(R"({"result":false})"));
    shownPage(2);
    QTest::mouseClick(rowAt(0)->findChild<QLabel *>("label_DBarticleTitle"), Qt::LeftButton);
    QTRY_COMPARE(TipProbe::lastTip(), QString("获取详情失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    // Both states are allowed: no editor was ever created, or one exists and is hidden.
    QVERIFY(!m_page->editor() || !m_page->editor()->isVisible());
}

// Opens the editor for a new video and a new article, then checks what the page reloads after a
// save.
void tst_WigArticleManage::newEntriesAndSavedOnesReloadTheType()
{
    WigArticleManage *page = shownPage(2);
    page->findChild<QPushButton *>("pushButton_addVideo")->click();
    // The editor is there as soon as the click returns, so opening it does not block as the input
    // dialog does.
    DlgAddArticle *editor = page->editor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->findChild<QLabel *>("label_dlgTitle")->text(), QString("新增视频"));
    editor->close();
    page->findChild<QPushButton *>("pushButton_addDatabase")->click();
    // The page keeps one editor and uses it again, so title and input must be reset for the new
    // mode.
    QCOMPARE(page->editor(), editor);
    QCOMPARE(editor->findChild<QLabel *>("label_dlgTitle")->text(), QString("新增文章"));
    QCOMPARE(editor->findChild<QLineEdit *>("lineEdit_title")->text(), QString());
    editor->close();

    // The page's tree and the editor's choosers, once per opening.
    QTRY_COMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseTypeList").size(), 3);
    // A save reloads the entries of the selected type only.
    const int trees = 3;
    // Emitting the editor's signal directly takes the place of filling in and saving an entry.
    emit editor->SigRefreshArticleList();
    QTRY_COMPARE(askedTypes().size(), 3);
    QCOMPARE(askedTypes().last(), QString("c1"));
    // Leaves time for a tree request that should not come; the count must stay at its value from
    // before the save.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseTypeList").size(), trees);
}

void tst_WigArticleManage::newMainTypeReloadsTheTree_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("added") << true;
    QTest::newRow("refused") << false;
}

// Adds a main type through the input dialog. The tree is loaded again only when the service
// accepts it.
void tst_WigArticleManage::newMainTypeReloadsTheTree()
{
    QFETCH(bool, accepted);
    m_service.onAction(kLegal, "updateLegalDatabaseType",
                       FakeService::Reply::json(accepted ? R"({"result":true})" : R"({"result":false})"));
    WigArticleManage *page = shownPage(2);
    // Must be prepared before the click, which does not return until the dialog is closed.
    answerInput(QStringLiteral("侵权"));
    page->findChild<QPushButton *>("pushButton_articleType_add")->click();
    QTRY_COMPARE(m_service.requestsFor(kLegal, "updateLegalDatabaseType").size(), 1);
    const auto sent = m_service.requestsFor(kLegal, "updateLegalDatabaseType").first();
    QCOMPARE(sent.fieldNames(),
             (QStringList{"urlId", "actId", "legalDatabaseId", "allUserId", "legalDatabaseTypeId", "name",
                          "introduce", "parentTypeId", "clientFlag"}));
    QCOMPARE(sent.field("legalDatabaseId"), QString("d1"));
    QCOMPARE(sent.field("name"), QString("侵权"));
    // An empty parent is what makes the new type a main type; the field is sent nevertheless.
    QCOMPARE(sent.field("parentTypeId"), QString());
    if (accepted) {
        QTRY_COMPARE(TipProbe::lastTip(), QString("添加成功"));
        // The first tree request came from the opening and the second from the successful
        // addition.
        QTRY_COMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseTypeList").size(), 2);
        // The first child is selected again and its entries listed.
        QTRY_COMPARE(askedTypes(), (QStringList{"", "c1", "c1"}));
    } else {
        QTRY_COMPARE(TipProbe::lastTip(), QString("添加失败"));
        QCOMPARE(TipProbe::tipType(), QString("error"));
        // After a refusal the tree on screen is still right, so only the request from the opening
        // exists.
        QCOMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseTypeList").size(), 1);
    }
}

void tst_WigArticleManage::deleteRemovesOnlyThatRow_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("deleted") << true;
    QTest::newRow("refused") << false;
}

// Deletes the middle one of three rows. The row goes only after the service has agreed, and the
// rest of the list stays as it is.
void tst_WigArticleManage::deleteRemovesOnlyThatRow()
{
    QFETCH(bool, accepted);
    m_service.onAction(kLegal, "deleteLegalDatabaseContent",
                       FakeService::Reply::json(accepted ? R"({"result":true})" : R"({"result":false})"));
    shownPage(2);
    QTRY_COMPARE(rowCount(), 3);
    rowAt(1)->findChild<QPushButton *>("pushButton_articleDelete")->click();
    QTRY_COMPARE(m_service.requestsFor(kLegal, "deleteLegalDatabaseContent").size(), 1);
    const auto sent = m_service.requestsFor(kLegal, "deleteLegalDatabaseContent").first();
    QCOMPARE(sent.fieldNames(),
             (QStringList{"urlId", "actId", "legalDatabaseContentId", "allUserId", "clientFlag"}));
    QCOMPARE(sent.field("legalDatabaseContentId"), QString("e2"));
    QTRY_COMPARE(TipProbe::lastTip(), accepted ? QString("删除成功") : QString("删除失败"));
    // A refused deletion is shown with the same tip type as a successful one; only the text
    // differs. A refused new type, by contrast, gives an error tip.
    QCOMPARE(TipProbe::tipType(), QString("info"));
    QTRY_COMPARE(rowCount(), accepted ? 2 : 3);
    if (accepted) {
        // e1 and e3 remain and e3 moves up to index 1, which shows that the row was chosen by its
        // entry and not taken from the end.
        QCOMPARE(rowAt(0)->article().legalDatabaseContentId, QString("e1"));
        QCOMPARE(rowAt(1)->article().legalDatabaseContentId, QString("e3"));
    }
    // Still the two requests from the opening: the row is removed on the page itself, without
    // loading the list again.
    QCOMPARE(askedTypes().size(), 2);
}

// A search is an ordinary entries request with the keyword filled in, sent when Return is pressed.
void tst_WigArticleManage::searchSendsTheKeyword()
{
    WigArticleManage *page = shownPage(2);
    auto *search = page->findChild<QLineEdit *>("lineEdit_sarch");
    QCOMPARE(search->placeholderText(), QString("搜索"));
    search->setText(QStringLiteral("解除"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(askedTypes().size(), 3);
    const auto last = m_service.requestsFor(kLegal, "getLegalDatabaseContentList").last();
    QCOMPARE(last.field("keywrod"), QString("解除"));
    // The search stays within the selected type and does not go back to all entries.
    QCOMPARE(last.field("legalDatabaseTypeId"), QString("c1"));
}

// Supplies main() and runs the private slots in the order of their declaration.
QTEST_MAIN(tst_WigArticleManage)
#include "tst_WigArticleManage.moc"

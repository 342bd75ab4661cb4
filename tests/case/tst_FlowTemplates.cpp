/*
 * Drives the flow-template dialogs and pages through their child widgets and checks both what they
 * show and what they send to a fake service. For each test, init() sets default routes and builds
 * a new library dialog; a test then adds its own routes, opens the library or a page of its own,
 * clicks, and reads back the recorded requests, tips and signals. Replies arrive asynchronously,
 * so results that depend on them are polled, while effects due at the click itself are compared at
 * once. Requests are cleared after each opening, so that counts cover only what the test does
 * next.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/DlgSaveTemplate.h"
#include "case/DlgTemplateLibrary.h"
#include "case/WidgetTemplateLibrary.h"
#include "case/WigEditTemplalteInfo.h"
#include "case/WigImportTemplateFromCase.h"
#include "case/WigNewTemplate.h"
#include "case/WigSaveStageLinkList.h"
#include "case/WigShowList.h"
#include "case/WigStageLinkPreview.h"
#include "case/WigTempaltePreview.h"
#include "case/wigImportWidget.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <memory>

namespace {

// Routes are set and requests looked up by controller and action together, so both sides must use
// the same two names.
const QString Flow = QStringLiteral("lawCaseFlowController");
const QString Cases = QStringLiteral("lawCaseController");

// QJsonDocument holds only an array or an object at its top level, hence the two branches. Any
// other value turns into an empty object.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

FakeService::Reply json(const QJsonValue &value)
{
    return FakeService::Reply::json(compact(value));
}

// Builds one template as the service would send it, with one stage and one link whose ids derive
// from the given id: "t2" gives stage "t2s", link "t2l" and the date 2026-01-02. The id should end
// in a digit other than 0 for the date to be valid.
QJsonObject templet(const QString &id, int isPublic)
{
    const QJsonObject link{{"templetStageLinkId", id + "l"}, {"name", id + "环节"}, {"hours", 3}};
    const QJsonObject stage{
        {"templetStageId", id + "s"}, {"name", id + "进程"}, {"stageLinkList", QJsonArray{link}}};
    return {
        {"templetId", id},          {"name", "模板" + id},           {"created", "2026-01-0" + id.right(1)},
        {"publisher", "作者" + id}, {"isPublic", isPublic},          {"templetType", "民事"},
        {"describe", "说明" + id},  {"stageList", QJsonArray{stage}}};
}

// The labels act as buttons but have no click() of their own, so a press and a release are sent to
// them. sendEvent delivers before it returns, so the direct effects can be checked on the next
// line.
void release(QWidget *label)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    // On a release the button that changed is the left one, while none is still held down, hence
    // NoButton in the second place.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &up);
}

// Searches the whole tree below the parent and returns the first match. Where a name occurs
// several times, as with the rows of an editor, pass the row or page itself as parent.
template <typename T> T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

// The first child of that name that lies directly in the given stack page
// (pages of one dialog reuse names such as "pushButton_return").
template <typename T> T *onPage(QWidget *page, const QString &name)
{
    const auto all = page->findChildren<T *>(name);
    for (T *candidate : all) {
        QWidget *up = candidate->parentWidget();
        while (up && up != page && !qobject_cast<QStackedWidget *>(up))
            up = up->parentWidget();
        if (up == page)
            return candidate;
    }
    return nullptr;
}

// Gives null for a cell that is empty or holds something other than a card, which lets
// openLibrary() poll a cell before the list has arrived.
WidgetTemplateLibrary *cardAt(DlgTemplateLibrary &library, int row, int column)
{
    QLayoutItem *item = library.cardGrid()->itemAtPosition(row, column);
    return item ? qobject_cast<WidgetTemplateLibrary *>(item->widget()) : nullptr;
}

// The id is derived from the name, so names must differ within a flow if the ids are to differ.
// The owner u9 lets a test see whether it survives the conversion into a template.
LawCaseNet::Stage caseStage(const QString &name, const QVector<LawCaseNet::StageLink> &links)
{
    LawCaseNet::Stage stage;
    stage.stageId = "id-" + name;
    stage.name = name;
    stage.allUserId = "u9";
    stage.stageLinkList = links;
    return stage;
}

// Makes a link with one member, so that conversions have hours, minutes, content and a nested list
// to carry over.
LawCaseNet::StageLink caseLink(const QString &name, int hours, int minutes)
{
    LawCaseNet::StageLink link;
    link.stageLinkId = "id-" + name;
    link.name = name;
    link.allUserId = "u9";
    link.hours = hours;
    link.minutes = minutes;
    link.content = name + "内容";
    LawCaseNet::StageLinkMember member;
    member.id = "m-" + name;
    // The member points back to its link, so this must come after the link id is set.
    member.relevanceId = link.stageLinkId;
    member.allUserId = "u5";
    member.realname = "赵五";
    link.memberList = {member};
    return link;
}

} // namespace

// The flow-template library, its preview, editor and import pages and the
// save-as-template dialog against the fake service.
class tst_FlowTemplates : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the first and last once for the whole run, init() and
    // cleanup() around each test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void gridPlacesCustomCardFirst();
    void applyFollowsTheCaseAndTheReply_data();
    void applyFollowsTheCaseAndTheReply();
    void deleteReloadsOnlyOnSuccess_data();
    void deleteReloadsOnlyOnSuccess();
    void everyOpeningStartsOnTheGrid();
    void previewShowsLinksReadOnly();
    void newTemplateSavesTheRowsInOrder();
    void importPagesThroughTheCases();
    void importAppliesAndSaves();
    void olderListRepliesAreDropped();
    void saveAsTemplateSendsTheEditedFlow();

private:
    QStringList actIds() const;
    // By default the case has no stages, which is the state in which a template may be applied.
    void openLibrary(const QVector<LawCaseNet::Stage> &stages = {});

    // Members are destroyed in reverse order, so the library goes before the service it talks to.
    // Keep the service first.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<DlgTemplateLibrary> m_library;
};

void tst_FlowTemplates::initTestCase()
{
    // Custom types must be known to the meta-type system before they can travel through queued
    // signals or be recorded by a spy.
    registerMetaTypes();
    // QVERIFY leaves the function on failure, so nothing is pointed at a service that did not
    // start, and Qt Test then skips the test functions.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and downloads go into the temporary directory, which is deleted along with this
    // object, so no run sees files of an earlier one.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(user);
}

void tst_FlowTemplates::init()
{
    // Routes, requests and the tip outlive a test. Without clearing them, a reply or a tip from
    // the previous test could satisfy a check in this one.
    m_service.clearRoutes();
    m_service.clearRequests();
    TipProbe::clearTip();
    // Actions a test does not care about get an empty object, so a page that asks for more than
    // the test expects still receives an answer.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // t1 and t4 are not public and t2 and t3 are, which gives row 0 of the grid one card of each
    // sort. openLibrary() waits for the fourth template, so a shorter list needs a different wait.
    m_service.onAction(
        Flow, "getLawCaseFlowTemplet",
        json(QJsonArray{templet("t1", 0), templet("t2", 1), templet("t3", 1), templet("t4", 0)}));
    m_service.onAction(Flow, "getLawCaseFlowTempletType",
                       json(QJsonArray{QJsonObject{{"templetTypeId", "tt1"}, {"templetType", "民事"}},
                                       QJsonObject{{"templetTypeId", "tt2"}, {"templetType", "刑事"}}}));
    // Built last, so that the routes are in place for whatever the dialog asks from here on.
    m_library = std::make_unique<DlgTemplateLibrary>(nullptr);
}

void tst_FlowTemplates::cleanup()
{
    // Each test, and each data row, gets its own dialog, so the page shown, the typed text and the
    // loaded lists do not carry over.
    m_library.reset();
}

void tst_FlowTemplates::cleanupTestCase()
{
    m_service.stop();
}

QStringList tst_FlowTemplates::actIds() const
{
    QStringList ids;
    for (const FakeService::Request &request : m_service.requests())
        ids << request.actId();
    return ids;
}

// Opens the dialog for case c1 and returns once the grid is filled. A timeout here leaves only
// this helper, not the calling test.
void tst_FlowTemplates::openLibrary(const QVector<LawCaseNet::Stage> &stages)
{
    // Every opening rebuilds the grid, so a new custom card tells the list arrived.
    const QPointer<WidgetTemplateLibrary> former = cardAt(*m_library, 0, 0);
    m_library->showForCase("c1", stages);
    // Cell (1, 1) belongs to the fourth template, so a card there means the whole list is in. On a
    // second opening the old cards may still be present, so the custom card must also have
    // changed. The QPointer turns null when the old card is deleted, so a new card at the same
    // address still counts as new.
    QTRY_VERIFY(cardAt(*m_library, 1, 1) && cardAt(*m_library, 0, 0) != former.data());
    // Drops the list request of the opening itself, so that a later getLawCaseFlowTemplet in the
    // log is a reload.
    m_service.clearRequests();
}

void tst_FlowTemplates::gridPlacesCustomCardFirst()
{
    openLibrary();
    // The custom card plus the four templates from init().
    QCOMPARE(m_library->cardGrid()->count(), 5);
    // An empty template id is what marks the custom card. The others fill rows of three in list
    // order: t3 has place 3, so it is in row 3 / 3 = 1 and column 3 % 3 = 0.
    QVERIFY(cardAt(*m_library, 0, 0)->templet().templetId.isEmpty());
    QCOMPARE(cardAt(*m_library, 0, 1)->templet().templetId, QString("t1"));
    QCOMPARE(cardAt(*m_library, 0, 2)->templet().templetId, QString("t2"));
    QCOMPARE(cardAt(*m_library, 1, 0)->templet().templetId, QString("t3"));
    QCOMPARE(cardAt(*m_library, 1, 1)->templet().templetId, QString("t4"));

    WidgetTemplateLibrary *custom = cardAt(*m_library, 0, 0);
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // these checks do not depend on the dialog being on screen.
    QVERIFY(child<QLabel>(custom, "label_TemplateName")->isHidden());
    QVERIFY(child<QLabel>(custom, "label_preview")->isHidden());
    QVERIFY(!child<QLabel>(custom, "label_apply")->isHidden());
    QVERIFY(!child<QLabel>(custom, "label_author")->isHidden());

    // Public cards have no delete label; own cards show it only under the pointer.
    QVERIFY(child<QLabel>(cardAt(*m_library, 0, 2), "label_delete")->isHidden());
    QLabel *own = child<QLabel>(cardAt(*m_library, 0, 1), "label_delete");
    QVERIFY(!own->isHidden());
    // An alpha of 0 makes the text invisible while the label keeps its place, so it can still
    // receive the enter event that colours it.
    QCOMPARE(own->styleSheet(), QString("color: rgba(255, 0, 0 ,0);"));
    // The enter and leave events are sent by hand, so the result does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(own, &enter);
    QCOMPARE(own->styleSheet(), QString("color: rgb(255, 0, 0);"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(own, &leave);
    QCOMPARE(own->styleSheet(), QString("color: rgba(255, 0, 0 ,0);"));

    // A list without templates leaves the custom card alone.
    m_service.onAction(Flow, "getLawCaseFlowTemplet", json(QJsonArray{}));
    // Calls the reply slot directly with the success code, which makes the library ask for the
    // list again. The route above now answers with no templates, so the count falls from 5 to 1.
    m_library->slotDeleteLawCaseFlowTemplet("1");
    QTRY_COMPARE(m_library->cardGrid()->count(), 1);
    QVERIFY(cardAt(*m_library, 0, 0));
}

void tst_FlowTemplates::applyFollowsTheCaseAndTheReply_data()
{
    // The column picks the card and so the expected id: 0 is the custom card with an empty id, 1
    // is t1 and 2 is t2.
    QTest::addColumn<bool>("caseHasStages");
    QTest::addColumn<int>("column"); // the card of row 0 that is applied
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sentId");
    QTest::addColumn<QString>("tip");
    // Nothing is sent in this row, so its code and id play no part; only the tip counts.
    QTest::newRow("case with stages") << true << 1 << "1" << QString() << "该案件已使用过模板";
    QTest::newRow("custom card") << false << 0 << "1"
                                 << "" << QString();
    QTest::newRow("template") << false << 1 << "1"
                              << "t1" << QString();
    QTest::newRow("refused") << false << 2 << "0"
                             << "t2"
                             << "模板应用失败";
}

void tst_FlowTemplates::applyFollowsTheCaseAndTheReply()
{
    QFETCH(bool, caseHasStages);
    QFETCH(int, column);
    QFETCH(QString, code);
    QFETCH(QString, sentId);
    QFETCH(QString, tip);
    m_service.onAction(Flow, "addLawCaseFlowByTemplet", json(QJsonObject{{"code", code}}));
    // One stage without links is enough for the case to count as having a flow.
    openLibrary(caseHasStages ? QVector<LawCaseNet::Stage>{caseStage("s", {})}
                              : QVector<LawCaseNet::Stage>{});
    QSignalSpy applied(m_library.get(), &DlgTemplateLibrary::signalAplyTemplateSucceed);

    release(child<QLabel>(cardAt(*m_library, 0, column), "label_apply"));
    if (caseHasStages) {
        QCOMPARE(TipProbe::lastTip(), tip);
        // Gives a request sent by mistake time to arrive; a count of 0 taken right after the click
        // would prove little.
        TestEnv::settle();
        QCOMPARE(m_service.requestCount(), 0);
        QVERIFY(m_library->isVisible());
        return;
    }
    // Not polled: the dialog closes with the click and does not wait for the reply, even when the
    // service then refuses.
    QVERIFY(!m_library->isVisible());
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.requests().first();
    QCOMPARE(request.actId(), QString("addLawCaseFlowByTemplet"));
    // The first two fields are left out of the comparison. The remaining names are compared as a
    // list, so their order counts as well.
    QCOMPARE(request.fieldNames().mid(2, 3), (QStringList{"allUserId", "lawCaseId", "templetId"}));
    QCOMPARE(request.field("lawCaseId"), QString("c1"));
    // A missing field could read as empty too. For the custom card the field must be present with
    // an empty value, so presence is checked separately.
    QVERIFY(request.hasField("templetId"));
    QCOMPARE(request.field("templetId"), sentId);
    if (code == "1") {
        QTRY_COMPARE(applied.count(), 1);
        // The signal is sent only after a reply with code 1, and its argument must be true.
        QCOMPARE(applied.first().first().toBool(), true);
    } else {
        QTRY_COMPARE(TipProbe::lastTip(), tip);
        QCOMPARE(applied.count(), 0);
    }
}

void tst_FlowTemplates::deleteReloadsOnlyOnSuccess_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tip");
    // How many times the list is asked for again once the reply is in.
    QTest::addColumn<int>("reloads");
    QTest::newRow("deleted") << "1"
                             << "删除模板成功" << 1;
    QTest::newRow("refused") << "0"
                             << "删除模板失败" << 0;
}

void tst_FlowTemplates::deleteReloadsOnlyOnSuccess()
{
    QFETCH(QString, code);
    QFETCH(QString, tip);
    QFETCH(int, reloads);
    m_service.onAction(Flow, "deleteLawCaseFlowTemplet", json(QJsonObject{{"code", code}}));
    openLibrary();
    // Column 1 holds t1, which is not public and therefore has a delete label.
    release(child<QLabel>(cardAt(*m_library, 0, 1), "label_delete"));
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    // value(0) gives an empty request when none was recorded, so a missing request shows up as a
    // failed comparison and not as an access out of range.
    QCOMPARE(m_service.requestsFor(Flow, "deleteLawCaseFlowTemplet").value(0).field("templetId"),
             QString("t1"));
    // The tip may appear before a reload reaches the service, and in the refused row the reload
    // must stay away, so wait before counting.
    TestEnv::settle();
    QCOMPARE(m_service.requestsFor(Flow, "getLawCaseFlowTemplet").size(), reloads);
}

void tst_FlowTemplates::everyOpeningStartsOnTheGrid()
{
    // This route answers with t2 whatever id is asked for, so the id sent is checked separately
    // below.
    m_service.onAction(Flow, "getLawCaseFlowTempletInfo", json(templet("t2", 1)));
    openLibrary();
    auto *stack = child<QStackedWidget>(m_library.get(), "stackedWidget");
    release(child<QLabel>(cardAt(*m_library, 0, 2), "label_preview"));
    QTRY_COMPARE(stack->currentWidget(), static_cast<QWidget *>(m_library->previewPage()));
    QCOMPARE(m_service.requestsFor(Flow, "getLawCaseFlowTempletInfo").value(0).field("templetId"),
             QString("t2"));
    // Into the link page of the preview, then close and open again.
    m_library->previewPage()->slotPreviewTamplateLink({});
    m_library->close();
    openLibrary();
    // Both stacks must be back on their first page: the one of the library and the one inside the
    // preview, which was left on its link page.
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(child<QStackedWidget>(m_library->previewPage(), "stackedWidget")->currentIndex(), 0);

    // Preview and delete stay possible while the case has stages.
    m_library->close();
    openLibrary({caseStage("s", {})});
    m_library->slotPreviewTemplet("t2");
    QTRY_COMPARE(stack->currentWidget(), static_cast<QWidget *>(m_library->previewPage()));
    // The preview has its own apply button, and it must refuse with the same tip as the label on a
    // card.
    child<QPushButton>(m_library->previewPage(), "pushButton_apply")->click();
    QCOMPARE(TipProbe::lastTip(), QString("该案件已使用过模板"));
}

void tst_FlowTemplates::previewShowsLinksReadOnly()
{
    // The page is used without the library, and the templates are handed to it directly, so no
    // request is involved.
    WigTempaltePreview preview(nullptr);
    QSignalSpy apply(&preview, &WigTempaltePreview::signalAplyTemplate);
    child<QPushButton>(&preview, "pushButton_apply")->click();
    QCOMPARE(apply.count(), 0); // nothing shown yet

    LawCaseNet::TempletInfoDetail a = LawCaseNet::readTempletInfoDetail(templet("t1", 0));
    LawCaseNet::TempletInfoDetail b = LawCaseNet::readTempletInfoDetail(templet("t2", 1));
    // 150 lies above the default QSpinBox maximum of 99, so it would be cut to 99 if the page did
    // not raise the range.
    b.stageList[0].stageLinkList[0].hours = 150;
    LawCaseNet::StageLinkMember first, second;
    first.realname = "甲";
    second.realname = "乙";
    b.stageList[0].stageLinkList[0].memberList = {first, second};
    preview.setTemplet(a);
    // Setting a second template must replace the first. The tree then has one row, that of t2, and
    // not two.
    preview.setTemplet(b);
    QStandardItemModel *tree = preview.stageTree()->model();
    QCOMPARE(tree->rowCount(), 1);
    QCOMPARE(tree->item(0)->text(), QString("t2进程"));

    auto *view = child<QTreeView>(preview.stageTree(), "treeView");
    // A click on a stage expands it, and a click on a link below it opens the link page. The slot
    // is called directly, so no mouse position has to be worked out.
    preview.stageTree()->on_treeView_clicked(tree->index(0, 0));
    QVERIFY(view->isExpanded(tree->index(0, 0)));
    preview.stageTree()->on_treeView_clicked(tree->item(0)->child(0)->index());
    WigStageLinkPreview *link = preview.linkPage();
    QCOMPARE(child<QStackedWidget>(&preview, "stackedWidget")->currentWidget(), static_cast<QWidget *>(link));
    QCOMPARE(child<QLineEdit>(link, "lineEdit_linkName")->text(), QString("t2环节"));
    // The names of the members are joined with a comma, in list order.
    QCOMPARE(child<QLineEdit>(link, "lineEdit_fzr")->text(), QString("甲,乙"));
    QCOMPARE(child<QSpinBox>(link, "spinBox_hous")->value(), 150);
    // Read-only here means that the whole centre frame is disabled and that the buttons for saving
    // and adding members are hidden. The same page is editable in the new-template test.
    QVERIFY(!child<QFrame>(link, "frame_center")->isEnabled());
    QVERIFY(child<QPushButton>(link, "pushButton_reply")->isHidden());
    QVERIFY(child<QPushButton>(link, "pushButton_addmember")->isHidden());
    child<QPushButton>(link, "pushButton_return")->click();
    QCOMPARE(child<QStackedWidget>(&preview, "stackedWidget")->currentIndex(), 0);

    child<QPushButton>(&preview, "pushButton_apply")->click();
    QCOMPARE(apply.count(), 1);
    // The id is that of the template set last, and going through the link page does not change it.
    QCOMPARE(apply.first().first().toString(), QString("t2"));
}

void tst_FlowTemplates::newTemplateSavesTheRowsInOrder()
{
    m_service.onAction(Flow, "addLawCaseFlowTemplet", [](const FakeService::Request &) {
        FakeService::Reply reply = json(QJsonObject{{"code", "1"}});
        // Holds the reply back for 300 ms, so that there is a time in which the save button can be
        // seen disabled.
        reply.delayMs = 300;
        return reply;
    });
    openLibrary();
    child<QPushButton>(m_library.get(), "pushButton_newTemplate")->click();
    WigNewTemplate *page = m_library->newTemplatePage();
    QCOMPARE(child<QStackedWidget>(m_library.get(), "stackedWidget")->currentWidget(),
             static_cast<QWidget *>(page));
    auto *types = child<QComboBox>(page->infoEditor(), "comboBox_type");
    // The types arrive by a request of their own, so wait for both before choosing. Index 1 is the
    // second type, which is checked in the request further down.
    QTRY_COMPARE(types->count(), 2);
    types->setCurrentIndex(1);
    child<QLineEdit>(page->infoEditor(), "lineEdit_name")->setText("新模板");
    child<QLineEdit>(page->infoEditor(), "lineEdit_authors")->setText("我");

    auto *addStage = child<QPushButton>(page, "pushButton_addTemplateStage");
    addStage->click();
    addStage->click();
    auto *rows = child<QFrame>(page, "frame_addStage")->layout();
    QCOMPARE(rows->count(), 3); // two rows and the stretch
    QWidget *firstStage = rows->itemAt(0)->widget();
    QWidget *secondStage = rows->itemAt(1)->widget();
    // The stretch has to stay last. If a row were added behind it, item 2 would hold a widget.
    QVERIFY(firstStage && secondStage && !rows->itemAt(2)->widget());
    child<QLineEdit>(firstStage, "lineEdit_stageName")->setText("立案");
    child<QLineEdit>(secondStage, "lineEdit_stageName")->setText("开庭");
    // Two links go to the first stage and one to the second, which shows later that each link is
    // sent under its own stage.
    release(child<QLabel>(firstStage, "label_addStage"));
    release(child<QLabel>(firstStage, "label_addStage"));
    release(child<QLabel>(secondStage, "label_addStage"));
    // The lists are read only after all links have been added, because findChildren returns a
    // snapshot that does not grow.
    const auto firstLinks = firstStage->findChildren<QLineEdit *>("lineEdit_linkName");
    QCOMPARE(firstLinks.size(), 2);
    firstLinks.at(0)->setText("递交起诉状");
    firstLinks.at(1)->setText("缴费");
    secondStage->findChild<QLineEdit *>("lineEdit_linkName")->setText("出庭");

    // Edit the second link of the first stage on the link page.
    release(firstLinks.at(1)->parentWidget()->findChild<QLabel *>("label_modifyStageLink"));
    WigStageLinkPreview *link = page->linkPage();
    QCOMPARE(child<QStackedWidget>(page, "stackedWidget")->currentWidget(), static_cast<QWidget *>(link));
    QCOMPARE(child<QLineEdit>(link, "lineEdit_linkName")->text(), QString("缴费"));
    QVERIFY(!child<QPushButton>(link, "pushButton_reply")->isHidden());
    child<QLineEdit>(link, "lineEdit_linkName")->setText("缴纳诉讼费");
    child<QSpinBox>(link, "spinBox_hous")->setValue(150);
    child<QTextEdit>(link, "textEdit_details")->setPlainText("当天缴清");
    Network::LawyerInfo one, two;
    one.allUserId = "u7";
    one.realname = "甲";
    two.allUserId = "u8";
    two.realname = "乙";
    // Hands the two lawyers straight to the slot, so no selection dialog is needed.
    link->slotAddPerson({one, two});
    QCOMPARE(child<QLineEdit>(link, "lineEdit_fzr")->text(), QString("甲,乙"));
    child<QPushButton>(link, "pushButton_reply")->click();
    QCOMPARE(child<QStackedWidget>(page, "stackedWidget")->currentIndex(), 0);
    // The edit pointer was taken before the link page was opened. The change must therefore be
    // written into the existing row; rebuilding the rows would leave the pointer dangling.
    QCOMPARE(firstLinks.at(1)->text(), QString("缴纳诉讼费"));
    // The description typed before the link edit is still there.
    QCOMPARE(child<QLineEdit>(page->infoEditor(), "lineEdit_name")->text(), QString("新模板"));

    auto *save = child<QPushButton>(page, "pushButton_save");
    save->click();
    // Checked at once, while the delayed reply is still out: a second click in this time must not
    // save the template twice.
    QVERIFY(!save->isEnabled());
    QTRY_COMPARE(m_service.requestsFor(Flow, "addLawCaseFlowTemplet").size(), 1);
    const FakeService::Request request = m_service.requestsFor(Flow, "addLawCaseFlowTemplet").value(0);
    QCOMPARE(request.fieldNames().mid(2, 6),
             (QStringList{"allUserId", "name", "describe", "publisher", "templetType", "templetStageList"}));
    QCOMPARE(request.field("name"), QString("新模板"));
    QCOMPARE(request.field("publisher"), QString("我"));
    QCOMPARE(request.field("templetType"), QString("刑事"));
    // Builds the expected form of one link. The ids are empty because nothing in a new template
    // has been stored yet.
    const auto linkJson = [](const QString &name, const QString &content, int hours,
                             const QJsonArray &members) {
        return QJsonObject{{"templetStageLinkId", ""}, {"templetStageId", ""}, {"name", name},
                           {"allUserId", ""},          {"content", content},   {"hours", hours},
                           {"memberList", members}};
    };
    // Only the user id of a member is filled in; the real name shown on the page is not sent.
    const QJsonArray members{QJsonObject{{"id", ""}, {"relevanceId", ""}, {"allUserId", "u7"}},
                             QJsonObject{{"id", ""}, {"relevanceId", ""}, {"allUserId", "u8"}}};
    const QJsonArray expected{
        QJsonObject{{"templetStageId", ""},
                    {"templetId", ""},
                    {"name", "立案"},
                    {"allUserId", ""},
                    {"stageLinkList", QJsonArray{linkJson("递交起诉状", "", 0, {}),
                                                 linkJson("缴纳诉讼费", "当天缴清", 150, members)}}},
        QJsonObject{{"templetStageId", ""},
                    {"templetId", ""},
                    {"name", "开庭"},
                    {"allUserId", ""},
                    {"stageLinkList", QJsonArray{linkJson("出庭", "", 0, {})}}}};
    const QByteArray sent = request.field("templetStageList").toUtf8();
    // Compared after parsing, so the order of keys within an object does not matter, while the
    // order of stages, links and members does.
    QCOMPARE(QJsonDocument::fromJson(sent).array(), expected);
    // The list must go out in compact form. An indented document would contain line breaks and a
    // blank after each colon, and none of the texts used here contains either.
    QVERIFY(!sent.contains('\n') && !sent.contains(": "));

    QTRY_COMPARE(TipProbe::lastTip(), QString("新增模板成功"));
    // The button is enabled again by the time the tip appears, and the library is back on the
    // grid.
    QVERIFY(save->isEnabled());
    QCOMPARE(child<QStackedWidget>(m_library.get(), "stackedWidget")->currentIndex(), 0);
    // A successful save asks for the list once more, so that the new template shows up in the
    // grid.
    QTRY_COMPARE(m_service.requestsFor(Flow, "getLawCaseFlowTemplet").size(), 1);

    // A new blank template starts empty; deleting every row and adding one puts it on top.
    child<QPushButton>(m_library.get(), "pushButton_newTemplate")->click();
    QCOMPARE(child<QLineEdit>(page->infoEditor(), "lineEdit_name")->text(), QString());
    // The stretch goes along with the rows, so the count reaches 0. The first new row brings it
    // back: one row and the stretch make 2.
    QTRY_COMPARE(rows->count(), 0);
    addStage->click();
    QCOMPARE(rows->count(), 2);
}

void tst_FlowTemplates::importPagesThroughTheCases()
{
    m_service.onAction(Cases, "getCausenature",
                       json(QJsonArray{QJsonObject{{"id", "k1"}, {"name", "民事"}},
                                       QJsonObject{{"id", "k2"}, {"name", "刑事"}}}));
    m_service.onAction(Cases, "getLawCaseList", [](const FakeService::Request &request) {
        // Page 0 and 1 are the first page; three pages of 20 in all.
        const int page = qMax(1, request.field("pageNum").toInt());
        QJsonArray list;
        for (int i = 0; i < 20; ++i)
            list.append(QJsonObject{{"lawCaseId", QString("p%1c%2").arg(page).arg(i)},
                                    {"name", QString("案件%1-%2").arg(page).arg(i)}});
        return json(QJsonObject{{"list", list}, {"pageNum", page}, {"totalPage", 3}});
    });
    openLibrary();
    // A fixed size keeps the view too low for 20 rows. Without a scroll range the bar could not be
    // moved and no further page would load.
    m_library->resize(698, 519);
    child<QPushButton>(m_library.get(), "pushButton_importFromCase")->click();
    WigImportTemplateFromCase *page = m_library->importPage();
    QTRY_COMPARE(page->model()->rowCount(), 20);
    auto *types = child<QComboBox>(page, "comboBox_caseType");
    // The two types from the service plus the entry for all types, which comes first.
    QTRY_COMPARE(types->count(), 3);
    QCOMPARE(types->currentText(), QString("全部"));
    const FakeService::Request first = m_service.requestsFor(Cases, "getLawCaseList").value(0);
    QCOMPARE(first.field("pageNum"), QString("0"));
    QCOMPARE(first.field("pageSize"), QString("20"));
    // For all types the field is still sent, but empty.
    QVERIFY(first.hasField("causenatureId"));
    QCOMPARE(first.field("causenatureId"), QString());

    auto *bar = child<QListView>(page, "listView")->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Reaching the end of the bar is what asks for the next page, which is appended: 20 rows
    // become 40 and then 60.
    bar->setValue(bar->maximum());
    QTRY_COMPARE(page->model()->rowCount(), 40);
    QCOMPARE(m_service.requestsFor(Cases, "getLawCaseList").value(1).field("pageNum"), QString("2"));
    bar->setValue(bar->maximum());
    QTRY_COMPARE(page->model()->rowCount(), 60);
    QCOMPARE(m_service.requestsFor(Cases, "getLawCaseList").value(2).field("pageNum"), QString("3"));
    // The last page asks for nothing more.
    bar->setValue(0);
    // The bar reports only changes of its value. It had to leave the end first, or setting the
    // maximum might do nothing and the check would pass without testing anything.
    bar->setValue(bar->maximum());
    TestEnv::settle(150);
    QCOMPARE(m_service.requestsFor(Cases, "getLawCaseList").size(), 3);

    // A type restarts from the first page; the types are asked once only.
    types->setCurrentIndex(2);
    // Entry 0 stands for all types, so index 2 is the second type, k2.
    QTRY_COMPARE(m_service.requestsFor(Cases, "getLawCaseList").size(), 4);
    QCOMPARE(m_service.requestsFor(Cases, "getLawCaseList").value(3).field("causenatureId"), QString("k2"));
    QCOMPARE(m_service.requestsFor(Cases, "getLawCaseList").value(3).field("pageNum"), QString("0"));
    // The rows of the new type replace the 60 already there and are not appended to them.
    QTRY_COMPARE(page->model()->rowCount(), 20);
    child<QPushButton>(page, "pushButton_return")->click();
    m_library->close();
    openLibrary();
    child<QPushButton>(m_library.get(), "pushButton_importFromCase")->click();
    QTRY_COMPARE(m_service.requestsFor(Cases, "getLawCaseList").size(), 1);
    // The page lives as long as the library, so on the second opening it still has the types and
    // asks only for the cases.
    QCOMPARE(m_service.requestsFor(Cases, "getCausenature").size(), 0);
}

void tst_FlowTemplates::importAppliesAndSaves()
{
    m_service.onAction(
        Cases, "getLawCaseList",
        json(QJsonObject{{"list", QJsonArray{QJsonObject{{"lawCaseId", "c9"}, {"name", "他案"}}}},
                         {"pageNum", 1},
                         {"totalPage", 1}}));
    // The link has both hours and minutes, 2 and 30. A template link has hours only, so 2 is what
    // must come out at the end.
    const QJsonObject link{
        {"stageLinkId", "l1"},
        {"name", "会见"},
        {"hours", 2},
        {"minutes", 30},
        {"content", "看守所"},
        {"memberList", QJsonArray{QJsonObject{{"id", "m1"}, {"allUserId", "u5"}, {"realname", "赵五"}}}}};
    m_service.onAction(
        Flow, "getLawCaseFlowStage",
        json(QJsonArray{QJsonObject{
            {"stageId", "s1"}, {"name", "侦查"}, {"allUserId", "u9"}, {"stageLinkList", QJsonArray{link}}}}));
    m_service.onAction(Flow, "importLawCaseFlowStage", json(QJsonObject{{"code", "1"}}));
    m_service.onAction(Flow, "addLawCaseFlowTemplet", json(QJsonObject{{"code", "1"}}));
    openLibrary();
    QSignalSpy applied(m_library.get(), &DlgTemplateLibrary::signalAplyTemplateSucceed);
    child<QPushButton>(m_library.get(), "pushButton_importFromCase")->click();
    WigImportTemplateFromCase *page = m_library->importPage();
    QTRY_COMPARE(page->model()->rowCount(), 1);
    auto *view = child<QListView>(page, "listView");
    // A real click also makes the row current, so this is done by hand before the slot is called.
    view->setCurrentIndex(page->model()->index(0, 0));
    page->on_listView_clicked(page->model()->index(0, 0));
    // The preview opens only after the stages of the chosen case have arrived, so it has to be
    // polled.
    QTRY_COMPARE(child<QStackedWidget>(page, "stackedWidget")->currentWidget(),
                 static_cast<QWidget *>(page->preview()));
    QCOMPARE(m_service.requestsFor(Flow, "getLawCaseFlowStage").value(0).field("lawCaseId"), QString("c9"));
    const auto stages = page->preview()->stageTree()->stageList();
    QCOMPARE(stages.size(), 1);
    QCOMPARE(stages.first().name, QString("侦查"));
    // The ids s1 and l1 belong to the other case and must not reach the template, whereas hours,
    // content and members are kept.
    QVERIFY(stages.first().templetStageId.isEmpty());
    const LawCaseNet::LawCaseFlowTempletStageLinkBean converted = stages.first().stageLinkList.value(0);
    QCOMPARE(converted.hours, 2);
    QCOMPARE(converted.content, QString("看守所"));
    QVERIFY(converted.templetStageLinkId.isEmpty());
    QCOMPARE(converted.memberList.value(0).allUserId, QString("u5"));

    child<QLineEdit>(page->preview()->infoEditor(), "lineEdit_name")->setText("侦查模板");
    child<QCheckBox>(page->preview(), "checkBox_save")->setChecked(true);
    // Leaves only the requests caused by the apply button in the log.
    m_service.clearRequests();
    child<QPushButton>(page->preview(), "pushButton_aply")->click();
    // As with a card, the dialog closes with the click; both replies come in after that.
    QVERIFY(!m_library->isVisible());
    QTRY_COMPARE(m_service.requestsFor(Flow, "importLawCaseFlowStage").size(), 1);
    QTRY_COMPARE(m_service.requestsFor(Flow, "addLawCaseFlowTemplet").size(), 1);
    const FakeService::Request import = m_service.requestsFor(Flow, "importLawCaseFlowStage").value(0);
    QCOMPARE(import.fieldNames().mid(2, 4),
             (QStringList{"allUserId", "lawCaseId", "importLawCaseId", "saveTemplet"}));
    QCOMPARE(import.field("lawCaseId"), QString("c1"));
    QCOMPARE(import.field("importLawCaseId"), QString("c9"));
    // The field is 0 although the box is ticked, because the template is saved by a request of its
    // own, which also carries the name typed in the preview.
    QCOMPARE(import.field("saveTemplet"), QString("0"));
    const FakeService::Request saved = m_service.requestsFor(Flow, "addLawCaseFlowTemplet").value(0);
    QCOMPARE(saved.field("name"), QString("侦查模板"));
    const QJsonArray sentStages = QJsonDocument::fromJson(saved.field("templetStageList").toUtf8()).array();
    QCOMPARE(sentStages.first().toObject().value("stageLinkList").toArray().first().toObject().value("hours"),
             QJsonValue(2));
    // The two replies are independent and may come in either order, so each result is waited for
    // separately.
    QTRY_COMPARE(applied.count(), 1);
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增模板成功"));

    // Without the tick only the import goes out; a case with stages refuses.
    m_service.clearRequests();
    openLibrary({caseStage("s", {})});
    // Calls the slot directly, which tests the refusal in the library itself, whatever the import
    // page would allow.
    m_library->slotAplyTemplateFromCase({}, "c9", true);
    QTRY_COMPARE(TipProbe::lastTip(), QString("该案件已使用过模板"));
    TestEnv::settle();
    // The grid may still reload after the earlier save; nothing is applied.
    QCOMPARE(m_service.requestsFor(Flow, "importLawCaseFlowStage").size(), 0);
    QCOMPARE(m_service.requestsFor(Flow, "addLawCaseFlowTemplet").size(), 0);
}

void tst_FlowTemplates::olderListRepliesAreDropped()
{
    m_service.onAction(Cases, "getLawCaseList", [](const FakeService::Request &request) {
        // The reply repeats the keyword as id and name, so the row in the list tells which search
        // it belongs to.
        const QString keyword = request.field("keyword");
        FakeService::Reply reply = json(
            QJsonObject{{"list", QJsonArray{QJsonObject{{"lawCaseId", keyword}, {"name", "案件" + keyword}}}},
                        {"pageNum", 1},
                        {"totalPage", 1}});
        // The earlier search answers last.
        reply.delayMs = keyword == "a" ? 400 : 0;
        return reply;
    });
    // Created before the page, so that it is there for the first request.
    AnswerProbe answers(m_service);
    WigImportTemplateFromCase page(nullptr);
    page.show();
    child<QLineEdit>(&page, "lineEdit")->setText("a");
    child<QLineEdit>(&page, "lineEdit")->setText("ab");
    // Each change of the text sends its own search, so both "a" and "ab" are under way at the same
    // time.
    QTRY_COMPARE(m_service.requestsFor(Cases, "getLawCaseList").size(), 2);
    QTRY_COMPARE(page.model()->rowCount(), 1);
    // "ab" is answered at once and "a" after 400 ms. The list is checked again only when the late
    // answer is in, as that is the one that could spoil it.
    QVERIFY(answers.waitForAll());
    QCOMPARE(page.model()->rowCount(), 1);
    // The count alone is not enough: an old reply that replaced the row would also leave one. Only
    // the text shows which answer won.
    QCOMPARE(page.model()->item(0)->text(), QString("案件ab"));
}

void tst_FlowTemplates::saveAsTemplateSendsTheEditedFlow()
{
    // Refused at first, to see the failure tip after the dialog has closed; a second route further
    // down accepts.
    m_service.onAction(Flow, "addLawCaseFlowTemplet", json(QJsonObject{{"code", "0"}}));
    DlgSaveTemplate dialog(nullptr);
    const QVector<LawCaseNet::Stage> flow{
        caseStage("立案", {caseLink("递交", 2, 40), caseLink("缴费", 1, 0)}),
        caseStage("开庭", {caseLink("出庭", 150, 0)})};
    // The dialog works on template stages, so the case flow is converted before it is handed over.
    // The original flow stays as it was and is used again below.
    dialog.setStageList("c1", LawCaseNet::toTempletStages(flow));
    dialog.show();
    QStandardItemModel *tree = dialog.stageTree()->model();
    QCOMPARE(tree->rowCount(), 2);
    QCOMPARE(tree->item(0)->rowCount(), 2);

    // Rename the first stage in place and give the second link new hours.
    tree->item(0)->setText("立案阶段");
    auto *view = child<QTreeView>(dialog.stageTree(), "treeView");
    // Child 1 is the second link of the first stage, which starts with 1 hour. The value read from
    // the page proves that the right link was opened.
    const QModelIndex second = tree->item(0)->child(1)->index();
    view->setCurrentIndex(second);
    dialog.stageTree()->on_treeView_clicked(second);
    WigStageLinkPreview *link = dialog.linkPage();
    QCOMPARE(child<QStackedWidget>(&dialog, "stackedWidget")->currentWidget(), static_cast<QWidget *>(link));
    QCOMPARE(child<QSpinBox>(link, "spinBox_hous")->value(), 1);
    child<QSpinBox>(link, "spinBox_hous")->setValue(5);
    child<QPushButton>(link, "pushButton_reply")->click();
    QCOMPARE(child<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(), 0);

    auto *save = child<QPushButton>(&dialog, "pushButton_save");
    save->click();
    // The name is checked before anything is sent, so the tip is there right after the click and
    // the dialog stays open for a correction.
    QCOMPARE(TipProbe::lastTip(), QString("模板名称不能为空"));
    QVERIFY(dialog.isVisible());
    TestEnv::settle();
    QCOMPARE(m_service.requestsFor(Flow, "addLawCaseFlowTemplet").size(), 0);

    child<QLineEdit>(dialog.infoEditor(), "lineEdit_name")->setText("案件流程模板");
    save->click();
    // Once the name is accepted the dialog closes without waiting, so the failure tip below
    // appears when it is already gone.
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(m_service.requestsFor(Flow, "addLawCaseFlowTemplet").size(), 1);
    const QJsonArray sent =
        QJsonDocument::fromJson(
            m_service.requestsFor(Flow, "addLawCaseFlowTemplet").value(0).field("templetStageList").toUtf8())
            .array();
    QCOMPARE(sent.size(), 2);
    const QJsonObject firstStage = sent.at(0).toObject();
    QCOMPARE(firstStage.value("name").toString(), QString("立案阶段"));
    // The owner u9 of the case stage is not carried over to the template stage, but the owner of a
    // link is, as checked below.
    QCOMPARE(firstStage.value("allUserId").toString(), QString());
    const QJsonArray links = firstStage.value("stageLinkList").toArray();
    QCOMPARE(links.at(0).toObject().value("hours"), QJsonValue(2)); // minutes dropped
    QCOMPARE(links.at(1).toObject().value("hours"), QJsonValue(5));
    QCOMPARE(links.at(0).toObject().value("allUserId").toString(), QString("u9"));
    // The id of an existing member is sent along, unlike in a new template, where it is empty.
    QCOMPARE(links.at(0).toObject().value("memberList").toArray().first().toObject().value("id").toString(),
             QString("m-递交"));
    // The second stage was not touched, so its 150 hours must come through unchanged.
    QCOMPARE(sent.at(1).toObject().value("stageLinkList").toArray().at(0).toObject().value("hours"),
             QJsonValue(150));
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增模板失败"));

    // Opening again shows the current flow with an empty description.
    dialog.setStageList("c1", LawCaseNet::toTempletStages({flow.first()}));
    dialog.show();
    // The new list replaces the two stages of the first opening, and the name typed then is gone
    // as well.
    QCOMPARE(tree->rowCount(), 1);
    QCOMPARE(child<QLineEdit>(dialog.infoEditor(), "lineEdit_name")->text(), QString());
    m_service.onAction(Flow, "addLawCaseFlowTemplet", json(QJsonObject{{"code", "1"}}));
    // Only an empty name is refused. Two blanks pass the check, and the request goes out.
    child<QLineEdit>(dialog.infoEditor(), "lineEdit_name")->setText("  ");
    save->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增模板成功"));
}

// The dialogs are widgets and need a full QApplication, unlike tests that compare plain values
// only.
QTEST_MAIN(tst_FlowTemplates)
#include "tst_FlowTemplates.moc"

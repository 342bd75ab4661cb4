/*
 * Drives the case-flow board and the case documents of a live service and reads the answers with
 * the client's readers. flow() and cases() build the form fields for the two controllers; post()
 * sends them when the reply is an object, and stages() and nodes() handle replies that are bare
 * arrays. init() and cleanup() give each test function, and each data row, its own service process
 * with freshly seeded data, so a test may change anything without restoring it. After most changes
 * the state is read back in a second request, because the reply alone doesn't prove that it was
 * stored.
 */
#include "case/net/LawCaseDocNet.h"
#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"
#include "network/net/SharedReaders.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

using namespace LawCaseNet;

namespace {

using Fields = DevServiceProcess::Fields;

// Puts the controller and action in front of the caller's fields. The result is a plain list of
// pairs, so order and repeated names are kept.
Fields flow(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "lawCaseFlowController"}, {"actId", actId}} + fields;
}

Fields cases(const char *actId, const Fields &fields)
{
    return Fields{{"urlId", "lawCaseController"}, {"actId", actId}} + fields;
}

// Keeps the order of the nodes, so the comparisons check sorting as well as content.
QStringList names(const QVector<Network::CaseFile> &nodes)
{
    QStringList list;
    for (const Network::CaseFile &node : nodes)
        list << node.name;
    return list;
}

} // namespace

// Drives the flow controller and the document actions of the real
// torvale-devservice program and reads the answers with the client's readers.
class tst_CaseFlowRoutes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one. Every
    // start asks for a free port, so addresses have to be built from the current baseUrl() and
    // must not be kept between tests.
    void init();
    void cleanup();

    void stagesChangeAndStay();
    void stageLinksLiveThroughTheirFlow();
    void templetsAndImports();
    void templetRefusalsAndTheCustomCard();
    void documentTrees();
    void documentsByModule_data();
    void documentsByModule();
    void documentVisibility();
    void strangersGetNothing();
    void pickerSearch();
    void everyListedCaseHasAFlow();
    void linkPanelData();

private:
    // For replies that are objects. An array reply would come out as an empty object, so list
    // actions use m_service.postForm() with array() instead.
    QJsonObject post(const Fields &fields) { return m_service.postForm(fields).object(); }
    // The user can be changed to ask as someone outside the case; a refusal then shows as an empty
    // list.
    QVector<Stage> stages(const QString &lawCaseId, const QString &user = "u1001")
    {
        QVector<Stage> list;
        readStageList(
            m_service.postForm(flow("getLawCaseFlowStage", {{"allUserId", user}, {"lawCaseId", lawCaseId}}))
                .array(),
            list);
        return list;
    }
    QStringList stageNames(const QString &lawCaseId)
    {
        QStringList list;
        for (const Stage &stage : stages(lawCaseId))
            list << stage.name;
        return list;
    }
    QVector<Network::CaseFile> nodes(const Fields &fields)
    {
        QVector<Network::CaseFile> list;
        parseCaseFileList(m_service.postForm(fields).array(), list);
        return list;
    }
    // Reads the link again from the service as u1001, so a check on it covers what was stored, not
    // what a change request replied.
    CaseStageLinkDetail detail(const QString &stageLinkId)
    {
        return readCaseStageLinkDetail(post(
            flow("getLawCaseFlowStageLinkDetails", {{"allUserId", "u1001"}, {"stageLinkId", stageLinkId}})));
    }

    DevServiceProcess m_service;
};

void tst_CaseFlowRoutes::init()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

// The old process must be gone before the next init(), because QProcess doesn't start a second
// program while one is running.
void tst_CaseFlowRoutes::cleanup()
{
    m_service.stop();
}

void tst_CaseFlowRoutes::stagesChangeAndStay()
{
    QCOMPARE(stageNames("c1001"), (QStringList{"受理", "立案", "庭审"}));
    // sort is left empty, and the new stage is expected at the end of the flow.
    const RenameAndAddStageReply added = readRenameAndAddStageReply(
        post(flow("addLawCaseFlowStage",
                  {{"allUserId", "u1001"}, {"name", "执行"}, {"lawCaseId", "c1001"}, {"sort", ""}})));
    QCOMPARE(added.code, QString("1"));
    QCOMPARE(added.bean.name, QString("执行"));
    QVERIFY(!added.bean.stageId.isEmpty());

    // The rename uses the id from the add reply. The stage must keep its place, so only the last
    // name differs below.
    const RenameAndAddStageReply renamed =
        readRenameAndAddStageReply(post(flow("updateLawCaseFlowStage", {{"allUserId", "u1001"},
                                                                        {"name", "强制执行"},
                                                                        {"lawCaseId", "c1001"},
                                                                        {"stageId", added.bean.stageId}})));
    QCOMPARE(renamed.code, QString("1"));
    QCOMPARE(stageNames("c1001"), (QStringList{"受理", "立案", "庭审", "强制执行"}));

    // The new order holds the named stages; the reply is not read by the client.
    post(flow("updateStageSort", {{"allUserId", "u1001"},
                                  {"stageIds", added.bean.stageId},
                                  {"stageIds", "s6001"},
                                  {"stageIds", "s6002"},
                                  {"stageIds", "s6003"}}));
    // The repeated stageIds fields arrive one by one in the order written, and that order becomes
    // the flow's order: the added stage first, then s6001, s6002 and s6003.
    QCOMPARE(stageNames("c1001"), (QStringList{"强制执行", "受理", "立案", "庭审"}));

    QCOMPARE(post(flow("deleteLawCaseFlowStage", {{"allUserId", "u1001"}, {"stageId", added.bean.stageId}}))
                 .value("code")
                 .toString(),
             QString("1"));
    QCOMPARE(stageNames("c1001"), (QStringList{"受理", "立案", "庭审"}));
}

void tst_CaseFlowRoutes::stageLinksLiveThroughTheirFlow()
{
    // userList and remindList are JSON texts inside single form fields. The reply is expected to
    // fill in what the request gave only as ids: the stage's name for s6002 and the real name for
    // u1003.
    const AddStageLinkReply added = readAddStageLinkReply(post(flow(
        "addLawCaseFlowStageLinkRecord",
        {{"allUserId", "u1001"},
         {"lawCaseId", "c1001"},
         {"name", "调查取证"},
         {"stageId", "s6002"},
         {"starttime", "2026-12-01"},
         {"overtime", "2026-12-09"},
         {"content", "要点"},
         {"userList", R"(["u1003"])"},
         {"remindList",
          R"([{"agendaId":"","remindId":"","reminddate":"2026-12-08 09:00","remindtype":201,"remindtypename":"短信"}])"}})));
    QCOMPARE(added.code, QString("1"));
    const QString linkId = added.bean.stageLinkId;
    QVERIFY(!linkId.isEmpty());
    QCOMPARE(added.bean.stageName, QString("立案"));
    // QCOMPARE leaves the function on failure, so first() on the next line never runs on an empty
    // list. One member is expected, which means the creator u1001 is not added on his own.
    QCOMPARE(added.bean.memberList.size(), 1);
    QCOMPARE(added.bean.memberList.first().realname, QString("王浩然"));

    CaseStageLinkDetail shown = detail(linkId);
    QCOMPARE(shown.stageLinkBean.name, QString("调查取证"));
    QCOMPARE(shown.remindList.size(), 1);
    QCOMPARE(shown.remindList.first().remindtype, 201);
    QCOMPARE(shown.memberList.size(), 1);
    // u1001 is not on the link's member list and still gets authority 1; linkPanelData() shows the
    // 0 that a stranger gets.
    QCOMPARE(shown.authority, 1);

    // Finish it, share it, time it.
    QCOMPARE(post(flow("updateLawCaseFlowStageLinkStatus",
                       {{"allUserId", "u1001"}, {"status", "1"}, {"stageLinkId", linkId}}))
                 .value("code")
                 .toString(),
             QString("1"));
    // This action answers with a boolean "result", while the status change above answers with a
    // "code" text. The checks have to follow the form each action uses.
    QVERIFY(post(flow("updateShareLawCaseFlowStageLink",
                      {{"allUserId", "u1001"}, {"share", "1"}, {"stageLinkId", linkId}}))
                .value("result")
                .toBool());
    // Hours and minutes are separate fields; the hours are checked in the reply and the minutes in
    // the details read afterwards.
    const UpdateLinkStatusReply timed = readUpdateLinkStatusReply(
        post(flow("updateStageLinkWorkingTime",
                  {{"allUserId", "u1001"}, {"stageLinkId", linkId}, {"hours", "3"}, {"minutes", "15"}})));
    QCOMPARE(timed.code, QString("1"));
    QCOMPARE(timed.bean.hours, 3);
    shown = detail(linkId);
    QCOMPARE(shown.stageLinkBean.status, 1);
    QCOMPARE(shown.stageLinkBean.share, 1);
    QCOMPARE(shown.stageLinkBean.minutes, 15);
    // Finishing, sharing and timing are three operations. The check is a lower bound, so further
    // entries, such as one for the adding, don't break it.
    QVERIFY(shown.operationLogList.size() >= 3);

    // A manual is added, then changed.
    QVERIFY(post(flow("editLawCaseFlowManual", {{"allUserId", "u1001"},
                                                {"relevanceId", linkId},
                                                {"operationType", "1"},
                                                {"id", ""},
                                                {"content", "先调卷"}}))
                .value("result")
                .toBool());
    // The details are read again to learn the manual's id. Operation type "1" with an empty id
    // added the manual, and type "2" needs this id to change it.
    shown = detail(linkId);
    QCOMPARE(shown.lawCaseFlowManualList.size(), 1);
    const QString manualId = shown.lawCaseFlowManualList.first().id;
    QVERIFY(post(flow("editLawCaseFlowManual", {{"allUserId", "u1001"},
                                                {"relevanceId", linkId},
                                                {"operationType", "2"},
                                                {"id", manualId},
                                                {"content", "再取证"}}))
                .value("result")
                .toBool());
    QCOMPARE(detail(linkId).lawCaseFlowManualList.first().content, QString("再取证"));

    // Moved to the front of another stage.
    QCOMPARE(post(flow("updateStageLinkSort", {{"allUserId", "u1001"},
                                               {"stageLinkIds", linkId},
                                               {"stageLinkIds", "sl7005"},
                                               {"stageLinkIds", "sl7006"},
                                               {"toStageId", "s6003"},
                                               {"stageLinkId", linkId}}))
                 .value("code")
                 .toString(),
             QString("1"));
    // The stageLinkIds sent above are the complete new order of the target stage. The board's
    // stages are 受理, 立案 and 庭审, so at(1) is the stage the link left and at(2) the one it joined.
    // The second link there has sort 1, so positions count from 0.
    const QVector<Stage> flowNow = stages("c1001");
    QCOMPARE(flowNow.at(1).stageLinkList.size(), 2);
    QCOMPARE(flowNow.at(2).stageLinkList.first().stageLinkId, linkId);
    QCOMPARE(flowNow.at(2).stageLinkList.first().stageName, QString("庭审"));
    QCOMPARE(flowNow.at(2).stageLinkList.at(1).sort, 1);

    QCOMPARE(post(flow("deleteLawCaseFlowStageLink", {{"allUserId", "u1001"}, {"stageLinkId", linkId}}))
                 .value("code")
                 .toString(),
             QString("1"));
    // With the moved link deleted, the stage is back to sl7005 and sl7006.
    QCOMPARE(stages("c1001").at(2).stageLinkList.size(), 2);
}

void tst_CaseFlowRoutes::templetsAndImports()
{
    QVector<TempletInfoDetail> templets;
    readTempletInfoList(m_service.postForm(flow("getLawCaseFlowTemplet", {{"allUserId", "u1002"}})).array(),
                        templets);
    QCOMPARE(templets.size(), 2); // the public ones

    // The whole template, with its stages, links and members, travels as nested JSON in the one
    // field templetStageList. Members are sent by id, and the reply must supply their real names.
    const SaveTempletReply saved = readSaveTempletReply(post(flow(
        "addLawCaseFlowTemplet",
        {{"allUserId", "u1001"},
         {"name", "我的模板"},
         {"describe", ""},
         {"publisher", "张明远"},
         {"templetType", "民事"},
         {"templetStageList",
          R"([{"allUserId":"","name":"准备","stageLinkList":[{"allUserId":"","content":"","hours":2,"memberList":[{"allUserId":"u1003","id":"","relevanceId":""}],"name":"阅卷","templetStageId":"","templetStageLinkId":""}],"templetId":"","templetStageId":""}])"}})));
    QCOMPARE(saved.code, QString("1"));
    QCOMPARE(saved.bean.stageList.size(), 1);
    QCOMPARE(saved.bean.stageList.first().stageLinkList.first().memberList.first().realname,
             QString("王浩然"));
    // Reads the template back by its new id to show that it was stored.
    const TempletInfoDetail info = readTempletInfoDetail(post(
        flow("getLawCaseFlowTempletInfo", {{"allUserId", "u1001"}, {"templetId", saved.bean.templetId}})));
    QCOMPARE(info.name, QString("我的模板"));

    const QStringList before = stageNames("c1002");
    // Using a template must append its stages to those the case already has; the list read just
    // before makes this visible without fixing the case's own stage names here.
    const UseTempletReply used = readUseTempletReply(
        post(flow("addLawCaseFlowByTemplet",
                  {{"allUserId", "u1001"}, {"lawCaseId", "c1002"}, {"templetId", saved.bean.templetId}})));
    QCOMPARE(used.code, QString("1"));
    QCOMPARE(used.bean.size(), 1);
    QCOMPARE(stageNames("c1002"), before + QStringList{"准备"});
    QCOMPARE(stages("c1002").last().stageLinkList.first().name, QString("阅卷"));

    // Importing copies another case's flow; the source keeps its own.
    QCOMPARE(post(flow("importLawCaseFlowStage", {{"allUserId", "u1001"},
                                                  {"lawCaseId", "c1003"},
                                                  {"importLawCaseId", "c1001"},
                                                  {"saveTemplet", "0"}}))
                 .value("code")
                 .toString(),
             QString("1"));
    // Only the tail is compared, because the case has stages of its own in front. 庭审 is the last
    // stage of the source, so it must end up last.
    QVERIFY(stageNames("c1003").endsWith("庭审"));
    // Status 1 is what finishing a link sets, so a copied link with 0 starts as unfinished.
    QCOMPARE(stages("c1003").last().stageLinkList.first().status, 0);
    QCOMPARE(stageNames("c1001"), (QStringList{"受理", "立案", "庭审"}));

    // Only the author deletes a template.
    QCOMPARE(
        post(flow("deleteLawCaseFlowTemplet", {{"allUserId", "u1002"}, {"templetId", saved.bean.templetId}}))
            .value("code")
            .toString(),
        QString("0"));
    // The author's delete follows the refused one on purpose: it succeeds only if the template
    // survived the other user's attempt.
    QCOMPARE(
        post(flow("deleteLawCaseFlowTemplet", {{"allUserId", "u1001"}, {"templetId", saved.bean.templetId}}))
            .value("code")
            .toString(),
        QString("1"));

    // The reply is a bare array, so it can't go through post().
    const QJsonArray types =
        m_service.postForm(flow("getLawCaseFlowTempletType", {{"allUserId", "u1001"}})).array();
    QVERIFY(types.size() >= 2);
    QCOMPARE(readTempletType(types.first().toObject()).templetType, QString("民事"));

    // Here "result" holds the address of a generated sheet, not a boolean. QVERIFY2 prints that
    // address when a check on it fails.
    const QString sheet =
        post(flow("redordExcel", {{"allUserId", "u1001"}, {"status", "1"}, {"lawCaseId", "c1001"}}))
            .value("result")
            .toString();
    QVERIFY2(sheet.startsWith(m_service.baseUrl()), qPrintable(sheet));
    QVERIFY2(sheet.endsWith(".xls"), qPrintable(sheet));
    // The bytes are searched as they arrive, so the sheet must hold its text in readable form and
    // not compressed.
    QVERIFY(m_service.get(sheet).contains("接受委托"));
}

void tst_CaseFlowRoutes::templetRefusalsAndTheCustomCard()
{
    // u1001 sees the public templates and its own, not another user's own.
    QVector<TempletInfoDetail> templets;
    readTempletInfoList(m_service.postForm(flow("getLawCaseFlowTemplet", {{"allUserId", "u1001"}})).array(),
                        templets);
    QStringList ids;
    // qAsConst keeps the range-for from detaching the vector, which would copy its data if it were
    // shared.
    for (const TempletInfoDetail &templet : qAsConst(templets))
        ids << templet.templetId;
    // Checks ids and not a count, so further visible templates don't break the test.
    QVERIFY(ids.contains("tp9002") && ids.contains("tp9003"));
    QVERIFY(!ids.contains("tp9005"));

    // A missing code gives an empty text, so comparing with "0" demands an explicit refusal; a
    // failed request doesn't pass for one.
    const auto codeOf = [this](const char *actId, const Fields &fields) {
        return post(flow(actId, fields)).value("code").toString();
    };
    QCOMPARE(codeOf("deleteLawCaseFlowTemplet", {{"allUserId", "u1001"}, {"templetId", "tp9005"}}),
             QString("0"));
    // u1002 is no member of c1001, so it cannot take that flow over.
    const QStringList before = stageNames("c1004");
    QCOMPARE(codeOf("importLawCaseFlowStage", {{"allUserId", "u1002"},
                                               {"lawCaseId", "c1004"},
                                               {"importLawCaseId", "c1001"},
                                               {"saveTemplet", "0"}}),
             QString("0"));
    // The refused import must leave nothing behind in the target case, not even some of the
    // stages.
    QCOMPARE(stageNames("c1004"), before);

    // The custom card gives the case one empty stage.
    const QStringList custom = stageNames("c1005") << "自定义进程";
    QCOMPARE(codeOf("addLawCaseFlowByTemplet",
                    {{"allUserId", "u1001"}, {"lawCaseId", "c1005"}, {"templetId", ""}}),
             QString("1"));
    // custom was read before the request and had the one name appended, so a stage in another
    // place or a second added stage fails the comparison.
    QCOMPARE(stageNames("c1005"), custom);
    // The same request from another user must be refused, which shows that the empty templetId
    // doesn't get round the check on the user.
    QCOMPARE(codeOf("addLawCaseFlowByTemplet",
                    {{"allUserId", "u1002"}, {"lawCaseId", "c1005"}, {"templetId", ""}}),
             QString("0"));
}

void tst_CaseFlowRoutes::documentTrees()
{
    // Parent node "0" stands for the root of the tree. An empty keyword and order ask for
    // everything in the service's own order.
    const Fields top{{"allUserId", "u1001"}, {"lawCaseId", "c1001"}, {"parentNodeId", "0"},
                     {"keyword", ""},        {"order", ""},          {"fileModule", "lawCaseDoc"}};
    QCOMPARE(names(nodes(cases("getLawCaseDocList", top))),
             (QStringList{"起诉材料", "委托合同.pdf", "庭审笔录.docx"}));
    // The same action with a folder's id as parent lists that folder, here narrowed by a keyword.
    const QVector<Network::CaseFile> folder =
        nodes(cases("getLawCaseDocList", {{"allUserId", "u1001"},
                                          {"lawCaseId", "c1001"},
                                          {"parentNodeId", "d1"},
                                          {"keyword", "诉"},
                                          {"order", ""},
                                          {"fileModule", "lawCaseDoc"}}));
    QCOMPARE(names(folder), QStringList{"起诉状.docx"});
    // Document addresses must be absolute and carry the port of the running process, since the
    // client opens them as they are.
    QVERIFY(folder.first().url.startsWith(m_service.baseUrl()));

    QVector<LawCaseDocListByUserReply> groups;
    readLawCaseDocListByUserReplies(
        m_service
            .postForm(cases("getLawCaseDocListByUser", {{"allUserId", "u1001"},
                                                        {"lawCaseId", "c1001"},
                                                        {"parentNodeId", "0"},
                                                        {"keyword", ""},
                                                        {"fileModule", "lawCaseDoc"}}))
            .array(),
        groups);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(1).lawyerName, QString("王浩然"));
    // The first lawyer's group holds two of the three root entries listed above.
    QCOMPARE(names(groups.at(0).docList), (QStringList{"起诉材料", "委托合同.pdf"}));

    // fileType "1" is sent to get folders without the files in them.
    const QVector<Network::CaseFile> tree = nodes(cases(
        "getAllLawCaseDocList",
        {{"allUserId", "u1001"}, {"lawCaseId", "c1001"}, {"fileModule", "lawCaseDoc"}, {"fileType", "1"}}));
    // The folder tree: folders only.
    for (const Network::CaseFile &node : tree)
        QCOMPARE(node.isFile, QString("N"));
    // The loop above passes on an empty list without checking anything, so this line gives it its
    // meaning.
    QVERIFY(!tree.isEmpty());

    // Material documents are a tree of their own, with their own action and no fileModule field.
    QCOMPARE(names(nodes(cases("getLawCaseMaterialDocList", {{"allUserId", "u1001"},
                                                             {"lawCaseId", "c1001"},
                                                             {"keyword", ""},
                                                             {"parentNodeId", "md1"},
                                                             {"order", ""}}))),
             QStringList{"盗窃罪量刑参考.pdf"});
    QCOMPARE(
        nodes(cases("getAlllawCaseMaterialDocList", {{"allUserId", "u1001"}, {"lawCaseId", "c1001"}})).size(),
        1);

    const QJsonObject info =
        post(cases("getLawCaseDocInfo", {{"allUserId", "u1001"}, {"lawCaseId", "c1001"}, {"id", "d1"}}));
    QCOMPARE(info.value("list").toArray().size(), 2);
    QVERIFY(post(cases("shareLawCaseDoc", {{"allUserId", "u1001"}, {"lawCaseDocId", "d4"}}))
                .value("result")
                .toBool());
}

void tst_CaseFlowRoutes::documentsByModule_data()
{
    // Names and types must match the QFETCH calls in documentsByModule(), which are resolved while
    // the test runs and not by the compiler.
    QTest::addColumn<QString>("lawCaseId");
    QTest::addColumn<QString>("fileModule");
    QTest::addColumn<QStringList>("topNames");

    QTest::newRow("own documents") << "c1003"
                                   << "lawCaseDoc" << QStringList{"证据材料", "代理意见.docx", "立案材料"};
    QTest::newRow("shared") << "c1003"
                            << "shareCaseDoc" << QStringList{"共享给企业", "案件进展报告.docx"};
    QTest::newRow("received") << "c1003"
                              << "receiveCaseDoc" << QStringList{"企业提供材料", "往来函件.docx"};
    QTest::newRow("another case") << "c1012"
                                  << "lawCaseDoc" << QStringList{"证据材料", "代理意见.docx", "立案材料"};
    // Sends fileModule with an empty value; the request must still list the root of the case.
    QTest::newRow("no module") << "c1020"
                               << "" << QStringList{"证据材料", "代理意见.docx", "立案材料", "会见笔录.docx"};
}

// The shared and received pages of a case show their own files, not the
// case's documents, and every seeded case has documents to browse.
void tst_CaseFlowRoutes::documentsByModule()
{
    QFETCH(QString, lawCaseId);
    QFETCH(QString, fileModule);
    QFETCH(QStringList, topNames);
    // parentNodeId has to stay the third pair, because it is overwritten by its position further
    // down.
    const Fields top{{"allUserId", "u1001"}, {"lawCaseId", lawCaseId},
                     {"parentNodeId", "0"},  {"keyword", ""},
                     {"order", ""},          {"fileModule", fileModule}};
    const QVector<Network::CaseFile> listed = nodes(cases("getLawCaseDocList", top));
    QCOMPARE(names(listed), topNames);
    // Collects the folders from the full listing, in order. The folder tree asked for next must
    // give exactly these names, so the two actions are checked against each other and the rows
    // need no extra column.
    QStringList topFolders;
    for (const Network::CaseFile &node : listed) {
        if (node.isFile == "N")
            topFolders << node.name;
    }
    const QVector<Network::CaseFile> tree = nodes(cases(
        "getAllLawCaseDocList",
        {{"allUserId", "u1001"}, {"lawCaseId", lawCaseId}, {"fileModule", fileModule}, {"fileType", "1"}}));
    QCOMPARE(names(tree), topFolders);
    QVector<LawCaseDocListByUserReply> groups;
    readLawCaseDocListByUserReplies(
        m_service
            .postForm(cases("getLawCaseDocListByUser", {{"allUserId", "u1001"},
                                                        {"lawCaseId", lawCaseId},
                                                        {"parentNodeId", "0"},
                                                        {"keyword", ""},
                                                        {"fileModule", fileModule}}))
            .array(),
        groups);
    QVERIFY(!groups.isEmpty());
    // The seeded files are served where their records point.
    Fields inside = top;
    // Index 2 is parentNodeId: 0 is allUserId and 1 is lawCaseId. first() relies on each row
    // having at least one folder at its root.
    inside[2].second = tree.first().id;
    const QVector<Network::CaseFile> folder = nodes(cases("getLawCaseDocList", inside));
    QVERIFY(!folder.isEmpty());
    const QString url = folder.first().url;
    QVERIFY(url.startsWith(m_service.baseUrl()));
    // get() returns an empty array on any failure, so a non-empty body proves that the address in
    // the record is really served.
    QVERIFY(!m_service.get(url).isEmpty());
    QCOMPARE(nodes(cases("getAlllawCaseMaterialDocList", {{"allUserId", "u1001"}, {"lawCaseId", lawCaseId}}))
                 .isEmpty(),
             false);
}

void tst_CaseFlowRoutes::documentVisibility()
{
    // The same question is asked before and after the change, so the two replies can be compared
    // directly.
    const Fields ask{
        {"allUserId", "u1001"}, {"lawCaseId", "c1001"}, {"lawCaseDocId", "d4"}, {"type", "lawCase"}};
    FilePermissionReply before = readFilePermissionReply(post(cases("getLawCaseDocSecret", ask)));
    QCOMPARE(before.visible.size(), 2);
    QCOMPARE(before.invisible.size(), 0);
    post(cases("updateLawCaseDocSecret", {{"allUserId", "u1001"},
                                          {"lawCaseId", "c1001"},
                                          {"lawCaseDocId", "d4"},
                                          {"type", "lawCase"},
                                          {"userIds", "u1001"}}));
    const FilePermissionReply after = readFilePermissionReply(post(cases("getLawCaseDocSecret", ask)));
    // "userIds" names the lawyers kept from the document.
    QCOMPARE(after.visible.size(), 1);
    // One lawyer moves from one list to the other: 2 visible and 0 invisible become 1 and 1. The
    // asking user is the one shut out and still gets the answer about visibility.
    QCOMPARE(after.invisible.size(), 1);
    QCOMPARE(after.invisible.first().allUserId, QString("u1001"));
}

void tst_CaseFlowRoutes::strangersGetNothing()
{
    // A refused read shows as an empty list, while the refused changes below must answer with code
    // "0" or a false result.
    QVERIFY(stages("c1001", "u1002").isEmpty());
    QVERIFY(
        nodes(cases("getAllLawCaseDocList",
                    {{"allUserId", "u1002"}, {"lawCaseId", "c1001"}, {"fileModule", ""}, {"fileType", "1"}}))
            .isEmpty());
    QCOMPARE(post(flow("deleteLawCaseFlowStage", {{"allUserId", "u1002"}, {"stageId", "s6001"}}))
                 .value("code")
                 .toString(),
             QString("0"));
    QCOMPARE(post(flow("addLawCaseFlowStage",
                       {{"allUserId", "u1002"}, {"name", "x"}, {"lawCaseId", "c1001"}, {"sort", ""}}))
                 .value("code")
                 .toString(),
             QString("0"));
    QVERIFY(!post(cases("shareLawCaseDoc", {{"allUserId", "u1002"}, {"lawCaseDocId", "d4"}}))
                 .value("result")
                 .toBool());
    // Confirms that the refusals were real: s6001, the first stage, is still there and no stage
    // named "x" was added.
    QCOMPARE(stageNames("c1001"), (QStringList{"受理", "立案", "庭审"}));
}

// The picker's request: every status, 20 a page, narrowed by the keyword.
void tst_CaseFlowRoutes::pickerSearch()
{
    const LawCaseReply reply = readLawCaseReply(post(cases("getLawCaseList", {{"allUserId", "u1001"},
                                                                              {"pageNum", "0"},
                                                                              {"status", ""},
                                                                              {"order", ""},
                                                                              {"parameter", ""},
                                                                              {"jointType", ""},
                                                                              {"keyword", "盗窃"},
                                                                              {"advisoryUnitId", ""},
                                                                              {"causenatureId", ""},
                                                                              {"tagId", ""},
                                                                              {"pageSize", "20"},
                                                                              {"caseManage", ""}})));
    // Without this the loop below would pass on an empty answer.
    QVERIFY(!reply.list.isEmpty());
    // The keyword may match the case's name or its proxyName, so either one is accepted; the name
    // is printed for a case that matches neither.
    for (const LawCase &lawCase : reply.list)
        QVERIFY2(lawCase.name.contains("盗窃") || lawCase.proxyName.contains("盗窃"),
                 qPrintable(lawCase.name));
}

// Each case card of the case list opens a board with stages and links.
void tst_CaseFlowRoutes::everyListedCaseHasAFlow()
{
    const LawCaseReply reply = readLawCaseReply(post(cases("getLawCaseList", {{"allUserId", "u1001"},
                                                                              {"pageNum", "1"},
                                                                              {"status", ""},
                                                                              {"order", ""},
                                                                              {"parameter", ""},
                                                                              {"jointType", ""},
                                                                              {"keyword", ""},
                                                                              {"advisoryUnitId", ""},
                                                                              {"causenatureId", ""},
                                                                              {"tagId", ""},
                                                                              {"pageSize", "100"},
                                                                              {"caseManage", ""}})));
    // The page size of 100 is there to get the cases in one reply, and more than 20 shows that the
    // list goes beyond one page of the picker.
    QVERIFY(reply.list.size() > 20);
    QCOMPARE(reply.list.first().name, QString("孙丽华与朱某劳动争议"));
    for (const LawCase &lawCase : reply.list) {
        // This local variable hides the function flow() inside the loop, so requests here have to
        // go through helpers such as stages().
        const QVector<Stage> flow = stages(lawCase.lawCaseId);
        QVERIFY2(!flow.isEmpty(), qPrintable(lawCase.name));
        // Some stages may be empty; one stage with a link is enough for the case.
        const bool anyLink = std::any_of(flow.begin(), flow.end(),
                                         [](const Stage &stage) { return !stage.stageLinkList.isEmpty(); });
        QVERIFY2(anyLink, qPrintable(lawCase.name));
    }
}

// What the stage-link panel shows: manuals, work records and the authority,
// which only case members get; a stranger's changes are refused.
void tst_CaseFlowRoutes::linkPanelData()
{
    // The id is taken from the board and not written out, so the test needs only a first stage
    // with a link in c1010.
    const QString linkId = stages("c1010").first().stageLinkList.first().stageLinkId;
    const CaseStageLinkDetail shown = detail(linkId);
    QCOMPARE(shown.authority, 1);
    QCOMPARE(shown.lawCaseName, QString("孙丽华与朱某劳动争议"));
    QCOMPARE(shown.lawCaseFlowManualList.size(), 2);
    QCOMPARE(shown.lawCaseRecordList.size(), 1);
    QCOMPARE(shown.lawCaseRecordList.first().lawCaseName, QString("孙丽华与朱某劳动争议"));
    QCOMPARE(shown.remindList.size(), 1);

    const QJsonObject stranger =
        post(flow("getLawCaseFlowStageLinkDetails", {{"allUserId", "u1002"}, {"stageLinkId", linkId}}));
    // The stranger's reply goes through the same reader as the member's, so the client would see 0
    // where a member gets 1.
    QCOMPARE(readCaseStageLinkDetail(stranger).authority, 0);
    const QJsonObject members =
        post(flow("updateLawCaseFlowStageLinkMemeber", {{"allUserId", "u1002"},
                                                        {"lawCaseId", "c1010"},
                                                        {"stageLinkId", linkId},
                                                        {"userList", R"(["u1002"])"}}));
    QVERIFY(!members.value("result").toBool());
    // A refusal has to bring a message as well, not just a false result.
    QVERIFY(!members.value("msg").toString().isEmpty());
    // Tried before the member's delete, so the link still exists and the "0" comes from who is
    // asking.
    QCOMPARE(post(flow("deleteLawCaseFlowStageLink", {{"allUserId", "u1002"}, {"stageLinkId", linkId}}))
                 .value("code")
                 .toString(),
             QString("0"));

    // A member deletes it, named as himself.
    QCOMPARE(post(flow("deleteLawCaseFlowStageLink", {{"allUserId", "u1003"}, {"stageLinkId", linkId}}))
                 .value("code")
                 .toString(),
             QString("1"));
    // Looks at the raw object, because after the reader an absent bean could no longer be told
    // from an empty one.
    QVERIFY(!post(flow("getLawCaseFlowStageLinkDetails", {{"allUserId", "u1001"}, {"stageLinkId", linkId}}))
                 .contains("stageLinkBean"));
}

// Creates a QCoreApplication, which is enough for processes, network and the event loop, so the
// test needs no display.
QTEST_GUILESS_MAIN(tst_CaseFlowRoutes)
#include "tst_CaseFlowRoutes.moc"

/*
 * Answers the development service's requests about the course of a law case: its stages, the links
 * inside them, manuals, templates and document trees. install makes one FlowStore, and the
 * handlers registered by the install functions hold it, so they work on the same store tables and
 * draw identifiers from one counter. A typical changing handler finds the record, checks that the
 * requesting user is a member of its case, edits a copy, writes it back and only then logs and
 * replies. Stage links have no table of their own: they lie as an array inside their stage's row
 * and are reached by position. Documents go through DocStore, which applies the same membership
 * check before it walks the nested folders.
 */
#include "CaseFlowRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "WorkRecordRoutes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <functional>

namespace {
namespace caseFlowRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// Names of the tables in the DevStore. A stage row holds its links in "stageLinkList"; manuals
// stand in their own table and point to a link through "relevanceId".
const QString Stages = QStringLiteral("lawCaseStages");
const QString Templets = QStringLiteral("lawCaseFlowTemplets");
const QString TempletTypes = QStringLiteral("lawCaseFlowTempletTypes");
const QString Manuals = QStringLiteral("lawCaseFlowManuals");
// Read in one place only, by detail, as the fallback for links that carry no "remindList"
// themselves.
const QString LinkExtras = QStringLiteral("lawCaseFlowLinkExtras");
// The four document tables share one shape: a row belongs to a case and holds a tree in "docList",
// with subtrees under "childrenDocList". That is why DocStore can take the table name as a
// parameter.
const QString Docs = QStringLiteral("lawCaseDocs");
const QString Materials = QStringLiteral("lawCaseMaterialDocs");
const QString SharedDocs = QStringLiteral("shareCaseDocs");
const QString ReceivedDocs = QStringLiteral("receiveCaseDocs");
const QString DocSecrets = QStringLiteral("lawCaseDocSecrets");
const QString Cases = QStringLiteral("lawCases");
const QString Members = QStringLiteral("lawCaseMembers");
const QString Users = QStringLiteral("users");

// The first part of a route. Stages, links, manuals and templates answer under the first
// controller, the documents under the second.
const QString FlowController = QStringLiteral("lawCaseFlowController");
const QString CaseController = QStringLiteral("lawCaseController");
// Path prefixes for content handed to serveFile. A generated identifier follows the prefix, and
// the replies put the service's base URL in front.
const QString FilesPath = QStringLiteral("/devservice/flowFiles/");
const QString ExportPath = QStringLiteral("/devservice/exports/");

// Reads a field as text whether the record holds it as a string or a number, so identifiers
// compare equal in either form. A missing key gives an empty string, which is why the lookups
// below refuse empty identifiers: otherwise an empty request field would match a record without
// that key.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Local time, not UTC. The fields run from year down to second with fixed widths, so comparing two
// such strings as text also compares them in time.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// For replies whose top level is a JSON array; DevService::json serves those whose top level is an
// object.
Reply array(const QJsonArray &list)
{
    return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// The "code" reply carries the strings "1" and "0", not numbers or booleans. Handlers that add
// further fields spell out the same strings themselves.
Reply code(bool ok)
{
    return DevService::json({{QStringLiteral("code"), ok ? QStringLiteral("1") : QStringLiteral("0")}});
}

// The other reply form: here "result" is a real boolean, with a message that is empty unless
// given. Which of the two forms a route uses is part of its contract, so they can't be swapped.
Reply result(bool ok, const QString &msg = QString())
{
    return DevService::json({{QStringLiteral("result"), ok}, {QStringLiteral("msg"), msg}});
}

// List fields arrive as JSON text inside a form field. Text that is empty, malformed or holds an
// object instead of an array yields an empty array, so callers loop over nothing rather than
// having to handle an error.
QJsonArray parseArray(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

// Where a stage link lies in the stage table.
struct LinkPlace
{
    // Both indexes are set together by findLink, so testing the stage alone is enough for found.
    // The place is a pair of positions, not an identity: it goes stale as soon as a stage row or a
    // link before it is removed or moved, so look it up afresh for each request.
    int stage = -1;
    int link = -1;
    bool found() const { return stage >= 0; }
};

// Lookups and edits on the stage table and its nested links, plus the identifiers, file records
// and log entries that the handlers need. Rights are not checked here beyond offering isMember;
// each handler has to call it before it changes anything.
class FlowStore final
{
public:
    // Keeps a reference only, so the service must outlive this object and the handlers that hold
    // it.
    explicit FlowStore(DevService &service) : m_service(service) {}

    DevStore &store() const { return m_service.store(); }
    DevService &service() const { return m_service; }

    // An empty case identifier is never a match. Handlers lean on this: caseOfLink and
    // DocStore::caseOf return an empty string for something unknown, and passing that straight in
    // here turns "not found" into a refusal without a separate test.
    bool isMember(const QString &lawCaseId, const QString &userId) const
    {
        return !lawCaseId.isEmpty() && store().findIf(Members, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("lawCaseId")) == lawCaseId &&
                   text(row, QStringLiteral("allUserId")) == userId;
        }) != nullptr;
    }

    // Gives an empty string for an unknown user instead of failing, so log entries can be written
    // regardless.
    QString realname(const QString &userId) const
    {
        const QJsonObject *user = store().find(Users, QStringLiteral("allUserId"), userId);
        return user ? text(*user, QStringLiteral("realname")) : QString();
    }

    // A fresh identifier: the prefix and a number above the seeded ones.
    QString nextId(const QString &prefix) { return prefix + QString::number(++m_lastId); }

    // Position of the stage's row in the whole table, across all cases, or -1. It isn't the
    // stage's rank within its case, and it says nothing about rights: callers still compare the
    // row's case with the user.
    int stageIndex(const QString &stageId) const
    {
        const QVector<QJsonObject> &stages = store().table(Stages);
        for (int i = 0; i < stages.size(); ++i) {
            if (!stageId.isEmpty() && text(stages.at(i), QStringLiteral("stageId")) == stageId)
                return i;
        }
        return -1;
    }

    // Walks every stage of every case, as links can only be found through the stage that holds
    // them. The first match wins, and an empty identifier finds nothing, leaving both indexes at
    // -1.
    LinkPlace findLink(const QString &stageLinkId) const
    {
        const QVector<QJsonObject> &stages = store().table(Stages);
        for (int s = 0; s < stages.size(); ++s) {
            const QJsonArray links = stages.at(s).value(QStringLiteral("stageLinkList")).toArray();
            for (int l = 0; l < links.size(); ++l) {
                if (!stageLinkId.isEmpty() &&
                    text(links.at(l).toObject(), QStringLiteral("stageLinkId")) == stageLinkId)
                    return {s, l};
            }
        }
        return {};
    }

    // Needs a place that was found, since both indexes go into at() unchecked. The result is a
    // copy: changing it has no effect on the table until it is passed to setLink.
    QJsonObject link(const LinkPlace &place) const
    {
        return store()
            .table(Stages)
            .at(place.stage)
            .value(QStringLiteral("stageLinkList"))
            .toArray()
            .at(place.link)
            .toObject();
    }

    // Qt's JSON containers are values, so the array taken out of the stage is a copy as well. The
    // link goes into that copy and the copy back into the row; leaving out the last insert would
    // lose the change.
    void setLink(const LinkPlace &place, const QJsonObject &link) const
    {
        QJsonObject &stage = store().table(Stages)[place.stage];
        QJsonArray links = stage.value(QStringLiteral("stageLinkList")).toArray();
        links.replace(place.link, link);
        stage.insert(QStringLiteral("stageLinkList"), links);
    }

    // The case of a stage link, for the rights check.
    QString caseOfLink(const QString &stageLinkId) const
    {
        // An unknown link gives an empty string, which isMember then refuses.
        const LinkPlace place = findLink(stageLinkId);
        return place.found() ? text(link(place), QStringLiteral("lawCaseId")) : QString();
    }

    // Builds member entries for a link, each tied to it through "relevanceId", so the link's
    // identifier must exist before this is called. Order and repeats of the given identifiers are
    // kept.
    QJsonArray members(const QString &relevanceId, const QStringList &userIds)
    {
        QJsonArray list;
        for (const QString &userId : userIds) {
            // Identifiers that name no known user are dropped silently. Given u1, an empty string
            // and an unknown u9, the list holds u1 alone.
            if (userId.isEmpty() || !store().find(Users, QStringLiteral("allUserId"), userId))
                continue;
            list.append(QJsonObject{{QStringLiteral("id"), nextId(QStringLiteral("m"))},
                                    {QStringLiteral("relevanceId"), relevanceId},
                                    {QStringLiteral("allUserId"), userId},
                                    {QStringLiteral("realname"), realname(userId)}});
        }
        return list;
    }

    // Keeps the uploaded files of a request and describes them as file records.
    QJsonArray storeFiles(const Request &request)
    {
        QJsonArray files;
        for (const FakeService::Part &part : request.parts) {
            // Other parts of the request, and an upload field sent without a chosen file, are
            // passed over, so a request with no files yields an empty array.
            if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
                continue;
            const QString id = nextId(QStringLiteral("ff"));
            // The served path holds only the generated id, whatever name the sender gave.
            const QString path = FilesPath + id;
            m_service.serveFile(path, part.data);
            // The same identifier stands under "allFileId" and "id"; withoutFiles matches on "id"
            // when a file is later removed. "format" is what follows the last dot, so
            // "brief.tar.gz" gives "gz" and a name without a dot gives the whole name.
            files.append(QJsonObject{{QStringLiteral("allFileId"), id},
                                     {QStringLiteral("id"), id},
                                     {QStringLiteral("name"), part.fileName},
                                     {QStringLiteral("filename"), part.fileName},
                                     {QStringLiteral("format"), part.fileName.section(QLatin1Char('.'), -1)},
                                     {QStringLiteral("size"), QString::number(part.data.size())},
                                     {QStringLiteral("created"), now()},
                                     {QStringLiteral("path"), m_service.baseUrl() + path}});
        }
        return files;
    }

    // Drops records by identifier and keeps the order of the rest. It works on the list only;
    // content already handed to serveFile stays as it is. Identifiers in removed that match
    // nothing are ignored.
    static QJsonArray withoutFiles(const QJsonArray &files, const QStringList &removed)
    {
        QJsonArray kept;
        for (const QJsonValue &file : files) {
            if (!removed.contains(text(file.toObject(), QStringLiteral("id"))))
                kept.append(file);
        }
        return kept;
    }

    // The stage links of a stage with their order and stage name restated.
    static QJsonArray renumbered(const QJsonArray &links, const QString &stageId, const QString &stageName)
    {
        // A link repeats its stage's identifier and name and its own position, so these have to be
        // restated whenever the links or the stage name change. Removing the middle one of three
        // links numbered 0, 1, 2 leaves 0 and 2, which become 0 and 1 here. This "sort" is a
        // number, whereas a stage's is a string.
        QJsonArray list;
        for (int i = 0; i < links.size(); ++i) {
            QJsonObject link = links.at(i).toObject();
            link.insert(QStringLiteral("sort"), i);
            link.insert(QStringLiteral("stageId"), stageId);
            link.insert(QStringLiteral("stageName"), stageName);
            list.append(link);
        }
        return list;
    }

    // The order is that of the rows in the table; "sort" isn't consulted. A new order of stages
    // therefore has to move the rows themselves, as updateStageSort does.
    QJsonArray stagesOf(const QString &lawCaseId) const
    {
        QJsonArray list;
        for (const QJsonObject &stage : store().table(Stages)) {
            if (text(stage, QStringLiteral("lawCaseId")) == lawCaseId)
                list.append(stage);
        }
        return list;
    }

    // Manuals stay outside the link record, so they are gathered by the link's identifier each
    // time the details are shown.
    QJsonArray manualsOf(const QString &stageLinkId) const
    {
        QJsonArray list;
        for (const QJsonObject &manual : store().table(Manuals)) {
            if (text(manual, QStringLiteral("relevanceId")) == stageLinkId)
                list.append(manual);
        }
        return list;
    }

    // The link's name and the user's name are copied in when the entry is made, so a later
    // renaming leaves older entries as they were.
    QJsonObject operationLog(const QJsonObject &link, const QString &userId, const QString &content)
    {
        return {{QStringLiteral("operationLogId"), nextId(QStringLiteral("op"))},
                {QStringLiteral("allUserId"), userId},
                {QStringLiteral("mainId"), text(link, QStringLiteral("stageLinkId"))},
                {QStringLiteral("lawCaseId"), text(link, QStringLiteral("lawCaseId"))},
                {QStringLiteral("content"), content},
                {QStringLiteral("kindType"), 1},
                {QStringLiteral("title"), text(link, QStringLiteral("name"))},
                {QStringLiteral("operator"), realname(userId)},
                {QStringLiteral("created"), now()}};
    }

    // Reads the link from the table, puts the entry at the front so the newest comes first, and
    // writes the link back. Edits held in a caller's own copy must go through setLink before this
    // call: a setLink with that older copy afterwards would wipe out the entry.
    void addLog(const LinkPlace &place, const QString &userId, const QString &content)
    {
        QJsonObject record = link(place);
        QJsonArray logs = record.value(QStringLiteral("operationLogList")).toArray();
        logs.prepend(operationLog(record, userId, content));
        record.insert(QStringLiteral("operationLogList"), logs);
        setLink(place, record);
    }

    // Everything the stage-link panel shows; the link itself without the
    // parts that the detail lists separately.
    QJsonObject detail(const LinkPlace &place) const
    {
        QJsonObject bean = link(place);
        const QString lawCaseId = text(bean, QStringLiteral("lawCaseId"));
        QJsonArray lawyers;
        // The stored members hold little more than an identifier and a name; the panel gets the
        // full lawyer information, looked up now. A member whose user no longer exists is left
        // out.
        for (const QJsonValue &member : bean.value(QStringLiteral("memberList")).toArray()) {
            if (const QJsonObject *user =
                    store().find(Users, QStringLiteral("allUserId"), text(member.toObject(), "allUserId")))
                lawyers.append(AccountRoutes::lawyerInfo(m_service, *user));
        }
        const QJsonObject *lawCase = store().find(Cases, QStringLiteral("lawCaseId"), lawCaseId);
        // Seeded reminders of a link lie beside it; a saved link carries its
        // own reminders.
        const QJsonObject *extras = store().find(LinkExtras, QStringLiteral("stageLinkId"),
                                                 text(bean, QStringLiteral("stageLinkId")));
        // Presence of the key decides, not its content: a link saved with an empty "remindList"
        // shows no reminders even if seeded ones exist. The seeded ones appear only while the link
        // has no such key, and with neither the list is empty.
        const QJsonArray reminds = bean.contains(QStringLiteral("remindList")) || !extras
                                       ? bean.value(QStringLiteral("remindList")).toArray()
                                       : extras->value(QStringLiteral("remindList")).toArray();
        const QJsonArray records =
            WorkRecordRoutes::recordsOfStageLink(m_service, text(bean, QStringLiteral("stageLinkId")));
        // "authority" 1 tells the panel that the user may see the link; the details handler
        // answers 0 and nothing else on a refusal. This function doesn't check membership itself,
        // so callers must have done so.
        const QJsonObject detail{
            {QStringLiteral("stageLinkBean"), bean},
            {QStringLiteral("memberList"), lawyers},
            {QStringLiteral("remindList"), reminds},
            {QStringLiteral("fileList"), bean.value(QStringLiteral("fileList")).toArray()},
            {QStringLiteral("operationLogList"), bean.value(QStringLiteral("operationLogList")).toArray()},
            {QStringLiteral("lawCaseRecordList"), records},
            {QStringLiteral("lawCaseFlowManualList"), manualsOf(text(bean, QStringLiteral("stageLinkId")))},
            {QStringLiteral("lawCaseName"), lawCase ? text(*lawCase, QStringLiteral("name")) : QString()},
            {QStringLiteral("authority"), 1}};
        return detail;
    }

    // Copies stages (of a case or a template) into a case with new identifiers.
    QJsonArray copyStages(const QJsonArray &stages, const QString &lawCaseId, const QString &userId)
    {
        // Works on the array passed in, not on the stage table, so the rows appended below don't
        // extend the loop even when source and target lie in the same table.
        QJsonArray added;
        for (const QJsonValue &value : stages) {
            const QJsonObject from = value.toObject();
            const QString stageId = nextId(QStringLiteral("s"));
            const QString name = text(from, QStringLiteral("name"));
            QJsonArray links;
            for (const QJsonValue &linkValue : from.value(QStringLiteral("stageLinkList")).toArray()) {
                const QJsonObject fromLink = linkValue.toObject();
                const QString stageLinkId = nextId(QStringLiteral("sl"));
                // Only the user identifiers are taken from the old members. members then makes new
                // entries that point to the new link and drops users that no longer exist.
                QStringList memberIds;
                for (const QJsonValue &member : fromLink.value(QStringLiteral("memberList")).toArray())
                    memberIds << text(member.toObject(), QStringLiteral("allUserId"));
                // The copy starts as unfinished work: status, times and sharing are reset, while
                // name, content and hours come along. Files, reminders and log entries stay behind
                // with the source. The copying user becomes the owner.
                links.append(
                    QJsonObject{{QStringLiteral("stageLinkId"), stageLinkId},
                                {QStringLiteral("allUserId"), userId},
                                {QStringLiteral("name"), text(fromLink, QStringLiteral("name"))},
                                {QStringLiteral("share"), 0},
                                {QStringLiteral("lawCaseId"), lawCaseId},
                                {QStringLiteral("hours"), fromLink.value(QStringLiteral("hours")).toInt()},
                                {QStringLiteral("minutes"), 0},
                                {QStringLiteral("content"), text(fromLink, QStringLiteral("content"))},
                                {QStringLiteral("status"), 0},
                                {QStringLiteral("statusTime"), QString()},
                                {QStringLiteral("starttime"), QString()},
                                {QStringLiteral("overtime"), QString()},
                                {QStringLiteral("memberList"), members(stageLinkId, memberIds)}});
            }
            // "sort" counts the stages the case has at this moment. Since each copy is appended
            // before the next one is counted, a case with two stages receives its two copies as
            // "2" and "3".
            QJsonObject stage{{QStringLiteral("stageId"), stageId},
                              {QStringLiteral("lawCaseId"), lawCaseId},
                              {QStringLiteral("name"), name},
                              {QStringLiteral("allUserId"), userId},
                              {QStringLiteral("stageLinkList"), renumbered(links, stageId, name)},
                              {QStringLiteral("sort"), QString::number(stagesOf(lawCaseId).size())}};
            store().table(Stages).append(stage);
            added.append(stage);
        }
        return added;
    }

private:
    DevService &m_service;
    // One counter serves all prefixes and is raised before use, so the first identifier ends in
    // 100001 whichever prefix asks for it. It starts over with each new FlowStore.
    int m_lastId = 100000;
};

using Store = std::shared_ptr<FlowStore>;

// The user a request names as acting. The membership checks and the ownership checks on templates
// compare against this value.
QString userOf(const Request &request)
{
    return request.field(QStringLiteral("allUserId"));
}

void installStages(DevService &service, const Store &flow)
{
    service.route(FlowController, QStringLiteral("getLawCaseFlowStage"), [flow](const Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        // A refusal looks the same as a case without stages: both reply with an empty list.
        if (!flow->isMember(lawCaseId, userOf(request)))
            return array({});
        return array(flow->stagesOf(lawCaseId));
    });
    service.route(FlowController, QStringLiteral("addLawCaseFlowStage"), [flow](const Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        if (!flow->isMember(lawCaseId, userOf(request)))
            return code(false);
        QString sort = request.field(QStringLiteral("sort"));
        // Without a position from the request the stage goes last: a case with three stages,
        // numbered from "0", gives the new one "3". The row is appended in either case.
        if (sort.isEmpty())
            sort = QString::number(flow->stagesOf(lawCaseId).size());
        const QJsonObject stage{{QStringLiteral("stageId"), flow->nextId(QStringLiteral("s"))},
                                {QStringLiteral("lawCaseId"), lawCaseId},
                                {QStringLiteral("name"), request.field(QStringLiteral("name"))},
                                {QStringLiteral("allUserId"), userOf(request)},
                                {QStringLiteral("stageLinkList"), QJsonArray()},
                                {QStringLiteral("sort"), sort}};
        flow->store().table(Stages).append(stage);
        return DevService::json(
            {{QStringLiteral("code"), QStringLiteral("1")}, {QStringLiteral("bean"), stage}});
    });
    service.route(FlowController, QStringLiteral("updateLawCaseFlowStage"), [flow](const Request &request) {
        const int index = flow->stageIndex(request.field(QStringLiteral("stageId")));
        // The order of the tests matters: at(index) may only run once a negative index has been
        // ruled out. The case is read from the stage's own row, so the request can't name a
        // different one for the check.
        if (index < 0 ||
            !flow->isMember(text(flow->store().table(Stages).at(index), "lawCaseId"), userOf(request)))
            return code(false);
        // A reference into the table, so the inserts below take effect at once. It must not be
        // kept across an append or a removal in the same table.
        QJsonObject &stage = flow->store().table(Stages)[index];
        const QString name = request.field(QStringLiteral("name"));
        stage.insert(QStringLiteral("name"), name);
        // The links carry the stage's name too, so they are restated with the new one; otherwise
        // they would go on showing the old name.
        stage.insert(QStringLiteral("stageLinkList"),
                     FlowStore::renumbered(stage.value(QStringLiteral("stageLinkList")).toArray(),
                                           text(stage, QStringLiteral("stageId")), name));
        return DevService::json(
            {{QStringLiteral("code"), QStringLiteral("1")}, {QStringLiteral("bean"), stage}});
    });
    service.route(FlowController, QStringLiteral("deleteLawCaseFlowStage"), [flow](const Request &request) {
        const int index = flow->stageIndex(request.field(QStringLiteral("stageId")));
        if (index < 0 ||
            !flow->isMember(text(flow->store().table(Stages).at(index), "lawCaseId"), userOf(request)))
            return code(false);
        // The links lie inside the row and go with it. Rows behind it move up by one, so the index
        // can't be used again after this.
        flow->store().table(Stages).remove(index);
        return code(true);
    });
    service.route(FlowController, QStringLiteral("updateStageSort"), [flow](const Request &request) {
        // The named stages take the places they held, in the new order.
        const QStringList ids = request.fields(QStringLiteral("stageIds"));
        QVector<QJsonObject> &stages = flow->store().table(Stages);
        QVector<int> places;
        QVector<QJsonObject> moved;
        // Everything is checked and copied first and written only afterwards, so a refusal halfway
        // leaves the table untouched. An empty list of identifiers changes nothing and succeeds.
        for (const QString &id : ids) {
            const int index = flow->stageIndex(id);
            // Repeats are refused because they would lose a stage: with A in row 2 and B in row 5,
            // the order B, A, A would sort the places to 2, 2, 5 and end with A in both rows.
            if (index < 0 || places.contains(index) ||
                !flow->isMember(text(stages.at(index), QStringLiteral("lawCaseId")), userOf(request)))
                return result(false);
            places.append(index);
            moved.append(stages.at(index));
        }
        // Say A, B and C hold rows 2, 5 and 7 and the request names C, A, B. The places are
        // collected as 7, 2, 5 and sorted to 2, 5, 7, so row 2 gets C, row 5 gets A and row 7 gets
        // B, with "sort" "0", "1" and "2". Rows of other cases in between stay where they are.
        std::sort(places.begin(), places.end());
        for (int i = 0; i < places.size(); ++i) {
            moved[i].insert(QStringLiteral("sort"), QString::number(i));
            stages[places.at(i)] = moved.at(i);
        }
        return result(true);
    });
    service.route(FlowController, QStringLiteral("importLawCaseFlowStage"), [flow](const Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        const QString importLawCaseId = request.field(QStringLiteral("importLawCaseId"));
        const QString userId = userOf(request);
        // The user must belong to both cases, as one is read and the other changed. Importing a
        // case into itself is refused, since it would merely double its stages.
        if (!flow->isMember(lawCaseId, userId) || !flow->isMember(importLawCaseId, userId) ||
            lawCaseId == importLawCaseId)
            return code(false);
        // stagesOf has finished its own list before copyStages appends its first row. The imported
        // stages go behind those the case already has.
        flow->copyStages(flow->stagesOf(importLawCaseId), lawCaseId, userId);
        return code(true);
    });
}

void installStageLinks(DevService &service, const Store &flow)
{
    service.route(
        FlowController, QStringLiteral("addLawCaseFlowStageLinkRecord"), [flow](const Request &request) {
            const int index = flow->stageIndex(request.field(QStringLiteral("stageId")));
            const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
            const QString userId = userOf(request);
            // Membership is checked for the case the request names, so the stage has to belong to
            // that same case. Without the last comparison a member of one case could add links to
            // a stage of another.
            if (index < 0 || !flow->isMember(lawCaseId, userId) ||
                text(flow->store().table(Stages).at(index), QStringLiteral("lawCaseId")) != lawCaseId)
                return code(false);
            // Made ahead of the record because the member entries refer to it.
            const QString stageLinkId = flow->nextId(QStringLiteral("sl"));
            QStringList memberIds;
            // The identifiers must be JSON strings: toString gives an empty string for a number,
            // and members drops empty ones.
            for (const QJsonValue &id : parseArray(request.field(QStringLiteral("userList"))))
                memberIds << id.toString();
            // "remindList" is stored even when it is empty, so detail takes the reminders from the
            // link and doesn't look for seeded ones. Stage name, stage identifier and position are
            // missing here; renumbered adds them below.
            const QJsonObject link{
                {QStringLiteral("stageLinkId"), stageLinkId},
                {QStringLiteral("allUserId"), userId},
                {QStringLiteral("name"), request.field(QStringLiteral("name"))},
                {QStringLiteral("share"), 0},
                {QStringLiteral("lawCaseId"), lawCaseId},
                {QStringLiteral("hours"), 0},
                {QStringLiteral("minutes"), 0},
                {QStringLiteral("content"), request.field(QStringLiteral("content"))},
                {QStringLiteral("status"), 0},
                {QStringLiteral("statusTime"), QString()},
                {QStringLiteral("starttime"), request.field(QStringLiteral("starttime"))},
                {QStringLiteral("overtime"), request.field(QStringLiteral("overtime"))},
                {QStringLiteral("memberList"), flow->members(stageLinkId, memberIds)},
                {QStringLiteral("remindList"), parseArray(request.field(QStringLiteral("remindList")))},
                {QStringLiteral("fileList"), flow->storeFiles(request)}};
            QJsonObject &stage = flow->store().table(Stages)[index];
            QJsonArray links = stage.value(QStringLiteral("stageLinkList")).toArray();
            links.append(link);
            stage.insert(QStringLiteral("stageLinkList"),
                         FlowStore::renumbered(links, text(stage, QStringLiteral("stageId")),
                                               text(stage, QStringLiteral("name"))));
            // The link has just been stored, so this finds it. It is read back from the table for
            // the reply because the local record lacks its position, its stage and the log entry.
            const LinkPlace place = flow->findLink(stageLinkId);
            flow->addLog(place, userId, QStringLiteral("新建了环节"));
            return DevService::json({{QStringLiteral("code"), QStringLiteral("1")},
                                     {QStringLiteral("bean"), flow->link(place)},
                                     {QStringLiteral("lawCaseFlowBean"), flow->detail(place)}});
        });
    service.route(FlowController, QStringLiteral("updateLawCaseFlowStageLinkRecord"),
                  [flow](const Request &request) {
                      const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
                      const QString userId = userOf(request);
                      if (!place.found() ||
                          !flow->isMember(text(flow->link(place), QStringLiteral("lawCaseId")), userId))
                          return DevService::json({{QStringLiteral("result"), false},
                                                   {QStringLiteral("msg"), QStringLiteral("没有权限")}});
                      QJsonObject link = flow->link(place);
                      // These four are written on every update without asking whether the request
                      // has them, unlike the members and reminders further down. A caller has to
                      // send all four to keep their values.
                      for (const char *key : {"name", "starttime", "overtime", "content"})
                          link.insert(QLatin1String(key), request.field(QLatin1String(key)));
                      QStringList removed;
                      for (const QJsonValue &id : parseArray(request.field(QStringLiteral("delFileIdList"))))
                          removed << id.toString();
                      // Removal comes first, then the new uploads are added behind the files that
                      // were kept. "delFileIdList" can only name files from earlier requests, as
                      // the new ones get their identifiers here.
                      QJsonArray files =
                          FlowStore::withoutFiles(link.value(QStringLiteral("fileList")).toArray(), removed);
                      for (const QJsonValue &file : flow->storeFiles(request))
                          files.append(file);
                      link.insert(QStringLiteral("fileList"), files);
                      // An absent list leaves the members and reminders as they were.
                      if (request.hasField(QStringLiteral("userList"))) {
                          // The list sent replaces the old one as a whole; it isn't merged.
                          // Members who remain also get new entries with new identifiers.
                          QStringList memberIds;
                          for (const QJsonValue &id : parseArray(request.field(QStringLiteral("userList"))))
                              memberIds << id.toString();
                          link.insert(QStringLiteral("memberList"),
                                      flow->members(text(link, "stageLinkId"), memberIds));
                      }
                      if (request.hasField(QStringLiteral("remindList")))
                          link.insert(QStringLiteral("remindList"),
                                      parseArray(request.field(QStringLiteral("remindList"))));
                      // This has to come before addLog, which reads the link from the table again.
                      // The reply likewise reads it afresh, so it shows the new log entry.
                      flow->setLink(place, link);
                      flow->addLog(place, userId, QStringLiteral("修改了环节"));
                      return DevService::json({{QStringLiteral("result"), true},
                                               {QStringLiteral("msg"), QStringLiteral("修改成功")},
                                               {QStringLiteral("code"), QStringLiteral("1")},
                                               {QStringLiteral("bean"), flow->link(place)},
                                               {QStringLiteral("lawCaseFlowBean"), flow->detail(place)}});
                  });
    service.route(
        FlowController, QStringLiteral("deleteLawCaseFlowStageLink"), [flow](const Request &request) {
            const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
            if (!place.found() ||
                !flow->isMember(text(flow->link(place), QStringLiteral("lawCaseId")), userOf(request)))
                return code(false);
            QJsonObject &stage = flow->store().table(Stages)[place.stage];
            QJsonArray links = stage.value(QStringLiteral("stageLinkList")).toArray();
            // Leaves a gap in the positions, which renumbered closes before the row is written.
            links.removeAt(place.link);
            stage.insert(QStringLiteral("stageLinkList"),
                         FlowStore::renumbered(links, text(stage, QStringLiteral("stageId")),
                                               text(stage, QStringLiteral("name"))));
            return code(true);
        });
    service.route(
        FlowController, QStringLiteral("getLawCaseFlowStageLinkDetails"), [flow](const Request &request) {
            const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
            // An unknown link and a missing membership get the same answer, so the reply doesn't
            // tell them apart.
            if (!place.found() ||
                !flow->isMember(text(flow->link(place), QStringLiteral("lawCaseId")), userOf(request)))
                return DevService::json({{QStringLiteral("authority"), 0}});
            return DevService::json(flow->detail(place));
        });
    service.route(
        FlowController, QStringLiteral("updateLawCaseFlowStageLinkStatus"), [flow](const Request &request) {
            const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
            if (!place.found() ||
                !flow->isMember(text(flow->link(place), QStringLiteral("lawCaseId")), userOf(request)))
                return DevService::json({{QStringLiteral("code"), QStringLiteral("0")},
                                         {QStringLiteral("msg"), QStringLiteral("没有权限")}});
            // Only "1" finishes a link; any other value, or none, reopens it and clears the time
            // of completion, so "statusTime" is filled just while the link is finished.
            const bool finished = request.field(QStringLiteral("status")) == QLatin1String("1");
            QJsonObject link = flow->link(place);
            link.insert(QStringLiteral("status"), finished ? 1 : 0);
            link.insert(QStringLiteral("statusTime"), finished ? now() : QString());
            flow->setLink(place, link);
            flow->addLog(place, userOf(request),
                         finished ? QStringLiteral("完成了环节") : QStringLiteral("取消完成环节"));
            return DevService::json({{QStringLiteral("code"), QStringLiteral("1")},
                                     {QStringLiteral("msg"), QStringLiteral("操作成功")}});
        });
    service.route(
        FlowController, QStringLiteral("updateLawCaseFlowStageLinkMemeber"), [flow](const Request &request) {
            const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
            if (!place.found() ||
                !flow->isMember(text(flow->link(place), QStringLiteral("lawCaseId")), userOf(request)))
                return result(false, QStringLiteral("没有权限"));
            QStringList memberIds;
            for (const QJsonValue &id : parseArray(request.field(QStringLiteral("userList"))))
                memberIds << id.toString();
            QJsonObject link = flow->link(place);
            // Replaces the whole list. There is no hasField test here as in the record update, so
            // a "userList" that is empty or doesn't parse leaves the link without members.
            link.insert(QStringLiteral("memberList"), flow->members(text(link, "stageLinkId"), memberIds));
            flow->setLink(place, link);
            return result(true);
        });
    service.route(
        FlowController, QStringLiteral("updateShareLawCaseFlowStageLink"), [flow](const Request &request) {
            const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
            if (!place.found() ||
                !flow->isMember(text(flow->link(place), QStringLiteral("lawCaseId")), userOf(request)))
                return result(false, QStringLiteral("没有权限"));
            // As with the status, "1" switches sharing on and any other value switches it off.
            // Only the flag on the link changes.
            const bool share = request.field(QStringLiteral("share")) == QLatin1String("1");
            QJsonObject link = flow->link(place);
            link.insert(QStringLiteral("share"), share ? 1 : 0);
            flow->setLink(place, link);
            return result(true, share ? QStringLiteral("分享成功") : QStringLiteral("取消分享成功"));
        });
    service.route(FlowController, QStringLiteral("updateStageLinkSort"), [flow](const Request &request) {
        const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
        const int target = flow->stageIndex(request.field(QStringLiteral("toStageId")));
        // Both positions must be valid before link and at are used. They are checked ahead of the
        // membership because the case to check is read from the link itself.
        if (!place.found() || target < 0)
            return code(false);
        const QJsonObject moved = flow->link(place);
        const QString lawCaseId = text(moved, QStringLiteral("lawCaseId"));
        QVector<QJsonObject> &stages = flow->store().table(Stages);
        // A link may move within its case only: the target stage must belong to the case the link
        // names, and the user must be a member of it.
        if (!flow->isMember(lawCaseId, userOf(request)) ||
            text(stages.at(target), QStringLiteral("lawCaseId")) != lawCaseId)
            return code(false);
        // The link is taken out of its old stage and that stage stored before the target's links
        // are read. When both are the same stage, the list read next is therefore already without
        // the link, and appending it doesn't produce it twice.
        QJsonArray from = stages[place.stage].value(QStringLiteral("stageLinkList")).toArray();
        from.removeAt(place.link);
        stages[place.stage].insert(QStringLiteral("stageLinkList"), from);
        // The target's links in the order given; links it does not name keep theirs, after them.
        QJsonArray current = stages.at(target).value(QStringLiteral("stageLinkList")).toArray();
        current.append(moved);
        QJsonArray ordered;
        // With the target holding a and b, c moving in and the request naming c, a: current is a,
        // b, c; c and then a are taken out into ordered; b remains and follows, giving c, a, b. If
        // the request doesn't name the moved link, it ends up last.
        for (const QString &id : request.fields(QStringLiteral("stageLinkIds"))) {
            for (int i = 0; i < current.size(); ++i) {
                if (text(current.at(i).toObject(), QStringLiteral("stageLinkId")) == id) {
                    // takeAt removes the link from current, so an identifier sent twice is placed
                    // once and no link is lost or doubled. The array shrinks under the loop, hence
                    // the break straight after. Identifiers the target doesn't hold are skipped.
                    ordered.append(current.takeAt(i));
                    break;
                }
            }
        }
        for (const QJsonValue &rest : current)
            ordered.append(rest);
        // The old stage closes its gap and the target takes the new order, with stage name and
        // identifier restated for the link that changed stages. If both are the same stage, the
        // second round writes the same list again and changes nothing.
        for (int index : {place.stage, target}) {
            QJsonObject &stage = stages[index];
            const QJsonArray links =
                index == target ? ordered : stage.value(QStringLiteral("stageLinkList")).toArray();
            stage.insert(QStringLiteral("stageLinkList"),
                         FlowStore::renumbered(links, text(stage, QStringLiteral("stageId")),
                                               text(stage, QStringLiteral("name"))));
        }
        return code(true);
    });
    service.route(
        FlowController, QStringLiteral("updateStageLinkWorkingTime"), [flow](const Request &request) {
            const LinkPlace place = flow->findLink(request.field(QStringLiteral("stageLinkId")));
            if (!place.found() ||
                !flow->isMember(text(flow->link(place), QStringLiteral("lawCaseId")), userOf(request)))
                return code(false);
            QJsonObject link = flow->link(place);
            // Negative hours become 0 and minutes are held within 0 to 59: "90" is stored as 59,
            // not carried over into an hour, and "-5" as 0. Text that isn't a number reads as 0 in
            // both fields.
            link.insert(QStringLiteral("hours"), std::max(0, request.field(QStringLiteral("hours")).toInt()));
            link.insert(QStringLiteral("minutes"),
                        qBound(0, request.field(QStringLiteral("minutes")).toInt(), 59));
            flow->setLink(place, link);
            flow->addLog(place, userOf(request), QStringLiteral("修改了工作时长"));
            // Taken after addLog so that the log list in the reply includes the entry just made.
            // The reply then carries only part of these details.
            const QJsonObject detail = flow->detail(place);
            const QJsonObject flowBean{
                {QStringLiteral("operationLogList"), detail.value(QStringLiteral("operationLogList"))},
                {QStringLiteral("memberList"), detail.value(QStringLiteral("memberList"))},
                {QStringLiteral("remindList"), detail.value(QStringLiteral("remindList"))},
                {QStringLiteral("fileList"), detail.value(QStringLiteral("fileList"))},
                {QStringLiteral("stageLinkBean"), flow->link(place)}};
            return DevService::json({{QStringLiteral("code"), QStringLiteral("1")},
                                     {QStringLiteral("bean"), flow->link(place)},
                                     {QStringLiteral("lawCaseFlowBean"), flowBean}});
        });
}

void installManuals(DevService &service, const Store &flow)
{
    service.route(FlowController, QStringLiteral("editLawCaseFlowManual"), [flow](const Request &request) {
        const QString relevanceId = request.field(QStringLiteral("relevanceId"));
        const QString userId = userOf(request);
        // "relevanceId" is the identifier of the stage link the manual belongs to. Rights come by
        // way of that link's case, and an unknown link leads to an empty case, which isMember
        // refuses.
        if (!flow->isMember(flow->caseOfLink(relevanceId), userId))
            return result(false);
        QStringList removed;
        for (const QJsonValue &id : parseArray(request.field(QStringLiteral("delFileIdList"))))
            removed << id.toString();
        // "2" changes an existing manual; any other value adds a new one, and the request's "id"
        // is then ignored.
        const bool modify = request.field(QStringLiteral("operationType")) == QLatin1String("2");
        // Points into the manual table and is written through at the end. Nothing may be added to
        // or removed from that table while it is held.
        QJsonObject *existing =
            modify ? flow->store().find(Manuals, QStringLiteral("id"), request.field(QStringLiteral("id")))
                   : nullptr;
        // The rights were checked for the link named in the request, so the manual must hang on
        // that same link. Otherwise membership in one case would be enough to change a manual of
        // another.
        if (modify && (!existing || text(*existing, QStringLiteral("relevanceId")) != relevanceId))
            return result(false);
        // A copy in either case: an existing manual keeps its identifier and its author, while a
        // new one starts without files, so removing from its list is harmless.
        QJsonObject manual = existing
                                 ? *existing
                                 : QJsonObject{{QStringLiteral("id"), flow->nextId(QStringLiteral("mn"))},
                                               {QStringLiteral("relevanceId"), relevanceId},
                                               {QStringLiteral("allUserId"), userId}};
        manual.insert(QStringLiteral("content"), request.field(QStringLiteral("content")));
        QJsonArray files =
            FlowStore::withoutFiles(manual.value(QStringLiteral("fileList")).toArray(), removed);
        for (const QJsonValue &file : flow->storeFiles(request))
            files.append(file);
        manual.insert(QStringLiteral("fileList"), files);
        if (existing)
            *existing = manual;
        else
            flow->store().table(Manuals).append(manual);
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("bean"), manual}});
    });
    service.route(FlowController, QStringLiteral("deleteLawCaseFlowManual"), [flow](const Request &request) {
        const QString id = request.field(QStringLiteral("id"));
        const QJsonObject *manual = flow->store().find(Manuals, QStringLiteral("id"), id);
        // The link is taken from the stored manual, not from the request. If that link is gone,
        // the case comes back empty and the deletion is refused.
        if (!manual ||
            !flow->isMember(flow->caseOfLink(text(*manual, QStringLiteral("relevanceId"))), userOf(request)))
            return result(false);
        // The pointer from find must not be used after this, as the row it pointed to has been
        // removed. The comparison uses the local identifier for that reason.
        flow->store().removeIf(Manuals,
                               [&](const QJsonObject &row) { return text(row, QStringLiteral("id")) == id; });
        return result(true);
    });
}

// A user sees their own templates and the public ones. "isPublic" must be stored as a number:
// toInt gives 0 for the string "1", which would hide the template from everyone but its author.
bool visibleTemplet(const QJsonObject &templet, const QString &userId)
{
    return text(templet, QStringLiteral("allUserId")) == userId ||
           templet.value(QStringLiteral("isPublic")).toInt() == 1;
}

void installTemplets(DevService &service, const Store &flow)
{
    service.route(FlowController, QStringLiteral("getLawCaseFlowTemplet"), [flow](const Request &request) {
        QJsonArray list;
        for (const QJsonObject &templet : flow->store().table(Templets)) {
            if (visibleTemplet(templet, userOf(request)))
                list.append(templet);
        }
        return array(list);
    });
    service.route(FlowController, QStringLiteral("getLawCaseFlowTempletInfo"),
                  [flow](const Request &request) {
                      const QJsonObject *templet = flow->store().find(
                          Templets, QStringLiteral("templetId"), request.field(QStringLiteral("templetId")));
                      // A template the user may not see gets the same empty object as one that
                      // doesn't exist.
                      if (!templet || !visibleTemplet(*templet, userOf(request)))
                          return DevService::json({});
                      return DevService::json(*templet);
                  });
    service.route(FlowController, QStringLiteral("getLawCaseFlowTempletType"), [flow](const Request &) {
        QJsonArray list;
        for (const QJsonObject &type : flow->store().table(TempletTypes))
            list.append(type);
        return array(list);
    });
    service.route(FlowController, QStringLiteral("addLawCaseFlowTemplet"), [flow](const Request &request) {
        const QString userId = userOf(request);
        // A template belongs to no case, so there is no membership to check; it is enough that the
        // user is known.
        if (!flow->store().find(Users, QStringLiteral("allUserId"), userId))
            return code(false);
        const QString templetId = flow->nextId(QStringLiteral("tp"));
        QJsonArray stages;
        for (const QJsonValue &value : parseArray(request.field(QStringLiteral("templetStageList")))) {
            // The stage is a copy of what was sent, so other keys in it are kept as they came.
            // Identifiers and owner are set anew below and replace any that were sent along.
            QJsonObject stage = value.toObject();
            const QString stageId = flow->nextId(QStringLiteral("ts"));
            QJsonArray links;
            for (const QJsonValue &linkValue : stage.value(QStringLiteral("stageLinkList")).toArray()) {
                QJsonObject link = linkValue.toObject();
                const QString linkId = flow->nextId(QStringLiteral("tl"));
                QJsonArray members;
                for (const QJsonValue &member : link.value(QStringLiteral("memberList")).toArray()) {
                    const QString memberUser = text(member.toObject(), QStringLiteral("allUserId"));
                    // Unlike FlowStore::members, this keeps an unknown user, with an empty name.
                    // Such an entry falls away when the template is applied, because copyStages
                    // builds its members through that function.
                    members.append(QJsonObject{{QStringLiteral("id"), flow->nextId(QStringLiteral("tm"))},
                                               {QStringLiteral("relevanceId"), linkId},
                                               {QStringLiteral("allUserId"), memberUser},
                                               {QStringLiteral("realname"), flow->realname(memberUser)}});
                }
                link.insert(QStringLiteral("templetStageLinkId"), linkId);
                link.insert(QStringLiteral("templetStageId"), stageId);
                link.insert(QStringLiteral("allUserId"), userId);
                link.insert(QStringLiteral("memberList"), members);
                links.append(link);
            }
            stage.insert(QStringLiteral("templetStageId"), stageId);
            stage.insert(QStringLiteral("templetId"), templetId);
            stage.insert(QStringLiteral("allUserId"), userId);
            stage.insert(QStringLiteral("stageLinkList"), links);
            stages.append(stage);
        }
        // New templates are private to their author: "isPublic" is 0, whatever the request says.
        const QJsonObject templet{
            {QStringLiteral("templetId"), templetId},
            {QStringLiteral("allUserId"), userId},
            {QStringLiteral("name"), request.field(QStringLiteral("name"))},
            {QStringLiteral("describe"), request.field(QStringLiteral("describe"))},
            {QStringLiteral("templetType"), request.field(QStringLiteral("templetType"))},
            {QStringLiteral("publisher"), request.field(QStringLiteral("publisher"))},
            {QStringLiteral("created"), now()},
            {QStringLiteral("isPublic"), 0},
            {QStringLiteral("stageList"), stages}};
        flow->store().table(Templets).append(templet);
        return DevService::json(
            {{QStringLiteral("code"), QStringLiteral("1")}, {QStringLiteral("bean"), templet}});
    });
    service.route(FlowController, QStringLiteral("deleteLawCaseFlowTemplet"), [flow](const Request &request) {
        const QString templetId = request.field(QStringLiteral("templetId"));
        const QJsonObject *templet = flow->store().find(Templets, QStringLiteral("templetId"), templetId);
        // Only the author removes a template.
        if (!templet || text(*templet, QStringLiteral("allUserId")) != userOf(request))
            return code(false);
        flow->store().removeIf(Templets, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("templetId")) == templetId;
        });
        return code(true);
    });
    service.route(FlowController, QStringLiteral("addLawCaseFlowByTemplet"), [flow](const Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        const QString userId = userOf(request);
        const QString templetId = request.field(QStringLiteral("templetId"));
        if (!flow->isMember(lawCaseId, userId))
            return code(false);
        // The custom card sends no template: the case starts with one empty
        // stage for the user to fill in.
        QJsonArray stages{QJsonObject{{QStringLiteral("name"), QStringLiteral("自定义进程")}}};
        // A template that is missing or not visible is refused outright; the default stage isn't
        // used in its place. That stage needs only a name, as copyStages supplies the other fields
        // and reads a missing link list as empty.
        if (!templetId.isEmpty()) {
            const QJsonObject *templet = flow->store().find(Templets, QStringLiteral("templetId"), templetId);
            if (!templet || !visibleTemplet(*templet, userId))
                return code(false);
            stages = templet->value(QStringLiteral("stageList")).toArray();
        }
        const QJsonArray added = flow->copyStages(stages, lawCaseId, userId);
        return DevService::json(
            {{QStringLiteral("code"), QStringLiteral("1")}, {QStringLiteral("bean"), added}});
    });
    service.route(FlowController, QStringLiteral("redordExcel"), [flow](const Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        if (!flow->isMember(lawCaseId, userOf(request)))
            return DevService::json({{QStringLiteral("result"), QString()}});
        // 0 open links, 1 finished ones, 2 all: one line per link, as comma-separated
        // text under a spreadsheet name, which spreadsheet programs open.
        const int scope = request.field(QStringLiteral("status")).toInt();
        QByteArray sheet = "阶段,环节,状态,工时\n";
        for (const QJsonValue &stage : flow->stagesOf(lawCaseId)) {
            for (const QJsonValue &value :
                 stage.toObject().value(QStringLiteral("stageLinkList")).toArray()) {
                const QJsonObject link = value.toObject();
                // Brings the stored status to 0 or 1 so that it can be compared with the scope.
                // For a link with status 1, scope 0 skips it while 1 and 2 write it. A missing
                // scope reads as 0 and exports the open links.
                const int status = link.value(QStringLiteral("status")).toInt() != 0 ? 1 : 0;
                if (scope != 2 && status != scope)
                    continue;
                sheet += (text(stage.toObject(), QStringLiteral("name")) + QLatin1Char(',') +
                          text(link, QStringLiteral("name")) + QLatin1Char(',') +
                          (status ? QStringLiteral("已完成") : QStringLiteral("未完成")) + QLatin1Char(',') +
                          QString::number(link.value(QStringLiteral("hours")).toInt()))
                             .toUtf8() +
                         '\n';
            }
        }
        // A fresh identifier gives each export its own path, so an earlier download isn't
        // replaced.
        const QString path = ExportPath + flow->nextId(QStringLiteral("export")) + QStringLiteral(".xls");
        flow->service().serveFile(path, sheet);
        return DevService::json({{QStringLiteral("result"), flow->service().baseUrl() + path}});
    });
}

// ---- documents ----

QString absolute(DevService &service, const QString &url)
{
    // Only an address that begins with a slash gets the base URL; a complete address and an empty
    // one pass unchanged. The store can thus hold paths that don't depend on where the service
    // runs.
    return url.startsWith(QLatin1Char('/')) ? service.baseUrl() + url : url;
}

// A node with its own address and its children's made absolute.
QJsonObject served(DevService &service, QJsonObject node)
{
    // The node comes in by value, so the addresses in the store stay relative. Recursion covers
    // the whole subtree, and each node leaves with a "childrenDocList", empty where it had none.
    node.insert(QStringLiteral("url"), absolute(service, text(node, QStringLiteral("url"))));
    QJsonArray children;
    for (const QJsonValue &child : node.value(QStringLiteral("childrenDocList")).toArray())
        children.append(served(service, child.toObject()));
    node.insert(QStringLiteral("childrenDocList"), children);
    return node;
}

// The nodes of one folder ("0" or "" is the top) whose name holds keyword.
QJsonArray folderOf(DevService &service, const QJsonArray &nodes, const QString &parentNodeId,
                    const QString &keyword)
{
    QJsonArray list;
    const bool top = parentNodeId.isEmpty() || parentNodeId == QLatin1String("0");
    for (const QJsonValue &value : nodes) {
        const QJsonObject node = value.toObject();
        const QJsonArray children = node.value(QStringLiteral("childrenDocList")).toArray();
        // At the top only the nodes handed in are looked at. For a named folder the search goes
        // down through the whole tree and collects nodes by their "parentNodeId": with folder 1 at
        // the top and document 2 inside it, asking for "1" passes over the folder and finds the
        // document one level down.
        if ((top && (text(node, QStringLiteral("parentNodeId")).isEmpty() ||
                     text(node, QStringLiteral("parentNodeId")) == QLatin1String("0"))) ||
            (!top && text(node, QStringLiteral("parentNodeId")) == parentNodeId)) {
            // The keyword is matched case-sensitively against direct entries of the folder only.
            // An entry that matches brings its whole subtree along, whatever the names in it.
            if (keyword.isEmpty() || text(node, QStringLiteral("name")).contains(keyword))
                list.append(served(service, node));
        }
        if (!top)
            for (const QJsonValue &found : folderOf(service, children, parentNodeId, keyword))
                list.append(found);
    }
    return list;
}

// Searches depth first and stops at the first match. The nodes are copies made on the way down, so
// the result is put into holder, which the caller owns; a pointer to a local node would be invalid
// on return. Without a match the result is null and holder is left alone.
const QJsonObject *findNode(const QJsonArray &nodes, const QString &id, QJsonObject &holder)
{
    for (const QJsonValue &value : nodes) {
        const QJsonObject node = value.toObject();
        if (text(node, QStringLiteral("id")) == id) {
            holder = node;
            return &holder;
        }
        if (findNode(node.value(QStringLiteral("childrenDocList")).toArray(), id, holder))
            return &holder;
    }
    return nullptr;
}

// The case-document table a request's "fileModule" names: the documents a
// case shares with its advisory unit and those it received are kept apart
// from the case's own.
QString docTableOf(const Request &request)
{
    // An absent or unknown module falls through to the case's own documents.
    const QString module = request.field(QStringLiteral("fileModule"));
    if (module == QLatin1String("shareCaseDoc"))
        return SharedDocs;
    if (module == QLatin1String("receiveCaseDoc"))
        return ReceivedDocs;
    return Docs;
}

// Reads the document trees for the routes below. The membership check sits in groups, and folder,
// byUser, tree and node all go through it, so a new reading method should start there as well.
class DocStore final
{
public:
    DocStore(DevService &service, const Store &flow) : m_service(service), m_flow(flow) {}

    // Returns copies of the case's rows, or nothing for a user who isn't a member. Callers can't
    // tell a refusal from a case without documents.
    QVector<QJsonObject> groups(const QString &table, const QString &lawCaseId, const QString &userId) const
    {
        QVector<QJsonObject> list;
        if (!m_flow->isMember(lawCaseId, userId))
            return list;
        for (const QJsonObject &group : m_service.store().table(table)) {
            if (text(group, QStringLiteral("lawCaseId")) == lawCaseId)
                list.append(group);
        }
        return list;
    }

    // Joins the matching entries of all groups into one flat list, so the reply doesn't say which
    // group an entry came from; byUser keeps them apart.
    QJsonArray folder(const QString &table, const Request &request) const
    {
        QJsonArray list;
        for (const QJsonObject &group :
             groups(table, request.field(QStringLiteral("lawCaseId")), userOf(request))) {
            for (const QJsonValue &node : folderOf(
                     m_service, group.value(QStringLiteral("docList")).toArray(),
                     request.field(QStringLiteral("parentNodeId")), request.field(QStringLiteral("keyword"))))
                list.append(node);
        }
        return list;
    }

    QJsonArray byUser(const QString &table, const Request &request) const
    {
        QJsonArray list;
        // Taken by value because the row is rewritten for the reply: its tree is replaced by the
        // requested folder's contents and its picture's address made absolute. Groups with no
        // matching entry still appear, with an empty "docList".
        for (QJsonObject group : groups(table, request.field(QStringLiteral("lawCaseId")), userOf(request))) {
            group.insert(QStringLiteral("docList"),
                         folderOf(m_service, group.value(QStringLiteral("docList")).toArray(),
                                  request.field(QStringLiteral("parentNodeId")),
                                  request.field(QStringLiteral("keyword"))));
            group.insert(QStringLiteral("headUrl"),
                         absolute(m_service, text(group, QStringLiteral("headUrl"))));
            list.append(group);
        }
        return list;
    }

    // Delivers the full trees with neither folder nor keyword applied. The routes that use it pass
    // the result through DevService::foldersOnly.
    QJsonArray tree(const QString &table, const Request &request) const
    {
        QJsonArray list;
        for (const QJsonObject &group :
             groups(table, request.field(QStringLiteral("lawCaseId")), userOf(request))) {
            for (const QJsonValue &node : group.value(QStringLiteral("docList")).toArray())
                list.append(served(m_service, node.toObject()));
        }
        return list;
    }

    // Searches the four tables in turn and fills found with the first match. The copy is as
    // stored, with relative addresses, so pass it through served before sending any of it. False
    // means either that the document doesn't exist in this case or that the user isn't a member.
    bool node(const QString &lawCaseId, const QString &userId, const QString &id, QJsonObject &found) const
    {
        for (const QString &table : {Docs, Materials, SharedDocs, ReceivedDocs}) {
            for (const QJsonObject &group : groups(table, lawCaseId, userId)) {
                if (findNode(group.value(QStringLiteral("docList")).toArray(), id, found))
                    return true;
            }
        }
        return false;
    }

    // The case of a document, looked up over every tree.
    QString caseOf(const QString &id) const
    {
        // This goes to the tables directly and not through groups, so it checks no rights. The
        // result is meant to be handed on to node, which does; an unknown document gives an empty
        // string, and node finds nothing for that.
        for (const QString &table : {Docs, Materials, SharedDocs, ReceivedDocs}) {
            for (const QJsonObject &group : m_service.store().table(table)) {
                QJsonObject found;
                if (findNode(group.value(QStringLiteral("docList")).toArray(), id, found))
                    return text(group, QStringLiteral("lawCaseId"));
            }
        }
        return QString();
    }

private:
    DevService &m_service;
    Store m_flow;
};

void installDocuments(DevService &service, const Store &flow)
{
    // One DocStore shared by the handlers, which keep it alive by holding the pointer. Through it
    // they also hold the FlowStore.
    const auto docs = std::make_shared<DocStore>(service, flow);
    service.route(CaseController, QStringLiteral("getLawCaseDocList"), [docs](const Request &request) {
        return array(docs->folder(docTableOf(request), request));
    });
    service.route(CaseController, QStringLiteral("getLawCaseMaterialDocList"),
                  [docs](const Request &request) { return array(docs->folder(Materials, request)); });
    service.route(CaseController, QStringLiteral("getLawCaseDocListByUser"), [docs](const Request &request) {
        return array(docs->byUser(docTableOf(request), request));
    });
    service.route(CaseController, QStringLiteral("getlawCaseMaterialDocListByUser"),
                  [docs](const Request &request) { return array(docs->byUser(Materials, request)); });
    service.route(CaseController, QStringLiteral("getAllLawCaseDocList"), [docs](const Request &request) {
        // The routes with "All" in their name deliver the folder structure across the case, in
        // contrast to those above, which list the contents of a single folder.
        return array(DevService::foldersOnly(docs->tree(docTableOf(request), request)));
    });
    service.route(CaseController, QStringLiteral("getAlllawCaseMaterialDocList"),
                  [docs](const Request &request) {
                      return array(DevService::foldersOnly(docs->tree(Materials, request)));
                  });
    service.route(CaseController, QStringLiteral("getLawCaseDocInfo"),
                  [docs, &service](const Request &request) {
                      QJsonObject node;
                      if (!docs->node(request.field(QStringLiteral("lawCaseId")), userOf(request),
                                      request.field(QStringLiteral("id")), node))
                          return DevService::json({});
                      // A document's children are its attachments, a folder's its contents.
                      QJsonArray list;
                      // The node comes from the store as it is, so each child is passed through
                      // served to get complete addresses.
                      for (const QJsonValue &child : node.value(QStringLiteral("childrenDocList")).toArray())
                          list.append(served(service, child.toObject()));
                      return DevService::json(
                          {{QStringLiteral("description"), text(node, QStringLiteral("description"))},
                           {QStringLiteral("list"), list}});
                  });
    // Who may see a document: every member of the case but those the last
    // update kept from it ("userIds" names the lawyers without permission).
    service.route(
        CaseController, QStringLiteral("getLawCaseDocSecret"), [docs, flow](const Request &request) {
            const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
            const QString docId = request.field(QStringLiteral("lawCaseDocId"));
            QJsonObject node;
            if (!docs->node(lawCaseId, userOf(request), docId, node))
                return DevService::json({});
            // No row means that nothing has been withheld yet, and every member counts as visible.
            const QJsonObject *secret = flow->store().find(DocSecrets, QStringLiteral("lawCaseDocId"), docId);
            const QJsonArray denied =
                secret ? secret->value(QStringLiteral("userIds")).toArray() : QJsonArray();
            QJsonArray visible;
            QJsonArray invisible;
            // Starts from the members, not from the withheld identifiers, so someone who has left
            // the case appears in neither list, and neither does a member without a user record.
            // With members u1, u2, u3 and u2 withheld, visible holds u1 and u3 and invisible holds
            // u2.
            for (const QJsonObject &row : flow->store().table(Members)) {
                if (text(row, QStringLiteral("lawCaseId")) != lawCaseId)
                    continue;
                const QString userId = text(row, QStringLiteral("allUserId"));
                const QJsonObject *user = flow->store().find(Users, QStringLiteral("allUserId"), userId);
                if (!user)
                    continue;
                const QJsonObject lawyer = AccountRoutes::lawyerInfo(flow->service(), *user);
                if (!denied.contains(userId))
                    visible.append(lawyer);
                else
                    invisible.append(lawyer);
            }
            return DevService::json(
                {{QStringLiteral("visible"), visible}, {QStringLiteral("invisible"), invisible}});
        });
    service.route(
        CaseController, QStringLiteral("updateLawCaseDocSecret"), [docs, flow](const Request &request) {
            const QString docId = request.field(QStringLiteral("lawCaseDocId"));
            QJsonObject node;
            if (!docs->node(request.field(QStringLiteral("lawCaseId")), userOf(request), docId, node))
                return result(false);
            // The old row goes before the new one is added, so this handler leaves one row per
            // document and find can't come upon an outdated one.
            flow->store().removeIf(DocSecrets, [&](const QJsonObject &row) {
                return text(row, QStringLiteral("lawCaseDocId")) == docId;
            });
            // Sending no "userIds" stores an empty list, which makes the document visible to all
            // members again. The identifiers are stored as strings, the form in which the reading
            // handler looks for them.
            QJsonArray ids;
            for (const QString &id : request.fields(QStringLiteral("userIds")))
                ids.append(id);
            flow->store()
                .table(DocSecrets)
                .append(
                    QJsonObject{{QStringLiteral("lawCaseDocId"), docId}, {QStringLiteral("userIds"), ids}});
            return result(true);
        });
    service.route(CaseController, QStringLiteral("shareLawCaseDoc"), [docs](const Request &request) {
        const QString docId = request.field(QStringLiteral("lawCaseDocId"));
        QJsonObject node;
        return result(docs->node(docs->caseOf(docId), userOf(request), docId, node));
    });
}

} // namespace caseFlowRoutes
} // namespace

void CaseFlowRoutes::install(DevService &service)
{
    using namespace caseFlowRoutes;
    // A single FlowStore for all groups keeps identifiers distinct. Stages are created both by the
    // stage routes and by applying a template; with a store for each group, both would begin with
    // "s100001", and stageIndex would find only the first of the two.
    const Store flow = std::make_shared<FlowStore>(service);
    installStages(service, flow);
    installStageLinks(service, flow);
    installManuals(service, flow);
    installTemplets(service, flow);
    installDocuments(service, flow);
}

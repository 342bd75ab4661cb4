/*
 * Answers case, party, member, category and dictionary requests from JSON tables in the
 * development service's store. One CaseStore is built at install time and copied into the route
 * handlers; the copies refer to the same service, so a change made by one request is seen by the
 * next. A handler reads the form fields, checks that the caller may act, reads or rewrites rows
 * through CaseStore and sends the result back as JSON. A case is spread over several tables joined
 * by lawCaseId, and its list row repeats some of the form's data. Writers therefore store the
 * clients before they build the row's client names, and update both places when a shared value
 * changes.
 */
#include "CaseRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <functional>

namespace {
namespace caseRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// These strings are the keys by which rows are found in the store, so changing one points the
// routes at another table instead of renaming the data.
const QString Cases = QStringLiteral("lawCases");
const QString Infos = QStringLiteral("lawCaseInfos");
const QString Roles = QStringLiteral("lawCaseRoles");
const QString Moneys = QStringLiteral("lawCaseMoneys");
const QString Members = QStringLiteral("lawCaseMembers");
const QString Principals = QStringLiteral("lawCasePrincipals");
const QString Contacts = QStringLiteral("contacts");
const QString Docs = QStringLiteral("lawCaseDocs");
const QString Tags = QStringLiteral("caseTags");
const QString TagRelations = QStringLiteral("caseTagRelations");
const QString Users = QStringLiteral("users");
const QString CaseUsers = QStringLiteral("lawCaseUsers");
const QString UnitMembers = QStringLiteral("advisoryUnitMembers");

// The controller name and the action name together select a handler, so both are part of what a
// client must send.
const QString CaseController = QStringLiteral("lawCaseController");
const QString TagController = QStringLiteral("lawCaseTagController");
const QString FileController = QStringLiteral("fileController");

// Going through QVariant lets ids and flags be compared as text whether they were stored as
// strings or numbers: a tagType stored as the number 1 reads as "1". A missing key, a null, an
// array or an object gives an empty string.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Sends a bare JSON array as the reply body, which the dictionary routes use; the other replies
// here are objects.
Reply array(const QJsonArray &list)
{
    return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Document nodes mark files "Y" and folders "N"; older data wrote "1".
bool isFileNode(const QJsonObject &node)
{
    const QString isFile = text(node, QStringLiteral("isFile"));
    return isFile == QLatin1String("Y") || isFile == QLatin1String("1");
}

// The short answer for actions that only report success or refusal.
Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Text that is not valid JSON, or whose top level is not an array, gives an empty array. Callers
// that replace rows from such a field then end up with no rows instead of an error.
QJsonArray parseArray(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

// Pages count from 1; page 0 is page 1.
Paging::Page pageOf(const Request &request, qint64 count, qint64 pageSize)
{
    return Paging::page(count, Paging::number(request, QStringLiteral("pageNum")), pageSize);
}

// A whole amount as the service stores it; anything else is 0.
qint64 wholeAmount(const QString &value)
{
    bool ok = false;
    // The conversion must take the whole string: "1200" gives 1200, while "12.5", an empty string
    // or a number beyond 64 bits fails and is stored as 0.
    const qint64 amount = value.toLongLong(&ok);
    return ok ? amount : 0;
}

// Reads and writes the rows that make up a case. It holds nothing but a reference to the service,
// so copying it into a handler is cheap and each copy works on the same data.
class CaseStore final
{
public:
    // The service is kept by reference, so it must outlive this object and the copies held by the
    // route handlers.
    explicit CaseStore(DevService &service) : m_service(service) {}

    // Returns a changeable store from a const method. That is why the writing methods below can be
    // const, and why handlers that captured a CaseStore by value, and so hold it as const, can
    // still change rows.
    DevStore &store() const { return m_service.store(); }

    // Forwards to the public rule in CaseRoutes, so these handlers and outside callers decide
    // membership in the same way.
    bool isMember(const QString &lawCaseId, const QString &userId) const
    {
        return CaseRoutes::isMember(m_service, lawCaseId, userId);
    }

    // Forwards to the public unit rule, which also requires the user to be a member of the case.
    bool inUnitList(const QJsonObject &lawCase, const QString &advisoryUnitId, const QString &userId) const
    {
        return CaseRoutes::inUnitList(m_service, lawCase, advisoryUnitId, userId);
    }

    // Ids come in table order. setMembers writes the creator's row first, so after it has run the
    // creator leads the list.
    QStringList memberIds(const QString &lawCaseId) const
    {
        QStringList ids;
        for (const QJsonObject &row : store().table(Members)) {
            if (text(row, QStringLiteral("lawCaseId")) == lawCaseId)
                ids << text(row, QStringLiteral("allUserId"));
        }
        return ids;
    }

    // Replaces the whole member list of a case. The creator is put in first and cannot be dropped;
    // blank ids, repeats and ids without a user row are skipped. With creator u1 and the ids u2,
    // "", u1, u2 and an unknown x9, the stored members are u1 and u2.
    void setMembers(const QString &lawCaseId, const QString &creator, const QStringList &ids) const
    {
        // The old rows go first, because the new list is appended in full and members who stay
        // would otherwise appear twice.
        store().removeIf(Members, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("lawCaseId")) == lawCaseId;
        });
        // The creator is not looked up in the users table, unlike the other ids, so the case keeps
        // its owner as a member whatever the request holds.
        QStringList all{creator};
        for (const QString &id : ids) {
            if (!id.isEmpty() && !all.contains(id) && store().find(Users, QStringLiteral("allUserId"), id))
                all << id;
        }
        for (const QString &id : all)
            store().table(Members).append(
                QJsonObject{{QStringLiteral("lawCaseId"), lawCaseId}, {QStringLiteral("allUserId"), id}});
    }

    // Turns user ids into the lawyer records sent to clients, in the order given. An id without a
    // user row is left out, so the result can be shorter than the input.
    QJsonArray lawyers(const QStringList &ids) const
    {
        QJsonArray list;
        for (const QString &id : ids) {
            if (const QJsonObject *user = store().find(Users, QStringLiteral("allUserId"), id))
                list.append(AccountRoutes::lawyerInfo(m_service, *user));
        }
        return list;
    }

    // Only an address that starts with a slash gets the service's base address in front. An empty
    // address and one that already names its host pass through unchanged, so stored rows need not
    // know where the service runs.
    QString absolute(const QString &url) const
    {
        return url.startsWith(QLatin1Char('/')) ? m_service.baseUrl() + url : url;
    }

    // A case as the list shows it to this user.
    QJsonObject listed(const QJsonObject &record, const QString &userId) const
    {
        // Works on a copy: currentUser depends on who is asking and the head address on the
        // running service, so neither belongs in the stored row.
        QJsonObject lawCase = record;
        lawCase.insert(QStringLiteral("currentUser"), text(record, QStringLiteral("allUserId")) == userId);
        QJsonObject dynamic = record.value(QStringLiteral("dynamicBean")).toObject();
        // The key is written even when the case has no dynamic data, so the reply's dynamicBean
        // holds a headUrl, possibly an empty one.
        dynamic.insert(QStringLiteral("headUrl"), absolute(text(dynamic, QStringLiteral("headUrl"))));
        lawCase.insert(QStringLiteral("dynamicBean"), dynamic);
        return lawCase;
    }

    // Collects copies of a table's rows for one case, in table order. The keys in linkKeys are
    // removed from the copies only, so the stored rows keep their link to the case.
    QJsonArray rowsOf(const QString &table, const QString &lawCaseId, const QStringList &linkKeys = {}) const
    {
        QJsonArray rows;
        for (QJsonObject row : store().table(table)) {
            if (text(row, QStringLiteral("lawCaseId")) != lawCaseId)
                continue;
            for (const QString &key : linkKeys)
                row.remove(key);
            rows.append(row);
        }
        return rows;
    }

    // Builds the full reply for one case. The info row and the list row must both exist and the
    // user must be a member; otherwise the reply holds only a false result, the same for an
    // unknown case as for a refused one.
    QJsonObject detail(const QString &lawCaseId, const QString &userId) const
    {
        const QJsonObject *info = store().find(Infos, QStringLiteral("lawCaseId"), lawCaseId);
        const QJsonObject *lawCase = store().find(Cases, QStringLiteral("lawCaseId"), lawCaseId);
        if (!info || !lawCase || !isMember(lawCaseId, userId))
            return {{QStringLiteral("result"), false}};
        QJsonArray clients;
        // Principal rows hold a contact's id, so the details are read from the contacts table at
        // the time of the request. A client whose contact row is gone is skipped here, although
        // the name stored with the principal row remains.
        for (const QJsonValue &principal : rowsOf(Principals, lawCaseId)) {
            const QString id = text(principal.toObject(), QStringLiteral("id"));
            if (const QJsonObject *contact = store().find(Contacts, QStringLiteral("id"), id)) {
                QJsonObject item = *contact;
                // Removed from the copy only; the stored contact keeps the user it belongs to.
                item.remove(QStringLiteral("allUserId"));
                clients.append(item);
            }
        }
        // joinCase is read from the list row, while the rest of the case's own data comes from the
        // info row.
        return {{QStringLiteral("result"), true},
                {QStringLiteral("lawCaseInfo"), *info},
                {QStringLiteral("caseRole"), rowsOf(Roles, lawCaseId)},
                {QStringLiteral("lawCaseMember"), lawyers(memberIds(lawCaseId))},
                {QStringLiteral("contactsList"), clients},
                {QStringLiteral("lawCaseMoney"), rowsOf(Moneys, lawCaseId)},
                {QStringLiteral("joinCase"), text(*lawCase, QStringLiteral("joinCase"))},
                {QStringLiteral("groupId"), caseGroupId(lawCaseId)}};
    }

    // The IM group of the case where one is seeded, so that the case chat
    // opens a group with a notice and members.
    QString caseGroupId(const QString &lawCaseId) const
    {
        const QJsonObject *group = store().findIf(QStringLiteral("teamGroups"), [&](const QJsonObject &row) {
            return text(row, QStringLiteral("teamType")) == QLatin1String("lawcase") &&
                   text(row, QStringLiteral("fromModuleId")) == lawCaseId;
        });
        // Without a matching group row the id is made from the case: c1001 gives "case_c1001". The
        // reply therefore has a groupId in either case.
        return group ? text(*group, QStringLiteral("groupId")) : QStringLiteral("case_") + lawCaseId;
    }

    // Takes one more than the highest number found after the prefix, but never less than first.
    // With r5001 and r5007 stored and first 5001 the result is r5008; with an empty table it is
    // r5001. An id whose remainder is not a number counts as 0. Nothing is reserved, so the caller
    // must append its row before asking for the next id.
    QString nextId(const QString &table, const QString &key, const QString &prefix, int first) const
    {
        int next = first;
        // The prefix is cut off by its length without being compared, so a table should hold ids
        // of one prefix only.
        for (const QJsonObject &row : store().table(table))
            next = std::max(next, text(row, key).mid(prefix.size()).toInt() + 1);
        return prefix + QString::number(next);
    }

    // The case's own data from the case form's fields.
    QJsonObject infoFromForm(const Request &request, QJsonObject info) const
    {
        // These keys are overwritten from the form on each call, while other keys of the info
        // passed in, such as status and authority, survive. An update therefore has to send the
        // complete form and not just the changed fields.
        for (const char *key :
             {"name", "causenatureId", "hearprocedureId", "litigationroleId", "courtId", "starttime",
              "chargeTypeId", "description", "casenum", "courtname", "courtnum", "advisoryUnitId"})
            info.insert(QLatin1String(key), request.field(QLatin1String(key)));
        // causeNames is a repeated form field and is kept as an array of strings.
        info.insert(QStringLiteral("causeNames"),
                    QJsonArray::fromStringList(request.fields(QStringLiteral("causeNames"))));
        info.insert(QStringLiteral("targetmoney"), wholeAmount(request.field(QStringLiteral("targetmoney"))));
        info.insert(QStringLiteral("servermoney"), wholeAmount(request.field(QStringLiteral("servermoney"))));
        // Names are looked up from the submitted ids and stored beside them, so the detail reply
        // can show them without a further request. An id not in its dictionary gives an empty
        // name.
        info.insert(
            QStringLiteral("causenaturename"),
            dictionaryName(QStringLiteral("causenatures"), request.field(QStringLiteral("causenatureId"))));
        info.insert(QStringLiteral("hearprocedurename"),
                    dictionaryName(QStringLiteral("hearprocedures"),
                                   request.field(QStringLiteral("hearprocedureId"))));
        info.insert(QStringLiteral("litigationrolename"),
                    dictionaryName(QStringLiteral("litigationroles"),
                                   request.field(QStringLiteral("litigationroleId"))));
        info.insert(
            QStringLiteral("chargeTypeName"),
            dictionaryName(QStringLiteral("chargeTypes"), request.field(QStringLiteral("chargeTypeId"))));
        return info;
    }

    // Parties, payments and clients of the case form replace the stored ones.
    void replaceParts(const Request &request, const QString &lawCaseId) const
    {
        // One test serves the three tables, since each links its rows to the case through
        // lawCaseId.
        const auto ofCase = [&](const QJsonObject &row) {
            return text(row, QStringLiteral("lawCaseId")) == lawCaseId;
        };
        // The case's own parties are removed before new ids are worked out, so they do not count
        // towards the highest number. A party may thus have another id after the form is saved.
        store().removeIf(Roles, ofCase);
        for (const QJsonValue &value : parseArray(request.field(QStringLiteral("caseRole")))) {
            QJsonObject role = value.toObject();
            // Set after the sent object is copied, so the link and the id come from the service
            // even if the form carried its own values. Other fields of the party are stored as
            // sent.
            role.insert(QStringLiteral("lawCaseId"), lawCaseId);
            role.insert(QStringLiteral("id"), nextId(Roles, QStringLiteral("id"), QStringLiteral("r"), 5001));
            // Must happen inside the loop: nextId looks at the stored rows, and two parties would
            // get the same id if they were appended together afterwards.
            store().table(Roles).append(role);
        }
        store().removeIf(Moneys, ofCase);
        for (const QJsonValue &value : parseArray(request.field(QStringLiteral("lawCaseMoney")))) {
            const QJsonObject payment = value.toObject();
            // Amounts are kept as text with two decimals: "1200.5" becomes "1200.50", and text
            // that is not a number becomes "0.00". Only the amount and the date are taken over
            // from the sent object.
            store().table(Moneys).append(
                QJsonObject{{QStringLiteral("lawCaseId"), lawCaseId},
                            {QStringLiteral("paymoney"),
                             QString::number(text(payment, QStringLiteral("paymoney")).toDouble(), 'f', 2)},
                            {QStringLiteral("paydate"), text(payment, QStringLiteral("paydate"))}});
        }
        store().removeIf(Principals, ofCase);
        for (const QJsonValue &value : parseArray(request.field(QStringLiteral("lawCasePrincipal")))) {
            const QJsonObject principal = value.toObject();
            // The form calls the contact's id contactsId, but it is stored as id, the key that
            // detail reads to find the contact.
            store()
                .table(Principals)
                .append(QJsonObject{{QStringLiteral("lawCaseId"), lawCaseId},
                                    {QStringLiteral("id"), text(principal, QStringLiteral("contactsId"))},
                                    {QStringLiteral("name"), text(principal, QStringLiteral("name"))}});
        }
    }

    // Joins the stored client names with commas, for example "A,B", for the list row's proxyName.
    // It reads the principal rows, so replaceParts has to run before it.
    QString clientNames(const QString &lawCaseId) const
    {
        QStringList names;
        for (const QJsonValue &row : rowsOf(Principals, lawCaseId))
            names << text(row.toObject(), QStringLiteral("name"));
        return names.join(QLatin1Char(','));
    }

    // Gives an empty string for an id the table does not hold, so a form with an unknown choice is
    // still stored.
    QString dictionaryName(const QString &table, const QString &id) const
    {
        const QJsonObject *entry = store().find(table, QStringLiteral("id"), id);
        return entry ? text(*entry, QStringLiteral("name")) : QString();
    }

    // Reads the case ids linked to a category, in the order they were stored. A category without
    // links gives an empty list.
    QStringList tagCaseIds(const QString &tagId) const
    {
        QStringList ids;
        for (const QJsonObject &row : store().table(TagRelations)) {
            if (text(row, QStringLiteral("tagId")) == tagId)
                ids << text(row, QStringLiteral("lawCaseId"));
        }
        return ids;
    }

private:
    // Shared by the copies of this object and not owned by them.
    DevService &m_service;
};

// Filters the cases the user belongs to, sorts the matches and cuts out one page. The filters add
// up, and an empty status, keyword, unit or cause filter is passed over. Sorting comes before
// paging so that pinned cases lead the whole result and not merely their own page.
Reply caseList(const CaseStore &cases, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString status = request.field(QStringLiteral("status"));
    const QString jointType = request.field(QStringLiteral("jointType"));
    const QString keyword = request.field(QStringLiteral("keyword"));
    const QString advisoryUnitId = request.field(QStringLiteral("advisoryUnitId"));
    const QString causenatureId = request.field(QStringLiteral("causenatureId"));
    const QString tagId = request.field(QStringLiteral("tagId"));
    const QString order = request.field(QStringLiteral("order"));
    const QString parameter = request.field(QStringLiteral("parameter"));
    const qint64 pageSize = Paging::number(request, QStringLiteral("pageSize"));

    // A system tag ("全部") holds every case.
    const QJsonObject *tag = cases.store().find(Tags, QStringLiteral("tagId"), tagId);
    // The filter is on only for an existing category whose system value is 0. For a system
    // category, or an id that finds no category, it stays off and cases are not narrowed by
    // category.
    const bool byTag = tag && tag->value(QStringLiteral("system")).toInt() == 0;
    const QStringList tagged = byTag ? cases.tagCaseIds(tagId) : QStringList();

    QVector<QJsonObject> matches;
    for (const QJsonObject &record : cases.store().table(Cases)) {
        const QString id = text(record, QStringLiteral("lawCaseId"));
        // May be null. Only the cause filter depends on it, and that filter rejects a case without
        // an info row.
        const QJsonObject *info = cases.store().find(Infos, QStringLiteral("lawCaseId"), id);
        if (!cases.isMember(id, userId))
            continue;
        if (!status.isEmpty() && text(record, QStringLiteral("status")) != status)
            continue;
        if (!CaseRoutes::matchesParameter(record, parameter))
            continue;
        // With jointType "1" a case must have exactly one member, with "2" at least two; another
        // value leaves the count unchecked. A case with three members thus passes for "2" and
        // fails for "1".
        const int memberCount = cases.memberIds(id).size();
        if ((jointType == QLatin1String("1") && memberCount != 1) ||
            (jointType == QLatin1String("2") && memberCount < 2))
            continue;
        // The search text may stand in the case name or in the joined client names; one of the two
        // is enough.
        if (!keyword.isEmpty() && !text(record, QStringLiteral("name")).contains(keyword) &&
            !text(record, QStringLiteral("proxyName")).contains(keyword))
            continue;
        if (!advisoryUnitId.isEmpty() && !cases.inUnitList(record, advisoryUnitId, userId))
            continue;
        if (!causenatureId.isEmpty() &&
            (!info || text(*info, QStringLiteral("causenatureId")) != causenatureId))
            continue;
        if (byTag && !tagged.contains(id))
            continue;
        // The copy is taken after the filters, so the sort moves reply objects and leaves the
        // order of the stored table alone.
        matches.append(cases.listed(record, userId));
    }
    // The case number is kept in the info row, so it is looked up during the sort. A case without
    // an info row counts as having an empty number and comes first within its pinned or unpinned
    // group.
    const auto casenum = [&](const QJsonObject &record) {
        const QJsonObject *info =
            cases.store().find(Infos, QStringLiteral("lawCaseId"), text(record, QStringLiteral("lawCaseId")));
        return info ? text(*info, QStringLiteral("casenum")) : QString();
    };
    // Pinned cases first, then by the chosen order (newest first by default).
    std::stable_sort(matches.begin(), matches.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        const int topA = a.value(QStringLiteral("top")).toInt();
        const int topB = b.value(QStringLiteral("top")).toInt();
        if (topA != topB)
            return topA > topB;
        // Case numbers are compared as text in ascending order, so "10" comes before "9".
        if (order == QLatin1String("casenum"))
            return casenum(a) < casenum(b);
        // Creation times are compared as text. This gives time order because they are written from
        // year down to second with fixed widths; another format would break the default order.
        return text(a, QStringLiteral("created")) > text(b, QStringLiteral("created"));
    });

    const Paging::Page page = pageOf(request, matches.size(), pageSize);
    QJsonArray list;
    for (qint64 i = page.first; i < page.end; ++i)
        list.append(matches.at(int(i)));
    // totleNum counts the matches on all pages, while list holds only the requested one. The key
    // is spelled this way in the reply, so correcting it would change what clients receive.
    return DevService::json({{QStringLiteral("list"), list},
                             {QStringLiteral("totalPage"), page.totalPages},
                             {QStringLiteral("totleNum"), matches.size()},
                             {QStringLiteral("pageNum"), page.number}});
}

// Flattens the document trees of the user's cases into one list of files, narrowed by file name,
// and returns a page of fixed size.
Reply caseFileList(const CaseStore &cases, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString keyword = request.field(QStringLiteral("keyword"));
    QVector<QJsonObject> files;
    // Held in a std::function so that it can call itself. The case name is passed down because the
    // document nodes are not asked for it.
    std::function<void(const QJsonArray &, const QString &)> walk = [&](const QJsonArray &nodes,
                                                                        const QString &caseName) {
        for (const QJsonValue &value : nodes) {
            const QJsonObject node = value.toObject();
            // An empty search text is contained in any name, so it keeps every file. Folders are
            // not listed themselves, even when their name matches.
            if (isFileNode(node) && text(node, QStringLiteral("name")).contains(keyword))
                files.append(QJsonObject{
                    {QStringLiteral("id"), text(node, QStringLiteral("id"))},
                    {QStringLiteral("allFileId"), text(node, QStringLiteral("allFileId"))},
                    {QStringLiteral("allUserId"), text(node, QStringLiteral("allUserId"))},
                    {QStringLiteral("fileName"), text(node, QStringLiteral("name"))},
                    {QStringLiteral("lawCaseId"), text(node, QStringLiteral("lawCaseId"))},
                    {QStringLiteral("name"), caseName},
                    {QStringLiteral("updateTime"), text(node, QStringLiteral("created"))},
                    {QStringLiteral("updateUserName"), text(node, QStringLiteral("updateUserName"))},
                    {QStringLiteral("format"), text(node, QStringLiteral("format"))},
                    {QStringLiteral("url"), cases.absolute(text(node, QStringLiteral("url")))}});
            // Children are visited whether or not the node itself was listed, so a matching file
            // is found at any depth.
            walk(node.value(QStringLiteral("childrenDocList")).toArray(), caseName);
        }
    };
    for (const QJsonObject &group : cases.store().table(Docs)) {
        const QString lawCaseId = text(group, QStringLiteral("lawCaseId"));
        if (!cases.isMember(lawCaseId, userId))
            continue;
        const QJsonObject *lawCase = cases.store().find(Cases, QStringLiteral("lawCaseId"), lawCaseId);
        // A document group whose case row is missing still lists its files, with an empty case
        // name.
        walk(group.value(QStringLiteral("docList")).toArray(),
             lawCase ? text(*lawCase, QStringLiteral("name")) : QString());
    }
    // The page size is a constant of CaseRoutes and is not read from the request, unlike in the
    // case list.
    const Paging::Page page = pageOf(request, files.size(), CaseRoutes::CaseFilePageSize);
    QJsonArray list;
    for (qint64 i = page.first; i < page.end; ++i)
        list.append(files.at(int(i)));
    return DevService::json({{QStringLiteral("list"), list},
                             {QStringLiteral("totalPage"), page.totalPages},
                             {QStringLiteral("pageNum"), page.number}});
}

// A dictionary, optionally narrowed by a parent key and a search text, in
// ascending order of identifiers.
Reply dictionary(const CaseStore &cases, const QString &table, const QString &parentKey,
                 const QString &parentId, const QString &keyword = QString())
{
    QJsonArray list;
    for (QJsonObject entry : cases.store().table(table)) {
        // An empty parent id turns the narrowing off, so a request without a choice gets the
        // entries of all parents.
        if (!parentKey.isEmpty() && !parentId.isEmpty() && text(entry, parentKey) != parentId)
            continue;
        if (!keyword.isEmpty() && !text(entry, QStringLiteral("name")).contains(keyword))
            continue;
        // The loop variable is a copy, so the link to the parent is dropped from the reply but
        // stays in the store, where later requests filter by it.
        if (!parentKey.isEmpty())
            entry.remove(parentKey);
        list.append(entry);
    }
    return array(list);
}

// Registers the read-only choice lists of the case form. They can narrow each other: a cause
// nature selects causes and hearing procedures, and a hearing procedure selects litigation roles.
void installDictionaries(DevService &service, const CaseStore &cases)
{
    // Registers a list that takes no filter. The inner handler captures the store object and table
    // name by value because it runs long after this function has returned.
    const auto plain = [&](const char *actId, const QString &table) {
        service.route(CaseController, QLatin1String(actId), [cases, table](const Request &) {
            return dictionary(cases, table, QString(), QString());
        });
    };
    plain("getCausenature", QStringLiteral("causenatures"));
    plain("getAllCaseRole", QStringLiteral("caseRoles"));
    plain("getLawChargeType", QStringLiteral("chargeTypes"));
    service.route(CaseController, QStringLiteral("getCause"), [cases](const Request &request) {
        return dictionary(cases, QStringLiteral("causes"), QStringLiteral("causeNatureId"),
                          request.field(QStringLiteral("causeNatureId")),
                          request.field(QStringLiteral("keyword")));
    });
    service.route(CaseController, QStringLiteral("getHearprocedure"), [cases](const Request &request) {
        return dictionary(cases, QStringLiteral("hearprocedures"), QStringLiteral("causeNatureId"),
                          request.field(QStringLiteral("causeNatureId")));
    });
    service.route(CaseController, QStringLiteral("getLitigationrole"), [cases](const Request &request) {
        return dictionary(cases, QStringLiteral("litigationroles"), QStringLiteral("hearprocedureId"),
                          request.field(QStringLiteral("hearprocedureId")));
    });
    service.route(CaseController, QStringLiteral("getAllCourt"), [cases](const Request &request) {
        return dictionary(cases, QStringLiteral("courts"), QString(), QString(),
                          request.field(QStringLiteral("keyword")));
    });
    service.route(CaseController, QStringLiteral("getLawCaseCloseRecord"), [cases](const Request &) {
        QJsonArray list;
        // Only the names are sent, as plain strings, so this reply differs in shape from the
        // dictionary lists.
        for (const QJsonObject &reason : cases.store().table(QStringLiteral("closeReasons")))
            list.append(text(reason, QStringLiteral("name")));
        return DevService::json({{QStringLiteral("list"), list}});
    });
}

// Registers the lists, the detail and the changes to whole cases. Members may edit, pin and close
// a case; deleting is left to its creator, and quitting to the other members.
void installCases(DevService &service, const CaseStore &cases)
{
    service.route(CaseController, QStringLiteral("getLawCaseList"),
                  [cases](const Request &request) { return caseList(cases, request); });
    service.route(CaseController, QStringLiteral("getLawCaseFileList"),
                  [cases](const Request &request) { return caseFileList(cases, request); });
    service.route(CaseController, QStringLiteral("getLawCaseInfo"), [cases](const Request &request) {
        return DevService::json(cases.detail(request.field(QStringLiteral("lawCaseId")),
                                             request.field(QStringLiteral("allUserId"))));
    });
    service.route(CaseController, QStringLiteral("addLawCase"), [cases](const Request &request) {
        const QString userId = request.field(QStringLiteral("allUserId"));
        // The creator must be a known user and the name must not be empty; both are checked before
        // anything is written, so a refusal leaves no partial case behind.
        if (!cases.store().find(Users, QStringLiteral("allUserId"), userId) ||
            request.field(QStringLiteral("name")).isEmpty())
            return result(false);
        // Worked out once and used for the rows in every table written below, which is what ties
        // them together. The first case in an empty table becomes c1001.
        const QString id = cases.nextId(Cases, QStringLiteral("lawCaseId"), QStringLiteral("c"), 1001);
        QJsonObject info = cases.infoFromForm(request, QJsonObject{{QStringLiteral("lawCaseId"), id}});
        // These values do not come from the form. Later edits keep them, because infoFromForm
        // leaves keys outside its own list untouched.
        info.insert(QStringLiteral("status"), QStringLiteral("2101"));
        info.insert(QStringLiteral("isactive"), QStringLiteral("1"));
        info.insert(QStringLiteral("authority"), 1);
        info.insert(QStringLiteral("template"), false);
        info.insert(QStringLiteral("allUserId"), userId);
        cases.store().table(Infos).append(info);
        // Has to come before the list row is built, because clientNames reads the principal rows
        // stored here.
        cases.replaceParts(request, id);
        cases.setMembers(id, userId, request.fields(QStringLiteral("lawCaseMember")));
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The row shown in the case list. It repeats the name, status, start time and unit of the
        // info row, so code that changes one of these should consider both rows.
        const QJsonObject lawCase{
            {QStringLiteral("lawCaseId"), id},
            {QStringLiteral("name"), request.field(QStringLiteral("name"))},
            {QStringLiteral("allUserId"), userId},
            {QStringLiteral("created"), now},
            {QStringLiteral("procedureNum"), text(info, QStringLiteral("hearprocedurename"))},
            {QStringLiteral("proxyName"), cases.clientNames(id)},
            {QStringLiteral("unit"), false},
            {QStringLiteral("joinCase"), QStringLiteral("0")},
            {QStringLiteral("status"), QStringLiteral("2101")},
            {QStringLiteral("starttime"), request.field(QStringLiteral("starttime"))},
            {QStringLiteral("endtime"), QString()},
            {QStringLiteral("top"), 0},
            {QStringLiteral("stageLinkName"), QString()},
            {QStringLiteral("remindNum"), 0},
            {QStringLiteral("advisoryUnitId"), request.field(QStringLiteral("advisoryUnitId"))},
            {QStringLiteral("dynamicBean"), QJsonObject()}};
        cases.store().table(Cases).append(lawCase);
        return DevService::json({{QStringLiteral("result"), true},
                                 {QStringLiteral("lawCaseInfo"), cases.listed(lawCase, userId)},
                                 {QStringLiteral("joinCase"), QStringLiteral("0")}});
    });
    service.route(CaseController, QStringLiteral("updateLawCaseInfo"), [cases](const Request &request) {
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QString id = request.field(QStringLiteral("lawCaseId"));
        // Both pointers lead to stored rows, so writing through them changes the store directly.
        // Appending to or removing from these two tables while they are in use could leave them
        // dangling.
        QJsonObject *info = cases.store().find(Infos, QStringLiteral("lawCaseId"), id);
        QJsonObject *lawCase = cases.store().find(Cases, QStringLiteral("lawCaseId"), id);
        if (!info || !lawCase || !cases.isMember(id, userId) ||
            request.field(QStringLiteral("name")).isEmpty())
            return result(false);
        *info = cases.infoFromForm(request, *info);
        cases.replaceParts(request, id);
        // The creator is taken from the stored case and not from the caller, so an edit by another
        // member does not change who owns the case.
        cases.setMembers(id, text(*lawCase, QStringLiteral("allUserId")),
                         request.fields(QStringLiteral("lawCaseMember")));
        // Brings the list row's copies in line with the form. proxyName is rebuilt from the
        // principal rows, so this must stay after replaceParts.
        lawCase->insert(QStringLiteral("name"), text(*info, QStringLiteral("name")));
        lawCase->insert(QStringLiteral("proxyName"), cases.clientNames(id));
        lawCase->insert(QStringLiteral("advisoryUnitId"), text(*info, QStringLiteral("advisoryUnitId")));
        return DevService::json(cases.detail(id, userId));
    });
    // Changes a member may make to the case record.
    const auto memberChange = [&](const char *actId,
                                  std::function<void(QJsonObject &, const Request &)> change) {
        // Wraps a change in the checks it needs: the case must exist and the caller must be a
        // member, otherwise the change is not run. The change function receives the stored row
        // itself, so it needs no separate save.
        service.route(CaseController, QLatin1String(actId), [cases, change](const Request &request) {
            const QString id = request.field(QStringLiteral("lawCaseId"));
            QJsonObject *lawCase = cases.store().find(Cases, QStringLiteral("lawCaseId"), id);
            if (!lawCase || !cases.isMember(id, request.field(QStringLiteral("allUserId"))))
                return result(false);
            change(*lawCase, request);
            return result(true);
        });
    };
    memberChange("updateLawCaseTop", [](QJsonObject &lawCase, const Request &request) {
        // Only "1" pins a case; other values unpin it. The number is what caseList compares first
        // when it sorts.
        lawCase.insert(QStringLiteral("top"),
                       request.field(QStringLiteral("top")) == QLatin1String("1") ? 1 : 0);
    });
    memberChange("closeLawCase", [cases](QJsonObject &lawCase, const Request &request) {
        const QString status = request.field(QStringLiteral("status"));
        lawCase.insert(QStringLiteral("status"), status);
        // Status "2102" stamps today's date as the end, and another status clears it, so reopening
        // a case removes its old end date. The monthDoneCase filter relies on this pair of values.
        lawCase.insert(QStringLiteral("endtime"), status == QLatin1String("2102")
                                                      ? QDate::currentDate().toString(Qt::ISODate)
                                                      : QString());
        // The status is held in the info row as well; without this step the detail would go on
        // showing the old one.
        if (QJsonObject *info = cases.store().find(Infos, QStringLiteral("lawCaseId"),
                                                   text(lawCase, QStringLiteral("lawCaseId"))))
            info->insert(QStringLiteral("status"), status);
    });
    service.route(CaseController, QStringLiteral("deleteLawCase"), [cases](const Request &request) {
        const QString id = request.field(QStringLiteral("lawCaseId"));
        const QJsonObject *lawCase = cases.store().find(Cases, QStringLiteral("lawCaseId"), id);
        // Membership is not enough here: the caller must be the user stored as the case's creator.
        if (!lawCase ||
            text(*lawCase, QStringLiteral("allUserId")) != request.field(QStringLiteral("allUserId")))
            return result(false);
        const auto ofCase = [&](const QJsonObject &row) {
            return text(row, QStringLiteral("lawCaseId")) == id;
        };
        // The listed tables share the lawCaseId key, so one test clears them. The test uses the id
        // from the request because lawCase points into the first table and must not be read once
        // its row is removed.
        for (const QString &table : {Cases, Infos, Roles, Moneys, Members, Principals, Docs, TagRelations})
            cases.store().removeIf(table, ofCase);
        return result(true);
    });
    service.route(CaseController, QStringLiteral("quitLawCase"), [cases](const Request &request) {
        const QString id = request.field(QStringLiteral("lawCaseId"));
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QJsonObject *lawCase = cases.store().find(Cases, QStringLiteral("lawCaseId"), id);
        // The creator cannot quit, which keeps the owner in the member list just as setMembers
        // does. A user who is not a member is refused as well.
        if (!lawCase || text(*lawCase, QStringLiteral("allUserId")) == userId || !cases.isMember(id, userId))
            return result(false);
        cases.store().removeIf(Members, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("lawCaseId")) == id &&
                   text(row, QStringLiteral("allUserId")) == userId;
        });
        return result(true);
    });
}

// Registers adding, changing and removing a single party, next to replaceParts, which rewrites a
// case's whole party list.
void installParties(DevService &service, const CaseStore &cases)
{
    // Overwrites the listed fields on the party passed in and keeps its other keys. An addition
    // starts from an object with a new id, an update from the stored row, so an existing party
    // keeps its id.
    const auto partyFromForm = [](const Request &request, QJsonObject party) {
        for (const char *key :
             {"lawCaseId", "name", "rolename", "phone", "unit", "address", "contactsId", "email"})
            party.insert(QLatin1String(key), request.field(QLatin1String(key)));
        return party;
    };
    service.route(
        CaseController, QStringLiteral("addLawCaseRoleContact"),
        [cases, partyFromForm](const Request &request) {
            const QString id = request.field(QStringLiteral("lawCaseId"));
            if (!cases.store().find(Cases, QStringLiteral("lawCaseId"), id) ||
                !cases.isMember(id, request.field(QStringLiteral("allUserId"))))
                return result(false);
            cases.store().table(Roles).append(partyFromForm(
                request, QJsonObject{{QStringLiteral("id"), cases.nextId(Roles, QStringLiteral("id"),
                                                                         QStringLiteral("r"), 5001)}}));
            return result(true);
        });
    service.route(
        CaseController, QStringLiteral("updateLawCaseRoleContact"),
        [cases, partyFromForm](const Request &request) {
            QJsonObject *party =
                cases.store().find(Roles, QStringLiteral("id"), request.field(QStringLiteral("id")));
            // The party must belong to the case named in the request. Since partyFromForm writes
            // lawCaseId from that same field, an update cannot move a party to another case.
            if (!party ||
                text(*party, QStringLiteral("lawCaseId")) != request.field(QStringLiteral("lawCaseId")) ||
                !cases.isMember(text(*party, QStringLiteral("lawCaseId")),
                                request.field(QStringLiteral("allUserId"))))
                return result(false);
            *party = partyFromForm(request, *party);
            return result(true);
        });
    // The request names only the party, so any party that exists may go.
    service.route(CaseController, QStringLiteral("deleteLawCaseRoleContact"),
                  [cases](const Request &request) {
                      const QString id = request.field(QStringLiteral("id"));
                      // Looked up first so that an unknown id is answered with false; the removal
                      // itself gives no sign here of whether it matched a row.
                      if (!cases.store().find(Roles, QStringLiteral("id"), id))
                          return result(false);
                      cases.store().removeIf(Roles, [&](const QJsonObject &row) {
                          return text(row, QStringLiteral("id")) == id;
                      });
                      return result(true);
                  });
}

// Registers the two kinds of participants: the lawyers of a case, kept by user id, and people from
// the client's advisory unit, kept by member id in a table of their own.
void installMembers(DevService &service, const CaseStore &cases)
{
    service.route(CaseController, QStringLiteral("getLawCaseMember"), [cases](const Request &request) {
        const QString id = request.field(QStringLiteral("lawCaseId"));
        const QJsonObject *lawCase = cases.store().find(Cases, QStringLiteral("lawCaseId"), id);
        const QString creator = lawCase ? text(*lawCase, QStringLiteral("allUserId")) : QString();
        return DevService::json(
            {{QStringLiteral("isCreated"),
              !creator.isEmpty() && creator == request.field(QStringLiteral("allUserId"))},
             {QStringLiteral("creatUserId"), creator},
             {QStringLiteral("memberList"), cases.lawyers(cases.memberIds(id))}});
    });
    service.route(CaseController, QStringLiteral("updateLawCaseMember"), [cases](const Request &request) {
        const QString id = request.field(QStringLiteral("lawCaseId"));
        const QJsonObject *lawCase = cases.store().find(Cases, QStringLiteral("lawCaseId"), id);
        if (!lawCase || !cases.isMember(id, request.field(QStringLiteral("allUserId"))))
            return result(false);
        // Replaces the list instead of adding to it, so the request must name each member who is
        // to stay. The creator may be left out and is still kept.
        cases.setMembers(id, text(*lawCase, QStringLiteral("allUserId")),
                         request.fields(QStringLiteral("memberIds")));
        // The list is read back from the store, so the client sees the members after blank,
        // repeated and unknown ids were dropped.
        return DevService::json(
            {{QStringLiteral("result"), true}, {QStringLiteral("list"), cases.lawyers(cases.memberIds(id))}});
    });
    // The client-company members taking part in a case: members of the
    // case's own advisory unit only.
    service.route(CaseController, QStringLiteral("getLawCaseUserList"), [cases](const Request &request) {
        const QString id = request.field(QStringLiteral("lawCaseId"));
        QJsonArray list;
        for (const QJsonObject &row : cases.store().table(CaseUsers)) {
            if (text(row, QStringLiteral("lawCaseId")) != id)
                continue;
            // A link whose unit member no longer exists is passed over, so the reply holds only
            // complete records.
            if (const QJsonObject *member = cases.store().find(UnitMembers, QStringLiteral("memberId"),
                                                               text(row, QStringLiteral("memberId"))))
                list.append(*member);
        }
        return DevService::json({{QStringLiteral("list"), list}});
    });
    service.route(CaseController, QStringLiteral("updateLawCaseUser"), [cases](const Request &request) {
        const QString id = request.field(QStringLiteral("lawCaseId"));
        const QJsonObject *info = cases.store().find(Infos, QStringLiteral("lawCaseId"), id);
        // Taken from the info row; a missing case and a case without a unit both give an empty id
        // and are refused below, since there is no unit to choose people from.
        const QString unitId = info ? text(*info, QStringLiteral("advisoryUnitId")) : QString();
        if (unitId.isEmpty() || !cases.isMember(id, request.field(QStringLiteral("allUserId"))))
            return result(false);
        // The new selection replaces the old one, so an empty array removes all client-side
        // participants of the case.
        cases.store().removeIf(
            CaseUsers, [&](const QJsonObject &row) { return text(row, QStringLiteral("lawCaseId")) == id; });
        for (const QJsonValue &memberId : parseArray(request.field(QStringLiteral("userIdList")))) {
            const QJsonObject *member =
                cases.store().find(UnitMembers, QStringLiteral("memberId"), memberId.toString());
            // People of another unit are dropped without an error. For a case of unit a1, sending
            // m1 of a1 and m2 of a2 stores only m1. The ids must be JSON strings, because toString
            // gives an empty string for a number.
            if (member && text(*member, QStringLiteral("advisoryUnitId")) == unitId)
                cases.store().table(CaseUsers).append(QJsonObject{
                    {QStringLiteral("lawCaseId"), id}, {QStringLiteral("memberId"), memberId.toString()}});
        }
        return result(true);
    });
}

// Every lawyer and every advisory unit has the system category "全部" (all
// its cases), made with the account or the unit; one made after the data
// was seeded gets it when its categories are first asked for.
void ensureAllCategory(const CaseStore &cases, const QString &userId, const QString &tagType,
                       const QString &advisoryUnitId)
{
    // Only these two types have an owner to check: "0" belongs to a user and "1" to an advisory
    // unit. For another type nothing is created.
    if (tagType != QLatin1String("0") && tagType != QLatin1String("1"))
        return;
    const bool unit = tagType == QLatin1String("1");
    const bool owned = unit ? cases.store().find(QStringLiteral("advisoryUnits"),
                                                 QStringLiteral("advisoryUnitId"), advisoryUnitId) != nullptr
                            : cases.store().find(Users, QStringLiteral("allUserId"), userId) != nullptr;
    // Stops a request with an unknown user or unit from leaving a category that belongs to nobody.
    if (!owned)
        return;
    const bool present = cases.store().findIf(Tags, [&](const QJsonObject &tag) {
        return text(tag, QStringLiteral("tagType")) == tagType &&
               (unit ? text(tag, QStringLiteral("advisoryUnitId")) == advisoryUnitId
                     : text(tag, QStringLiteral("allUserId")) == userId);
    });
    if (present)
        return;
    // A system value of 1 keeps the category from being renamed or deleted and makes caseList skip
    // its category filter. No case links are needed for it. Sort 0 puts it at the front until the
    // categories are reordered.
    cases.store().table(Tags).append(QJsonObject{
        {QStringLiteral("tagId"), cases.nextId(Tags, QStringLiteral("tagId"), QStringLiteral("t"), 2001)},
        {QStringLiteral("allUserId"), unit ? QString() : userId},
        {QStringLiteral("name"), QStringLiteral("全部")},
        {QStringLiteral("sort"), 0},
        {QStringLiteral("system"), 1},
        {QStringLiteral("tagType"), tagType.toInt()},
        {QStringLiteral("advisoryUnitId"), unit ? advisoryUnitId : QString()}});
}

// Registers the categories of cases and their links to cases. A category row carries the name and
// position; which cases it holds is kept as separate relation rows.
void installTags(DevService &service, const CaseStore &cases)
{
    // Returns copies of one owner's categories in ascending sort order. The store object is
    // captured by value because this lambda is itself copied into handlers that run after
    // installTags has returned. With equal sort values the stable sort keeps table order.
    const auto sortedTags = [cases](const QString &userId, const QString &tagType,
                                    const QString &advisoryUnitId) {
        QVector<QJsonObject> tags;
        for (const QJsonObject &tag : cases.store().table(Tags)) {
            if (text(tag, QStringLiteral("tagType")) != tagType)
                continue;
            // The type decides which owner counts: the unit for "1", the user otherwise. The
            // stored type is a number, and text makes it comparable with the form's string.
            if (tagType == QLatin1String("1") ? text(tag, QStringLiteral("advisoryUnitId")) != advisoryUnitId
                                              : text(tag, QStringLiteral("allUserId")) != userId)
                continue;
            tags.append(tag);
        }
        std::stable_sort(tags.begin(), tags.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QStringLiteral("sort")).toInt() < b.value(QStringLiteral("sort")).toInt();
        });
        return tags;
    };
    service.route(
        TagController, QStringLiteral("getLawCaseTagList"), [cases, sortedTags](const Request &request) {
            const QString userId = request.field(QStringLiteral("allUserId"));
            const QString tagType = request.field(QStringLiteral("tagType"));
            const QString advisoryUnitId = request.field(QStringLiteral("advisoryUnitId"));
            // Must run before the list is read, so that a user or unit created after seeding
            // already gets its system category in this first reply.
            ensureAllCategory(cases, userId, tagType, advisoryUnitId);
            QJsonArray list;
            for (QJsonObject tag : sortedTags(userId, tagType, advisoryUnitId)) {
                tag.remove(QStringLiteral("advisoryUnitId"));
                list.append(tag);
            }
            return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("list"), list}});
        });
    service.route(
        TagController, QStringLiteral("editLawCaseTag"), [cases, sortedTags](const Request &request) {
            // Trimmed before the test, so a name of spaces alone is refused and surrounding spaces
            // are not stored.
            const QString name = request.field(QStringLiteral("name")).trimmed();
            if (name.isEmpty())
                return DevService::json({{QStringLiteral("result"), false},
                                         {QStringLiteral("msg"), QStringLiteral("名称不能为空")}});
            const QString tagId = request.field(QStringLiteral("tagId"));
            // One action serves two purposes: with a tagId it renames that category, without one
            // it adds a new category. System categories and unknown ids get the same refusal.
            if (!tagId.isEmpty()) {
                QJsonObject *tag = cases.store().find(Tags, QStringLiteral("tagId"), tagId);
                if (!tag || tag->value(QStringLiteral("system")).toInt() != 0)
                    return DevService::json({{QStringLiteral("result"), false},
                                             {QStringLiteral("msg"), QStringLiteral("无法修改该分类")}});
                tag->insert(QStringLiteral("name"), name);
                return DevService::json(
                    {{QStringLiteral("result"), true}, {QStringLiteral("msg"), QStringLiteral("修改成功")}});
            }
            const QString userId = request.field(QStringLiteral("allUserId"));
            // Anything but "1" is treated as a personal category, so the stored type is 0 or 1
            // whatever the form sends.
            const QString tagType = request.field(QStringLiteral("tagType")) == QLatin1String("1")
                                        ? QStringLiteral("1")
                                        : QStringLiteral("0");
            const QString advisoryUnitId = request.field(QStringLiteral("advisoryUnitId"));
            const QVector<QJsonObject> existing = sortedTags(userId, tagType, advisoryUnitId);
            // The list is sorted, so its last entry has the highest position and the new category
            // goes behind it: positions 0, 1 and 4 give 5. For an owner without categories it
            // starts at 0.
            const int sort =
                existing.isEmpty() ? 0 : existing.last().value(QStringLiteral("sort")).toInt() + 1;
            cases.store().table(Tags).append(
                QJsonObject{{QStringLiteral("tagId"),
                             cases.nextId(Tags, QStringLiteral("tagId"), QStringLiteral("t"), 2001)},
                            {QStringLiteral("allUserId"), userId},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("sort"), sort},
                            {QStringLiteral("system"), 0},
                            {QStringLiteral("tagType"), tagType.toInt()},
                            {QStringLiteral("advisoryUnitId"), advisoryUnitId}});
            return DevService::json(
                {{QStringLiteral("result"), true}, {QStringLiteral("msg"), QStringLiteral("添加成功")}});
        });
    service.route(TagController, QStringLiteral("deleteLawCaseTag"), [cases](const Request &request) {
        const QString tagId = request.field(QStringLiteral("tagId"));
        const QJsonObject *tag = cases.store().find(Tags, QStringLiteral("tagId"), tagId);
        if (!tag || tag->value(QStringLiteral("system")).toInt() != 0)
            return result(false);
        // Compares with the id from the request and not with tag, which points at the row that the
        // first removal takes away.
        const auto ofTag = [&](const QJsonObject &row) {
            return text(row, QStringLiteral("tagId")) == tagId;
        };
        cases.store().removeIf(Tags, ofTag);
        // The links must go with the category. Otherwise they would remain without an owner and
        // count again if nextId later gave the same id to a new category.
        cases.store().removeIf(TagRelations, ofTag);
        return result(true);
    });
    service.route(TagController, QStringLiteral("updateLawCaseRelation"), [cases](const Request &request) {
        const QString tagId = request.field(QStringLiteral("tagId"));
        if (!cases.store().find(Tags, QStringLiteral("tagId"), tagId))
            return result(false);
        // The sent list replaces the old links, so cases left out of it lose this category; their
        // links to other categories stay.
        cases.store().removeIf(TagRelations, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("tagId")) == tagId;
        });
        for (const QJsonValue &id : parseArray(request.field(QStringLiteral("lawCaseIds")))) {
            // Ids without a case row are skipped, so no link points at a missing case. The ids
            // must be JSON strings, since toString on a number gives an empty string.
            if (cases.store().find(Cases, QStringLiteral("lawCaseId"), id.toString()))
                cases.store()
                    .table(TagRelations)
                    .append(QJsonObject{{QStringLiteral("tagId"), tagId},
                                        {QStringLiteral("lawCaseId"), id.toString()}});
        }
        return result(true);
    });
    service.route(TagController, QStringLiteral("getTagLawCaseIds"), [cases](const Request &request) {
        return DevService::json(
            {{QStringLiteral("lawCaseId"),
              QJsonArray::fromStringList(cases.tagCaseIds(request.field(QStringLiteral("tagId"))))}});
    });
    service.route(TagController, QStringLiteral("updateLawCaseTagSort"), [cases](const Request &request) {
        // The place in the sent list becomes the sort value: t2003, t2001 gives t2003 the value 0
        // and t2001 the value 1. An unknown id is skipped but still uses up its place, which
        // leaves a harmless gap. Categories not sent keep their old value.
        const QJsonArray order = parseArray(request.field(QStringLiteral("tagIds")));
        for (int i = 0; i < order.size(); ++i) {
            if (QJsonObject *tag = cases.store().find(Tags, QStringLiteral("tagId"), order.at(i).toString()))
                tag->insert(QStringLiteral("sort"), i);
        }
        return result(true);
    });
}

// Calls visit with every file node of the case documents and materials.
void forEachCaseFile(const CaseStore &cases, const std::function<void(const QJsonObject &)> &visit)
{
    // Goes down through children after visiting a node. It captures by reference, which is sound
    // because it is used only while this function runs.
    std::function<void(const QJsonArray &)> walk = [&](const QJsonArray &nodes) {
        for (const QJsonValue &value : nodes) {
            const QJsonObject node = value.toObject();
            if (isFileNode(node))
                visit(node);
            walk(node.value(QStringLiteral("childrenDocList")).toArray());
        }
    };
    // The four tables hold their rows in the same shape, a docList of nested nodes, so one walk
    // covers case documents, materials, and shared and received documents.
    for (const QString &table : {Docs, QStringLiteral("lawCaseMaterialDocs"), QStringLiteral("shareCaseDocs"),
                                 QStringLiteral("receiveCaseDocs")}) {
        for (const QJsonObject &group : cases.store().table(table))
            walk(group.value(QStringLiteral("docList")).toArray());
    }
}

// The seeded documents are served as small text files at their addresses
// (an edited copy sent back replaces them: see the document routes).
void installCaseFiles(DevService &service, const CaseStore &cases)
{
    forEachCaseFile(cases, [&service](const QJsonObject &node) {
        // The same address that caseFileList sends out after adding the base address, so a listed
        // file with a local path can be fetched from this service. Nodes whose address does not
        // start with a slash are not served here.
        const QString path = text(node, QStringLiteral("url"));
        if (path.startsWith(QLatin1Char('/')))
            service.serveFile(path, (text(node, QStringLiteral("name")) + QLatin1Char('\n')).toUtf8());
    });
}

} // namespace caseRoutes
} // namespace

// A unit's list leaves out the cases linked to it with a showType.
bool CaseRoutes::inUnitList(DevService &service, const QJsonObject &lawCase, const QString &advisoryUnitId,
                            const QString &userId)
{
    using namespace caseRoutes;
    // The test for an empty unit id comes first because a case without a unit stores an empty one
    // too and would otherwise match. A row without showType reads as 0 and is therefore listed.
    return !advisoryUnitId.isEmpty() && text(lawCase, QStringLiteral("advisoryUnitId")) == advisoryUnitId &&
           lawCase.value(QStringLiteral("showType")).toInt() == 0 &&
           isMember(service, text(lawCase, QStringLiteral("lawCaseId")), userId);
}

// Narrows a case list to the current month by a named filter. An empty or unknown parameter
// matches every case, so callers can pass the request's value on unchecked.
bool CaseRoutes::matchesParameter(const QJsonObject &lawCase, const QString &parameter)
{
    using namespace caseRoutes;
    // Year and month are the leading part of the stored creation and end dates, so a prefix test
    // is enough to find dates of this month. It is taken from the clock on each call and follows
    // the month without a restart.
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
    if (parameter == QLatin1String("newCase"))
        return text(lawCase, QStringLiteral("created")).startsWith(month);
    // Needs both the status that closeLawCase stamps with an end date and an end date in this
    // month.
    if (parameter == QLatin1String("monthDoneCase"))
        return text(lawCase, QStringLiteral("status")) == QLatin1String("2102") &&
               text(lawCase, QStringLiteral("endtime")).startsWith(month);
    return true;
}

// The one membership rule, used by the case handlers and by inUnitList: a row must pair this case
// with this user. Creators pass because setMembers stores a row for them too, so no separate owner
// test is needed.
bool CaseRoutes::isMember(DevService &service, const QString &lawCaseId, const QString &userId)
{
    using namespace caseRoutes;
    return service.store().findIf(Members, [&](const QJsonObject &row) {
        return text(row, QStringLiteral("lawCaseId")) == lawCaseId &&
               text(row, QStringLiteral("allUserId")) == userId;
    }) != nullptr;
}

// Registers the handlers, which read the store when a request arrives. installCaseFiles differs:
// it walks the document tables at once, so the store must be seeded before this call, and
// documents added later are not served by it.
void CaseRoutes::install(DevService &service)
{
    using namespace caseRoutes;
    // A local object is enough, because the handlers keep copies of it and only the service itself
    // has to live on.
    const CaseStore cases(service);
    installDictionaries(service, cases);
    installCases(service, cases);
    installParties(service, cases);
    installMembers(service, cases);
    installTags(service, cases);
    installCaseFiles(service, cases);
}

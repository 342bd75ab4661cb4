/*
 * Answers requests about friendships, friend requests and teams, and keeps their state in the
 * service's store. A relation between two people is held as two rows, one seen from each side,
 * which are written together when a request is made or answered and removed together when a
 * friendship ends. A team is a single record with its members and files as nested arrays, so a
 * change copies the array, edits it and puts it back. Handlers check the request, edit the store
 * through the pointers it returns, and build replies by joining stored ids with the people's cards
 * from AccountRoutes. Installation also registers the seeded files, so the seeded groups must be
 * in the store before it runs.
 */
#include "FriendRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "Paging.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>

namespace {
namespace friendRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString Friends = QStringLiteral("friends");
const QString Groups = QStringLiteral("teamGroups");
const QString Users = QStringLiteral("users");
const QString FriendController = QStringLiteral("friendController");
const QString GroupController = QStringLiteral("teamOrgGroupController");
// Key under which a seeded file carries its own text. serveSeededFiles reads it to serve the file,
// and groupRecord strips it from replies.
const QString SeedContent = QStringLiteral("content");

// Fixed for both friend lists: the request chooses the page but not its size, and the reply
// reports this value as pageSize.
constexpr int FriendPageSize = 20;

// The state of a relation as seen by the row's allUserId. The two rows of a pair hold matching
// values: 1 with 1 for friends, 3 with 4 for an open request, 2 with 5 after a refusal. The value
// 0 is left free because statusOf returns it when there is no row.
enum FriendStatus
{
    Accepted = 1,
    RefusedByMe = 2,
    SentByMe = 3,
    WaitingForMe = 4,
    RefusedByOther = 5
};

// Goes through QVariant so that a number is read as text too: 5 becomes "5", where
// QJsonValue::toString would give an empty string. A missing key, an array or an object gives an
// empty string.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// The plain answer of the handlers that change something, also used by lookups to refuse. A
// refused request is thus an ordinary reply holding result false.
Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// For replies whose top level is a bare array; DevService::json is used here for those that are
// objects.
Reply array(const QJsonArray &list)
{
    return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Checks the person making a request against the users table. Other people named in a request are
// looked up through AccountRoutes::findPerson instead.
bool isUser(DevService &service, const QString &allUserId)
{
    return service.store().find(Users, QStringLiteral("allUserId"), allUserId) != nullptr;
}

QString field(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// ---- friends ------------------------------------------------------------

// The owner's side of a friendship or request with another person.
QJsonObject *friendRow(DevService &service, const QString &owner, const QString &other)
{
    // The match is directional: the row for (A, B) is not the row for (B, A), so a caller who
    // needs both sides has to ask twice. The result is null when this side has no row; otherwise
    // writing through it changes the store.
    return service.store().findIf(Friends, [&](const QJsonObject &row) {
        return text(row, QStringLiteral("allUserId")) == owner &&
               text(row, QStringLiteral("friendUserId")) == other;
    });
}

// Accepts null, so the result of friendRow can be passed in unchecked. "No relation" comes out as
// 0, which equals none of the FriendStatus values and fails the comparisons with them.
int statusOf(const QJsonObject *row)
{
    return row ? row->value(QStringLiteral("status")).toInt() : 0;
}

// Writes one side only; callers must follow it with a second call with the people swapped and the
// matching status, or the two rows would disagree.
void setSide(DevService &service, const QString &owner, const QString &other, int status,
             const QString &describe)
{
    QJsonObject *row = friendRow(service, owner, other);
    // The row is built anew and replaces the old one whole, so a field not listed here does not
    // survive a status change.
    QJsonObject updated{{QStringLiteral("allUserId"), owner},
                        {QStringLiteral("friendUserId"), other},
                        {QStringLiteral("status"), status},
                        {QStringLiteral("describe"), describe},
                        {QStringLiteral("addr"), QString()}};
    if (row)
        *row = updated;
    else
        service.store().table(Friends).append(updated);
}

// Joins a friendship row with the friend's card. When the person can't be found, the card stays
// empty: the ids, the description and the status are still returned, while name, picture, account
// and address are empty strings. The address comes from the person, not from the row's own addr.
QJsonObject friendRecord(DevService &service, const QJsonObject &row)
{
    const QJsonObject *person = AccountRoutes::findPerson(service, text(row, QStringLiteral("friendUserId")));
    const QJsonObject card = person ? AccountRoutes::lawyerInfo(service, *person) : QJsonObject();
    return {{QStringLiteral("allOfficeName"), text(card, QStringLiteral("officename"))},
            {QStringLiteral("allUserId"), text(row, QStringLiteral("allUserId"))},
            {QStringLiteral("friendUserId"), text(row, QStringLiteral("friendUserId"))},
            {QStringLiteral("describe"), text(row, QStringLiteral("describe"))},
            {QStringLiteral("name"), text(card, QStringLiteral("realname"))},
            {QStringLiteral("headUrl"), text(card, QStringLiteral("headUrl"))},
            {QStringLiteral("memberAccount"), text(card, QStringLiteral("memberAccount"))},
            {QStringLiteral("status"), row.value(QStringLiteral("status")).toInt()},
            {QStringLiteral("addr"), person ? text(*person, QStringLiteral("address")) : QString()}};
}

// One page of the caller's friendships (accepted) or requests (all others).
// Pages count from 0.
Reply friendPage(DevService &service, const Request &request, bool accepted)
{
    const QString owner = field(request, "allUserId");
    QJsonArray all;
    // An unknown caller is not refused but gets an empty page with a total of 0.
    if (isUser(service, owner)) {
        for (const QJsonObject &row : service.store().table(Friends)) {
            // Comparing the two truth values lets one loop serve both lists: with accepted true
            // only status 1 passes, with false everything else does, including refusals from
            // either side.
            if (text(row, QStringLiteral("allUserId")) == owner && (statusOf(&row) == Accepted) == accepted)
                all.append(friendRecord(service, row));
        }
    }
    const Paging::Page page =
        Paging::page(all.size(), Paging::number(request, QStringLiteral("pageNum")), FriendPageSize, 0);
    QJsonArray list;
    // page.end is exclusive. The total sent below counts the whole filtered list, not just this
    // page.
    for (qint64 i = page.first; i < page.end; ++i)
        list.append(all.at(int(i)));
    return DevService::json({{QStringLiteral("list"), list},
                             {QStringLiteral("pageNum"), page.number},
                             {QStringLiteral("pageSize"), FriendPageSize},
                             {QStringLiteral("totalPage"), page.totalPages},
                             {QStringLiteral("total"), all.size()}});
}

// Makes or renews a request, or completes one. With no row yet, or after a refusal (2 or 5), the
// sides become 3 for the caller and 4 for the other. If the caller's side is 4, because the other
// asked first, both become 1. Being friends already or having an open request of one's own gives
// result false and changes nothing.
Reply addFriend(DevService &service, const Request &request)
{
    const QString owner = field(request, "allUserId");
    const QString other = field(request, "friendUserId");
    const QString describe = field(request, "describe");
    if (!isUser(service, owner) || !AccountRoutes::findPerson(service, other) || owner == other)
        return result(false);
    // Only the caller's side is read, which is enough because both sides are written as a pair.
    const int status = statusOf(friendRow(service, owner, other));
    if (status == Accepted || status == SentByMe)
        return result(false);
    // Asking someone who already asked us makes the friendship.
    const bool answered = status == WaitingForMe;
    setSide(service, owner, other, answered ? Accepted : SentByMe, describe);
    setSide(service, other, owner, answered ? Accepted : WaitingForMe, describe);
    return result(true);
}

Reply updateFriendStatus(DevService &service, const Request &request)
{
    const QString owner = field(request, "allUserId");
    const QString other = field(request, "friendUserId");
    // Text that is not a number becomes 0, which the check below turns down like other unsupported
    // answers.
    const int answer = field(request, "status").toInt();
    QJsonObject *row = friendRow(service, owner, other);
    // Requiring WaitingForMe also proves that row is not null, since statusOf gives 0 for null;
    // the dereference below relies on this. It also means that the sender can't accept their own
    // request and that an answered one can't be answered again.
    if (!isUser(service, owner) || statusOf(row) != WaitingForMe ||
        (answer != Accepted && answer != RefusedByMe))
        return result(false);
    // Copied out before the writes, because setSide replaces the very row this text is read from,
    // and both sides must keep the request's description.
    const QString describe = text(*row, QStringLiteral("describe"));
    // Answer 1 sets both sides to 1. Answer 2 sets the caller's side to 2 and the sender's to 5,
    // so each can tell who refused.
    setSide(service, owner, other, answer, describe);
    setSide(service, other, owner, answer == Accepted ? Accepted : RefusedByOther, describe);
    return result(true);
}

Reply deleteFriend(DevService &service, const Request &request)
{
    const QString owner = field(request, "allUserId");
    const QStringList others = request.fields(QStringLiteral("friendUserIds"));
    if (!isUser(service, owner) || others.isEmpty())
        return result(false);
    // The whole list is checked before anything is removed, so one id that is not an accepted
    // friend leaves all the friendships as they were. Open requests can't be withdrawn this way.
    for (const QString &other : others) {
        if (statusOf(friendRow(service, owner, other)) != Accepted)
            return result(false);
    }
    // Removes both directions in one pass. If A deletes B, the rows (A, B) and (B, A) both go;
    // leaving the second would keep A in B's list of friends.
    service.store().removeIf(Friends, [&](const QJsonObject &row) {
        const QString a = text(row, QStringLiteral("allUserId"));
        const QString b = text(row, QStringLiteral("friendUserId"));
        return (a == owner && others.contains(b)) || (b == owner && others.contains(a));
    });
    return result(true);
}

// ---- groups -------------------------------------------------------------

QJsonArray membersOf(const QJsonObject &group)
{
    return group.value(QStringLiteral("members")).toArray();
}

// Position in the stored members array, or -1. An empty id never matches, so a request without an
// allUserId does not pass as a member even if a stored entry lacks its id.
int memberIndex(const QJsonObject &group, const QString &allUserId)
{
    const QJsonArray members = membersOf(group);
    for (int i = 0; i < members.size(); ++i) {
        if (!allUserId.isEmpty() && text(members.at(i).toObject(), QStringLiteral("allUserId")) == allUserId)
            return i;
    }
    return -1;
}

bool isMember(const QJsonObject &group, const QString &allUserId)
{
    return memberIndex(group, allUserId) >= 0;
}

// Ownership is decided by the group's own allUserId, not by the Admin role in the member list. An
// empty id owns nothing.
bool isOwner(const QJsonObject &group, const QString &allUserId)
{
    return !allUserId.isEmpty() && text(group, QStringLiteral("allUserId")) == allUserId;
}

// Turns a stored group into what clients receive: members are filled out from their cards and file
// addresses made absolute. It works on copies and leaves the stored group unchanged.
QJsonObject groupRecord(DevService &service, const QJsonObject &group)
{
    QJsonArray memberList;
    for (const QJsonValue &value : membersOf(group)) {
        const QJsonObject member = value.toObject();
        const QJsonObject *person =
            AccountRoutes::findPerson(service, text(member, QStringLiteral("allUserId")));
        // A member whose person can't be found is left out, so positions in memberList may differ
        // from those in the stored array and must not be used as indexes into it.
        if (!person)
            continue;
        const QJsonObject card = AccountRoutes::lawyerInfo(service, *person);
        memberList.append(
            QJsonObject{{QStringLiteral("allUserId"), text(card, QStringLiteral("allUserId"))},
                        {QStringLiteral("allowType"), text(*person, QStringLiteral("allowType"))},
                        {QStringLiteral("headUrl"), text(card, QStringLiteral("headUrl"))},
                        {QStringLiteral("memberAccount"), text(card, QStringLiteral("memberAccount"))},
                        {QStringLiteral("name"), text(card, QStringLiteral("realname"))},
                        {QStringLiteral("role"), text(member, QStringLiteral("role"))},
                        {QStringLiteral("teamId"), text(group, QStringLiteral("teamId"))},
                        {QStringLiteral("officename"), text(card, QStringLiteral("officename"))}});
    }
    QJsonObject record;
    // Copied through text, so each of these keys is present in the reply, as an empty string if
    // the group lacks it.
    for (const char *key :
         {"allUserId", "fromModuleId", "teamType", "teamId", "name", "groupId", "introduction", "headUrl"})
        record.insert(QLatin1String(key), text(group, QLatin1String(key)));
    QJsonArray files;
    for (const QJsonValue &value : group.value(QStringLiteral("fileList")).toArray()) {
        QJsonObject file = value.toObject();
        // A seeded file keeps its content beside it and its address relative.
        file.remove(SeedContent);
        // Only addresses starting with a slash get the base address put in front. Files from
        // storeUploads were stored with the full address already and pass through as they are.
        const QString url = text(file, QStringLiteral("url"));
        if (url.startsWith(QLatin1Char('/')))
            file.insert(QStringLiteral("url"), service.baseUrl() + url);
        files.append(file);
    }
    record.insert(QStringLiteral("fileList"), files);
    record.insert(QStringLiteral("memberList"), memberList);
    return record;
}

// Null when no group has this id. The groupId is a separate key, which getTeamDetail and
// updateMsgFlag look up themselves.
QJsonObject *groupByTeamId(DevService &service, const QString &teamId)
{
    return service.store().find(Groups, QStringLiteral("teamId"), teamId);
}

// A new member starts with AcceptAndNotify, one of the three values updateMsgFlag accepts.
QJsonObject member(const QString &allUserId, const QString &role)
{
    return {{QStringLiteral("allUserId"), allUserId},
            {QStringLiteral("role"), role},
            {QStringLiteral("msgFlag"), QStringLiteral("AcceptAndNotify")}};
}

Reply getTeamGroupList(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    const QString teamType = field(request, "teamType");
    const QString keyword = field(request, "keyword");
    // The add-friend dialog searches all teams, not only the caller's.
    const bool everyGroup = field(request, "friend") == QLatin1String("1");
    QJsonArray list;
    // An unknown caller gets an empty array, so this route answers with an array in either case.
    if (!isUser(service, caller))
        return array(list);
    for (const QJsonObject &group : service.store().table(Groups)) {
        // The type must match exactly, so a request without teamType finds the groups whose type
        // is empty. An empty keyword is contained in every name and filters nothing out.
        if (text(group, QStringLiteral("teamType")) != teamType ||
            !text(group, QStringLiteral("name")).contains(keyword, Qt::CaseInsensitive))
            continue;
        if (everyGroup || isMember(group, caller))
            list.append(groupRecord(service, group));
    }
    return array(list);
}

// A running Torvale's IM stand-in reads the groups made here from the file
// that TORVALE_IM_WORLD_GROUPS names (scripts/run sets it for both), so the
// chat of a new group works at once.
void publishImGroup(DevService &service, const QJsonObject &group)
{
    const QString path = qEnvironmentVariable("TORVALE_IM_WORLD_GROUPS");
    // Without the variable there is nothing to share, and creating a group works as usual.
    if (path.isEmpty())
        return;
    // The file is read, extended and written back whole, so its other keys and earlier groups are
    // kept. If it can't be opened, the object starts empty and the file is created with this group
    // alone.
    QJsonObject world;
    QFile stored(path);
    if (stored.open(QIODevice::ReadOnly))
        world = QJsonDocument::fromJson(stored.readAll()).object();
    // Closed before the save below replaces the file, which some platforms refuse while it is
    // still open.
    stored.close();
    const QJsonObject *owner = AccountRoutes::findPerson(service, text(group, QStringLiteral("allUserId")));
    const QString ownerAccount =
        owner ? text(AccountRoutes::lawyerInfo(service, *owner), QStringLiteral("memberAccount")) : QString();
    QJsonArray groups = world.value(QStringLiteral("groups")).toArray();
    // The keys must be spelled exactly as here, since JSON readers look them up by name. The
    // member number is the count at the time the group is made.
    groups.append(QJsonObject{
        {QStringLiteral("group_detial_info_group_id"), text(group, QStringLiteral("groupId"))},
        {QStringLiteral("group_detial_info_group_type"), 1},
        {QStringLiteral("group_detial_info_group_name"), text(group, QStringLiteral("name"))},
        {QStringLiteral("group_detial_info_notification"), QString()},
        {QStringLiteral("group_detial_info_introduction"), text(group, QStringLiteral("introduction"))},
        {QStringLiteral("group_detial_info_face_url"), QString()},
        {QStringLiteral("group_detial_info_online_member_num"), membersOf(group).size()},
        {QStringLiteral("group_detial_info_owener_identifier"), ownerAccount}});
    world.insert(QStringLiteral("groups"), groups);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a reader sees either
    // the old content or the new, not half of it. A failure is logged but does not undo the group,
    // which is already in the store.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(world).toJson());
        if (file.commit())
            return;
    }
    DevService::log(QStringLiteral("cannot write the IM groups file ") + path);
}

Reply addTeamGroup(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    const QString name = field(request, "name").trimmed();
    const QString teamType = field(request, "teamType");
    // The name was trimmed first, so one of spaces alone counts as empty. The type is either empty
    // or "organization". These checks come before the uploads are stored, so a refused request
    // leaves no files behind.
    if (!isUser(service, caller) || name.isEmpty() ||
        (!teamType.isEmpty() && teamType != QLatin1String("organization")))
        return result(false);
    // The creator owns the group.
    QJsonArray members{member(caller, QStringLiteral("Admin"))};
    // Starts with the caller, so that the creator is not added again as a plain member. For caller
    // u1 and a userList of u2, u1, u2 the group gets u1 as Admin and u2 once as Member. Ids that
    // match no person are skipped without failing the request.
    QStringList added{caller};
    for (const QString &id : request.fields(QStringLiteral("userList"))) {
        if (!added.contains(id) && AccountRoutes::findPerson(service, id)) {
            members.append(member(id, QStringLiteral("Member")));
            added << id;
        }
    }
    const QString teamId =
        service.store().nextId(Groups, QStringLiteral("teamId"), QStringLiteral("tg"), 6101);
    // The groupId is derived from the teamId: a teamId of tg7 would give "@TGS#tg7". Both are kept
    // because some routes look a group up by one and some by the other.
    const QJsonObject group{{QStringLiteral("teamId"), teamId},
                            {QStringLiteral("groupId"), QStringLiteral("@TGS#") + teamId},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("teamType"), teamType},
                            {QStringLiteral("allUserId"), caller},
                            {QStringLiteral("fromModuleId"), QString()},
                            {QStringLiteral("introduction"), QString()},
                            {QStringLiteral("headUrl"), QString()},
                            {QStringLiteral("fileList"), FriendRoutes::storeUploads(service, request)},
                            {QStringLiteral("members"), members}};
    service.store().table(Groups).append(group);
    publishImGroup(service, group);
    return DevService::json(groupRecord(service, group));
}

// Shared frame of the handlers that edit a group found by teamId. An unknown team gives result
// false without calling change. The callback edits the stored group directly and nothing is rolled
// back, so it must make its checks and return false before its first edit.
Reply changeGroup(DevService &service, const Request &request,
                  const std::function<bool(QJsonObject &)> &change)
{
    QJsonObject *group = groupByTeamId(service, field(request, "teamId"));
    return result(group && change(*group));
}

Reply updateTeamMember(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    return changeGroup(service, request, [&](QJsonObject &group) {
        if (!isMember(group, caller))
            return false;
        // The request carries the whole new member list; the owner stays.
        const QString owner = text(group, QStringLiteral("allUserId"));
        const QJsonArray old = membersOf(group);
        QJsonArray members;
        QStringList kept;
        QStringList wanted = request.fields(QStringLiteral("memberId"));
        // Put first so that the owner is kept even when the request leaves them out. With owner A,
        // members A, B, C and a request for C, D, C, the new list is A, C, D: B is dropped and the
        // second C is ignored.
        wanted.prepend(owner);
        for (const QString &id : wanted) {
            if (kept.contains(id) || !AccountRoutes::findPerson(service, id))
                continue;
            const int index = memberIndex(group, id);
            // Someone who was already in the group keeps their old entry, and with it their role
            // and message flag. The index fits old because the group itself is not changed until
            // the loop is done.
            members.append(index >= 0 ? old.at(index).toObject() : member(id, QStringLiteral("Member")));
            kept << id;
        }
        group.insert(QStringLiteral("members"), members);
        return true;
    });
}

Reply updateTeamFile(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    return changeGroup(service, request, [&](QJsonObject &group) {
        if (!isMember(group, caller))
            return false;
        // The field holds a JSON array of file ids. Missing or malformed text parses to an empty
        // array, so no file is removed.
        const QJsonArray removed = QJsonDocument::fromJson(field(request, "delFileIdList").toUtf8()).array();
        QJsonArray files;
        for (const QJsonValue &file : group.value(QStringLiteral("fileList")).toArray()) {
            if (!removed.contains(file.toObject().value(QStringLiteral("allFileId"))))
                files.append(file);
        }
        // Uploads are stored only after the membership check has passed, and are added after the
        // removal, behind the files that remain.
        for (const QJsonValue &file : FriendRoutes::storeUploads(service, request))
            files.append(file);
        group.insert(QStringLiteral("fileList"), files);
        return true;
    });
}

Reply getTeamDetail(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    const QJsonObject *group =
        service.store().find(Groups, QStringLiteral("groupId"), field(request, "groupId"));
    // An unknown group and one the caller doesn't belong to get the same answer.
    if (!group || !isMember(*group, caller))
        return result(false);
    // The index can't be -1 here, because isMember has just succeeded on the same group.
    const QJsonObject me = membersOf(*group).at(memberIndex(*group, caller)).toObject();
    return DevService::json(
        {{QStringLiteral("teamInfo"), groupRecord(service, *group)},
         {QStringLiteral("memberBean"),
          QJsonObject{{QStringLiteral("msgFlag"), text(me, QStringLiteral("msgFlag"))}}}});
}

Reply getMemberDetail(DevService &service, const Request &request)
{
    const QJsonObject *person = AccountRoutes::findPersonByAccount(service, field(request, "memberAccount"));
    if (!person)
        return result(false);
    // A card of another person: nothing private.
    const QJsonObject card = AccountRoutes::lawyerInfo(service, *person);
    // The fields are picked one by one instead of sending the card whole, so a field added to the
    // card later does not show up here by itself.
    return DevService::json(
        {{QStringLiteral("userInfo"),
          QJsonObject{{QStringLiteral("allUserId"), text(card, QStringLiteral("allUserId"))},
                      {QStringLiteral("name"), text(*person, QStringLiteral("name"))},
                      {QStringLiteral("realname"), text(card, QStringLiteral("realname"))},
                      {QStringLiteral("allOfficeName"), text(card, QStringLiteral("officename"))},
                      {QStringLiteral("headUrl"), text(card, QStringLiteral("headUrl"))},
                      {QStringLiteral("memberAccount"), text(card, QStringLiteral("memberAccount"))}}}});
}

// Collects the people from the caller's groups of one type, the caller included. Someone who
// shares several groups with the caller appears once, at the place where they were first met.
Reply getTeamMembers(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    if (!isUser(service, caller))
        return result(false);
    const QString teamType = field(request, "teamType");
    QJsonArray list;
    QStringList seen;
    for (const QJsonObject &group : service.store().table(Groups)) {
        if (text(group, QStringLiteral("teamType")) != teamType || !isMember(group, caller))
            continue;
        for (const QJsonValue &value : membersOf(group)) {
            const QString id = text(value.toObject(), QStringLiteral("allUserId"));
            const QJsonObject *person = AccountRoutes::findPerson(service, id);
            if (person && !seen.contains(id)) {
                seen << id;
                list.append(AccountRoutes::lawyerInfo(service, *person));
            }
        }
    }
    return DevService::json({{QStringLiteral("list"), list}});
}

// Sets how one member is notified about one group. The person is given by account, while group
// members are stored by allUserId, so the account is translated before the member is looked up.
Reply updateMsgFlag(DevService &service, const Request &request)
{
    static const QStringList flags{QStringLiteral("AcceptAndNotify"), QStringLiteral("AcceptNotNotify"),
                                   QStringLiteral("Discard")};
    const QJsonObject *person = AccountRoutes::findPersonByAccount(service, field(request, "memberAccount"));
    QJsonObject *group = service.store().find(Groups, QStringLiteral("groupId"), field(request, "groupId"));
    const QString flag = field(request, "msgFlag");
    if (!person || !group || !flags.contains(flag))
        return result(false);
    const int index = memberIndex(*group, text(*person, QStringLiteral("allUserId")));
    if (index < 0)
        return result(false);
    // The nested values are copies, so the change has to be put back level by level: the flag into
    // the member, the member into the array, the array into the stored group. Without the last
    // step nothing would be kept.
    QJsonArray members = membersOf(*group);
    QJsonObject me = members.at(index).toObject();
    me.insert(QStringLiteral("msgFlag"), flag);
    members.replace(index, me);
    group->insert(QStringLiteral("members"), members);
    return result(true);
}

// Looks for the keyword, ignoring case, among the caller's accepted friends and own groups. An
// empty keyword returns all of these, and an unknown caller gets two empty lists.
Reply searchChat(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    const QString keyword = field(request, "keyword");
    QJsonArray friends;
    QJsonArray teams;
    if (isUser(service, caller)) {
        for (const QJsonObject &row : service.store().table(Friends)) {
            if (text(row, QStringLiteral("allUserId")) != caller || statusOf(&row) != Accepted)
                continue;
            // The row holds only ids, so the record has to be built first to have a name to
            // compare.
            const QJsonObject record = friendRecord(service, row);
            if (text(record, QStringLiteral("name")).contains(keyword, Qt::CaseInsensitive))
                friends.append(record);
        }
        for (const QJsonObject &group : service.store().table(Groups)) {
            if (isMember(group, caller) &&
                text(group, QStringLiteral("name")).contains(keyword, Qt::CaseInsensitive))
                teams.append(groupRecord(service, group));
        }
    }
    return DevService::json({{QStringLiteral("friendList"), friends}, {QStringLiteral("teamList"), teams}});
}

// The user's friend-add permission; the next login reads it back.
Reply updateIMAllowType(DevService &service, const Request &request)
{
    static const QStringList types{QStringLiteral("AllowType_Type_NeedConfirm"),
                                   QStringLiteral("AllowType_Type_AllowAny"),
                                   QStringLiteral("AllowType_Type_DenyAny")};
    QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"), field(request, "allUserId"));
    const QString allowType = field(request, "allowType");
    if (!user || !types.contains(allowType))
        return result(false);
    user->insert(QStringLiteral("allowType"), allowType);
    return result(true);
}

void installFriends(DevService &service)
{
    // The handlers run after this function has returned, so they capture a plain pointer by value.
    // The service must exist for as long as its routes can be called.
    DevService *dev = &service;
    service.route(FriendController, QStringLiteral("myFriends"),
                  [dev](const Request &request) { return friendPage(*dev, request, true); });
    service.route(FriendController, QStringLiteral("myNewFriends"),
                  [dev](const Request &request) { return friendPage(*dev, request, false); });
    service.route(FriendController, QStringLiteral("addFriend"),
                  [dev](const Request &request) { return addFriend(*dev, request); });
    service.route(FriendController, QStringLiteral("updateFriendStatus"),
                  [dev](const Request &request) { return updateFriendStatus(*dev, request); });
    service.route(FriendController, QStringLiteral("deleteFriend"),
                  [dev](const Request &request) { return deleteFriend(*dev, request); });
    service.route(QStringLiteral("allUserController"), QStringLiteral("updateIMAllowType"),
                  [dev](const Request &request) { return updateIMAllowType(*dev, request); });
}

// The seeded groups' shared files, served at their relative addresses.
void serveSeededFiles(DevService &service)
{
    for (const QJsonObject &group : service.store().table(Groups)) {
        for (const QJsonValue &value : group.value(QStringLiteral("fileList")).toArray()) {
            const QJsonObject file = value.toObject();
            const QString url = text(file, QStringLiteral("url"));
            if (url.startsWith(QLatin1Char('/')))
                service.serveFile(url, text(file, SeedContent).toUtf8());
        }
    }
}

void installGroups(DevService &service)
{
    DevService *dev = &service;
    serveSeededFiles(service);
    service.route(GroupController, QStringLiteral("getTeamGroupList"),
                  [dev](const Request &request) { return getTeamGroupList(*dev, request); });
    service.route(GroupController, QStringLiteral("addTeamGroup"),
                  [dev](const Request &request) { return addTeamGroup(*dev, request); });
    service.route(GroupController, QStringLiteral("deleteTeamGroup"), [dev](const Request &request) {
        const QString caller = field(request, "allUserId");
        const QJsonObject *group = groupByTeamId(*dev, field(request, "teamId"));
        // Only the owner may delete the group; other members can leave it through quitTeamGroup.
        if (!group || !isOwner(*group, caller))
            return result(false);
        // The id is copied before the removal, because group points into the table that removeIf
        // is about to change.
        const QString teamId = text(*group, QStringLiteral("teamId"));
        dev->store().removeIf(
            Groups, [&](const QJsonObject &row) { return text(row, QStringLiteral("teamId")) == teamId; });
        return result(true);
    });
    service.route(GroupController, QStringLiteral("quitTeamGroup"), [dev](const Request &request) {
        const QString caller = field(request, "allUserId");
        return changeGroup(*dev, request, [&](QJsonObject &group) {
            const int index = memberIndex(group, caller);
            // The owner can't quit, which keeps the group's allUserId pointing at one of its
            // members. Someone who is not a member is refused as well.
            if (index < 0 || isOwner(group, caller))
                return false;
            QJsonArray members = membersOf(group);
            members.removeAt(index);
            group.insert(QStringLiteral("members"), members);
            return true;
        });
    });
    service.route(GroupController, QStringLiteral("updateTeamName"), [dev](const Request &request) {
        // Trimmed as in addTeamGroup, so a group can't end up with a blank name this way either.
        const QString name = field(request, "name").trimmed();
        return changeGroup(*dev, request, [&](QJsonObject &group) {
            if (name.isEmpty())
                return false;
            group.insert(QStringLiteral("name"), name);
            return true;
        });
    });
    // The notice is kept in the group's introduction field. An empty text is accepted and clears
    // it.
    service.route(GroupController, QStringLiteral("updateTeamNotice"), [dev](const Request &request) {
        return changeGroup(*dev, request, [&](QJsonObject &group) {
            group.insert(QStringLiteral("introduction"), field(request, "introduction"));
            return true;
        });
    });
    service.route(GroupController, QStringLiteral("updateTeamMember"),
                  [dev](const Request &request) { return updateTeamMember(*dev, request); });
    service.route(GroupController, QStringLiteral("updateTeamFile"),
                  [dev](const Request &request) { return updateTeamFile(*dev, request); });
    service.route(GroupController, QStringLiteral("getTeamDetail"),
                  [dev](const Request &request) { return getTeamDetail(*dev, request); });
    service.route(GroupController, QStringLiteral("getMemberDetail"),
                  [dev](const Request &request) { return getMemberDetail(*dev, request); });
    service.route(GroupController, QStringLiteral("getTeamMembers"),
                  [dev](const Request &request) { return getTeamMembers(*dev, request); });
    service.route(GroupController, QStringLiteral("updateMsgFlag"),
                  [dev](const Request &request) { return updateMsgFlag(*dev, request); });
    service.route(GroupController, QStringLiteral("searchChat"),
                  [dev](const Request &request) { return searchChat(*dev, request); });
}

} // namespace friendRoutes
} // namespace

void FriendRoutes::install(DevService &service)
{
    using namespace friendRoutes;
    installFriends(service);
    installGroups(service);
}

// Stores the uploaded files of a request, and serves and records each, then returns their records
// in the order of the parts for the caller to put into a group's fileList. It does not touch the
// group itself. A request without matching parts gives an empty array.
QJsonArray FriendRoutes::storeUploads(DevService &service, const FakeService::Request &request)
{
    using namespace friendRoutes;
    QJsonArray files;
    for (const FakeService::Part &part : request.parts) {
        // Other form parts, and file fields sent without a chosen file, are passed over.
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
            continue;
        const QString id = service.store().nextId(QStringLiteral("uploads"), QStringLiteral("allFileId"),
                                                  QStringLiteral("tf"), 9001);
        // The address is built from the new id and not from the uploaded name, so two files with
        // the same name do not share an address.
        const QString path = QStringLiteral("/devservice/files/team/") + id;
        service.serveFile(path, part.data);
        // Keeps what follows the last slash: "docs/Plan.PDF" gives the name "Plan.PDF" and, below,
        // the format "pdf". A name without a dot gives the whole name in lower case as its format.
        const QString name = part.fileName.section(QLatin1Char('/'), -1);
        const QJsonObject file{{QStringLiteral("allFileId"), id},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("format"), name.section(QLatin1Char('.'), -1).toLower()},
                               {QStringLiteral("size"), QString::number(part.data.size())},
                               {QStringLiteral("url"), service.baseUrl() + path}};
        // Recorded before the next part is handled, in the same table that nextId is given to
        // choose the next id.
        service.store().table(QStringLiteral("uploads")).append(file);
        files.append(file);
    }
    return files;
}

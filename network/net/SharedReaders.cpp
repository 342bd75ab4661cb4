/*
 * Turns JSON objects that several APIs share into records, key by key. Where a record has a reader
 * for one object and one for a list, the list reader passes the first to JsonRules::readList, so a
 * new field is added in one place. The document tree works differently: its nodes hold lists of
 * nodes, so two functions call each other and carry a depth and a shared budget down the tree.
 * parseCaseFileTree sets a node limit and reports whether it was hit; the other tree readers run
 * without one.
 */
#include "network/net/SharedReaders.h"

#include "network/net/CaseRecordNet.h"
#include "network/net/JsonRules.h"
#include "network/net/NetworkDefine.h"
#include "network/net/UserNet.h"

#include <QJsonArray>
#include <QJsonObject>

using JsonRules::flag;
using JsonRules::integer;
using JsonRules::text;

Network::AllFileModel parseFileModel(const QJsonObject &object)
{
    Network::AllFileModel file;
    file.name = text(object, "name");
    file.path = text(object, "path");
    file.wx_imageid = text(object, "wx_imageid");
    file.all_file_id = text(object, "all_file_id");
    file.url = text(object, "url");
    file.format = text(object, "format");
    // Stays text here, whereas readCaseFile turns the same key into a number.
    file.size = text(object, "size");
    file.is_sound_file = text(object, "is_sound_file");
    file.playtime = text(object, "playtime");
    // A separate key from "all_file_id" above, with a field of its own; neither fills in for the
    // other when one is missing.
    file.allFileId = text(object, "allFileId");
    file.id = text(object, "id");
    file.created = text(object, "created");
    file.updated = text(object, "updated");
    file.filename = text(object, "filename");
    file.timeLength = text(object, "timeLength");
    file.isLocal = flag(object, "isLocal");
    file.updateUserName = text(object, "updateUserName");
    return file;
}

namespace {

// How many nodes a tree may still take; unlimited without a limit. Every
// level counts against the same budget, so no nesting gets past it.
struct CaseFileBudget
{
    qint64 left = -1; // -1: no limit
    bool dropped = false;

    // Asks for room for one node. With left at 2, two calls succeed and bring it to 0; the third
    // fails and sets dropped. A tree that fits the limit exactly therefore leaves dropped false.
    // At -1 neither test applies, so left stays as it is and the call succeeds.
    bool take()
    {
        if (left == 0) {
            dropped = true;
            return false;
        }
        if (left > 0)
            --left;
        return true;
    }
};

// Declared ahead because this function and readCaseFile call each other.
void readCaseFileList(const QJsonArray &array, QVector<Network::CaseFile> &list, int depth,
                      CaseFileBudget &budget);

// Expects the caller to have taken this node from the budget already. depth is the node's own
// level, 0 at the top.
Network::CaseFile readCaseFile(const QJsonObject &object, int depth, CaseFileBudget &budget)
{
    Network::CaseFile node;
    node.id = text(object, "id");
    node.parentNodeId = text(object, "parentNodeId");
    node.allFileId = text(object, "allFileId");
    node.name = text(object, "name");
    node.format = text(object, "format");
    node.created = text(object, "created");
    // Some services send the byte count as decimal text.
    node.size = JsonRules::decimalInteger(object, "size");
    node.num = integer(object, "num");
    node.isFile = text(object, "isFile");
    node.url = text(object, "url");
    node.lawCaseId = text(object, "lawCaseId");
    node.creatname = text(object, "creatname");
    node.status = text(object, "status");
    node.unitId = text(object, "unitId");
    node.allUserId = text(object, "allUserId");
    node.headUrl = text(object, "headUrl");
    node.updateUserName = text(object, "updateUserName");
    node.lawCaseDocId = text(object, "lawCaseDocId");
    node.path = text(object, "path");
    node.updated = text(object, "updated");
    node.sort = integer(object, "sort");
    // Bounds the recursion, so a deeply nested reply cannot use up the stack. A node at the limit
    // is still read, but its childrenDocList stays empty, and what is cut off below it does not
    // set dropped.
    if (depth < caseFileTreeDepthLimit)
        readCaseFileList(JsonRules::array(object, "childrenDocList"), node.childrenDocList, depth + 1,
                         budget);
    return node;
}

void readCaseFileList(const QJsonArray &array, QVector<Network::CaseFile> &list, int depth,
                      CaseFileBudget &budget)
{
    list.clear();
    for (const QJsonValue &element : array) {
        // Tested before take, so an element that is not an object costs nothing from the budget.
        if (!element.isObject())
            continue;
        // Nodes are taken depth first, a node's children before its next sibling. With a budget of
        // 3 and a top list of A (children B and C) and D, the nodes A, B and C are kept and D is
        // dropped. Once the budget is spent, each outer level stops at its own next object, and
        // nodes already read stay.
        if (!budget.take())
            return;
        list.append(readCaseFile(element.toObject(), depth, budget));
    }
}

} // namespace

Network::CaseFile parseCaseFile(const QJsonObject &object)
{
    // No node limit, but the depth limit still holds, counted from this object as level 0.
    CaseFileBudget unlimited;
    return readCaseFile(object, 0, unlimited);
}

Network::LawyerInfo parseLawyerInfo(const QJsonObject &object)
{
    Network::LawyerInfo person;
    person.allUserId = text(object, "allUserId");
    person.realname = text(object, "realname");
    person.letter = text(object, "letter");
    person.elephant = text(object, "elephant");
    person.headUrl = text(object, "headUrl");
    person.officename = text(object, "officename");
    person.memberAccount = text(object, "memberAccount");
    return person;
}

Network::CommonReply parseCommonReply(const QJsonObject &object)
{
    Network::CommonReply reply;
    // Read as a number, which is not the test NetworkOption::isResultTrue makes on the same key.
    reply.result = integer(object, "result");
    reply.msg = text(object, "msg");
    reply.code = text(object, "code");
    reply.res = text(object, "res");
    reply.bindAllUserId = text(object, "bindAllUserId");
    reply.headUrl = text(object, "headUrl");
    return reply;
}

UserNet::UserInfo parseUserInfo(const QJsonObject &object)
{
    UserNet::UserInfo user;
    user.allUserId = text(object, "allUserId");
    user.name = text(object, "name");
    user.realname = text(object, "realname");
    user.allOfficeId = text(object, "allOfficeId");
    user.allOfficeName = text(object, "allOfficeName");
    user.elephant = text(object, "elephant");
    // This and enabled go through flag, while isSFJ and isLawyer below keep the text as sent, so
    // the two kinds cannot be tested alike.
    user.isBindWX = flag(object, "isBindWX");
    user.enabled = flag(object, "enabled");
    user.authority = text(object, "authority");
    user.phone = text(object, "phone");
    user.email = text(object, "email");
    user.bindAllUserId = text(object, "bindAllUserId");
    user.lawyerLicense = text(object, "lawyerLicense");
    user.isSFJ = text(object, "isSFJ");
    user.isLawyer = text(object, "isLawyer");
    user.headUrl = text(object, "headUrl");
    user.updatePassword = text(object, "updatePassword");
    user.memberAccount = text(object, "memberAccount");
    user.allowType = text(object, "allowType");
    user.letter = text(object, "letter");
    user.address = text(object, "address");
    user.lawArticles = integer(object, "lawArticles");
    user.password = text(object, "password");
    user.userKind = integer(object, "userKind");
    user.userStatus = integer(object, "userStatus");
    return user;
}

CaseRecordNet::CaseRecordData parseCaseRecordData(const QJsonObject &object)
{
    CaseRecordNet::CaseRecordData record;
    record.advisoryUnitId = text(object, "advisoryUnitId");
    record.id = text(object, "id");
    record.startTime = text(object, "startTime");
    record.hours = integer(object, "hours");
    record.minutes = integer(object, "minutes");
    record.content = text(object, "content");
    record.lawyerName = text(object, "lawyerName");
    record.replyCount = integer(object, "replyCount");
    record.allUserId = text(object, "allUserId");
    record.lawCaseId = text(object, "lawCaseId");
    record.recordPlace = text(object, "recordPlace");
    // The nested lists use the same readers as top-level ones, so files and replies follow the
    // same rules wherever they appear.
    parseFileModelList(JsonRules::array(object, "fileList"), record.fileList);
    parseCaseRecordReplyList(JsonRules::array(object, "replayList"), record.replayList);
    // Kept as plain texts; this does not produce the RemindInfo records that parseRemindList
    // reads.
    record.remindList = JsonRules::textList(object, "remindList");
    record.lawCaseName = text(object, "lawCaseName");
    record.recordType = integer(object, "recordType");
    record.stageLinkId = text(object, "stageLinkId");
    record.share = integer(object, "share");
    return record;
}

CaseRecordNet::CaseRecordReplyBean parseCaseRecordReply(const QJsonObject &object)
{
    CaseRecordNet::CaseRecordReplyBean reply;
    reply.lawCaseRecordId = text(object, "lawCaseRecordId");
    reply.lawCaseRecordReplayId = text(object, "lawCaseRecordReplayId");
    reply.time = text(object, "time");
    reply.replayUserId = text(object, "replayUserId");
    reply.url = text(object, "url");
    reply.content = text(object, "content");
    reply.replayUserName = text(object, "replayUserName");
    reply.toUserName = text(object, "toUserName");
    reply.replayId = text(object, "replayId");
    reply.isadd = flag(object, "isadd");
    return reply;
}

void parseFileModelList(const QJsonArray &array, QVector<Network::AllFileModel> &list)
{
    JsonRules::readList(array, list, parseFileModel);
}

void parseCaseFileList(const QJsonArray &array, QVector<Network::CaseFile> &list)
{
    CaseFileBudget unlimited;
    readCaseFileList(array, list, 0, unlimited);
}

// Returns true when at least one object found no room: with maxNodes 3, a tree of three nodes
// gives false and a fourth node gives true. The count covers all levels together, not each list.
bool parseCaseFileTree(const QJsonArray &array, QVector<Network::CaseFile> &list, int maxNodes)
{
    CaseFileBudget budget;
    // A negative limit must not reach left, where -1 means no limit. So -5 becomes 0, the first
    // object is dropped and the list ends up empty.
    budget.left = qMax(0, maxNodes);
    readCaseFileList(array, list, 0, budget);
    return budget.dropped;
}

void parseLawyerInfoList(const QJsonArray &array, QVector<Network::LawyerInfo> &list)
{
    JsonRules::readList(array, list, parseLawyerInfo);
}

void parseCommonStrPairList(const QJsonArray &array, QVector<Network::CommonStrPair> &list)
{
    JsonRules::readList(array, list, [](const QJsonObject &object) {
        Network::CommonStrPair pair;
        pair.id = text(object, "id");
        pair.name = text(object, "name");
        return pair;
    });
}

// Nesting ends at the files and replies inside each record, so this needs neither a depth nor a
// budget.
void parseCaseRecordList(const QJsonArray &array, QVector<CaseRecordNet::CaseRecordData> &list)
{
    JsonRules::readList(array, list, parseCaseRecordData);
}

void parseCaseRecordReplyList(const QJsonArray &array, QVector<CaseRecordNet::CaseRecordReplyBean> &list)
{
    JsonRules::readList(array, list, parseCaseRecordReply);
}

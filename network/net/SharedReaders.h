#pragma once

#include <QVector>

class QJsonArray;
class QJsonObject;

namespace Network {
struct AllFileModel;
struct CaseFile;
struct LawyerInfo;
struct CommonStrPair;
struct CommonReply;
} // namespace Network

namespace UserNet {
struct UserInfo;
} // namespace UserNet

namespace CaseRecordNet {
struct CaseRecordData;
struct CaseRecordReplyBean;
} // namespace CaseRecordNet

// Readers of the records shared by every subsystem, by the rules of
// JsonRules.h. They keep no state, never fail, and may run on any thread.

// A document tree is read to this many levels below the top node; deeper
// nodes are dropped. A reply body cannot nest that deep (the JSON parser stops
// far earlier), so this only bounds the reader's recursion on objects built
// in memory.
constexpr int caseFileTreeDepthLimit = 1000;

// Object readers: every key of the record is read; a missing or mistyped key
// leaves the member's default, and keys the record does not know are ignored.
Network::AllFileModel parseFileModel(const QJsonObject &object);
// Reads the node's whole subtree through "childrenDocList" (see the depth limit).
Network::CaseFile parseCaseFile(const QJsonObject &object);
Network::LawyerInfo parseLawyerInfo(const QJsonObject &object);
// Also reads UserNet::RegisterReply, which is the same record.
Network::CommonReply parseCommonReply(const QJsonObject &object);
UserNet::UserInfo parseUserInfo(const QJsonObject &object);
CaseRecordNet::CaseRecordData parseCaseRecordData(const QJsonObject &object);
CaseRecordNet::CaseRecordReplyBean parseCaseRecordReply(const QJsonObject &object);

// List readers: clear the target, also for an empty array, then append one
// record per object element in array order, skipping elements of other types.
void parseFileModelList(const QJsonArray &array, QVector<Network::AllFileModel> &list);
void parseCaseFileList(const QJsonArray &array, QVector<Network::CaseFile> &list);
// The same for a tree that an answer may make huge: at most maxNodes nodes in
// all, counted over every level in reading order (a node before its
// children, its children before its next sibling). True when nodes were
// left out.
bool parseCaseFileTree(const QJsonArray &array, QVector<Network::CaseFile> &list, int maxNodes);
void parseLawyerInfoList(const QJsonArray &array, QVector<Network::LawyerInfo> &list);
void parseCommonStrPairList(const QJsonArray &array, QVector<Network::CommonStrPair> &list);
void parseCaseRecordList(const QJsonArray &array, QVector<CaseRecordNet::CaseRecordData> &list);
void parseCaseRecordReplyList(const QJsonArray &array, QVector<CaseRecordNet::CaseRecordReplyBean> &list);

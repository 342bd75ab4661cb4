#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of case documents: the paged list of the user's files across cases
// and the documents of one case grouped by uploader. Document trees are
// Network::CaseFile lists read by parseCaseFileList.
namespace LawCaseNet {

// One file of the paged case-file list.
struct LawCaseFileItem
{
    QString id;
    QString allFileId;
    QString allUserId;
    QString fileName;
    QString lawCaseId;
    QString name; // the case's title
    QString updateTime;
    QString updateUserName;
    QString format; // selects the file icon
    QString url;
};

// One page of the user's case files; unlike the case list it has no count.
struct LawCaseFileReply
{
    QVector<LawCaseFileItem> list;
    int totalPage = 0;
    int pageNum = 0;
};

// The documents of one case uploaded by one lawyer.
struct LawCaseDocListByUserReply
{
    QString allUserId;
    QString lawyerName;
    QString headUrl;
    QVector<Network::CaseFile> docList;
};

LawCaseFileItem readLawCaseFileItem(const QJsonObject &object);
// Replaces reply.list with one item per object element.
void readLawCaseFileList(const QJsonArray &array, LawCaseFileReply &reply);
LawCaseFileReply readLawCaseFileReply(const QJsonObject &object);
LawCaseDocListByUserReply readLawCaseDocListByUserReply(const QJsonObject &object);
void readLawCaseDocListByUserReplies(const QJsonArray &array, QVector<LawCaseDocListByUserReply> &list);

} // namespace LawCaseNet

Q_DECLARE_METATYPE(LawCaseNet::LawCaseFileItem)
Q_DECLARE_METATYPE(LawCaseNet::LawCaseFileReply)
Q_DECLARE_METATYPE(LawCaseNet::LawCaseDocListByUserReply)

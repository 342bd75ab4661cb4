/*
 * Plain value records for work records and their replies, with no behaviour of their own.
 */
#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QVector>

namespace CaseRecordNet {

// One reply to a work record.
struct CaseRecordReplyBean
{
    QString lawCaseRecordId;
    QString lawCaseRecordReplayId;
    QString time;
    QString replayUserId;
    QString url;
    QString content;
    QString replayUserName;
    QString toUserName;
    QString replayId;
    // Numbers and flags carry initial values because, unlike QString and QVector, they would
    // otherwise start out indeterminate.
    bool isadd = false;
};

// A work record with its files, replies and reminders.
struct CaseRecordData
{
    QString advisoryUnitId;
    QString id;
    QString startTime;
    int hours = 0;
    int minutes = 0;
    QString content;
    QString lawyerName;
    int replyCount = 0;
    QString allUserId;
    QString lawCaseId;
    QString recordPlace;
    QVector<Network::AllFileModel> fileList;
    QVector<CaseRecordReplyBean> replayList;
    QVector<QString> remindList;
    QString lawCaseName;
    int recordType = 0;
    QString stageLinkId;
    int share = 0;
};

} // namespace CaseRecordNet

// Lets both records travel in a QVariant. The macro has to stand outside the namespace and after
// the complete types.
Q_DECLARE_METATYPE(CaseRecordNet::CaseRecordReplyBean)
Q_DECLARE_METATYPE(CaseRecordNet::CaseRecordData)

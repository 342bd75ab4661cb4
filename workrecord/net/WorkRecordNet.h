#pragma once

#include "network/net/CaseRecordNet.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

namespace CaseRecordNet {

// One page of work records.
struct CaseRecordDataListReply
{
    QVector<CaseRecordData> list;
    int pageNum = 0;
    int pageSize = 0;
    int totalPage = 0;
    int total = 0;
};

// A record type the service knows.
struct RecordTypeItem
{
    QString name;
    int status = 0;
};

// A person the record editor may name.
struct RecordUser
{
    QString allUserId;
    QString realname;
};

// The choices of the record editor: places used before, types and people.
struct RecordParametersReply
{
    QStringList recordPlaceList;
    QVector<RecordTypeItem> typeList;
    QVector<RecordUser> userList;
};

} // namespace CaseRecordNet

Q_DECLARE_METATYPE(CaseRecordNet::CaseRecordDataListReply)
Q_DECLARE_METATYPE(CaseRecordNet::RecordTypeItem)
Q_DECLARE_METATYPE(CaseRecordNet::RecordUser)
Q_DECLARE_METATYPE(CaseRecordNet::RecordParametersReply)

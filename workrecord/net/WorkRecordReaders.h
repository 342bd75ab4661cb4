#pragma once

#include "workrecord/net/WorkRecordNet.h"

#include <QJsonArray>
#include <QJsonObject>

// Readers of the work-record replies, on the shared JSON rules: a key is read
// only when present, mistyped values keep the default, list readers clear
// their target and skip elements that are not objects.
namespace CaseRecordNet {

CaseRecordDataListReply parseCaseRecordDataListReply(const QJsonObject &object);
RecordParametersReply parseRecordParametersReply(const QJsonObject &object);
void parseRecordTypeList(const QJsonArray &array, QVector<RecordTypeItem> &list);
void parseRecordUserList(const QJsonArray &array, QVector<RecordUser> &list);

} // namespace CaseRecordNet

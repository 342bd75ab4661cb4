/*
 * Registers the record replies and their element types, so that signals can carry them through
 * queued connections.
 */
#include "workrecord/WorkRecordMetaTypes.h"

#include "network/net/SharedMetaTypes.h"
#include "workrecord/net/WorkRecordNet.h"

void registerWorkRecordMetaTypes()
{
    // The string must match the type as a signal's signature spells it, namespace included,
    // because Qt looks it up by name.
    qRegisterMetaType<CaseRecordNet::CaseRecordDataListReply>("CaseRecordNet::CaseRecordDataListReply");
    qRegisterMetaType<CaseRecordNet::RecordParametersReply>("CaseRecordNet::RecordParametersReply");
    registerWithList<CaseRecordNet::RecordTypeItem>("CaseRecordNet::RecordTypeItem",
                                                    "QVector<CaseRecordNet::RecordTypeItem>");
    registerWithList<CaseRecordNet::RecordUser>("CaseRecordNet::RecordUser",
                                                "QVector<CaseRecordNet::RecordUser>");
}

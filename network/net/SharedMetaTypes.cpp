/*
 * Registers the shared records with Qt's meta-type system under the names written here, nearly all
 * together with their QVector. The compiler does not compare a name with the template argument
 * beside it: a wrong one shows only at run time, when a lookup by name fails or finds another
 * type. A repeated call changes nothing.
 */
#include "network/net/SharedMetaTypes.h"

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"
#include "network/net/RemindInfo.h"
#include "network/net/UserNet.h"

void registerSharedMetaTypes()
{
    registerWithList<Network::AllFileModel>("Network::AllFileModel", "QVector<Network::AllFileModel>");
    registerWithList<Network::CaseFile>("Network::CaseFile", "QVector<Network::CaseFile>");
    registerWithList<Network::LawyerInfo>("Network::LawyerInfo", "QVector<Network::LawyerInfo>");
    registerWithList<Network::CommonStrPair>("Network::CommonStrPair", "QVector<Network::CommonStrPair>");
    registerWithList<Network::CommonReply>("Network::CommonReply", "QVector<Network::CommonReply>");
    // The registration reply is the common reply under the account API's name.
    qRegisterMetaType<UserNet::RegisterReply>("UserNet::RegisterReply");
    registerWithList<UserNet::UserInfo>("UserNet::UserInfo", "QVector<UserNet::UserInfo>");
    registerWithList<CaseRecordNet::CaseRecordData>("CaseRecordNet::CaseRecordData",
                                                    "QVector<CaseRecordNet::CaseRecordData>");
    registerWithList<CaseRecordNet::CaseRecordReplyBean>("CaseRecordNet::CaseRecordReplyBean",
                                                         "QVector<CaseRecordNet::CaseRecordReplyBean>");
    // RemindInfo stands outside any namespace, so its name has no prefix.
    registerWithList<RemindInfo>("RemindInfo", "QVector<RemindInfo>");
}

#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonObject;

// Records of the dossier that the service assembles from a case's stored
// documents: an ordered list plus a free-text remark.
namespace DossierDefine {

// The saved dossier of a case: its entries in the service's order (the
// dialog reads name, allFileId and lawCaseDocId) and its remark.
struct GetDossierReply
{
    QVector<Network::CaseFile> list;
    QString content;
};

// One entry of the list sent back to the service.
struct DossierItem
{
    QString lawCaseDocId;
    QString allFileId;
    QString name;
};

// Reads the answer's top-level "list" (document nodes) and "content".
GetDossierReply parseGetDossierReply(const QJsonObject &object);

} // namespace DossierDefine

Q_DECLARE_METATYPE(DossierDefine::GetDossierReply)
Q_DECLARE_METATYPE(DossierDefine::DossierItem)

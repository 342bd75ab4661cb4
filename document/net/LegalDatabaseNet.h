#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// Records of the legal databases: named collections of articles and videos,
// the tree of article types inside one, the entries, and the databases as
// offered to an advisory unit.
namespace LegalDatabaseNet {

struct LegalDatabaseInfo
{
    QString allUserId;
    bool choice = false;
    QString introduce;
    QString legalDatabaseId;
    QString name;
};

// A database as offered to one advisory unit; choice: linked to the unit.
struct UnitLegalDatabaseInfo
{
    QString allUserId;
    bool choice = false;
    QString introduce;
    QString legalDatabaseId;
    QString name;
};

struct LegalDatabaseSubTypeInfo
{
    QString allUserId;
    QString introduce;
    QString legalDatabaseId;
    QString legalDatabaseTypeId;
    QString name;
    QString parentTypeId;
};

// A first-level article type with its children.
struct LegalDatabaseTypeInfo
{
    QString allUserId;
    QString introduce;
    QString legalDatabaseId;
    QString legalDatabaseTypeId;
    QString name;
    QVector<LegalDatabaseSubTypeInfo> typeList;
};

// An entry of an article list; type 1 article, 2 video.
struct LegalDatabaseArticle
{
    QString allUserId;
    QString imgFileUrl;
    QString legalDatabaseContentId;
    QString legalDatabaseId;
    QString synopsis;
    QString title;
    int type = 0;
    QStringList typeIds;
};

// One entry in full, with its attachments.
struct LegalDatabaseContentInfo
{
    QString allUserId;
    QString content;
    QString imgFileId;
    QString imgFileUrl;
    QString legalDatabaseContentId;
    QString legalDatabaseId;
    QString synopsis;
    QString title;
    int type = 0;
    QStringList typeIds;
    QString videoFileId;
    QString videoFileUrl;
    QVector<Network::AllFileModel> fileList;
};

} // namespace LegalDatabaseNet

Q_DECLARE_METATYPE(LegalDatabaseNet::LegalDatabaseInfo)
Q_DECLARE_METATYPE(LegalDatabaseNet::UnitLegalDatabaseInfo)
Q_DECLARE_METATYPE(LegalDatabaseNet::LegalDatabaseSubTypeInfo)
Q_DECLARE_METATYPE(LegalDatabaseNet::LegalDatabaseTypeInfo)
Q_DECLARE_METATYPE(LegalDatabaseNet::LegalDatabaseArticle)
Q_DECLARE_METATYPE(LegalDatabaseNet::LegalDatabaseContentInfo)

#pragma once

#include "document/net/LegalDatabaseNet.h"
#include "network/net/NetworkOption.h"

#include <QStringList>
#include <QVector>

class QJsonArray;
class QJsonObject;

// The legal databases ("legalDatabaseController"): databases, their article
// types, articles and videos with their files, and their links to advisory
// units. Every request names the logged-in user. Lists are emitted also when
// the service refuses; the receivers decide what to show.
class LegalDatabaseOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(LegalDatabaseOption)

public:
    explicit LegalDatabaseOption(QObject *parent);

    void getLegalDatabaseList();
    // An empty legalDatabaseId creates a database.
    void updateLegalDatabase(const QString &legalDatabaseId, const QString &name, const QString &introduce);
    void deleteLegalDatabase(const QString &legalDatabaseId);
    // userData comes back with the answer (replyUserData) so that a page can
    // drop answers to requests it has since replaced.
    void getLegalDatabaseTypeList(const QString &legalDatabaseId, const QString &userData = QString());
    // An empty legalDatabaseTypeId creates a type; an empty parentTypeId
    // puts it on the first level.
    void updateLegalDatabaseType(const QString &legalDatabaseId, const QString &legalDatabaseTypeId,
                                 const QString &name, const QString &introduce, const QString &parentTypeId);
    void deleteLegalDatabaseType(const QString &legalDatabaseTypeId);
    // An empty type id asks for every type; keyword may be empty.
    void getLegalDatabaseContentList(const QString &legalDatabaseId, const QString &legalDatabaseTypeId,
                                     const QString &keyword, const QString &userData = QString());
    void deleteLegalDatabaseContent(const QString &legalDatabaseContentId);
    void getLegalDatabaseContentInfo(const QString &legalDatabaseContentId);
    // Creates (empty content id) or changes an entry with its image, video
    // and attachment files; type is 2 for a video, else 1.
    void updateLegalDatabaseContent(const QString &legalDatabaseContentId, const QString &legalDatabaseId,
                                    const QString &title, const QString &synopsis, const QString &content,
                                    const QString &type, const QString &imagePath, const QString &videoPath,
                                    const QStringList &typeIds, const QStringList &attachmentPaths,
                                    const QStringList &deletedFileIds);
    void getUnitLegalDatabaseList(const QString &advisoryUnitId);
    // legalDatabaseIds: the full set to be linked to the unit.
    void updateLegalDatabaseUnit(const QStringList &legalDatabaseIds, const QString &advisoryUnitId);

    // Array readers: clear the target, one record per object element.
    static void readLegalDatabaseInfoArray(const QJsonArray &array,
                                           QVector<LegalDatabaseNet::LegalDatabaseInfo> &target);
    static void readUnitLegalDatabaseInfoArray(const QJsonArray &array,
                                               QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> &target);
    static void readLegalDatabaseTypeInfoArray(const QJsonArray &array,
                                               QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> &target);
    static void
    readLegalDatabaseSubTypeInfoArray(const QJsonArray &array,
                                      QVector<LegalDatabaseNet::LegalDatabaseSubTypeInfo> &target);
    static void readLegalDatabaseArticleArray(const QJsonArray &array,
                                              QVector<LegalDatabaseNet::LegalDatabaseArticle> &target);
    static LegalDatabaseNet::LegalDatabaseContentInfo readLegalDatabaseContentInfo(const QJsonObject &object);

signals:
    void sigGetLegalDatabaseList(bool res, QVector<LegalDatabaseNet::LegalDatabaseInfo> list);
    void sigUpdateLegalDatabase(bool res);
    void sigDeleteLegalDatabase(bool res);
    void sigUpdateLegalDatabaseType(bool res);
    void sigDeleteLegalDatabaseType(bool res);
    void sigGetLegalDatabaseTypeList(bool res, QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> list);
    void sigUpdateLegalDatabaseContent(bool res);
    void sigGetLegalDatabaseContentList(bool res, QVector<LegalDatabaseNet::LegalDatabaseArticle> list);
    void sigDeleteLegalDatabaseContent(bool res);
    void sigGetLegalDatabaseContentInfo(bool res, LegalDatabaseNet::LegalDatabaseContentInfo info);
    void sigGetUnitLegalDatabaseList(bool res, QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> list);
    void sigUpdateLegalDatabaseUnit(bool res);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActList = 0,
        ActUpdate = 2,
        ActDelete = 3,
        ActTypeList = 4,
        ActUpdateType = 5,
        ActDeleteType = 6,
        ActContentList = 8,
        ActDeleteContent = 9,
        ActContentInfo = 10,
        ActUpdateContent = 11,
        ActUnitList = 12,
        ActUpdateUnit = 13,
    };
};

#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonObject;

// The lawyer's own articles on the marketplace site. Members bear the names
// of their JSON keys, letter for letter ("totleNum").
namespace LawyerArticleNet {

// Article states the pages send and filter by; the service may report others.
enum ArticleStatus
{
    StatusPublished = 0,
    StatusWaitingReview = 2,
    StatusDraft = 3
};

struct LawyerArticle
{
    QString allFileId;
    QString advisoryTypeName;
    QString weixinAdvisoryTypeId;
    QString auditView;
    int browsecount = 0;
    int buycount = 0;
    int collectcount = 0;
    QString content;
    QString createdStr;
    int from = 0;
    QString id; // empty for an article not stored yet
    QString imagesPath;
    QString imagesFileId;
    int laudcount = 0;
    int praiseCount = 0;
    QString realname;
    int status = 0;
    QString statusStr;
    QString tag; // tag names joined with ","
    QString title;
    double updated = 0;
    QVector<Network::AllFileModel> uploaded_file;
};

struct LawyerArticleList
{
    QVector<LawyerArticle> list;
    int pageNum = 0;
    int totalPage = 0;
    int totleNum = 0;
};

LawyerArticle parseLawyerArticle(const QJsonObject &object);
// The first JsonRules::MaxPageRows articles of a longer list.
LawyerArticleList parseLawyerArticleList(const QJsonObject &object);

} // namespace LawyerArticleNet

Q_DECLARE_METATYPE(LawyerArticleNet::LawyerArticle)
Q_DECLARE_METATYPE(LawyerArticleNet::LawyerArticleList)

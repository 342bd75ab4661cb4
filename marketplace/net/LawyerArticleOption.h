#pragma once

#include "marketplace/net/LawyerArticleNet.h"
#include "network/net/NetworkOption.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The client of the lawyer's articles, their advisory types and service tags
// on the marketplace site. Every request names the lawyer by
// "bindAllUserId"; every reply ends in exactly one signal whose first
// argument says whether the service took the request, and a transport
// failure ends in none.
class LawyerArticleOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(LawyerArticleOption)

public:
    explicit LawyerArticleOption(QObject *parent);

    // userData comes back through replyUserData() while the signal runs.
    void lawyerArticleList(int status, int page, const QString &keyword, const QString &userData = QString());
    void updateLawyerArticleStatus(const QString &id, int status);
    void getLawyerArticleInfo(const QString &id);
    // Creates the article when its id is empty, else updates it; each path
    // goes as one "uploaded_file" part.
    void editLawyerArticle(const LawyerArticleNet::LawyerArticle &article, const QStringList &files);
    void deleteLawyerArticle(const QString &id);
    void addServiceTag(const QString &name, const QString &typeId);
    void getServiceTag(const QString &typeId);
    void delServiceTag(const QString &id);
    void getAdvisoryType();

signals:
    void signalLawyerArticleList(bool resutl, const LawyerArticleNet::LawyerArticleList &list);
    void signalDeleteLawyerArticle(bool resutl, const QString &id);
    void signalDelServiceTag(bool resutl, const QString &msg);
    void signalGetLawyerArticleInfo(bool resutl, const LawyerArticleNet::LawyerArticle &article);
    void signalGetAdvisoryType(bool result, const QVector<Network::CommonStrPair> &types);
    void signalGetServiceTag(bool result, const QVector<Network::CommonStrPair> &systemList,
                             const QVector<Network::CommonStrPair> &userDefinedList);
    void signalEditLawyerArticle(bool result, const LawyerArticleNet::LawyerArticle &article);
    void signalAddServiceTag(bool result, const Network::CommonStrPair &tag);
    void signalUpdateLawyerArticleStatus(bool result);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActLawyerArticleList = 0,
        ActUpdateLawyerArticleStatus = 1,
        ActGetLawyerArticleInfo = 2,
        ActEditLawyerArticle = 3,
        ActDeleteLawyerArticle = 4,
        ActAddServiceTag = 5,
        ActGetServiceTag = 6,
        ActDelServiceTag = 7,
        ActGetAdvisoryType = 8,
    };

    static QUrlQuery lawyerForm();
    void postSite(const QString &path, QUrlQuery &form, int actionId, const QString &userData = QString());

    QString m_baseUrl;
};

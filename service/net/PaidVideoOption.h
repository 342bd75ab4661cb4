#pragma once

#include "network/net/NetworkOption.h"
#include "service/net/PaidVideoDefine.h"

#include <QStringList>

// The paid video consultations' server API on the consultation service site
// (base + "quorbel/" + path). Every request names the lawyer by his
// service-site id ("bindAllUserId"). Each reply emits at most one signal; a
// request that fails in transport emits none.
class PaidVideoOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(PaidVideoOption)

public:
    explicit PaidVideoOption(QObject *parent = nullptr);
    ~PaidVideoOption() override;

    void videoLawyerInfo(const QString &bindAllUserId);
    // typeIds go out as one JSON array, and not at all when there are none;
    // price is sent as the lawyer typed it.
    void updateVideoLawyerInfo(const QString &bindAllUserId, double latitude, double longitude,
                               const QString &address, const QString &description, const QStringList &typeIds,
                               const QString &price);
    // 1 online, 0 offline; the service's answer is not read.
    void updateLawyerOnlineStatus(const QString &bindAllUserId, int status);
    // One page (from 1) of the square or of the lawyer's own consultations.
    // finish: 0 all, 1 finished, 2 in progress. userData comes back through
    // replyUserData() while the page's signal runs.
    void videoAdvisoryRecord(const QString &bindAllUserId, int finish, int pageNum,
                             const QString &userData = QString());
    void lawyerVideoRecord(const QString &bindAllUserId, int finish, int pageNum,
                           const QString &userData = QString());
    void videoAdvisoryInfo(const QString &bindAllUserId, const QString &videoAdvisoryId,
                           const QString &userData = QString());
    void robbingOrder(const QString &bindAllUserId, const QString &videoAdvisoryId);

    // A coordinate as the service takes it: 6 significant digits, the
    // shorter of fixed and exponent notation, no trailing zeros.
    static QString coordinateText(double value);

signals:
    void signalVideoLawyerInfo(PaidVideoDefine::VideoLawyerInfo info);
    void signalVideoAdvisoryRecord(PaidVideoDefine::videoAdvisoryRecordInfo info);
    void signalVideoAdvisoryInfo(PaidVideoDefine::videoAdvisoryDetailInfo info);
    void signalLawyerVideoRecord(PaidVideoDefine::videoAdvisoryRecordInfo info);
    void signalRobbingOrder(bool result, QString msg);
    void signalUpdateVideoLawyerInfo(bool result, QString msg);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActVideoLawyerInfo = 1,
        ActUpdateVideoLawyerInfo = 2,
        ActUpdateLawyerOnlineStatus = 3,
        ActVideoAdvisoryRecord = 5,
        ActLawyerVideoRecord = 6,
        ActVideoAdvisoryInfo = 7,
        ActRobbingOrder = 8
    };

    void postToSite(const QString &path, QUrlQuery &form, int actionId, const QString &userData = QString());
    static QUrlQuery videoLawyerForm(const QString &bindAllUserId);
    // A page of consultations from the reply's "data", with its result.
    static PaidVideoDefine::videoAdvisoryRecordInfo recordPage(const QJsonObject &reply);

    QString m_baseUrl;
};

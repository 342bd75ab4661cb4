#pragma once

#include "network/net/NetworkOption.h"
#include "service/net/ServiceDefine.h"

#include <QVector>

// The consultation service's server API. Consultations, replies, push
// settings and types are posted by path to the consultation service site and
// name the lawyer by his service-site id ("bindAllUserId"); the certificate
// and account-linking requests go to the dispatcher. Each reply emits exactly
// one signal; a request that fails in transport emits none.
class ServiceOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(ServiceOption)

public:
    explicit ServiceOption(QObject *parent = nullptr);
    ~ServiceOption() override;

    // The logged-in lawyer's certificate data kept by the service.
    void getLawyerLicense();
    // Sends the certificate number (with photos to add and photo ids to
    // drop) for the logged-in user; the service answers with a result code.
    void checkLawyerLicense(const QVector<QString> &delFileIds, const QVector<QString> &filePaths,
                            const QString &lawyerLicense);
    // type 1: a mobile phone number, 2: an e-mail address.
    void sendCodeByRelationAccount(int type, const QString &account);
    void bindingAccountByCode(int type, const QString &account, const QString &code);
    // One page (from 1) of consultations. isLocal "local" keeps the lawyer's
    // area, isReplay 1 those he answered, isWin "1" those he won.
    void searchAdvisory(const QString &bindAllUserId, const QString &isLocal, bool isFinish, int isReplay,
                        int pageNum, const QString &isWin, const QString &userData = QString());
    void advisoryInfoDetail(const QString &bindAllUserId, const QString &id,
                            const QString &userData = QString());
    void addPersonAdvisoryReply(const QString &bindAllUserId, const QString &id, const QString &personInfoId,
                                bool issound, int timesum, const QString &content,
                                const QVector<QString> &filePaths);
    void getLawyerPushSet(const QString &bindAllUserId);
    void updateLawyerPushTempClose(const QString &bindAllUserId, int tempClose, int hour);
    void updateLawyerPushAdvisoryType(const QString &bindAllUserId, int advisorytypeKind,
                                      const QString &advisorytypeIds);
    void getLawyerPushTime(const QString &bindAllUserId);
    void updateLawyerPushAcceptKind(const QString &bindAllUserId, int acceptKind, int remindTime,
                                    const QVector<QString> &startTimes, const QVector<QString> &endTimes);
    void getAdvisoryType();

signals:
    void signalGetLawyerLicense(bool result, ServiceDefine::LawyerLicenseInfo info);
    void signalCheckLawyerLicense(QString result, QString msg);
    void signalSendCodeByRelationAccount(QString status, QString msg);
    void signalBindingAccountByCode(bool result, QString msg);
    void signalSearchAdvisory(ServiceDefine::SearchAdvisorys info);
    void signalAdvisoryInfoDetail(ServiceDefine::AdvisoryDetails info);
    void signalAddPersonAdvisoryReply(bool result, ServiceDefine::Reply info);
    void signalGetLawyerPushSet(ServiceDefine::LawyerPushSet info);
    void signalGetAdvisoryType(QVector<ServiceDefine::AdvisoryType> vec);
    void signalGetLawyerPushTime(QVector<ServiceDefine::LawyerPushTime> vec);
    void signalUpdateLawyerPushTempClose(bool res);
    void signalUpdateLawyerPushAdvisoryType(bool res);
    void signalUpdateLawyerPushAcceptKind(bool res);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetLawyerLicense = 1,
        ActCheckLawyerLicense = 2,
        ActSendCodeByRelationAccount = 3,
        ActBindingAccountByCode = 4,
        ActSearchAdvisory = 5,
        ActAdvisoryInfoDetail = 6,
        ActAddPersonAdvisoryReply = 7,
        ActGetLawyerPushSet = 8,
        ActUpdateLawyerPushTempClose = 9,
        ActUpdateLawyerPushAdvisoryType = 10,
        ActGetLawyerPushTime = 11,
        ActUpdateLawyerPushAcceptKind = 12,
        ActGetAdvisoryType = 13
    };

    // The service-site address of a request: base + "quorbel/" + name.
    QString siteUrl(const QString &name) const;
    // A service-site form that starts with the lawyer's "bindAllUserId".
    static QUrlQuery lawyerForm(const QString &bindAllUserId);

    QString m_serviceUrl;
};

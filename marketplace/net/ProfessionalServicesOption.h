#pragma once

#include "marketplace/net/ProfessionalNet.h"
#include "network/net/NetworkDefine.h"
#include "network/net/NetworkOption.h"

#include <QString>
#include <QVector>

// The client of the lawyer's professional services on the marketplace site,
// with the service types and advisory types they are filed under. Requests
// name the lawyer by "bindAllUserId"; every reply ends in exactly one signal
// whose first argument says whether the service took the request, and a
// transport failure ends in none.
class ProfessionalServicesOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(ProfessionalServicesOption)

public:
    explicit ProfessionalServicesOption(QObject *parent);

    void deleteLawyerSubject(const QString &id);
    void getLawyerSubjectInfo(const QString &id);
    // userData comes back through replyUserData() while the signal runs.
    void getLawyerSubjectList(int status, int pageNum, const QString &keyword,
                              const QString &userData = QString());
    void updateLawyerSubjectStatus(const QString &id, int status);
    // Creates the service when its id is empty, else updates it; "status" is
    // the state it is to have afterwards.
    void updateOrAddLawyerSubject(const ProfessionalNet::LawyerSubject &subject);
    void serviceTypeList();
    void getAdvisoryType();

signals:
    void signalGetLawyerSubjectList(bool result, const ProfessionalNet::LawyerSubjectList &list);
    void signalDeleteLawyerSubject(bool result, const QString &id);
    void signalGetLawyerSubjectInfo(bool result, const QString &msg,
                                    const ProfessionalNet::LawyerSubject &subject);
    void signalServiceTypeList(bool result, const QVector<Network::CommonStrPair> &types);
    void signalGetAdvisoryType(bool result, const QVector<Network::CommonStrPair> &types);
    void signalUpdateLawyerSubjectStatus(bool result, const QString &msg);
    void signalUpdateOrAddLawyerSubject(bool result, const QString &msg,
                                        const ProfessionalNet::LawyerSubject &subject);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActDeleteLawyerSubject = 0,
        ActGetLawyerSubjectInfo = 1,
        ActGetLawyerSubjectList = 2,
        ActUpdateLawyerSubjectStatus = 3,
        ActUpdateOrAddLawyerSubject = 4,
        ActServiceTypeList = 5,
        ActGetAdvisoryType = 6,
    };

    // fields follow "bindAllUserId" when asLawyer, else stand alone.
    void postSite(const QString &path, int actionId, bool asLawyer, const FormFields &fields = {},
                  const QString &userData = QString());

    QString m_baseUrl;
};

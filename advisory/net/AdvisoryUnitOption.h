#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/NetworkDefine.h"
#include "network/net/NetworkOption.h"

// The client of the service's advisory units ("advisoryUnitController"; the
// cases offered for linking come from "lawCaseController"). Each page owns
// one and connects the signals it needs; every reply becomes one signal.
class AdvisoryUnitOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(AdvisoryUnitOption)

public:
    explicit AdvisoryUnitOption(QObject *parent);

    // userData comes back through replyUserData() while the reply's signal runs.
    void getAdvisoryunitList(const QString &allUserId, int pageNum, const QString &keyword, int pageSize,
                             const QString &userData = QString());
    // Uploads files as "uploaded_file" parts; delFileIds are sent only when there are any.
    void editAdvisoryUnit(const QString &allUserId, const AdvisoryUnitNet::AdvisoryUnit &unit,
                          const TextList &files, const TextList &delFileIds);
    void deleteAdvisoryUnit(const QString &allUserId, const QString &advisoryUnitId);
    void getAdvisoryUnitInfo(const QString &allUserId, const QString &advisoryUnitId);
    void getSignRecordList(const QString &allUserId, const QString &advisoryUnitId);
    void editAdvisoryUnitSigningRecord(const QString &allUserId,
                                       const AdvisoryUnitNet::AdvisoryUnitSigningRecord &record,
                                       const TextList &files, const TextList &delFileIds);
    void deleteSigningRecord(const QString &allUserId, const QString &signingRecordId);
    void getAdvisoryunitMemberList(const QString &advisoryUnitId);
    void editAdvisoryUnitMember(const QString &allUserId, const AdvisoryUnitNet::AdvisoryUnitMember &member);
    void deleteAdvisoryUnitMember(const QString &allUserId, const QString &memberId);
    void getIndustry();
    // status is the case-status filter ("" for every case).
    void getAdvisoryUnitLawCaseList(const QString &allUserId, const QString &advisoryUnitId,
                                    const QString &status, const QString &keyword,
                                    const QString &userData = QString());
    void updateLawCaseRelation(const QString &allUserId, const QString &advisoryUnitId,
                               const QVector<AdvisoryUnitNet::UnitRelevanceCase> &cases);
    void getAdvisoryIndex(const QString &allUserId, const QString &advisoryUnitId);
    void getAdvisoryUnitLawyer(const QString &allUserId, const QString &advisoryUnitId);
    void updateAdvisoryUnitLawyer(const QString &allUserId, const QString &advisoryUnitId,
                                  const TextList &userIds);

signals:
    void signalGetAdvisoryunitList(AdvisoryUnitNet::AdvisoryUnitList list);
    void signalEditAdvisoryUnit(bool result);
    void signalDeleteAdvisoryUnit(bool result);
    void signalGetIndustry(QVector<Network::CommonStrPair> industries);
    void signalGetAdvisoryUnitInfo(AdvisoryUnitNet::AdvisoryUnit unit);
    // The member, signing-record and lawyer lists come only with a "list" in the reply.
    void signalGetAdvisoryunitMemberList(QVector<AdvisoryUnitNet::AdvisoryUnitMember> members);
    void signalEditAdvisoryUnitMember(bool result);
    void signalDeleteAdvisoryUnitMember(bool result);
    void signalGetSignRecordList(QVector<AdvisoryUnitNet::AdvisoryUnitSigningRecord> records);
    void signalEditAdvisoryUnitSigningRecord(bool result);
    void signaldeleteSigningRecord(bool result);
    void signalGetAdvisoryUnitLawCaseList(QVector<AdvisoryUnitNet::UnitRelevanceCase> cases);
    void signalUpdateLawCaseRelation(bool result);
    void signalGetAdvisoryIndex(AdvisoryUnitNet::UnitbenchInfo info);
    void signalGetAdvisoryUnitLawyer(QVector<Network::LawyerInfo> lawyers);
    void signalUpdateAdvisoryUnitLawyer(bool result);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;
};

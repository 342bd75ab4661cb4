#pragma once

#include "network/net/NetworkDefine.h"
#include "network/net/NetworkOption.h"
#include "workrecord/net/WorkRecordNet.h"

// The client of work records ("lawCaseRecordController"): records of a case,
// a stage link, an advisory unit or the user alone are written, edited,
// deleted, listed, replied to, shared with their unit, announced to persons
// and exported to a spreadsheet. Every page that talks about work records
// owns one. Only the list request carries a userData (a request
// generation), read through replyUserData() while its signal runs.
class CaseRecord final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseRecord)

public:
    enum Action
    {
        ActAddLawCaseRecord = 0,
        ActUpdateCaseRecord = 1,
        ActDeleteRecord = 2,
        ActGetLawCaseRecordList = 4,
        ActGetLawCaseRecordParameters = 5,
        ActGetLawCaseRecordInfo = 6,
        ActAddCaseRecordReplay = 7,
        ActGetUserList = 8,
        ActWorkRedordExcel = 9,
        ActShareLawCaseRecord = 10,
        ActWorkRecordNotice = 11,
    };

    explicit CaseRecord(QObject *parent);

    // A multipart upload of the record with its new files; "receiverIdList"
    // only when someone is to be told.
    void addLawCaseRecord(const QString &content, const QString &lawCaseId, const QString &allUserId,
                          const QString &stageLinkId, const QString &advisoryUnitId,
                          const QString &recordPlace, const QString &startTime, int hours, int minutes,
                          int recordType, const TextList &files, const TextList &receivers);
    // As the add, without the unit; "delFileIdList" only when files were removed.
    void updateCaseRecord(const QString &allUserId, const QString &id, const QString &content,
                          const QString &lawCaseId, const QString &stageLinkId, const QString &recordPlace,
                          const QString &startTime, int hours, int minutes, int recordType,
                          const TextList &deletedFileIds, const TextList &files, const TextList &receivers);
    void deleteRecord(const QString &allUserId, const QString &id);
    // `source` is the listing page's scope plus one; "recordType" goes empty.
    void getLawCaseRecordList(const QString &allUserId, int source, const QString &founder,
                              const QString &stageLinkId, const QString &keyword, const QString &startDate,
                              const QString &endDate, const QString &lawCaseId, int pageNum, int pageSize,
                              const QString &advisoryUnitId, const QString &userData = QString());
    void getLawCaseRecordParameters(const QString &lawCaseId, const QString &allUserId);
    void getLawCaseRecordInfo(const QString &allUserId, const QString &id);
    // One "toUserId" per addressed person, in order.
    void addCaseRecordReplay(const QString &lawCaseRecordId, const QString &lawCaseId,
                             const QString &allUserId, const QString &replayId, const QString &content,
                             const TextList &toUserIds);
    void getUserList(const QString &lawCaseId, const QString &allUserId);
    void workRedordExcel(const QString &lawCaseId, const QString &allUserId, const QString &stageLinkId,
                         int recordType, const QString &startDate, const QString &endDate,
                         const QString &keyword);
    void shareLawCaseRecord(const QString &id, int share, const QString &allUserId);
    void workRecordNotice(const QString &id, const QString &allUserId, const TextList &receivers);

signals:
    void signalAddLawCaseRecord(bool res);
    void signalUpdateCaseRecord(bool res);
    void signalDeleteRecord(bool res);
    void signalGetCaseRecordData(CaseRecordNet::CaseRecordData reply);
    void signalGetLawCaseRecordList(CaseRecordNet::CaseRecordDataListReply reply);
    void signalgetLawCaseRecordParameters(CaseRecordNet::RecordParametersReply reply);
    void signalAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply);
    void signalgetUserListReplay(QVector<Network::LawyerInfo> reply);
    void signalWorkRedordExcel(QString res);
    void signalShareLawCaseRecord(bool, QString);
    void signalWorkRecordNotice(bool res);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;
};

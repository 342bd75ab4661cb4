#pragma once

#include "marketplace/net/SelvardOrderNet.h"
#include "network/net/NetworkDefine.h"
#include "network/net/NetworkOption.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The client of a contract order's service flow on the main dispatcher:
// the stage links, their details, process files and completion, the
// samples and the client's files, and the service results the client
// accepts or rejects. Every reply ends in exactly one signal whose first
// argument says whether the service took the request; a transport failure
// ends in none. The reused flow page sends a request generation as the
// optional userData of the lists it refreshes and reads it back with
// replyUserData().
class SelvardOrderOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(SelvardOrderOption)

public:
    explicit SelvardOrderOption(QObject *parent);

    void deleteLawServiceFlowFile(const QString &fileId);
    void getLawServiceFlow(const QString &lawCaseId, const QString &userData = QString());
    void getLawServiceFlowDetails(const QString &stageLinkId, const QString &userData = QString());
    void getReceiveFileList(const QString &lawCaseId, const QString &userData = QString());
    void getTemplateFileList(const QString &stageLinkId);
    void updateLawServiceFlowStatus(const QString &stageLinkId, int status);
    void uploadLawServiceFlowFile(const QString &stageLinkId, const QStringList &files);
    void getLawCaseServiceResultInfo(const QString &lawCaseId);
    void getLawCaseServiceResultList(const QString &lawCaseId);
    void updateServiceResultStatus(const QString &resultId, int status);
    void uploadServiceResultFile(const QString &lawCaseId, const QStringList &files);

signals:
    void signalGetLawServiceFlow(bool result, const QVector<SelvardOrderNet::OrderFlowInfo> &links);
    void signalGetLawServiceFlowDetails(bool result, const SelvardOrderNet::OrderFlowDetail &detail);
    void signalUploadLawServiceFlowFile(bool result);
    void signalDeleteLawServiceFlowFile(bool result);
    void signalUpdateLawServiceFlowStatus(bool result, const QString &mag);
    void signalGetTemplateFileList(bool result, const QVector<Network::AllFileModel> &files);
    void signalGetLawCaseServiceResultInfo(bool result, const SelvardOrderNet::ResultAreaInfo &info);
    void signalUpdateResultInfo(bool result);
    void signalUploadServiceResultFile(bool result);
    void signalGetReceiveFileList(bool result, const QVector<Network::CaseFile> &files);
    void signalGetLawCaseServiceResultList(bool result,
                                           const QVector<SelvardOrderNet::ResultAreaInfo> &results);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActDeleteLawServiceFlowFile = 0,
        ActGetLawServiceFlow = 1,
        ActGetLawServiceFlowDetails = 2,
        ActGetReceiveFileList = 3,
        ActGetTemplateFileList = 5,
        ActUpdateLawServiceFlowStatus = 6,
        ActUploadLawServiceFlowFile = 7,
        ActGetLawCaseServiceResultInfo = 8,
        ActGetLawCaseServiceResultList = 9,
        ActUpdateServiceResultStatus = 10,
        ActUploadServiceResultFile = 11,
    };

    // A dispatcher form naming the user, then the request's own fields.
    void postAsUser(const QString &urlId, const QString &actId, const FormFields &fields, int actionId,
                    const QString &userData = QString());
    void uploadAsUser(const QString &urlId, const QString &actId, const QString &key, const QString &value,
                      int actionId, const QStringList &files);
};

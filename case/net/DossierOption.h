#pragma once

#include "case/net/DossierDefine.h"
#include "network/net/NetworkOption.h"

#include <QVector>

// The server-made dossier of a case ("lawCaseManager"): the saved list of
// documents and its remark, and the two files the service makes from them,
// the catalogue spreadsheet and the merged PDF, answered by their addresses.
class DossierOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(DossierOption)

public:
    explicit DossierOption(QObject *parent);

    // userData comes back with the answer (replyUserData).
    void getDossierList(const QString &allUserId, const QString &lawCaseId,
                        const QString &userData = QString());
    // Replaces the case's list, first to last; an empty list sends no
    // "dossierList" at all.
    void saveDossier(const QString &allUserId, const QString &lawCaseId,
                     const QVector<DossierDefine::DossierItem> &items);
    void saveDossierContent(const QString &allUserId, const QString &lawCaseId, const QString &content);
    void mergePdfCatalog(const QString &allUserId, const QString &lawCaseId);
    void makePDF(const QString &allUserId, const QString &lawCaseId);

signals:
    void signalGetDossierList(DossierDefine::GetDossierReply reply);
    void signalSaveDossier(bool result);
    void signalSaveDossierContent(bool result);
    // The address of the made file; "" when the service made none.
    void signalMergePdfCatalog(QString result);
    void signalMakePDF(QString pdfPath);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetDossierList = 0,
        ActSaveDossier = 1,
        ActSaveDossierContent = 2,
        ActMergePdfCatalog = 3,
        ActMakePDF = 4,
    };
};

#pragma once

#include "case/net/LawCaseEleDossierDefine.h"
#include "network/net/NetworkOption.h"

#include <QMap>
#include <QStringList>

// The electronic dossier ("dossierController"): the office's catalogue of
// dossier types, the files a case has filed under them with their sort and
// page-number flags, and the export of one category as a single PDF. Each
// answer is one signal; only the JSON value true of "result" is success.
class LawCaseEleDossierOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(LawCaseEleDossierOption)

public:
    explicit LawCaseEleDossierOption(QObject *parent);

    // parentId empty asks for the categories; userData comes back with the answer.
    void getDossierType(const QString &allUserId, const QString &parentId, const QString &allOfficeId,
                        const QString &userData);
    // userData comes back with the answer (replyUserData).
    void getDossierFile(const QString &allUserId, const QString &dossierTypeId, const QString &lawCaseId,
                        const QString &userData = QString());
    void deleteDossierFile(const QString &allUserId, const QString &dossierFileId);
    // files: sort number -> allFileId, sent in ascending sort order.
    void addDossierFile(const QString &allUserId, const QString &dossierTypeId, const QString &lawCaseId,
                        const QMap<int, QString> &files);
    void updateDossierSort(const QString &allUserId, const QStringList &dossierFileIds);
    // dossierTypeId is a category.
    void exportDossier(const QString &allUserId, const QString &dossierTypeId, const QString &lawCaseId);
    // An empty dossierTypeId creates an entry under parentId, otherwise renames it.
    void editDossierType(const QString &allUserId, const QString &dossierTypeId, const QString &allOfficeId,
                         const QString &parentId, const QString &name);
    void deleteDossierType(const QString &allUserId, const QString &dossierTypeId);
    void updateDossierFileBottomPage(const QString &dossierFileId, bool on);
    void updateDossierFileTopPage(const QString &dossierFileId, bool on);

    // The form key of addDossierFile's list of {"sort", "allFileId"} objects.
    static constexpr const char *kFileListKey = "fileList";

signals:
    void signalGetDossierType(bool res, QVector<LawCaseEleDossierDefine::DossierTypeInfo> list,
                              QString userData);
    void signalGetDossierFile(bool res, QVector<LawCaseEleDossierDefine::DossierFileInfo> list);
    void signalDeleteDossierFile(bool res, QString msg);
    void signalAddDossierFile(bool res, QString msg);
    void signalUpdateDossierSort(bool res, QString msg);
    void signalExportDossier(bool res, QString url);
    void signalEditDossierType(bool res, QString msg);
    void signalDeleteDossierType(bool res, QString msg);
    void signalUpdateDossierFileBottomPage(bool res, QString msg);
    void signalUpdateDossierFileTopPage(bool res, QString msg);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetDossierType = 0,
        ActGetDossierFile = 1,
        ActDeleteDossierFile = 2,
        ActAddDossierFile = 3,
        ActUpdateDossierSort = 4,
        ActExportDossier = 5,
        ActEditDossierType = 6,
        ActDeleteDossierType = 7,
        ActUpdateDossierFileBottomPage = 9,
        ActUpdateDossierFileTopPage = 10,
    };
};

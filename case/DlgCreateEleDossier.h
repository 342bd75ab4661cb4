#pragma once

#include "case/net/LawCaseEleDossierDefine.h"
#include "common/CommonDialog.h"
#include "common/RequestGeneration.h"
#include "network/net/NetworkDefine.h"

#include <QPointer>
#include <QVector>

#include <memory>

class DlgDossiderSplitPdf;
class DlgInstrumentSelect;
class DlgUpLoadFile;
class DossierFileRows;
class DragTableView;
class FileNetOption;
class LawCaseEleDossierOption;
class MessageBox;
class WigDossierItem;
class WigDossierTypeManage;

namespace Ui {
class DlgCreateEleDossier;
}

// "电子卷宗": assembles the electronic dossier of one case. Left, the office's
// catalogue: a category box and the numbered dossier types of the chosen
// category; right, the files filed under the current dossier type, put in
// order by dragging. Files come from the case's stored documents or from new
// uploads into the folder the dialog was opened from; a category is exported
// as one PDF, downloaded and opened. Created once by the case's documents
// page and reused; every setDossierFolder reloads it from the service.
class DlgCreateEleDossier final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgCreateEleDossier)

public:
    explicit DlgCreateEleDossier(QWidget *parent);
    ~DlgCreateEleDossier() override;

    void setCaseInfo(const QString &caseName, const QString &lawCaseId);
    void setLawCaseId(const QString &lawCaseId);
    void setDossierFolder(const QString &lawCaseId, const QString &parentNodeId);

    QString caseName() const { return m_caseName; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString parentNodeId() const { return m_parentNodeId; }
    LawCaseEleDossierDefine::DossierTypeInfo currentType() const { return m_currentType; }
    DossierFileRows *fileRows() const { return m_fileRows; }

public slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_type_edit_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_uploadEleDossier_clicked();

    void slotGetDossierType(bool res, QVector<LawCaseEleDossierDefine::DossierTypeInfo> list,
                            QString userData);
    void slotGetDossierFile(bool res, QVector<LawCaseEleDossierDefine::DossierFileInfo> list);
    void slotDeleteDossierFile(bool res, QString msg);
    void slotAddDossierFile(bool res, QString msg);
    void slotUpdateDossierSort(bool res, QString msg);
    void slotExportDossier(bool res, QString url);
    void slotUpdateSort();
    void slotItemClicked();
    void slotSelectFiles(QVector<Network::CaseFile> files);
    void slotFileUploadReply(bool result, QVector<Network::CaseFile> reply);
    void slotDownloadFinished(QString fileName);
    void slotDeleteDossierItem();
    void slotUpdateDossierDlg();
    void slotRefreshDossierType();

private:
    void requestCategories();
    void requestTypes(const QString &categoryId);
    // Makes info the dossier type whose files are listed; an empty one
    // leaves nothing to file into or export, so those buttons wait.
    void setCurrentType(const LawCaseEleDossierDefine::DossierTypeInfo &info);

    std::unique_ptr<Ui::DlgCreateEleDossier> ui;
    QString m_lawCaseId;
    QString m_parentNodeId;
    QString m_caseName;
    LawCaseEleDossierDefine::DossierTypeInfo m_currentType;
    bool m_filling = true;
    RequestGeneration m_categoryGeneration;
    RequestGeneration m_typeGeneration;
    RequestGeneration m_fileGeneration;
    QString m_exportPath;
    QPointer<WigDossierItem> m_deletingRow;

    LawCaseEleDossierOption *m_option;
    FileNetOption *m_fileNet;
    MessageBox *m_messageBox = nullptr;
    DragTableView *m_fileList;
    DossierFileRows *m_fileRows = nullptr;
    DlgInstrumentSelect *m_picker = nullptr;
    DlgUpLoadFile *m_upload = nullptr;
    WigDossierTypeManage *m_typeManage = nullptr;
    DlgDossiderSplitPdf *m_split = nullptr;
};

#pragma once

#include "case/net/DossierDefine.h"
#include "common/CommonDialog.h"
#include "common/RequestGeneration.h"
#include <memory>

class CaseDocTreeLoader;
class DossierOption;
class DragTableView;
class FileNetOption;
class QStandardItemModel;

namespace Ui {
class DlgCreateDossier;
}

// "生成卷宗": the dossier the service assembles from one case's stored
// documents. Left, the case's document tree with tick boxes, loaded folder
// by folder; the arrows move ticked documents into the ordered list on the
// right or take selected entries out of it, and dragging reorders it. Every
// change sends the whole list at once. Below it the remark is saved on its
// own; the service makes the catalogue (downloaded and opened) and the
// merged PDF (downloaded into the case's dossier folder, opened on demand).
// Created once by the case's documents page; setLawCaseId reloads it.
class DlgCreateDossier final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgCreateDossier)

public:
    explicit DlgCreateDossier(QWidget *parent);
    ~DlgCreateDossier() override;

    void setCaseInfo(const QString &caseName, const QString &lawCaseId);
    // Empties tree and list and loads both, and the remark, for the case.
    void setLawCaseId(const QString &lawCaseId);

    QString caseName() const { return m_caseName; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString pdfPath() const { return m_pdfPath; }

public slots:
    void slotGetDossierList(DossierDefine::GetDossierReply reply);
    void slotSaveDossier(bool result);
    void slotSaveDossierContent(bool result);
    void slotMergePdfCatalog(QString result);
    void slotMakePDF(QString result);
    void slotDownloadFinished(QString fileName);
    void on_pushButton_right_clicked();
    void on_pushButton_left_clicked();
    void on_pushButton_preview_clicked();
    void on_pushButton_createPdf_clicked();
    void on_pushButton_openPdf_clicked();
    void on_pushButton_SaveRemark_clicked();
    void slotUpdateSort();

private:
    void saveDossierList();
    void appendEntry(const QString &name, const QString &allFileId, const QString &lawCaseDocId);
    // The case's dossier folder + name; "" when there is no folder.
    QString dossierFile(const QString &name) const;
    void download(const QString &url, const QString &path);

    std::unique_ptr<Ui::DlgCreateDossier> ui;
    DragTableView *m_list;
    QStandardItemModel *m_model;
    CaseDocTreeLoader *m_tree;
    DossierOption *m_dossier;
    RequestGeneration m_listGeneration;
    FileNetOption *m_fileNet;
    QString m_lawCaseId;
    QString m_caseName;
    QString m_pdfPath;
    bool m_openAfterDownload = false;
};

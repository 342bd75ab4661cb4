#pragma once

#include "case/SplitStruct.h"
#include "case/net/LawCaseEleDossierDefine.h"
#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <QVector>

#include <memory>

class LawCaseEleDossierOption;
class WigSplitItem;

namespace Ui {
class DlgDossiderSplitPdf;
}

// "拆分文件": cuts one local PDF into page ranges and files each as its own
// PDF in the case's electronic dossier. Left, a category of the office's
// catalogue and its dossier types; right, the ranges of the chosen type, one
// WigSplitItem each. A page of the PDF belongs to at most one range, and no
// two ranges share a file name. "批量上传" writes every range with the PDF
// tool into the case's dossier folder, uploads each written file into the
// case folder the dialog was opened for, files it under its type with its
// position, and reports the whole run once. Closing tells the opener to
// reload its files.
class DlgDossiderSplitPdf final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgDossiderSplitPdf)

public:
    explicit DlgDossiderSplitPdf(QWidget *parent);
    ~DlgDossiderSplitPdf() override;

    // Starts on a new PDF: every range of the previous one is dropped.
    void setDossierInfo(const QString &lawCaseId, const QString &caseName, const QString &parentNodeId,
                        const QString &pdfPath);

    QVector<SplitStruct> splits() const { return m_splits; }
    int pageCount() const { return m_pageCount; }

signals:
    // The dialog closed: the dossier dialog reloads its list.
    void sigUpdateDossierDlg();

public slots:
    void on_comboBox_currentIndexChanged(int index);
    void slotGetDossierType(bool res, QVector<LawCaseEleDossierDefine::DossierTypeInfo> list,
                            QString userData);
    void slotItemClicked();
    void on_pushButton_add_split_clicked();
    void slotUpdateSplitData(SplitStruct info);
    void slotDeleteSplit();
    void slotSplitPreview(int startPage, int endPage);
    void on_pushButton_upload_clicked();
    void OnPdfCountPages(const QString &pdfPath, int count);
    void OnExtractFinished(QString outputPath, bool ok);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Upload;

    void requestTypes(const QString &categoryId);
    void refreshSplitRows();
    WigSplitItem *appendRow();
    void appendUnstoredRow();
    void removeRows();
    // The split's file in the case's dossier folder; "" when there is none
    // to write into (told to the user).
    QString splitPath(const QString &fileName) const;
    void uploadSplit(const std::shared_ptr<Upload> &upload, const SplitStruct &split, const QString &path);
    void fileSplit(const std::shared_ptr<Upload> &upload, const SplitStruct &split, const QString &allFileId);
    void finishStep(const std::shared_ptr<Upload> &upload, bool ok);

    std::unique_ptr<Ui::DlgDossiderSplitPdf> ui;
    LawCaseEleDossierOption *m_eleDossierOption;
    QString m_lawCaseId;
    QString m_caseName;
    QString m_parentNodeId;
    LawCaseEleDossierDefine::DossierTypeInfo m_currentType;
    bool m_topLevelPending = false;
    bool m_fillingCombo = false;
    QString m_sourcePath;
    QVector<SplitStruct> m_splits;
    QString m_previewPath;
    int m_pageCount = 0;
    std::shared_ptr<Upload> m_upload;
};

#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "common/CommonDialog.h"

#include <memory>

class LawCaseOption;
class QGridLayout;
class WigImportTemplateFromCase;
class WigNewTemplate;
class WigTempaltePreview;
namespace Ui {
class DlgTemplateLibrary;
}

// "流程模板库": the templates the service offers the user as a grid of cards,
// from where a template is previewed, applied to the case, deleted (the
// user's own), written from scratch, or taken over from another case's flow.
// Applying is allowed only while the case has no stages.
class DlgTemplateLibrary final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgTemplateLibrary)

public:
    explicit DlgTemplateLibrary(QWidget *parent);
    ~DlgTemplateLibrary() override;

    void showForCase(const QString &lawCaseId, const QVector<LawCaseNet::Stage> &stageList);
    QString lawCaseId() const { return m_lawCaseId; }
    // How often the library was opened for a case.
    int openCount() const { return m_openCount; }
    QGridLayout *cardGrid() const;
    WigTempaltePreview *previewPage() const { return m_preview; }
    WigNewTemplate *newTemplatePage() const { return m_newTemplate; }
    WigImportTemplateFromCase *importPage() const { return m_import; }

signals:
    void signalAplyTemplateSucceed(bool bSucceed);

public slots:
    void slotShowFirstPage();
    void on_pushButton_newTemplate_clicked();
    void on_pushButton_importFromCase_clicked();
    void slotPreviewTemplet(QString templetId);
    void slotApplyTemplet(QString templetId);
    void slotDeleteTemplet(QString templetId);
    void slotAplyTemplateFromCase(LawCaseNet::TempletInfoDetail stuTemplate, QString caseId, bool bSave);
    void slotGetLawCaseFlowTemplet(QVector<LawCaseNet::TempletInfoDetail> reply);
    void slotGetLawCaseFlowTempletInfo(LawCaseNet::TempletInfoDetail reply);
    void slotDeleteLawCaseFlowTemplet(QString code);
    void slotAddLawCaseFlowByTemplet(LawCaseNet::UseTempletReply reply);
    void slotImportLawCaseFlowStage(QString code);
    void slotAddLawCaseFlowTemplet(LawCaseNet::SaveTempletReply reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString allUserId() const;
    // Refuses with a tip while the case has a flow already.
    bool caseTakesTemplate() const;

    std::unique_ptr<Ui::DlgTemplateLibrary> ui;
    LawCaseOption *m_option;
    WigTempaltePreview *m_preview;
    WigNewTemplate *m_newTemplate;
    WigImportTemplateFromCase *m_import;
    QString m_lawCaseId;
    QVector<LawCaseNet::Stage> m_stageList;
    int m_openCount = 0;
};

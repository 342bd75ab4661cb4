#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "common/CommonDialog.h"

#include <memory>

class LawCaseOption;
class WigEditTemplalteInfo;
class WigSaveStageLinkList;
class WigStageLinkPreview;
namespace Ui {
class DlgSaveTemplate;
}

// "保存模板": turns the flow of the current case into a new template. The
// user names it, may rename stages in place and edit any link on the link
// page, and saves; the dialog closes as soon as the save is sent.
class DlgSaveTemplate final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgSaveTemplate)

public:
    explicit DlgSaveTemplate(QWidget *parent);
    ~DlgSaveTemplate() override;

    // Shows the stages and starts a fresh description.
    void setStageList(const QString &lawCaseId,
                      const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stageList);
    QString lawCaseId() const { return m_lawCaseId; }
    WigEditTemplalteInfo *infoEditor() const { return m_info; }
    WigSaveStageLinkList *stageTree() const { return m_tree; }
    WigStageLinkPreview *linkPage() const { return m_linkPreview; }

public slots:
    void slotEditTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink);
    void slotShowFirstPage();
    void on_pushButton_save_clicked();
    void slotAddLawCaseFlowTemplet(LawCaseNet::SaveTempletReply reply);

private:
    std::unique_ptr<Ui::DlgSaveTemplate> ui;
    LawCaseOption *m_option;
    WigEditTemplalteInfo *m_info;
    WigSaveStageLinkList *m_tree;
    WigStageLinkPreview *m_linkPreview;
    QString m_lawCaseId;
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> m_stageList;
};

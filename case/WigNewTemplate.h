#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

class LawCaseOption;
class WigEditTemplalteInfo;
class WigEditTemplateStageList;
class WigStageLinkPreview;
namespace Ui {
class WigNewTemplate;
}

// The library's page for writing a template from scratch: its info at the
// left, the stage rows at the right, a link's members, hours and content on
// a second page. "保存" sends the whole template.
class WigNewTemplate final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigNewTemplate)

public:
    explicit WigNewTemplate(QWidget *parent);
    ~WigNewTemplate() override;

    void reset();
    WigEditTemplalteInfo *infoEditor() const { return m_info; }
    WigEditTemplateStageList *stageListEditor() const { return m_stageList; }
    WigStageLinkPreview *linkPage() const { return m_linkPreview; }

signals:
    void signalReturn();
    void signalNewTemplateReply(LawCaseNet::SaveTempletReply stuTemplate, QString);

public slots:
    void slotShowFirstPage();
    void on_pushButton_return_clicked();
    void on_pushButton_save_clicked();
    void slotModifyStage(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink);
    void slotAddLawCaseFlowTemplet(LawCaseNet::SaveTempletReply reply);

private:
    std::unique_ptr<Ui::WigNewTemplate> ui;
    WigEditTemplalteInfo *m_info;
    WigEditTemplateStageList *m_stageList;
    WigStageLinkPreview *m_linkPreview;
    LawCaseOption *m_option;
};

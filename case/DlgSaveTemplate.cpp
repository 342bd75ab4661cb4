/*
 * Combines a description form and a stage tree into one template and sends it to the service.
 * Choosing a link in the tree opens the link page in the stacked widget, and a finished edit goes
 * straight back to the tree. The tree therefore holds the current stages, and saving reads them
 * from there rather than from m_stageList.
 */
#include "case/DlgSaveTemplate.h"
#include "ui_DlgSaveTemplate.h"

#include "case/WigEditTemplalteInfo.h"
#include "case/WigSaveStageLinkList.h"
#include "case/WigStageLinkPreview.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"

DlgSaveTemplate::DlgSaveTemplate(QWidget *parent)
    : CommonDialog(QStringLiteral("保存模板"), parent), ui(std::make_unique<Ui::DlgSaveTemplate>())
{
    {
        // The form is built on a temporary widget. setContentWidget must take the frame over
        // within this block, because holder deletes the children it still has when it goes out of
        // scope.
        QWidget holder;
        ui->setupUi(&holder);
        resize(holder.size());
        setContentWidget(ui->frame_savaTemplate);
    }
    // setupUi ran on holder, so the on_..._clicked slots of this dialog still have to be
    // connected.
    connectFormSlotsByName(this);

    m_option = new LawCaseOption(this);
    connect(m_option, &LawCaseOption::signalAddLawCaseFlowTemplet, this,
            &DlgSaveTemplate::slotAddLawCaseFlowTemplet);
    m_info = new WigEditTemplalteInfo(this);
    ui->verticalLayout_left->addWidget(m_info);
    m_tree = new WigSaveStageLinkList(this);
    connect(m_tree, &WigSaveStageLinkList::signalEditTamplateLink, this,
            &DlgSaveTemplate::slotEditTamplateLink);
    ui->verticalLayout_right->addWidget(m_tree);
    m_linkPreview = new WigStageLinkPreview(this);
    connect(m_linkPreview, &WigStageLinkPreview::signalReturn, this, &DlgSaveTemplate::slotShowFirstPage);
    connect(m_linkPreview, &WigStageLinkPreview::signalEditStageLinkFinish, m_tree,
            &WigSaveStageLinkList::slotEditStageLinkFinish);
    ui->stackedWidget->addWidget(m_linkPreview);
    ui->stackedWidget->setCurrentIndex(0);
}

DlgSaveTemplate::~DlgSaveTemplate() = default;

void DlgSaveTemplate::setStageList(const QString &lawCaseId,
                                   const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stageList)
{
    m_lawCaseId = lawCaseId;
    m_stageList = stageList;
    m_tree->setStageList(stageList);
    // The name and description typed for a previous flow must not carry over to this one.
    m_info->clear();
    ui->stackedWidget->setCurrentIndex(0);
}

void DlgSaveTemplate::slotEditTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink)
{
    m_linkPreview->setStageLink(stageLink, true);
    ui->stackedWidget->setCurrentWidget(m_linkPreview);
}

void DlgSaveTemplate::slotShowFirstPage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void DlgSaveTemplate::on_pushButton_save_clicked()
{
    LawCaseNet::TempletInfoDetail templet = m_info->templetInfo();
    templet.stageList = m_tree->stageList();
    // Checked before sending, so a missing name leaves the dialog open with all edits kept.
    if (templet.name.isEmpty()) {
        Global::showErrorTip(QStringLiteral("模板名称不能为空"));
        return;
    }
    m_option->addLawCaseFlowTemplet(Global::instance()->userInfo().allUserId, templet.name, templet.describe,
                                    templet.publisher, templet.templetType, templet.stageList);
    close();
}

// Runs after the dialog has closed, so this tip is how the user learns the result.
void DlgSaveTemplate::slotAddLawCaseFlowTemplet(LawCaseNet::SaveTempletReply reply)
{
    if (reply.code == QLatin1String("1"))
        Global::showInfoTip(QStringLiteral("新增模板成功"));
    else
        Global::showErrorTip(QStringLiteral("新增模板失败"));
}

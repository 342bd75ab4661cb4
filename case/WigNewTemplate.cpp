#include "case/WigNewTemplate.h"
#include "ui_WigNewTemplate.h"

#include "case/WigEditTemplalteInfo.h"
#include "case/WigEditTemplateStageList.h"
#include "case/WigStageLinkPreview.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"

WigNewTemplate::WigNewTemplate(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigNewTemplate>())
{
    ui->setupUi(this);
    m_option = new LawCaseOption(this);
    connect(m_option, &LawCaseOption::signalAddLawCaseFlowTemplet, this,
            &WigNewTemplate::slotAddLawCaseFlowTemplet);
    // The page sends only the save, so any finished reply (or a failed one)
    // ends the pending save and "保存" may be pressed again.
    connect(m_option, &NetworkOption::signalTransferFinished, this,
            [this] { ui->pushButton_save->setEnabled(true); });
    m_info = new WigEditTemplalteInfo(this);
    ui->horizontalLayout_left->addWidget(m_info);
    m_stageList = new WigEditTemplateStageList(this);
    connect(m_stageList, &WigEditTemplateStageList::signalModifyStage, this,
            &WigNewTemplate::slotModifyStage);
    ui->verticalLayout_right->addWidget(m_stageList);
    m_linkPreview = new WigStageLinkPreview(this);
    connect(m_linkPreview, &WigStageLinkPreview::signalReturn, this, &WigNewTemplate::slotShowFirstPage);
    connect(m_linkPreview, &WigStageLinkPreview::signalEditStageLinkFinish, m_stageList,
            &WigEditTemplateStageList::slotEditStageLinkFinish);
    ui->stackedWidget->addWidget(m_linkPreview);
    ui->stackedWidget->setCurrentIndex(0);
}

WigNewTemplate::~WigNewTemplate() = default;

void WigNewTemplate::reset()
{
    m_info->clear();
    m_stageList->clear();
}

void WigNewTemplate::slotShowFirstPage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void WigNewTemplate::on_pushButton_return_clicked()
{
    emit signalReturn();
}

void WigNewTemplate::slotModifyStage(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink)
{
    m_linkPreview->setStageLink(stageLink, true);
    ui->stackedWidget->setCurrentWidget(m_linkPreview);
}

void WigNewTemplate::on_pushButton_save_clicked()
{
    const LawCaseNet::TempletInfoDetail info = m_info->templetInfo();
    // One click, one template: repeated clicks while the save is on its way
    // would create several.
    ui->pushButton_save->setEnabled(false);
    m_option->addLawCaseFlowTemplet(Global::instance()->userInfo().allUserId, info.name, info.describe,
                                    info.publisher, info.templetType, m_stageList->stageList());
}

void WigNewTemplate::slotAddLawCaseFlowTemplet(LawCaseNet::SaveTempletReply reply)
{
    if (reply.code != QLatin1String("1")) {
        // The page keeps its input so the user can try again.
        Global::showErrorTip(QStringLiteral("新增模板失败"));
        return;
    }
    emit signalNewTemplateReply(reply, QString());
    emit signalReturn();
}

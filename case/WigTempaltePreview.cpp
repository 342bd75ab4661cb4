/*
 * Joins a template's info panel and stage tree on the first page of a stack with a link page
 * behind it. setTemplet feeds panel and tree and keeps a copy for the apply button. A link picked
 * in the tree travels by signal to the link page, whose return signal brings the first page back.
 */
#include "case/WigTempaltePreview.h"
#include "ui_WigTempaltePreview.h"

#include "case/WigShowList.h"
#include "case/WigStageLinkPreview.h"
#include "case/WigTemplateInfo.h"

WigTempaltePreview::WigTempaltePreview(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::WigTempaltePreview>())
{
    ui->setupUi(this);
    m_info = new WigTemplateInfo(this);
    m_showList = new WigShowList(this);
    ui->horizontalLayout_widget->addWidget(m_info);
    ui->horizontalLayout_widget->addWidget(m_showList);
    m_linkPreview = new WigStageLinkPreview(this);
    connect(m_linkPreview, &WigStageLinkPreview::signalReturn, this, &WigTempaltePreview::slotShowFirstPage);
    // The page must be in the stack, because setCurrentWidget can only switch to a widget the
    // stack holds.
    ui->stackedWidget->addWidget(m_linkPreview);
    connect(ui->pushButton_return, &QPushButton::clicked, this, &WigTempaltePreview::signalReturn);
    connect(m_showList, &WigShowList::signalPreviewTamplateLink, this,
            &WigTempaltePreview::slotPreviewTamplateLink);
    ui->stackedWidget->setCurrentIndex(0);
}

WigTempaltePreview::~WigTempaltePreview() = default;

void WigTempaltePreview::setTemplet(const LawCaseNet::TempletInfoDetail &templet)
{
    m_info->setTemplet(templet);
    m_showList->setStageList(templet.stageList);
    m_templet = templet;
}

void WigTempaltePreview::slotShowFirstPage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void WigTempaltePreview::slotPreviewTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean link)
{
    // Passing false locks the fields and hides the page's add-member and reply buttons, leaving
    // return as the way back.
    m_linkPreview->setStageLink(link, false);
    ui->stackedWidget->setCurrentWidget(m_linkPreview);
}

void WigTempaltePreview::on_pushButton_apply_clicked()
{
    // Until a template with an identifier is set, a click emits nothing.
    if (!m_templet.templetId.isEmpty())
        emit signalAplyTemplate(m_templet.templetId);
}

/*
 * Shows stages as a template on two pages: the description editor and the stage tree on the first,
 * a preview of one link on the second. Applying joins what both halves of the first page hold into
 * one template, emits it and then asks to go back.
 */
#include "case/wigImportWidget.h"
#include "ui_wigImportWidget.h"

#include "case/WigEditTemplalteInfo.h"
#include "case/WigShowList.h"
#include "case/WigStageLinkPreview.h"

wigImportWidget::wigImportWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::wigImportWidget>())
{
    // Creates the layouts and the stacked widget used below, so it must run first.
    ui->setupUi(this);
    m_info = new WigEditTemplalteInfo(this);
    ui->verticalLayout_left->addWidget(m_info);
    m_showList = new WigShowList(this);
    ui->verticalLayout_right->addWidget(m_showList);
    m_linkPreview = new WigStageLinkPreview(this);
    ui->stackedWidget->addWidget(m_linkPreview);
    ui->stackedWidget->setCurrentIndex(0);
    connect(ui->pushButton_return, &QPushButton::clicked, this, &wigImportWidget::signalReturn);
    connect(m_linkPreview, &WigStageLinkPreview::signalReturn, this, &wigImportWidget::slotShowFirstPage);
    connect(m_showList, &WigShowList::signalPreviewTamplateLink, this,
            &wigImportWidget::slotPreviewTamplateLink);
}

wigImportWidget::~wigImportWidget() = default;

void wigImportWidget::setCaseStages(const QVector<LawCaseNet::Stage> &stages)
{
    m_showList->setStageList(LawCaseNet::toTempletStages(stages));
    m_info->clear();
}

void wigImportWidget::slotShowFirstPage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void wigImportWidget::slotPreviewTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean link)
{
    m_linkPreview->setStageLink(link, false);
    ui->stackedWidget->setCurrentWidget(m_linkPreview);
}

void wigImportWidget::on_pushButton_aply_clicked()
{
    LawCaseNet::TempletInfoDetail templet = m_info->templetInfo();
    // The description and the stages are edited in different widgets; this replaces whatever list
    // the editor's record held.
    templet.stageList = m_showList->stageList();
    emit signalAplyTemplate(templet, ui->checkBox_save->isChecked());
    // Comes last, so directly connected receivers get the template before the page is left.
    emit signalReturn();
}

/*
 * Shows one manual entry as text plus a file list, with setManual refilling the same widgets on
 * each call and hiding the file frame when the entry has no files.
 */
#include "marketplace/WigOpreatManualItem.h"
#include "ui_WigOpreatManualItem.h"

#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"

WigOpreatManualItem::WigOpreatManualItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigOpreatManualItem)
{
    ui->setupUi(this);
    ui->label_cczn_icon->hide();
    m_files = new WidAddFile(getOtherFileDir(), this, false);
    ui->gridLayout_file_list->addWidget(m_files);
}

WigOpreatManualItem::~WigOpreatManualItem()
{
    // Only the ui struct needs deleting by hand; m_files has this widget as parent and Qt deletes
    // it.
    delete ui;
}

void WigOpreatManualItem::setManual(const SelvardOrderNet::FlowManualInfo &manual)
{
    ui->label_czzn_content->setWordWrap(true);
    ui->label_czzn_content->setText(shownText(manual.content));
    ui->frame_2->setVisible(!manual.fileList.isEmpty());
    m_files->setFileList(manual.fileList, true, false);
}

/*
 * Shows a scrolling-free column of guide entries that is cleared and rebuilt from the given list
 * on each call.
 */
#include "marketplace/DlgOpreatManual.h"
#include "ui_DlgOpreatManual.h"

#include "common/UiUtils.h"
#include "marketplace/WigOpreatManualItem.h"

DlgOpreatManual::DlgOpreatManual(QWidget *parent)
    : CommonDialog(tr("操作指南"), parent), ui(new Ui::DlgOpreatManual)
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgOpreatManual"));
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
DlgOpreatManual::~DlgOpreatManual() = default;

void DlgOpreatManual::setManuals(const QVector<SelvardOrderNet::FlowManualInfo> &manuals)
{
    clearLayout(ui->verticalLayout);
    for (const SelvardOrderNet::FlowManualInfo &manual : manuals) {
        auto *entry = new WigOpreatManualItem(ui->frame_2);
        entry->setManual(manual);
        ui->verticalLayout->addWidget(entry);
    }
    // Takes the spare height, so few entries stay at the top.
    ui->verticalLayout->addStretch(1);
}

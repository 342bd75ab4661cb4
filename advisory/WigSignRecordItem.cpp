/*
 * Fills a card from a signing record and keeps a copy of it, from which the edit button sends the
 * whole record and the delete button just its id.
 */
#include "advisory/WigSignRecordItem.h"
#include "ui_WigSignRecordItem.h"

#include "common/WidAddFile.h"

WigSignRecordItem::WigSignRecordItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigSignRecordItem>())
{
    ui->setupUi(this);
    m_files = new WidAddFile(QString(), this, false);
    ui->verticalLayout_file->addWidget(m_files);
}

WigSignRecordItem::~WigSignRecordItem() = default;

void WigSignRecordItem::setSignRecord(const AdvisoryUnitNet::AdvisoryUnitSigningRecord &record)
{
    m_record = record;
    ui->label_signStart->setText(record.starttime);
    ui->label_signEnd->setText(record.endtime);
    // Fixed notation with two decimals, never an exponent: 1234.5 is shown as ￥1234.50, and a
    // charge of 0 as ￥0.00.
    ui->label_serviceCharged->setText(QStringLiteral("￥") + QString::number(record.charge, 'f', 2));
    m_files->setFileList(record.fileList, true, false);
    ui->textEdit->setPlainText(record.remarks);
}

void WigSignRecordItem::on_pushButton_modifySignReocrd_clicked()
{
    // Carries the full record, so the receiver can fill its form without another request.
    emit signalEditSignRecord(m_record);
}

void WigSignRecordItem::on_pushButton_deletetSignRecord_clicked()
{
    emit signalDeleteSignRecord(m_record.signingRecordId);
}

#include "document/LegalDatabaseItem.h"

#include "common/ElidedText.h"
#include "common/UiUtils.h"
#include "document/DlgAddLegalDatabase.h"
#include "ui_LegalDatabaseItem.h"

#include <QEvent>

LegalDatabaseItem::LegalDatabaseItem(QWidget *parent) : QWidget(parent), ui(new Ui::LegalDatabaseItem)
{
    ui->setupUi(this);
    installEventFilter(this);
    // A library's name takes the row's width and no more: a long one ends in
    // an ellipsis, whole as the tip, and never widens the list.
    ui->label_legalDb_name->setSizePolicy(QSizePolicy::Ignored,
                                          ui->label_legalDb_name->sizePolicy().verticalPolicy());
    ui->label_legalDb_name->installEventFilter(this);
    ui->horizontalLayout->setStretchFactor(ui->label_legalDb_name, 1);
    ui->frame_oparet->hide();
    ui->pushButton_legalDB_edit->setToolTip(QStringLiteral("编辑"));
    ui->pushButton_legalDb_delete->setToolTip(QStringLiteral("删除"));
}

LegalDatabaseItem::~LegalDatabaseItem()
{
    delete ui;
}

void LegalDatabaseItem::setInfo(const LegalDatabaseNet::LegalDatabaseInfo &info)
{
    m_info = info;
    elideToOwnWidths({{ui->label_legalDb_name, m_info.name}});
    ui->label_legalDb_introduce->setText(info.introduce);
}

void LegalDatabaseItem::on_pushButton_legalDB_edit_clicked()
{
    if (!m_renameDialog) {
        m_renameDialog = new DlgAddLegalDatabase(this, false);
        connect(m_renameDialog, &DlgAddLegalDatabase::sigUpdateLegalDatabase, this,
                &LegalDatabaseItem::sigUpdateLegalDatabase);
    }
    m_renameDialog->setInfo(m_info);
    m_renameDialog->show();
}

void LegalDatabaseItem::on_pushButton_legalDb_delete_clicked()
{
    emit sigItemDelete(m_info);
}

bool LegalDatabaseItem::eventFilter(QObject *watched, QEvent *event)
{
    // Releases on the labels and the frame arrive here too; the buttons take
    // their own.
    if (watched == this && event->type() == QEvent::MouseButtonRelease)
        emit sigItemClicked(m_info);
    else if (watched == ui->label_legalDb_name && event->type() == QEvent::Resize)
        elideToOwnWidths({{ui->label_legalDb_name, m_info.name}});
    return QWidget::eventFilter(watched, event);
}

void LegalDatabaseItem::enterEvent(QEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void LegalDatabaseItem::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void LegalDatabaseItem::showEvent(QShowEvent *event)
{
    // Chinese text has no spaces to break at, so the introduction is broken
    // to the row's present width each time the row appears.
    ui->label_legalDb_introduce->setText(wrapTextToWidth(
        ui->label_legalDb_introduce->font(), m_info.introduce, ui->label_legalDb_introduce->width()));
    QWidget::showEvent(event);
}

void LegalDatabaseItem::setHovered(bool hovered)
{
    ui->frame_oparet->setVisible(hovered);
    ui->frame_legalDb_item->setProperty("enter", hovered);
    repolishWidget(ui->frame_legalDb_item);
}

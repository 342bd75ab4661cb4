#include "team/DlgUpdateMsgFlag.h"

#include "ui_DlgUpdateMsgFlag.h"

#include "platform/WindowFrame.h"
#include "team/GroupMsgFlag.h"

#include <QButtonGroup>
#include <QEvent>

DlgUpdateMsgFlag::DlgUpdateMsgFlag(QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgUpdateMsgFlag), m_boxes(new QButtonGroup(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame, 10);
    m_boxes->setExclusive(true);
    m_boxes->addButton(ui->cbo_AcceptAndNotify);
    m_boxes->addButton(ui->cbo_Discard);
    m_boxes->addButton(ui->cbo_AcceptNotNotify);
}

DlgUpdateMsgFlag::~DlgUpdateMsgFlag() = default;

void DlgUpdateMsgFlag::setMsgFlag(const QString &flag)
{
    box(flag)->setChecked(true);
}

QString DlgUpdateMsgFlag::selectedFlag() const
{
    if (ui->cbo_AcceptAndNotify->isChecked())
        return GroupMsgFlag::AcceptAndNotify;
    if (ui->cbo_AcceptNotNotify->isChecked())
        return GroupMsgFlag::AcceptNotNotify;
    return GroupMsgFlag::Discard;
}

QCheckBox *DlgUpdateMsgFlag::box(const QString &flag) const
{
    if (flag == GroupMsgFlag::AcceptAndNotify)
        return ui->cbo_AcceptAndNotify;
    if (flag == GroupMsgFlag::AcceptNotNotify)
        return ui->cbo_AcceptNotNotify;
    return ui->cbo_Discard;
}

bool DlgUpdateMsgFlag::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && !isActiveWindow())
        close();
    return QDialog::event(event);
}

void DlgUpdateMsgFlag::on_pushButton_ok_small_clicked()
{
    emit signalMsgFlag(selectedFlag());
    close();
}

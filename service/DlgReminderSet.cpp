/*
 * Shows three settings pages behind exclusive tab buttons. Each time the dialog is shown it
 * returns to the first tab and requests the push settings; the answer fills the daily and the
 * types page, while the temporary page gets nothing from it.
 */
#include "service/DlgReminderSet.h"

#include "common/FormSlots.h"
#include "common/Global.h"
#include "service/WigConsultationType.h"
#include "service/WigDailyReminder.h"
#include "service/WigTemporaryReminder.h"
#include "service/net/ServiceOption.h"
#include "ui_DlgReminderSet.h"

#include <QButtonGroup>

DlgReminderSet::DlgReminderSet(QWidget *parent)
    : CommonDialog(QStringLiteral("咨询提醒设置"), parent), m_temporary(new WigTemporaryReminder(this)),
      m_daily(new WigDailyReminder(this)), m_types(new WigConsultationType(this)),
      m_option(new ServiceOption(this)), ui(new Ui::DlgReminderSet)
{
    // The content is the form's "frame_2"; its "frame" is the tab row.
    QWidget holder;
    // holder is destroyed with the children it still has when the constructor ends, so frame_2
    // must be handed over before then.
    ui->setupUi(&holder);
    resize(450, 420);
    setContentWidget(ui->frame_2);
    // setupUi() connects slots by name on holder only, so this dialog's on_toolButton slots need
    // their own call.
    connectFormSlotsByName(this);
    setObjectName(QStringLiteral("DlgReminderSet"));
    auto *tabs = new QButtonGroup(this);
    tabs->setExclusive(true);
    for (QAbstractButton *tab : {ui->toolButton, ui->toolButton_2, ui->toolButton_3})
        tabs->addButton(tab);
    ui->stackedWidget->addWidget(m_temporary);
    ui->stackedWidget->addWidget(m_daily);
    ui->stackedWidget->addWidget(m_types);
    connect(m_option, &ServiceOption::signalGetLawyerPushSet, this, &DlgReminderSet::OnGetLawyerPushSet);
}

DlgReminderSet::~DlgReminderSet() = default;

void DlgReminderSet::showEvent(QShowEvent *event)
{
    ui->toolButton->setChecked(true);
    // setChecked() does not emit clicked(), so the page has to be switched here as well.
    ui->stackedWidget->setCurrentWidget(m_temporary);
    m_option->getLawyerPushSet(Global::instance()->userInfo().bindAllUserId);
    CommonDialog::showEvent(event);
}

void DlgReminderSet::on_toolButton_clicked()
{
    ui->stackedWidget->setCurrentWidget(m_temporary);
}

void DlgReminderSet::on_toolButton_2_clicked()
{
    ui->stackedWidget->setCurrentWidget(m_daily);
}

void DlgReminderSet::on_toolButton_3_clicked()
{
    ui->stackedWidget->setCurrentWidget(m_types);
}

void DlgReminderSet::OnGetLawyerPushSet(ServiceDefine::LawyerPushSet info)
{
    m_daily->setPushSet(info);
    m_types->setPushTypes(info.accept_advisorytype_kind, info.accpet_advisorytype);
}

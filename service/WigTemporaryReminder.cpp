/*
 * Lets the user pause reminders for a chosen time and sends the choice to the service. The switch
 * shows or hides the frame, the save button turns the checked tile into hours, and the reply is
 * reported as a tip.
 */
#include "service/WigTemporaryReminder.h"

#include "common/Global.h"
#include "service/net/ServiceOption.h"
#include "ui_WigTemporaryReminder.h"

#include <QButtonGroup>

WigTemporaryReminder::WigTemporaryReminder(QWidget *parent)
    : QWidget(parent), m_option(new ServiceOption(this)), ui(new Ui::WigTemporaryReminder)
{
    ui->setupUi(this);
    auto *durations = new QButtonGroup(this);
    durations->setExclusive(true);
    // The three durations share the tile look of the style sheet.
    for (QPushButton *button : {ui->pushButton, ui->pushButton_2, ui->pushButton_3}) {
        durations->addButton(button);
        // Renaming has to follow setupUi(), which connects slots by object name; from here on the
        // buttons are told apart by their ui pointers.
        button->setObjectName(QStringLiteral("pushButton_adeptDomain"));
    }
    connect(m_option, &ServiceOption::signalUpdateLawyerPushTempClose, this,
            &WigTemporaryReminder::OnUpdateLawyerPushTempClose);
}

WigTemporaryReminder::~WigTemporaryReminder()
{
    delete ui;
}

void WigTemporaryReminder::showEvent(QShowEvent *event)
{
    ui->radioButton_service_check->setChecked(false);
    // setChecked() does not emit clicked(), so the frame must be hidden here as well.
    ui->frame->hide();
    QWidget::showEvent(event);
}

void WigTemporaryReminder::on_radioButton_service_check_clicked()
{
    const bool paused = ui->radioButton_service_check->isChecked();
    // Switching on preselects one hour, so a save always has a duration.
    if (paused)
        ui->pushButton->setChecked(true);
    ui->frame->setVisible(paused);
}

void WigTemporaryReminder::on_pushButton_4_clicked()
{
    int hour = 0;
    // With the switch on and the second tile checked, 1 and 3 are sent. Switching off leaves the
    // tile checked, so the call then carries 0 and still 3.
    if (ui->pushButton->isChecked())
        hour = 1;
    else if (ui->pushButton_2->isChecked())
        hour = 3;
    else if (ui->pushButton_3->isChecked())
        hour = 24;
    m_option->updateLawyerPushTempClose(Global::instance()->userInfo().bindAllUserId,
                                        ui->radioButton_service_check->isChecked() ? 1 : 0, hour);
}

void WigTemporaryReminder::OnUpdateLawyerPushTempClose(bool result)
{
    if (result)
        Global::showInfoTip(QStringLiteral("保存成功"));
    else
        Global::showErrorTip(QStringLiteral("保存失败"));
}

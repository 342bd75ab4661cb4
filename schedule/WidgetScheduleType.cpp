/*
 * Keeps the chosen entry type in two radio buttons, which are its only state, and translates
 * between them and the numeric type codes. The pop-up closes itself when another window of the
 * application becomes active.
 */
#include "schedule/WidgetScheduleType.h"

#include "common/UiUtils.h"
#include "schedule/PopUpClosing.h"
#include "ui_WidgetScheduleType.h"

WidgetScheduleType::WidgetScheduleType(QWidget *parent) : PopUpDialog(parent), ui(new Ui::WidgetScheduleType)
{
    ui->setupUi(this);
    setFixedSize(scaleByDpi(135), scaleByDpi(125));
}

WidgetScheduleType::~WidgetScheduleType()
{
    delete ui;
}

int WidgetScheduleType::scheduleType() const
{
    return ui->radioButton_ktrc->isChecked() ? CourtHearing : GeneralSchedule;
}

void WidgetScheduleType::setScheduleType(int type)
{
    // Setting the type from code emits no signalScheduleType, so the caller has to update its own
    // type mark.
    if (type == CourtHearing)
        ui->radioButton_ktrc->setChecked(true);
    else
        ui->radioButton_ybrc->setChecked(true);
}

void WidgetScheduleType::changeEvent(QEvent *event)
{
    closeWhenDeactivated(this, event);
    PopUpDialog::changeEvent(event);
}

void WidgetScheduleType::on_pushButton_scheduleOk_clicked()
{
    emit signalScheduleType(ui->radioButton_ktrc->isChecked());
    accept();
}

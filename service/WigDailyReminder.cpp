/*
 * Edits how pushed consultations are received and during which periods of the day. The settings
 * arrive in two parts: setPushSet() fills the combo boxes, and a request made on each showing
 * brings the periods. The rows in verticalLayout are the only record of the periods; adding,
 * closing and saving all work on that layout.
 */
#include "service/WigDailyReminder.h"

#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "service/WigTimeRange.h"
#include "service/net/ServiceOption.h"
#include "ui_WigDailyReminder.h"

namespace {

constexpr int kReceiveAllDay = 0;

} // namespace

WigDailyReminder::WigDailyReminder(QWidget *parent)
    : QWidget(parent), m_option(new ServiceOption(this)), ui(new Ui::WigDailyReminder)
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox, ui->comboBox_2});
    ui->pushButton_service_add->hide();
    connect(m_option, &ServiceOption::signalGetLawyerPushTime, this, &WigDailyReminder::OnGetLawyerPushTime);
    connect(m_option, &ServiceOption::signalUpdateLawyerPushAcceptKind, this,
            &WigDailyReminder::OnUpdateLawyerPushAcceptKind);
}

WigDailyReminder::~WigDailyReminder()
{
    delete ui;
}

void WigDailyReminder::showEvent(QShowEvent *event)
{
    m_option->getLawyerPushTime(Global::instance()->userInfo().bindAllUserId);
    QWidget::showEvent(event);
}

// Changing comboBox_2 runs on_comboBox_2_currentIndexChanged(), which may clear the rows. Setting
// the index it already has emits nothing, so the add button's visibility is set here as well.
void WigDailyReminder::setPushSet(const ServiceDefine::LawyerPushSet &info)
{
    ui->comboBox->setCurrentIndex(info.accpet_kind);
    ui->comboBox_2->setCurrentIndex(info.remind_time);
    ui->pushButton_service_add->setVisible(info.remind_time != kReceiveAllDay);
}

// Collects the rows in layout order and skips items that are not period rows, for which the cast
// gives null.
QVector<WigTimeRange *> WigDailyReminder::periods() const
{
    QVector<WigTimeRange *> rows;
    for (int i = 0; i < ui->verticalLayout->count(); ++i) {
        if (auto *row = qobject_cast<WigTimeRange *>(ui->verticalLayout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

WigTimeRange *WigDailyReminder::addPeriod()
{
    auto *row = new WigTimeRange(this);
    connect(row, &WigTimeRange::signalClose, this, &WigDailyReminder::OnTimeClose);
    ui->verticalLayout->addWidget(row);
    return row;
}

// A period's close button takes that period out of the list.
void WigDailyReminder::OnTimeClose()
{
    auto *row = qobject_cast<WigTimeRange *>(sender());
    // deleteLater() leaves a closed row alive for a moment; the index check makes a second close
    // signal from it harmless.
    if (!row || ui->verticalLayout->indexOf(row) < 0)
        return;
    ui->verticalLayout->removeWidget(row);
    row->setParent(nullptr);
    row->deleteLater();
}

// Periods belong to entry 1 only. Leaving it discards the rows at once, so switching to entry 0
// and back gives an empty list.
void WigDailyReminder::on_comboBox_2_currentIndexChanged(int index)
{
    ui->pushButton_service_add->setVisible(index == 1);
    if (index != 1)
        clearLayout(ui->verticalLayout);
}

void WigDailyReminder::on_pushButton_service_add_clicked()
{
    addPeriod();
}

// The answer replaces all rows, including ones the user added but has not saved.
void WigDailyReminder::OnGetLawyerPushTime(QVector<ServiceDefine::LawyerPushTime> vec)
{
    clearLayout(ui->verticalLayout);
    for (const ServiceDefine::LawyerPushTime &period : qAsConst(vec))
        addPeriod()->setPeriod(period.startTime, period.endTime);
}

// Starts and ends are parallel lists joined by position: the rows 08:00 to 12:00 and 14:00 to
// 18:00 give the starts 08:00, 14:00 and the ends 12:00, 18:00. The combo indexes are sent as the
// same numbers that setPushSet() reads.
void WigDailyReminder::on_pushButton_2_clicked()
{
    QVector<QString> starts;
    QVector<QString> ends;
    for (WigTimeRange *row : periods()) {
        starts << row->startTime();
        ends << row->endTime();
    }
    m_option->updateLawyerPushAcceptKind(Global::instance()->userInfo().bindAllUserId,
                                         ui->comboBox->currentIndex(), ui->comboBox_2->currentIndex(), starts,
                                         ends);
}

void WigDailyReminder::OnUpdateLawyerPushAcceptKind(bool res)
{
    Global::showInfoTip(res ? QStringLiteral("保存成功") : QStringLiteral("保存失败"));
}

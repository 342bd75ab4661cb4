/*
 * Binds one reminder record to a combo box, whose item data carry the numeric type, and to a date
 * line that is changed only from code. setRemindInfo keeps the whole record, and remindInfo
 * overwrites just the type, its name and the date in that copy, so the other fields come back as
 * they were loaded. A loaded date, a picked one and the initial current time all pass through
 * showDate, and the line's text is the only place the shown date is kept.
 */
#include "schedule/WigRemind.h"

#include "common/DateTimeCalendar.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "ui_WigRemind.h"

#include <QDateTime>
#include <QEvent>
#include <QIcon>

#include <algorithm>

namespace {

constexpr int RowHeight = 40;

} // namespace

WigRemind::WigRemind(QWidget *parent) : QWidget(parent), ui(new Ui::WigRemind)
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox_remindType});
    setFixedHeight(scaleByDpi(RowHeight));
    ui->lineEdit_remindDate->installEventFilter(this);
    ui->lineEdit_remindDate->setFocusPolicy(Qt::NoFocus);
    ui->lineEdit_remindDate->setReadOnly(true);
    // The whole date and time stays readable in a narrow column.
    ui->lineEdit_remindDate->setMinimumWidth(
        ui->lineEdit_remindDate->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00  ")));
    ui->comboBox_remindType->addItem(QIcon(), QStringLiteral("手机推送"), 206);
    ui->comboBox_remindType->addItem(QIcon(), QStringLiteral("邮件提醒"), 202);
    ui->comboBox_remindType->addItem(QIcon(), QStringLiteral("短信提醒"), 201);
    m_picker = new DateTimeCalendar(this, true);
    connect(m_picker, &DateTimeCalendar::signalDateTime, this, &WigRemind::slotDateTime);
    showDate(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

WigRemind::~WigRemind()
{
    delete ui;
}

RemindInfo WigRemind::remindInfo()
{
    m_remind.remindtype = ui->comboBox_remindType->currentData().toInt();
    m_remind.remindtypename = ui->comboBox_remindType->currentText();
    m_remind.reminddate = ui->lineEdit_remindDate->text();
    return m_remind;
}

void WigRemind::setRemindInfo(const RemindInfo &remind)
{
    m_remind = remind;
    // findData gives -1 for a type not in the box, and max turns that into index 0; the next
    // remindInfo then reports 206.
    ui->comboBox_remindType->setCurrentIndex(
        std::max(0, ui->comboBox_remindType->findData(remind.remindtype)));
    showDate(remind.reminddate);
}

void WigRemind::slotDateTime(QString dateTime)
{
    showDate(dateTime);
}

void WigRemind::showDate(const QString &dateTime)
{
    ui->lineEdit_remindDate->setText(dateTime);
    // setText leaves the cursor at the end, which would scroll a narrow line to the minutes and
    // hide the year.
    ui->lineEdit_remindDate->setCursorPosition(0);
}

void WigRemind::on_pushButton_remindDelete_clicked()
{
    emit signalDeleteRemind();
}

// The picker opens on its own last selection.
void WigRemind::on_dateTimeButton_clicked()
{
    m_picker->show();
}

bool WigRemind::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit_remindDate && event->type() == QEvent::MouseButtonRelease)
        m_picker->show();
    // The release is only observed, so the line still handles it.
    return QWidget::eventFilter(watched, event);
}

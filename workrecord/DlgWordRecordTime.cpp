/*
 * Holds a start time as text and a duration in two spin boxes for the record editor. The values
 * come from resetToNow, from a loaded record or from the calendar and the user. OK emits both as
 * display texts, while duration() gives the editor the plain numbers.
 */
#include "workrecord/DlgWordRecordTime.h"
#include "ui_DlgWordRecordTime.h"

#include "common/DateTimeCalendar.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QDateTime>
#include <QEvent>
#include <QMouseEvent>

DlgWordRecordTime::DlgWordRecordTime(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgWordRecordTime>()),
      m_calendar(new DateTimeCalendar(this, true))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Its frame's drawn border has rounded corners; what lies outside them is
    // the see-through margin.
    WindowFrame::useTranslucency(this, ui->frame_recordTime, scaleByDpi(4));
    setModal(true);
    setFixedSize(scaleByDpi(290), scaleByDpi(123));
    connect(m_calendar, &DateTimeCalendar::signalDateTime, this, &DlgWordRecordTime::slotDateTimeChanged);
    // The field is disabled so it cannot be typed into; its parent frame sees
    // the click.
    ui->frame_recordTime->installEventFilter(this);
    resetToNow();
}

DlgWordRecordTime::~DlgWordRecordTime() = default;

void DlgWordRecordTime::resetToNow()
{
    ui->lineEdit_rrecordDateTime->setText(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    setDuration(0, 0);
}

void DlgWordRecordTime::duration(int &hours, int &minutes) const
{
    hours = ui->spinBox_hours->value();
    minutes = ui->spinBox_mins->value();
}

// QSpinBox clamps values to its range, so a duration outside the form's limits reads back changed.
void DlgWordRecordTime::setDuration(int hours, int minutes)
{
    ui->spinBox_hours->setValue(hours);
    ui->spinBox_mins->setValue(minutes);
}

QString DlgWordRecordTime::dateTime() const
{
    return ui->lineEdit_rrecordDateTime->text();
}

void DlgWordRecordTime::on_pushButton_workRecordOk_clicked()
{
    const QString text =
        QStringLiteral("%1小时%2分钟").arg(ui->spinBox_hours->value()).arg(ui->spinBox_mins->value());
    // The signal goes out before accept closes the dialog, so the editor's labels are already
    // updated by then.
    emit signalDateTimeInfo(ui->lineEdit_rrecordDateTime->text(), text);
    accept();
}

// Takes the calendar's choice as well as the start of a record loaded into the editor. The text is
// stored as given, without parsing.
void DlgWordRecordTime::slotDateTimeChanged(QString dateTime)
{
    ui->lineEdit_rrecordDateTime->setText(dateTime);
}

bool DlgWordRecordTime::eventFilter(QObject *watched, QEvent *event)
{
    // The event position is relative to the frame, and geometry() is relative to the field's
    // parent. The two can be compared only while the field sits directly in that frame.
    if (watched == ui->frame_recordTime && event->type() == QEvent::MouseButtonRelease &&
        ui->lineEdit_rrecordDateTime->geometry().contains(static_cast<QMouseEvent *>(event)->pos()))
        m_calendar->show();
    return QDialog::eventFilter(watched, event);
}

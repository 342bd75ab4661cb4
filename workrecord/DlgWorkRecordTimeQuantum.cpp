/*
 * Keeps the two ends of a period in two line edits, each filled by its own calendar and emptied by
 * its own remove button. Every change ends in a textChanged handler, which emits
 * signalUpdateWorkRecord, so the setters and remove buttons need not emit it themselves. The event
 * filter opens the calendars on a click and closes the pop-up when it loses activation.
 */
#include "workrecord/DlgWorkRecordTimeQuantum.h"
#include "ui_DlgWorkRecordTimeQuantum.h"

#include "common/DateTimeCalendar.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QEvent>

DlgWorkRecordTimeQuantum::DlgWorkRecordTimeQuantum(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgWorkRecordTimeQuantum>()),
      m_startPicker(new DateTimeCalendar(this, false)), m_endPicker(new DateTimeCalendar(this, false))
{
    // setupUi connects the on_ slots by name, the textChanged ones included, so their names must
    // keep matching the form's widgets.
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Its frame's drawn border has rounded corners; what lies outside them is
    // the see-through margin.
    WindowFrame::useTranslucency(this, ui->frame_workRecordTImeQuantum, scaleByDpi(4));
    installEventFilter(this);
    ui->lineEdit_workRecodrBegin->installEventFilter(this);
    ui->lineEdit_workRecordEnd->installEventFilter(this);
    connect(m_startPicker, &DateTimeCalendar::signalDateTime, this,
            &DlgWorkRecordTimeQuantum::slotDateTimeStart);
    connect(m_endPicker, &DateTimeCalendar::signalDateTime, this, &DlgWorkRecordTimeQuantum::slotDateTimeEnd);
    ui->pushButton_removeStart->hide();
    ui->pushButton_removeEnd->hide();
    // Without focus the fields take no typing, so their text comes from the calendars or is
    // cleared by the remove buttons.
    ui->lineEdit_workRecodrBegin->setFocusPolicy(Qt::NoFocus);
    ui->lineEdit_workRecordEnd->setFocusPolicy(Qt::NoFocus);
}

DlgWorkRecordTimeQuantum::~DlgWorkRecordTimeQuantum() = default;

QString DlgWorkRecordTimeQuantum::startDate() const
{
    return ui->lineEdit_workRecodrBegin->text();
}

QString DlgWorkRecordTimeQuantum::endDate() const
{
    return ui->lineEdit_workRecordEnd->text();
}

void DlgWorkRecordTimeQuantum::on_dateTimeButton_start_clicked()
{
    m_startPicker->show();
}

void DlgWorkRecordTimeQuantum::on_dateTimeButton_end_clicked()
{
    m_endPicker->show();
}

void DlgWorkRecordTimeQuantum::slotDateTimeStart(QString dateTime)
{
    // Setting the text emits signalUpdateWorkRecord at once, before the remove button is updated.
    // Picking the day already shown changes no text and so emits nothing.
    ui->lineEdit_workRecodrBegin->setText(dateTime);
    ui->pushButton_removeStart->setVisible(!dateTime.isEmpty());
}

void DlgWorkRecordTimeQuantum::slotDateTimeEnd(QString dateTime)
{
    ui->lineEdit_workRecordEnd->setText(dateTime);
    ui->pushButton_removeEnd->setVisible(!dateTime.isEmpty());
}

void DlgWorkRecordTimeQuantum::on_pushButton_removeStart_clicked()
{
    // Clearing a field opens that end of the period, and listeners are told through textChanged.
    ui->lineEdit_workRecodrBegin->clear();
    ui->pushButton_removeStart->hide();
}

void DlgWorkRecordTimeQuantum::on_pushButton_removeEnd_clicked()
{
    ui->lineEdit_workRecordEnd->clear();
    ui->pushButton_removeEnd->hide();
}

void DlgWorkRecordTimeQuantum::on_lineEdit_workRecodrBegin_textChanged(QString)
{
    emit signalUpdateWorkRecord();
}

void DlgWorkRecordTimeQuantum::on_lineEdit_workRecordEnd_textChanged(QString)
{
    emit signalUpdateWorkRecord();
}

bool DlgWorkRecordTimeQuantum::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->lineEdit_workRecodrBegin)
            m_startPicker->show();
        else if (watched == ui->lineEdit_workRecordEnd)
            m_endPicker->show();
    } else if (watched == this && event->type() == QEvent::ActivationChange) {
        // The two pickers are windows of their own; opening one keeps the pop-up.
        QWidget *active = QApplication::activeWindow();
        // activeWindow() is null when another program comes to the front, which closes the pop-up
        // too. The isVisible check avoids closing it again when it is already hidden.
        if (active != this && active != m_startPicker && active != m_endPicker && isVisible())
            close();
    }
    return QDialog::eventFilter(watched, event);
}

/*
 * Fills one day cell from a calendar record and keeps a copy of it, so that the later mouse
 * handlers know the cell's date, month and corner. Hovering swaps the frame's look through the
 * same style property that the fill sets for a corner cell, and leaving puts the resting look
 * back. Clicks only report the stored date through signals.
 */
#include "schedule/MonthLabel.h"

#include "schedule/StyleProperty.h"
#include "ui_MonthLabel.h"

namespace {

enum Style
{
    NoEntries = 0,
    GeneralEntries = 1,
    CourtHearings = 2,
};

} // namespace

MonthLabel::MonthLabel(QWidget *parent) : QWidget(parent), ui(new Ui::MonthLabel)
{
    ui->setupUi(this);
    ui->label_ybrcIcon->hide();
    ui->label_ktrcIcon->hide();
    ui->pushButton_addSchedule->hide();
}

MonthLabel::~MonthLabel()
{
    delete ui;
}

void MonthLabel::setDayInfo(const ScheduleNet::AgendaCalendarBean &entry, bool bottomLeft, bool bottomRight)
{
    m_entry = entry;
    m_bottomLeft = bottomLeft;
    m_bottomRight = bottomRight;
    ui->label_monthDate->setText(entry.day);
    if (entry.holiday == QStringLiteral("1")) {
        ui->label_monthLunar->setText(QStringLiteral("休"));
        setStyleProperty(ui->label_monthLunar, "holiday", QStringLiteral("jia"));
    } else if (entry.holiday == QStringLiteral("2")) {
        ui->label_monthLunar->setText(QStringLiteral("班"));
        setStyleProperty(ui->label_monthLunar, "holiday", QStringLiteral("ban"));
    } else {
        ui->label_monthLunar->setText(entry.lunarCalendar);
        setStyleProperty(ui->label_monthLunar, "holiday", QStringLiteral("normal"));
    }
    if (bottomLeft)
        setStyleProperty(ui->frame_monthLabel, "bBolder", QStringLiteral("leftBolder"));
    if (bottomRight)
        setStyleProperty(ui->frame_monthLabel, "bBolder", QStringLiteral("rightBolder"));
    // Hands the style sheet a boolean, so days outside the shown month can be drawn differently.
    setStyleProperty(ui->label_monthDate, "thisMonth", entry.thisMonth);
    // Each icon is ruled out by "no entries" and by the other kind alone: style 1 shows only the
    // first icon, 2 only the second, 0 neither, and a value such as 3 passes both tests and shows
    // both.
    ui->label_ybrcIcon->setVisible(entry.style != NoEntries && entry.style != CourtHearings);
    ui->label_ktrcIcon->setVisible(entry.style != NoEntries && entry.style != GeneralEntries);
}

void MonthLabel::on_pushButton_addSchedule_clicked()
{
    emit signalNewSchedule(m_entry.date);
}

void MonthLabel::enterEvent(QEvent *event)
{
    // Days of a neighbouring month get neither the add button nor the hover border; leaveEvent
    // tests the same flag, so the two stay paired.
    if (m_entry.thisMonth) {
        ui->pushButton_addSchedule->show();
        const QString look = m_bottomRight  ? QStringLiteral("rightEnterBolder")
                             : m_bottomLeft ? QStringLiteral("leftEnterBolder")
                                            : QStringLiteral("enterBolder");
        setStyleProperty(ui->frame_monthLabel, "bBolder", look);
    }
    QWidget::enterEvent(event);
}

void MonthLabel::leaveEvent(QEvent *event)
{
    if (m_entry.thisMonth) {
        ui->pushButton_addSchedule->hide();
        const QString look = m_bottomLeft    ? QStringLiteral("leftBolder")
                             : m_bottomRight ? QStringLiteral("rightBolder")
                                             : QStringLiteral("normal");
        setStyleProperty(ui->frame_monthLabel, "bBolder", look);
    }
    QWidget::leaveEvent(event);
}

void MonthLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Emitted with the stored date before the base class handles the event.
    emit signalDoubleClicked(m_entry.date);
    QWidget::mouseDoubleClickEvent(event);
}

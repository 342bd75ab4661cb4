/*
 * Draws one day cell by replacing its whole style sheet whenever its state changes. setDate and
 * setSelected store the state and call updateStyle, which derives the look from it; hovering lays
 * a temporary look over that without touching the state. A press marks the cell and reports its
 * day and kind, leaving the change of month to the receiver.
 */
#include "common/DayLabel.h"

#include <QDate>

DayLabel::DayLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("dateCalendar"));
    setAlignment(Qt::AlignCenter);
}

void DayLabel::setDate(int year, int month, int day, int type)
{
    m_year = year;
    m_month = month;
    m_day = day;
    m_type = type;
    m_today = QDate(year, month, day) == QDate::currentDate();
    setText(QString::number(day));
    updateStyle();
}

void DayLabel::setSelected(bool selected)
{
    m_selected = selected;
    updateStyle();
}

void DayLabel::updateStyle()
{
    // The neighbouring kinds ignore both flags. Their today flag is worked out from the shown
    // month with another month's day number, so it must not be drawn.
    switch (m_type) {
    case PreviousMonth:
    case NextMonth:
        setStyleSheet(QStringLiteral("background: #ffffff;color: #999999;"));
        break;
    case Weekday:
        if (m_today)
            setStyleSheet(m_selected
                              ? QStringLiteral("background-color:rgb(254, 182, 33); border: 1px solid red;")
                              : QStringLiteral("background: #ffffff; border: 1px solid red;"));
        else
            setStyleSheet(m_selected ? QStringLiteral("background-color:rgb(254, 182, 33)")
                                     : QStringLiteral("background: #ffffff;color: #000000;"));
        break;
    case Weekend:
        if (m_today)
            setStyleSheet(
                m_selected ? QStringLiteral(
                                 "background-color:rgb(254, 182, 33); border: 1px solid red;color: #ff0000")
                           : QStringLiteral("background: #ffffff; border: 1px solid red;color: #ff0000"));
        else
            setStyleSheet(m_selected ? QStringLiteral("background-color:rgb(254, 182, 33);color: #ff0000")
                                     : QStringLiteral("background: #ffffff;color: #ff0000;"));
        break;
    default:
        break;
    }
}

void DayLabel::enterEvent(QEvent *event)
{
    QLabel::enterEvent(event);
    // The hover look leaves out the selection, which shows again once the mouse leaves.
    if (m_type == PreviousMonth || m_type == NextMonth)
        setStyleSheet(QStringLiteral("background-color: rgba(81, 75, 80, 100)"));
    else if (m_today)
        setStyleSheet(
            m_type == Weekend
                ? QStringLiteral(
                      "background-color: rgba(81, 75, 80, 100); border: 1px solid red;color: #ff0000")
                : QStringLiteral("background-color: rgba(81, 75, 80, 100); border: 1px solid red;"));
    else
        setStyleSheet(m_type == Weekend
                          ? QStringLiteral("background-color: rgba(81, 75, 80, 100);color: #ff0000")
                          : QStringLiteral("background-color: rgba(81, 75, 80, 100)"));
}

void DayLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    // Rebuilt from the state instead of a saved sheet, so a new date or mark set during the hover
    // is not lost.
    updateStyle();
}

void DayLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    // Must come before the signal: the receiver may give this cell another date and clear its
    // mark, and marking it afterwards would leave a second day selected.
    setSelected(true);
    emit signalClicked(m_day, m_type);
}

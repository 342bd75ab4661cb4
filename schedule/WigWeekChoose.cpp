/*
 * Turns a reference date into ten week ranges and announces the chosen one as a pair of date
 * strings. The constructor, setWeeks and the paging buttons all pass through layOutWeeks, which
 * creates the buttons once and relabels them afterwards. Each button carries its own Monday, from
 * which a click works out the range. setWeeks announces the first week at once, while the range
 * laid out by the constructor is announced on the first show.
 */
#include "schedule/WigWeekChoose.h"

#include "common/Date.h"
#include "ui_WigWeekChoose.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPushButton>

WigWeekChoose::WigWeekChoose(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigWeekChoose), m_group(new QButtonGroup(this))
{
    ui->setupUi(this);
    m_group->setExclusive(true);
    const QDate today = QDate::currentDate();
    m_year = today.year();
    m_month = today.month();
    m_day = today.day();
    layOutWeeks();
    // Nothing can be connected to the signal during construction, so the widget watches its own
    // events and announces the first week when it is shown.
    installEventFilter(this);
}

WigWeekChoose::~WigWeekChoose()
{
    delete ui;
}

QPushButton *WigWeekChoose::weekButton(int index) const
{
    // Null when no button has that index.
    return qobject_cast<QPushButton *>(m_group->button(index));
}

void WigWeekChoose::setWeeks(int year, int month, int day)
{
    m_year = year;
    m_month = month;
    m_day = day;
    layOutWeeks();
    emit signalWeekClicked(m_firstStart, m_firstEnd);
}

void WigWeekChoose::layOutWeeks()
{
    // Weekday of the reference date, 0 = Sunday; the week runs Monday to
    // Sunday, so a Sunday goes back six days.
    const int weekday = (m_day - 1 + Date::firstWeekdayOfMonth(m_year, m_month)) % 7;
    // Wednesday 15 May 2024 has weekday 3 and goes back (3 + 6) % 7 = 2 days to Monday the 13th;
    // Sunday the 19th has weekday 0 and goes back 6 days to the same Monday.
    QDate start = QDate(m_year, m_month, m_day).addDays(-((weekday + 6) % 7));
    const bool create = m_group->buttons().isEmpty();
    for (int i = 0; i < WeekCount; ++i) {
        const QDate end = start.addDays(6);
        // The end shows its day only, so 29 April to 5 May reads 4月29-5.
        const QString label = QStringLiteral("%1月%2-%3").arg(start.month()).arg(start.day()).arg(end.day());
        QPushButton *button = nullptr;
        if (create) {
            button = new QPushButton(this);
            connect(button, &QPushButton::clicked, this, &WigWeekChoose::slotWeekClicked);
            m_group->addButton(button, i);
            button->setCheckable(true);
            button->setObjectName(QStringLiteral("weekLabel"));
            button->setCursor(Qt::PointingHandCursor);
            ui->horizontalLayout_week->addWidget(button);
        } else {
            button = weekButton(i);
        }
        button->setText(label);
        // The Monday is stored in the button's help text; slotWeekClicked reads it back.
        button->setWhatsThis(start.toString(Date::DayFormat));
        if (i == 0) {
            m_firstStart = start.toString(Date::DayFormat);
            m_firstEnd = end.toString(Date::DayFormat);
        }
        start = start.addDays(7);
    }
    // Checking by code emits no clicked signal, so announcing the week is left to the caller.
    weekButton(0)->setChecked(true);
}

void WigWeekChoose::pageBy(int days)
{
    // addDays carries over month and year ends: 70 days before 15 May 2024 is 6 March 2024.
    const QDate reference = QDate(m_year, m_month, m_day).addDays(days);
    setWeeks(reference.year(), reference.month(), reference.day());
}

void WigWeekChoose::slotWeekClicked()
{
    // sender() is null when the slot is called directly rather than by a signal.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const QDate start = QDate::fromString(button->whatsThis(), Date::DayFormat);
    emit signalWeekClicked(start.toString(Date::DayFormat), start.addDays(6).toString(Date::DayFormat));
}

void WigWeekChoose::on_pushButton_prevWeek_clicked()
{
    pageBy(-7 * WeekCount);
}

void WigWeekChoose::on_pushButton_nextWeek_clicked()
{
    pageBy(7 * WeekCount);
}

bool WigWeekChoose::eventFilter(QObject *watched, QEvent *event)
{
    // Later shows announce nothing, so a week picked in the meantime stays selected.
    if (watched == this && event->type() == QEvent::Show && !m_firstShow) {
        m_firstShow = true;
        emit signalWeekClicked(m_firstStart, m_firstEnd);
    }
    return QWidget::eventFilter(watched, event);
}

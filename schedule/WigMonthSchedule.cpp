/*
 * Shows a whole month of entries in a grid and opens a day's list on a double click. Year, month,
 * keyword and type are the state that requests are built from: each move or filter change updates
 * it and asks the service, and the reply alone fills the cells and updates the chooser. Each
 * request takes a new generation, so a late reply cannot overwrite a newer month.
 */
#include "schedule/WigMonthSchedule.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/MonthLabel.h"
#include "schedule/StyleProperty.h"
#include "schedule/WigMonthChoose.h"
#include "schedule/net/ScheduleOption.h"
#include "ui_WigMonthSchedule.h"

#include <QDate>
#include <QEvent>
#include <QLabel>

namespace {

constexpr int Columns = 7;
// The corners of the sixth row: 35 = 5 * 7 + 0 and 41 = 5 * 7 + 6. Those two cells are told their
// place when they are filled.
constexpr int BottomLeftCell = 35;
constexpr int BottomRightCell = 41;

} // namespace

WigMonthSchedule::WigMonthSchedule(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMonthSchedule), m_option(new ScheduleOption(this))
{
    ui->setupUi(this);
    connect(m_option, &ScheduleOption::signalAgendaCalendar, this, &WigMonthSchedule::slotGetAgendaCalendar);
    initGrid();
}

WigMonthSchedule::~WigMonthSchedule()
{
    delete ui;
}

void WigMonthSchedule::initGrid()
{
    // Lets the widget see its own show event, which starts the first request.
    installEventFilter(this);
    for (const QString &name : WEEKDAY_SHORT_NAMES) {
        auto *label = new QLabel(name, this);
        label->setObjectName(QStringLiteral("labelMonthWeek"));
        label->setAlignment(Qt::AlignCenter);
        ui->horizontalLayout_week->addWidget(label);
    }
    for (int j = 0; j < CellCount; ++j) {
        auto *cell = new MonthLabel(this);
        connect(cell, &MonthLabel::signalNewSchedule, this, &WigMonthSchedule::signalNewSchedule);
        connect(cell, &MonthLabel::signalDoubleClicked, this, &WigMonthSchedule::slotDoubleClicked);
        // The first and last columns are the weekend, so cells 0, 6, 7 and 13 are marked, and so
        // on down the grid.
        if (j % Columns == 0 || j % Columns == Columns - 1)
            setStyleProperty(cell, "weekend", true);
        ui->gridLayoutBody->addWidget(cell, j / Columns, j % Columns);
        m_cells.append(cell);
    }
    m_chooser = new WigMonthChoose(this);
    connect(m_chooser, &WigMonthChoose::signalPrevYear, this, &WigMonthSchedule::slotShowPrevYear);
    connect(m_chooser, &WigMonthChoose::signalNextYear, this, &WigMonthSchedule::slotShowNextYear);
    connect(m_chooser, &WigMonthChoose::signalClickedMonth, this, &WigMonthSchedule::slotClickedMonth);
    ui->verticalLayout->addWidget(m_chooser);
    // Sets a valid month without asking the service; the request follows when the view is shown.
    const QDate today = QDate::currentDate();
    m_year = today.year();
    m_month = today.month();
    // One dialog serves every day; slotDoubleClicked gives it the filters and the date each time.
    m_dayList = new DlgScheduleList(this);
    connect(m_dayList, &DlgScheduleList::signalUpdateSchelue, this, &WigMonthSchedule::signalUpdateSchelue);
}

// Adds the current filters to the request, so a caller changes m_type and m_keyword before
// calling. The year and month must be set as well, because the reply is labelled with them.
void WigMonthSchedule::requestCalendar(const QDate &date)
{
    m_option->getAgendaCalendar(Global::instance()->userInfo().allUserId,
                                date.toString(QStringLiteral("yyyy-MM-dd")), m_type, m_keyword,
                                m_generation.next());
}

void WigMonthSchedule::setFilter(const QString &keyword, const QString &type)
{
    m_keyword = keyword;
    m_type = type;
    // A hidden view only stores the filters, since showing it sends a request anyway. A visible
    // one stays on its month.
    if (isVisible())
        requestCalendar(QDate(m_year, m_month, 1));
}

// Returns to the current month, whichever month was shown before.
void WigMonthSchedule::reload()
{
    showToday();
}

void WigMonthSchedule::showToday()
{
    const QDate today = QDate::currentDate();
    m_year = today.year();
    m_month = today.month();
    requestCalendar(today);
}

void WigMonthSchedule::showMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    // The first day exists in every month, so the date stays valid whichever month or year is
    // chosen.
    requestCalendar(QDate(year, month, 1));
}

void WigMonthSchedule::slotShowPrevYear()
{
    // Only the year moves: March 2024 becomes March 2023.
    showMonth(m_year - 1, m_month);
}

void WigMonthSchedule::slotShowNextYear()
{
    showMonth(m_year + 1, m_month);
}

void WigMonthSchedule::slotClickedMonth(int month)
{
    showMonth(m_year, month);
}

void WigMonthSchedule::slotGetAgendaCalendar(QVector<ScheduleNet::AgendaCalendarBean> reply)
{
    // After quick changes only the reply to the last request counts; an earlier one would put its
    // days under the newer month's labels.
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    // Entries beyond the grid have no cell; cells beyond the reply keep theirs.
    const int count = qMin(reply.size(), m_cells.size());
    // The flags are true for one index each, 35 and 41.
    for (int i = 0; i < count; ++i)
        m_cells.at(i)->setDayInfo(reply.at(i), i == BottomLeftCell, i == BottomRightCell);
    // The chooser's year labels change here, together with the cells, and not at the moment of the
    // click.
    m_chooser->slotMonthInfo(reply, m_year, m_month);
}

void WigMonthSchedule::slotDoubleClicked(QString date)
{
    // The filters go in before the date, so the day's list is asked for with the same keyword and
    // type as the grid.
    m_dayList->setFilter(m_keyword, m_type);
    m_dayList->showDate(date);
    m_dayList->show();
}

bool WigMonthSchedule::eventFilter(QObject *watched, QEvent *event)
{
    // Each show starts at the current month, so a month chosen earlier is not kept.
    if (watched == this && event->type() == QEvent::Show)
        showToday();
    return QWidget::eventFilter(watched, event);
}

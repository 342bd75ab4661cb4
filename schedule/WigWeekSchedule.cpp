/*
 * Builds seven day rows for the chosen week and fills in their counts when the reply arrives. The
 * chooser, reload and showEvent all lead to slotWeekClicked, which stores the range, announces it,
 * rebuilds the rows with empty records and sends the request. slotGetWeekShedule then matches the
 * records to the rows by date. A filter change on a visible view repeats the request alone and
 * leaves the rows standing. Every request takes a new generation number, by which outdated replies
 * are dropped.
 */
#include "schedule/WigWeekSchedule.h"

#include "common/Constants.h"
#include "common/Date.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/WigWeekChoose.h"
#include "schedule/WigWeekLabel.h"
#include "schedule/WigWeekScheduleShowCount.h"
#include "schedule/net/ScheduleOption.h"
#include "ui_WigWeekSchedule.h"

#include <QDate>
#include <QHeaderView>

namespace {

constexpr int DaysInWeek = 7;

} // namespace

WigWeekSchedule::WigWeekSchedule(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigWeekSchedule), m_option(new ScheduleOption(this)), m_chooser(nullptr),
      m_dayList(nullptr)
{
    ui->setupUi(this);
    ui->tableWidget->setObjectName(QStringLiteral("WeekScheduleTableWidget"));
    connect(m_option, &ScheduleOption::signalGetWeekShedule, this, &WigWeekSchedule::slotGetWeekShedule);

    QTableWidget *table = ui->tableWidget;
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);

    m_chooser = new WigWeekChoose(this);
    connect(m_chooser, &WigWeekChoose::signalWeekClicked, this, &WigWeekSchedule::slotWeekClicked);
    ui->verticalLayout->addWidget(m_chooser);

    m_dayList = new DlgScheduleList(this);
    connect(m_dayList, &DlgScheduleList::signalUpdateSchelue, this, &WigWeekSchedule::signalUpdateSchelue);
}

WigWeekSchedule::~WigWeekSchedule()
{
    delete ui;
}

void WigWeekSchedule::setFilter(const QString &keyword, const QString &type)
{
    // Stored even while hidden, because the reload on the next show sends these values.
    m_keyword = keyword;
    m_type = type;
    if (isVisible())
        requestWeek();
}

void WigWeekSchedule::reload()
{
    // An empty start means that no week has been announced yet; the chooser has had its first week
    // ready since its construction.
    if (m_start.isEmpty())
        slotWeekClicked(m_chooser->firstWeekStart(), m_chooser->firstWeekEnd());
    else
        slotWeekClicked(m_start, m_end);
}

void WigWeekSchedule::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    reload();
}

void WigWeekSchedule::slotWeekClicked(QString start, QString end)
{
    // Stored before anything else: requestWeek reads the range from these members, and reload
    // replays it.
    m_start = start;
    m_end = end;
    emit signalWeekClicked(start, end);

    QTableWidget *table = ui->tableWidget;
    while (table->rowCount() > 0) {
        // Both widgets are fetched before the row goes, since the table cannot return them
        // afterwards. deleteLater puts their destruction off until control is back in the event
        // loop.
        QWidget *day = table->cellWidget(0, 0);
        QWidget *summary = table->cellWidget(0, 1);
        table->removeRow(0);
        if (day)
            day->deleteLater();
        if (summary)
            summary->deleteLater();
    }
    table->setRowCount(DaysInWeek);
    table->setColumnCount(2);

    QDate date = QDate::fromString(start, Date::DayFormat);
    for (int row = 0; row < DaysInWeek; ++row) {
        // For the name, row 0 takes index 1, Monday, and row 6 takes (6 + 1) % 7 = 0, Sunday.
        auto *label = new WigWeekLabel(this);
        // Monday first: the shared names start with Sunday.
        label->setWeekName(WEEKDAY_NAMES.at((row + 1) % DaysInWeek));
        label->setDate(date.toString(Date::DayFormat));
        table->setCellWidget(row, 0, label);

        auto *summary = new WigWeekScheduleShowCount(this);
        // The two cells light each other up, so the row reacts as one. Their slots emit nothing,
        // which keeps this crosswise connection from looping.
        connect(summary, &WigWeekScheduleShowCount::signalMouseHover, label, &WigWeekLabel::slotMouseHover);
        connect(label, &WigWeekLabel::signalMouseHover, summary, &WigWeekScheduleShowCount::slotMouseHover);
        connect(summary, &WigWeekScheduleShowCount::signalDoubleClicked, this,
                &WigWeekSchedule::slotDoubleClicked);
        connect(summary, &WigWeekScheduleShowCount::signalNewSchedule, this,
                &WigWeekSchedule::signalNewSchedule);
        // The placeholder carries the date, so adding and double-clicking work before the reply
        // and on days the reply leaves out; its zero counts keep both count frames hidden.
        ScheduleNet::WeekSchedule empty;
        empty.date = date.toString(Date::DayFormat);
        summary->setWeekSchedule(empty);
        // The space above the chooser is shared equally: a view 760 high with a chooser of 60
        // gives rows of 100. The lower bound of 1 covers a view no taller than its chooser.
        summary->setFixedHeight(qMax(1, (height() - m_chooser->height()) / DaysInWeek));
        table->setCellWidget(row, 1, summary);
        table->setRowHeight(row, summary->height());
        date = date.addDays(1);
    }
    // The same width that WigWeekLabel fixes for itself.
    table->setColumnWidth(0, scaleByDpi(80));
    table->setMinimumHeight(table->rowHeight(0) * table->rowCount());
    // Sent last, because the reply looks for rows that must already carry their dates.
    requestWeek();
}

void WigWeekSchedule::requestWeek()
{
    m_option->getWeekShedule(Global::instance()->userInfo().allUserId, m_type, m_keyword, m_start, m_end,
                             m_generation.next());
}

void WigWeekSchedule::slotGetWeekShedule(QVector<ScheduleNet::WeekSchedule> reply)
{
    // Without this test, a slow answer to an earlier filter could overwrite the counts of the
    // present one.
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    QTableWidget *table = ui->tableWidget;
    for (const ScheduleNet::WeekSchedule &record : reply) {
        // Dates are compared as text, and a record whose date matches no row is ignored.
        for (int row = 0; row < table->rowCount(); ++row) {
            auto *label = qobject_cast<WigWeekLabel *>(table->cellWidget(row, 0));
            if (!label || label->date() != record.date)
                continue;
            if (auto *summary = qobject_cast<WigWeekScheduleShowCount *>(table->cellWidget(row, 1)))
                summary->setWeekSchedule(record);
        }
    }
}

void WigWeekSchedule::slotDoubleClicked(QString date)
{
    // The dialog gets the view's filter before the date, so that its list follows the same keyword
    // and type as the counts.
    m_dayList->setFilter(m_keyword, m_type);
    m_dayList->showDate(date);
    m_dayList->show();
}

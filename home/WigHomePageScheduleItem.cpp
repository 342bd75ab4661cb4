/*
 * Shows one day: a title row with date, weekday and count, and a table whose fixed height fits all
 * its entries. setScheduleList refills the same widget for another day, so it sets each visibility
 * anew instead of relying on the state left by the day before. heightFor gives the matching height
 * without a widget. Status changes from the model are passed on as the item's own signal, while a
 * double click goes to Global.
 */
#include "home/WigHomePageScheduleItem.h"
#include "ui_WigHomePageScheduleItem.h"

#include "common/Constants.h"
#include "common/Date.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "home/HomaPageScheduleModel.h"

#include <QDate>
#include <QHeaderView>

namespace {

// Compared with the date text of a day; such a day has no weekday or icon.
const QString UndatedDay = QStringLiteral("待定时间");
// Both heights are unscaled and shared by the widget and heightFor, so a change here keeps the two
// in step.
constexpr int TitleHeight = 36;
constexpr int RowHeight = 35;

} // namespace

WigHomePageScheduleItem::WigHomePageScheduleItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigHomePageScheduleItem>())
{
    ui->setupUi(this);
    ui->label_syjrdbDate->setFixedWidth(scaleByDpi(120));
    ui->frame_syjrdbTitle->setFixedHeight(scaleByDpi(TitleHeight));
    XTableView *table = ui->tableView_jrdb;
    // Renamed only after setupUi, which connects on_tableView_jrdb_doubleClicked by the table's
    // original object name.
    table->setObjectName(QStringLiteral("WigHomePageScheduleItemTableView"));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(false);
    // A long entry keeps to its one 35 px line and ends in an ellipsis.
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(scaleByDpi(RowHeight));
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(this, &WigHomePageScheduleItem::signalGotoSchedule, Global::instance(),
            &Global::signalGotoSchedule);
    connect(table, &XTableView::sigHoverRow, this, &WigHomePageScheduleItem::slotHoverRow);
    m_model = new HomaPageScheduleModel(table);
    connect(m_model, &HomaPageScheduleModel::signalUpdateAgendaFinishStatus, this,
            &WigHomePageScheduleItem::signalUpdateAgendaFinishStatus);
    table->setModel(m_model);
}

WigHomePageScheduleItem::~WigHomePageScheduleItem() = default;

void WigHomePageScheduleItem::setScheduleList(const MessageNet::HomePageScheduleList &day)
{
    m_model->clear();
    ui->label_syjrdbDate->setText(day.date);
    ui->label_syjrdbWeek->setVisible(day.date != UndatedDay);
    ui->label_homePageScheduleIcon->setVisible(day.date != UndatedDay);
    if (day.date != UndatedDay) {
        // A date that does not read as a day shows no weekday.
        const QDate date = QDate::fromString(day.date, QStringLiteral("yyyy-MM-dd"));
        // The day of the month is counted on from the weekday index of the 1st: if that is 3, the
        // 10th gives (3 + 10 - 1) % 7 = 5.
        QString weekday;
        if (date.isValid())
            weekday = WEEKDAY_NAMES.value(
                (Date::firstWeekdayOfMonth(date.year(), date.month()) + date.day() - 1) % 7);
        ui->label_syjrdbWeek->setText(weekday);
    }
    ui->label_jrdbCount->setNum(day.total);
    ui->label_jrdbCount->setVisible(day.total >= 1);
    m_model->setAgendaList(day.agendaList);

    QHeaderView *header = ui->tableView_jrdb->horizontalHeader();
    header->resizeSection(0, scaleByDpi(125));
    header->resizeSection(2, scaleByDpi(120));
    ui->tableView_jrdb->resizeColumnToContents(2);
    // The middle column takes whatever width the outer two leave. A mode for a single section can
    // be set only when the model has given the header that section.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    // With both scroll bars off, a lower height would cut off entries with no way to see that more
    // follow.
    ui->tableView_jrdb->setFixedHeight(m_model->rowCount() * scaleByDpi(RowHeight));
}

int WigHomePageScheduleItem::heightFor(const MessageNet::HomePageScheduleList &day)
{
    // Each row is scaled before multiplying, as in setScheduleList, so rounding cannot make the
    // two differ. Unscaled, three entries take 36 + 3 * 35 = 141.
    return scaleByDpi(TitleHeight) + day.agendaList.size() * scaleByDpi(RowHeight);
}

void WigHomePageScheduleItem::on_tableView_jrdb_doubleClicked(const QModelIndex &index)
{
    emit signalGotoSchedule(m_model->itemAt(index.row()).id);
}

void WigHomePageScheduleItem::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}

/*
 * Keeps reminder rows as cell widgets of a table and grows its own fixed height with the number of
 * table rows. m_placed counts the filled cells and tells an added row whether it needs a new table
 * row. A deletion goes the long way round: the remaining reminders are read out of their widgets
 * and the table is rebuilt from them through setReminds, so no gap is ever left in the middle.
 */
#include "schedule/WigRemindManger.h"

#include "common/UiUtils.h"
#include "schedule/WigRemind.h"
#include "ui_WigRemindManger.h"

#include <QHeaderView>

namespace {

constexpr int BaseHeight = 40;
// The height of a cleared editor, in plain pixels.
constexpr int EmptyHeight = 36;

} // namespace

WigRemindManger::WigRemindManger(QWidget *parent, int columnCount)
    : QWidget(parent), ui(new Ui::WigRemindManger), m_columnCount(columnCount),
      m_baseHeight(scaleByDpi(BaseHeight))
{
    ui->setupUi(this);
    ui->tableWidget->horizontalHeader()->hide();
    ui->tableWidget->verticalHeader()->hide();
    ui->tableWidget->setShowGrid(false);
    ui->tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    ui->tableWidget->setFocusPolicy(Qt::NoFocus);
    // The table is always as high as its rows; it never scrolls.
    ui->tableWidget->setFrameShape(QFrame::NoFrame);
    ui->tableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->tableWidget->setColumnCount(m_columnCount);
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setFixedHeight(m_baseHeight);
}

WigRemindManger::~WigRemindManger()
{
    delete ui;
}

WigRemind *WigRemindManger::createRow()
{
    auto *row = new WigRemind(this);
    connect(row, &WigRemind::signalDeleteRemind, this, &WigRemindManger::slotDeleteRemind);
    return row;
}

QVector<WigRemind *> WigRemindManger::rows() const
{
    QVector<WigRemind *> found;
    for (int r = 0; r < ui->tableWidget->rowCount(); ++r) {
        for (int c = 0; c < ui->tableWidget->columnCount(); ++c) {
            // With two columns and an odd number of reminders the last cell holds no widget; the
            // cast gives null and the cell is skipped.
            if (auto *row = qobject_cast<WigRemind *>(ui->tableWidget->cellWidget(r, c)))
                found.append(row);
        }
    }
    return found;
}

QVector<RemindInfo> WigRemindManger::reminds()
{
    QVector<RemindInfo> list;
    for (WigRemind *row : rows())
        list.append(row->remindInfo());
    return list;
}

void WigRemindManger::on_pushButton_addRemind_clicked()
{
    QTableWidget *table = ui->tableWidget;
    // clear() hides the table, so the first row added afterwards has to show it again.
    table->show();
    WigRemind *row = createRow();
    int column = 1;
    // The table is full when rows times columns equals m_placed. With two columns, 2 placed in 1
    // row (2 == 2) opens a new row at column 0, while 3 placed in 2 rows (4 != 3) fills column 1.
    // With one column the two are equal each time, so column 1 is never used.
    if (table->rowCount() * m_columnCount == m_placed) {
        table->insertRow(table->rowCount());
        column = 0;
    }
    const int tableRow = table->rowCount() - 1;
    table->setCellWidget(tableRow, column, row);
    table->setRowHeight(tableRow, row->height() + m_columnCount);
    ++m_placed;
    table->setFixedHeight(table->rowCount() * scaleByDpi(42));
    setFixedHeight(table->height() + m_baseHeight);
}

void WigRemindManger::setReminds(const QVector<RemindInfo> &reminds)
{
    // Clearing first also sets m_placed to 0, from where the loop counts up. An empty list leaves
    // the editor in its cleared state, table hidden.
    clear();
    if (reminds.isEmpty())
        return;
    QTableWidget *table = ui->tableWidget;
    table->show();
    // Division rounded up: 3 reminders in 2 columns give (3 + 1) / 2 = 2 rows.
    table->setRowCount((reminds.size() + m_columnCount - 1) / m_columnCount);
    for (int i = 0; i < reminds.size(); ++i) {
        WigRemind *row = createRow();
        row->setRemindInfo(reminds.at(i));
        // In two columns the reminder at index 2 goes to row 1, column 0.
        table->setCellWidget(i / m_columnCount, i % m_columnCount, row);
        table->setRowHeight(i / m_columnCount, row->height() + m_columnCount);
        ++m_placed;
    }
    table->setFixedHeight(table->rowCount() * scaleByDpi(41) + m_columnCount);
    setFixedHeight(table->height() + m_baseHeight);
}

void WigRemindManger::clear()
{
    QTableWidget *table = ui->tableWidget;
    for (WigRemind *row : rows())
        row->deleteLater();
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(m_columnCount);
    m_placed = 0;
    table->hide();
    setFixedHeight(EmptyHeight);
}

void WigRemindManger::slotDeleteRemind()
{
    // The row is found through sender(), so this works only when called by a row's signal, not
    // directly.
    auto *sent = qobject_cast<WigRemind *>(sender());
    QTableWidget *table = ui->tableWidget;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->cellWidget(r, c) != sent)
                continue;
            // The remaining reminders close up in their order.
            table->removeCellWidget(r, c);
            // Deletion is deferred because the row is still inside its own signal while this slot
            // runs.
            sent->deleteLater();
            --m_placed;
            // The deleted row's cell is empty by now, so reminds() leaves it out. The copy must be
            // taken before setReminds, which discards the widgets holding the edited values.
            const QVector<RemindInfo> remaining = reminds();
            setReminds(remaining);
            return;
        }
    }
}

QPixmap WigRemindManger::grabNewGuidFrame(QRect &geometry)
{
    // In the editor's own coordinates: the line sits inside a frame of its own.
    geometry = QRect(ui->frame_newGuid->mapTo(this, QPoint(0, 0)), ui->frame_newGuid->size());
    return ui->frame_newGuid->grab();
}

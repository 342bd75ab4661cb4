/*
 * Presents a list of agenda entries as a flat table: check box and start time, content, then
 * reminder count with an icon. setAgendaList() and clear() replace the rows inside a model reset,
 * while a tick arrives through setData(), which changes the stored entry and announces it by
 * signal. The hovered row is kept beside the list and affects only the background.
 */
#include "home/HomaPageScheduleModel.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QIcon>

namespace {

constexpr int ColumnCount = 3;
const QColor HoverColour(243, 243, 243);

// "2024-05-01 09:30" gives "09:30"; text that does not match the pattern exactly, for instance
// with seconds added, gives an empty cell.
QString startTime(const QString &startdate)
{
    const QDateTime start = QDateTime::fromString(startdate, QStringLiteral("yyyy-MM-dd hh:mm"));
    return start.isValid() ? start.toString(QStringLiteral("hh:mm")) : QString();
}

} // namespace

HomaPageScheduleModel::HomaPageScheduleModel(QObject *parent) : QAbstractTableModel(parent) {}

int HomaPageScheduleModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int HomaPageScheduleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HomaPageScheduleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const MessageNet::HomePageAgendaInfo &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (column == 0)
            return startTime(row.startdate);
        if (column == 1)
            return row.content;
        return row.remindNum > 0 ? QString::number(row.remindNum) : QString();
    case Qt::DecorationRole:
        if (column == 2 && row.remindNum > 0)
            return QIcon(QStringLiteral(":/images/homePage/tool_xxrwClicked.png"));
        return QIcon();
    case Qt::FontRole: {
        QFont font;
        font.setStrikeOut(column == 1 && row.finish == 1);
        return font;
    }
    case Qt::TextAlignmentRole:
        return column == 2 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return index.row() == m_hoverRow ? QVariant(HoverColour) : QVariant();
    case Qt::CheckStateRole:
        if (column == 0)
            return row.finish != 0 ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags HomaPageScheduleModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool HomaPageScheduleModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || !index.isValid() || index.row() >= m_rows.size())
        return true;
    MessageNet::HomePageAgendaInfo &row = m_rows[index.row()];
    // The value passed in is not read; the stored status is flipped, 0 to 1 and 1 to 0.
    row.finish ^= 1;
    // The whole row is refreshed because the strike-out in column 1 depends on the status too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit signalUpdateAgendaFinishStatus(row.id, row.finish);
    return true;
}

void HomaPageScheduleModel::clear()
{
    beginResetModel();
    m_rows.clear();
    // -1 matches no row, so rows loaded later start without a highlight.
    m_hoverRow = -1;
    endResetModel();
}

void HomaPageScheduleModel::setAgendaList(const QVector<MessageNet::HomePageAgendaInfo> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

MessageNet::HomePageAgendaInfo HomaPageScheduleModel::itemAt(int row) const
{
    // A row outside the list yields a default-constructed entry.
    return m_rows.value(row);
}

void HomaPageScheduleModel::setHoverRow(int row)
{
    // No dataChanged is emitted, so the highlight appears when the view next repaints.
    m_hoverRow = row;
}

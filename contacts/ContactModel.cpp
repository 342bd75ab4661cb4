/*
 * Serves a flat list of contacts as a table, with the check mark kept in each contact's checked
 * field. setData() flips that mark, a preset from setCheckedContacts() overwrites the marks now
 * and whenever a new list is set, and checkedContacts() reads them back. Changes to the list run
 * between begin and end calls so that attached views follow, while the hover row and single
 * selection are stored without any signal.
 */
#include "contacts/ContactModel.h"

#include "contacts/LetterIndex.h"

#include <QColor>

namespace {

// The values are the column numbers from 0, so ColumnCount must stay last to give their number, 4.
enum Column
{
    ColumnName,
    ColumnPhone,
    ColumnAddress,
    ColumnCases,
    ColumnCount
};

QString headerText(int section)
{
    switch (section) {
    case ColumnName:
        return QStringLiteral("姓名/单位");
    case ColumnPhone:
        return QStringLiteral("电话");
    case ColumnAddress:
        return QStringLiteral("地址");
    // ColumnCases lands here, as would a new column without a case of its own.
    default:
        return QStringLiteral("关联案件");
    }
}

} // namespace

// Any mode other than 0 gives the name column check boxes.
ContactModel::ContactModel(int mode, QObject *parent) : QAbstractTableModel(parent), m_checkable(mode != 0) {}

ContactModel::~ContactModel() = default;

int ContactModel::rowCount(const QModelIndex &) const
{
    return m_contacts.size();
}

int ContactModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant ContactModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_contacts.size())
        return QVariant();
    const UserContactNet::ContactListItem &contact = m_contacts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case ColumnName:
            return contact.name;
        case ColumnPhone:
            return contact.phone;
        case ColumnAddress:
            return contact.address;
        case ColumnCases:
            return contact.caseNum;
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // An empty value leaves the view's usual background in place.
        return index.row() == m_hoverRow ? QVariant(QColor(243, 243, 243)) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == ColumnName ? QColor(50, 50, 50) : QColor(130, 135, 152);
    case Qt::CheckStateRole:
        // Only a valid value makes the standard delegate draw a check box, so the other columns
        // and a list that is not checkable show none.
        if (m_checkable && index.column() == ColumnName)
            return contact.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

// The value passed in is ignored: each accepted call flips the stored mark, so two calls with
// Qt::Checked end where they began.
bool ContactModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || index.column() != ColumnName || index.row() >= m_contacts.size())
        return true;
    UserContactNet::ContactListItem &contact = m_contacts[index.row()];
    contact.checked = !contact.checked;
    // Checking one contact clears those with another id, and the signal tells that rows besides
    // the clicked one may have changed. Unchecking clears nothing else, so no contact at all may
    // be left checked.
    if (m_singleSelection && contact.checked) {
        const QString id = contact.id;
        for (UserContactNet::ContactListItem &other : m_contacts) {
            if (other.id != id)
                other.checked = false;
        }
        emit sigUpdateData();
    }
    return true;
}

QVariant ContactModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections past the last column get Qt's default, which numbers them from 1.
    if (orientation != Qt::Horizontal || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return headerText(section);
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

bool ContactModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // With 5 contacts, row 3 and count 2 pass (3 + 2 = 5), while row 4 and count 2 are refused.
    // The last row announced below is inclusive, here 3 + 2 - 1 = 4.
    if (row < 0 || count <= 0 || row + count > m_contacts.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_contacts.remove(row, count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags ContactModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The flag lets the standard delegate turn a click on the box into a setData() call with
    // CheckStateRole.
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_checkable && index.column() == ColumnName)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void ContactModel::setContacts(const QVector<UserContactNet::ContactListItem> &contacts)
{
    beginResetModel();
    m_contacts = contacts;
    // Done within the reset, so views first read the new contacts with their marks in place.
    // Without a preset the marks that came with the contacts stand.
    applyCheckedSet();
    endResetModel();
}

void ContactModel::clear()
{
    beginResetModel();
    // The preset stays and is applied to the next list.
    m_contacts.clear();
    endResetModel();
}

void ContactModel::setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts)
{
    beginResetModel();
    // Kept for later lists as well as applied to this one. An empty set ends the preset but leaves
    // the present marks.
    m_checkedSet = contacts;
    applyCheckedSet();
    endResetModel();
}

// In row order, and only from the present list: a preset contact that has no row is not returned.
QVector<UserContactNet::ContactListItem> ContactModel::checkedContacts() const
{
    QVector<UserContactNet::ContactListItem> checked;
    for (const UserContactNet::ContactListItem &contact : m_contacts) {
        if (contact.checked)
            checked << contact;
    }
    return checked;
}

// A row out of range gives a default-made contact, so callers need not check first.
UserContactNet::ContactListItem ContactModel::contactAt(int row) const
{
    return row >= 0 && row < m_contacts.size() ? m_contacts.at(row) : UserContactNet::ContactListItem();
}

void ContactModel::removeContacts(const QStringList &ids)
{
    beginResetModel();
    for (const QString &id : ids) {
        // Each id takes away the first row that carries it. The loop stops right after the
        // removal, which has shifted the later rows; an id without a row is passed over.
        for (int row = 0; row < m_contacts.size(); ++row) {
            if (m_contacts.at(row).id == id) {
                m_contacts.remove(row);
                break;
            }
        }
    }
    endResetModel();
}

int ContactModel::rowOfLetter(const QString &letter) const
{
    return LetterIndex::firstRow(
        m_contacts.size(), [this](int row) { return m_contacts.at(row).letter; }, letter);
}

void ContactModel::setSingleSelection(bool single)
{
    // Counts from the next check on; marks already set stay.
    m_singleSelection = single;
}

void ContactModel::setHoverRow(int row)
{
    // Only stored: data() reads it when the rows are next painted, so the repaint must come from
    // the view.
    m_hoverRow = row;
}

// The first row of each preset contact is checked and every other row
// unchecked; an empty set leaves the marks as they are.
void ContactModel::applyCheckedSet()
{
    if (m_checkedSet.isEmpty())
        return;
    for (UserContactNet::ContactListItem &contact : m_contacts)
        contact.checked = false;
    // With presets 7 and 9 and rows 7, 7, 8, only the first row is checked; 9 finds no row and is
    // passed over.
    for (const UserContactNet::ContactListItem &preset : m_checkedSet) {
        for (UserContactNet::ContactListItem &contact : m_contacts) {
            if (contact.id == preset.id) {
                contact.checked = true;
                break;
            }
        }
    }
}

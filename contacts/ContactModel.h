#pragma once

#include "contacts/net/UserContactNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The rows of the contact table: name, phone, address and the number of
// linked cases. In pick mode the first column carries a check box, and with
// single selection checking one contact unchecks the others. The contacts
// handed to setCheckedContacts stay checked across reloads; checks made by
// clicking do not.
class ContactModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ContactModel)

public:
    // mode 0 browses; any other value shows check boxes.
    ContactModel(int mode, QObject *parent);
    ~ContactModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setContacts(const QVector<UserContactNet::ContactListItem> &contacts);
    void clear();
    void setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts);
    QVector<UserContactNet::ContactListItem> checkedContacts() const;
    // A copy of the row; an empty contact outside the rows.
    UserContactNet::ContactListItem contactAt(int row) const;
    // Removes the first row of each id.
    void removeContacts(const QStringList &ids);
    // The first row filed under the index letter, or -1.
    int rowOfLetter(const QString &letter) const;
    void setSingleSelection(bool single);
    void setHoverRow(int row);

signals:
    void sigUpdateData();

private:
    void applyCheckedSet();

    QVector<UserContactNet::ContactListItem> m_contacts;
    QVector<UserContactNet::ContactListItem> m_checkedSet;
    bool m_checkable = false;
    bool m_singleSelection = false;
    int m_hoverRow = -1;
};

#pragma once

#include "common/CommonDialog.h"
#include "contacts/net/UserContactNet.h"

#include <QVector>

class QListView;
class QStandardItem;
class QStandardItemModel;
class UserContactOption;

// The contact picker: the user's address book with a tick box per contact.
// OK hands over the ticked contacts (possibly none) and closes.
class DlgContact final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgContact)

public:
    explicit DlgContact(QWidget *parent);
    ~DlgContact() override;

    // Ticks the rows of these contacts (by id) once the address book is shown.
    void setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts);
    // True lets only one row be ticked at a time.
    void setSingleSelection(bool single);

    QListView *listView() const { return m_list; }

signals:
    void signalContacts(QVector<UserContactNet::ContactListItem> contacts);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotGetUserContactsList(QVector<UserContactNet::ContactListItem> reply);
    void slotItemChanged(QStandardItem *item);
    void slotOk();

private:
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    UserContactOption *m_contactOption = nullptr;
    QStringList m_checkedIds;
    bool m_single = false;
    bool m_updating = false;
};

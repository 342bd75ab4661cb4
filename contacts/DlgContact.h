#pragma once

#include "common/CommonDialog.h"
#include "contacts/net/UserContactNet.h"

#include <QVector>

class WigContactsManager;

// The contact picker: the whole address book page in pick mode, with a check
// box per contact. OK hands over the checked contacts (possibly none) and
// closes; cancel hands over nothing.
class DlgContact final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgContact)

public:
    explicit DlgContact(QWidget *parent);
    ~DlgContact() override;

    // Checks these contacts (by id) whenever the list loads.
    void setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts);
    // True lets only one contact be checked at a time.
    void setSingleSelection(bool single);

    WigContactsManager *contactsPage() const { return m_page; }

signals:
    void signalContacts(QVector<UserContactNet::ContactListItem> contacts);

private slots:
    void on_pushButton_cancle_clicked();
    void on_pushButton_ok_clicked();

private:
    WigContactsManager *m_page = nullptr;
};

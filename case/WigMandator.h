#pragma once

#include "case/net/AddCaseInfo.h"
#include "contacts/net/UserContactNet.h"

#include <QVariant>
#include <QWidget>

class FindEdit;
class UserContactOption;

namespace Ui {
class WigMandator;
}

// One client row of the case form: the caption, an edit that searches the
// address book on every keystroke, a button that asks the form for the
// contact picker, and an add (first row) or delete (further rows) icon.
// The row keeps the contact last chosen or set; the name is always the
// edit's text.
class WigMandator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMandator)

public:
    explicit WigMandator(QWidget *parent);
    ~WigMandator() override;

    void setFirst(bool first);
    // Shows the contact's name and keeps it; no search follows.
    void setMandator(const UserContactNet::ContactListItem &contact);
    LawCaseNet::CasePrincipal getMandator() const;

    FindEdit *findEdit() const { return m_findEdit; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalAdd();
    void signalDelete();
    void signalOpenContact();

public slots:
    void slotTextChanged(QString text);
    void slotGetUserContactsList(QVector<UserContactNet::ContactListItem> reply);
    void slotSelectData(QVariant data);

private slots:
    void on_pushButton_addMandator_clicked();

private:
    Ui::WigMandator *ui;
    FindEdit *m_findEdit = nullptr;
    UserContactOption *m_contactOption = nullptr;
    UserContactNet::ContactListItem m_contact;
    // The newest search; older answers are dropped so the list matches the text.
    int m_generation = 0;
};

#pragma once

#include "common/CommonDialog.h"
#include "contacts/net/UserContactNet.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class UserContactOption;

// Records a relation between the contacts chosen on the contacts page. The
// dialog stays open until the service answers, and keeps the typed relation
// when it fails, so that it can be sent again.
class DlgRelationContacts final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgRelationContacts)

public:
    explicit DlgRelationContacts(QWidget *parent);
    ~DlgRelationContacts() override;

    // Shows the contacts' names, three to a row; the caller shows the dialog.
    void setContacts(const QVector<UserContactNet::ContactListItem> &contacts);

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_cancle_clicked();
    void slotAddContactsRelationReply(bool reply);

private:
    QGridLayout *m_grid = nullptr;
    QLineEdit *m_relation = nullptr;
    QPushButton *m_ok = nullptr;
    UserContactOption *m_option = nullptr;
};

#pragma once

#include "common/CommonDialog.h"
#include "contacts/net/UserContactNet.h"

class QListView;
class QStandardItemModel;
class UserContactOption;

// Chooses the contact group a contact is saved into, and creates groups on
// the way. The group chosen last is preselected the next time.
class DlgContactGroupList final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgContactGroupList)

public:
    explicit DlgContactGroupList(QWidget *parent);
    ~DlgContactGroupList() override;

    // Asks for the groups and shows the dialog at once.
    void loadAndShow();

signals:
    void signalCheckedGroup(QString id, QString name);
    void signalAddGroup();

private slots:
    void on_pushButton_ok_clicked();
    void slotGroupList(QVector<UserContactNet::ContactGroup> reply);
    void slotAddGroup(UserContactNet::ContactGroup reply);
    void on_pushButton_CreateGroup_clicked();

private:
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    UserContactOption *m_option = nullptr;
    QString m_groupId;
};

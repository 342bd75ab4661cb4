/*
 * Puts the whole address book page into one QWidget: the buttons, the search box, the table and
 * the menus are private, and outside code works through the checked contacts, the selection mode
 * and the model. Some slots receive a reply, which is a contact list, a group list, one new group
 * or a bare bool, while others answer clicks, typing and scrolling. The category, the group id,
 * the groups and the ids awaiting deletion are kept as fields, so they outlast the slot that set
 * them and are there when a later one runs.
 */
#pragma once

#include "common/RequestGeneration.h"
#include "contacts/net/UserContactNet.h"

#include <QStringList>
#include <QWidget>

// Pointers to these classes are all this header needs, so naming them is enough. Code that calls
// into the ContactModel it gets from model() has to include that class's own header.
class ContactModel;
class DlgAddEditContact;
class DlgRelationContacts;
class QAction;
class QButtonGroup;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;
class UserContactOption;
class XTableView;

// The address book page: filters (all, units, persons, groups), the search,
// the index letter bar and the contact table with its menus. Mode 0 browses
// (the home page); any other mode shows check boxes for the contact picker.
// A group's button shows its name elided to the panel's width and holds the
// whole name as its "groupName" property.
class WigContactsManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContactsManager)

public:
    WigContactsManager(QWidget *parent, int mode);
    ~WigContactsManager() override;

    QVector<UserContactNet::ContactListItem> checkedContacts() const;
    void setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts);
    void setSingleSelection(bool single);
    // Hands out the page's own model, not a copy, so a change made through the pointer changes
    // what the page holds.
    ContactModel *model() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotAllOrGroupButtonClicked(int index);
    void slotGroupClicked(int index);
    void slotLetterClicked();
    void slotTableViewBottom(int value);
    void slotGetUserContactsList(QVector<UserContactNet::ContactListItem> reply);
    void slotGroupList(QVector<UserContactNet::ContactGroup> reply);
    void slotUpdateContactGroupId(bool reply);
    void slotDeleteContactGroup(bool reply);
    void slotUpdateGroup(bool reply);
    void slotAddGroup(UserContactNet::ContactGroup reply);
    // The reply is a bare bool and names no contact, so the ids it concerns have to be remembered
    // on the page while the request runs.
    void slotDeleteContacts(bool reply);
    void slotAddUnit();
    void slotAddPerson();
    void slotRenameGroup();
    void slotDeleteGroup();
    void slotEditContact();
    void slotReflushContact();
    void slotMoveAction();
    void slotDeleteContact();
    void slotUpdate();
    void slotWidgetAddGroup();
    void slotGoHome();
    void on_lineEdit_sarch_textChanged(const QString &text);
    void on_pushButton_addGroup_clicked();
    void on_pushButton_listHide_clicked();
    void on_pushButton_relation_clicked();
    void on_pushButton_addPerson_clicked();
    void slotUpdateData();
    void slotHoverRow(int row);

private:
    void buildTitle(QVBoxLayout *layout);
    QFrame *buildFilters();
    QFrame *buildTable();
    void buildMenus();
    void reloadContacts();
    void requestContacts();
    void requestGroups();
    void removeGroupButtons();
    QVector<UserContactNet::ContactListItem> selectedContacts() const;
    QString contextGroupId() const;
    void openEditor(bool isAdd, const QString &contactId, const QString &groupId, const QString &category);
    bool confirmDelete(const QString &what);

    UserContactOption *m_option = nullptr;
    ContactModel *m_model = nullptr;
    XTableView *m_table = nullptr;
    QLineEdit *m_search = nullptr;
    QFrame *m_filters = nullptr;
    QVBoxLayout *m_groupLayout = nullptr;
    QButtonGroup *m_filterButtons = nullptr;
    QButtonGroup *m_groupButtons = nullptr;
    QButtonGroup *m_letterButtons = nullptr;
    QMenu *m_groupMenu = nullptr;
    QMenu *m_ungroupedMenu = nullptr;
    QMenu *m_tableMenu = nullptr;
    QMenu *m_moveMenu = nullptr;
    QAction *m_editAction = nullptr;
    QAction *m_moveAction = nullptr;
    DlgAddEditContact *m_addEditDialog = nullptr;
    DlgRelationContacts *m_relationDialog = nullptr;
    // A plain pointer does not turn null when its button is deleted, so it must not be used once
    // that group button is gone.
    QRadioButton *m_contextGroupButton = nullptr;
    QString m_category;
    QString m_groupId;
    // A group brings its members along, as readContactGroup fills them, and its num is text, not
    // an integer.
    QVector<UserContactNet::ContactGroup> m_groups;
    QStringList m_pendingDeleteIds;
    RequestGeneration m_listGeneration;
};

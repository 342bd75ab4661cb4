/*
 * Shows a user's contacts in a table, with category and group filters on the left, a column of
 * letters beside the table and a search box on top. Three values decide what is listed:
 * m_category, m_groupId and the search text, which requestContacts reads at the moment it sends.
 * Requests go out through m_option and their answers come back as signals to the slots here, which
 * refill the table, rebuild the group buttons or show a tip. Context menus act on the group button
 * last right-clicked or on the table's selected rows. Contact lists carry a generation number, so
 * that a late answer cannot overwrite a newer one.
 */
#include "contacts/WigContactsManager.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"
#include "common/XTableView.h"
#include "contacts/ContactModel.h"
#include "contacts/DlgAddEditContact.h"
#include "contacts/DlgRelationContacts.h"
#include "contacts/LetterIndex.h"
#include "contacts/net/UserContactOption.h"

#include <QAction>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

// These are the button ids in m_filterButtons; idClicked hands them to
// slotAllOrGroupButtonClicked, which switches on them.
enum Filter
{
    FilterAll = 0,
    FilterUnit = 1,
    FilterPerson = 2,
    FilterGroups = 3
};

// A group button with this id gets the shorter context menu, without renaming and deleting.
const QString NoGroup = QStringLiteral("none");
const char *const IdProperty = "id";
const char *const GroupIdProperty = "groupId";
const char *const GroupNameProperty = "groupName";

QPushButton *filterButton(const QString &name, const QString &text, const QString &icon, int iconSize,
                          QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    // Exclusivity comes from the QButtonGroup the button joins later, not from its siblings under
    // the same parent.
    button->setAutoExclusive(false);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(scaleByDpi(iconSize), scaleByDpi(iconSize)));
    return button;
}

// Shows the group's name in the button's room, ending in an ellipsis with
// the whole name as the tip when it is too long.
void fitGroupName(QRadioButton *button)
{
    // The whole name is read from the property, because the button's own text may already be
    // elided from an earlier, narrower size.
    const QString name = button->property(GroupNameProperty).toString();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = name;
    // The contents rectangle leaves out the radio indicator, so only the width that is really open
    // to text is measured.
    const int room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    const QString shown = button->fontMetrics().elidedText(name, Qt::ElideRight, room);
    button->setText(shown);
    button->setToolTip(shown == name ? QString() : name);
}

} // namespace

// Connects the answers first, then builds the title, the filters and the table, and last the
// menus. No data is asked for here; the first requests go out in showEvent.
WigContactsManager::WigContactsManager(QWidget *parent, int mode) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigContactsManager"));
    m_option = new UserContactOption(this);
    connect(m_option, &UserContactOption::signalGetUserContactsList, this,
            &WigContactsManager::slotGetUserContactsList);
    connect(m_option, &UserContactOption::signalGroupList, this, &WigContactsManager::slotGroupList);
    connect(m_option, &UserContactOption::signalDeleteContactGroup, this,
            &WigContactsManager::slotDeleteContactGroup);
    connect(m_option, &UserContactOption::signalUpdateGroup, this, &WigContactsManager::slotUpdateGroup);
    connect(m_option, &UserContactOption::signalAddGroup, this, &WigContactsManager::slotAddGroup);
    connect(m_option, &UserContactOption::signalDeleteContacts, this,
            &WigContactsManager::slotDeleteContacts);
    connect(m_option, &UserContactOption::signalUpdateContactGroupId, this,
            &WigContactsManager::slotUpdateContactGroupId);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTitle(layout);
    auto *panels = new QHBoxLayout;
    panels->setSpacing(0);
    m_filters = buildFilters();
    panels->addWidget(m_filters);
    panels->addWidget(buildTable(), 1);
    layout->addLayout(panels, 1);

    // The model needs m_table as its parent, so buildTable must have run before this.
    m_model = new ContactModel(mode, m_table);
    m_table->setModel(m_model);
    connect(m_model, &ContactModel::sigUpdateData, this, &WigContactsManager::slotUpdateData);
    connect(m_table, &XTableView::sigHoverRow, this, &WigContactsManager::slotHoverRow);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigContactsManager::slotTableViewBottom);
    buildMenus();
}

WigContactsManager::~WigContactsManager() = default;

void WigContactsManager::buildTitle(QVBoxLayout *layout)
{
    auto *title = new QFrame(this);
    title->setObjectName(QStringLiteral("frame_contactTitle"));
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(10, 2, 10, 2);
    auto *relation = new QPushButton(QStringLiteral("    关联"), title);
    relation->setObjectName(QStringLiteral("pushButton_relation"));
    relation->setIcon(QIcon(QStringLiteral(":/images/contacts/add.png")));
    auto *searchFrame = new QFrame(title);
    searchFrame->setObjectName(QStringLiteral("frame_2"));
    searchFrame->setStyleSheet(
        QStringLiteral("QFrame#frame_2{background-color: white; border-radius: 5px;}"));
    auto *searchRow = new QHBoxLayout(searchFrame);
    searchRow->setContentsMargins(6, 0, 6, 0);
    auto *icon = new QLabel(searchFrame);
    icon->setObjectName(QStringLiteral("label_CommSarchIcon"));
    m_search = new QLineEdit(searchFrame);
    m_search->setObjectName(QStringLiteral("lineEdit_sarch"));
    m_search->setStyleSheet(QStringLiteral("border: 0px solid rgb(232,232,232);"));
    m_search->setPlaceholderText(QStringLiteral("请输入联系人的名字"));
    searchRow->addWidget(icon);
    searchRow->addWidget(m_search, 1);
    auto *addPerson = new QPushButton(title);
    addPerson->setObjectName(QStringLiteral("pushButton_addPerson"));
    auto *listHide = new QPushButton(title);
    listHide->setObjectName(QStringLiteral("pushButton_listHide"));
    listHide->setCheckable(true);
    row->addWidget(relation);
    row->addStretch();
    row->addWidget(searchFrame);
    row->addWidget(addPerson);
    row->addWidget(listHide);
    layout->addWidget(title);

    connect(relation, &QPushButton::clicked, this, &WigContactsManager::on_pushButton_relation_clicked);
    connect(m_search, &QLineEdit::textChanged, this, &WigContactsManager::on_lineEdit_sarch_textChanged);
    connect(addPerson, &QPushButton::clicked, this, &WigContactsManager::on_pushButton_addPerson_clicked);
    connect(listHide, &QPushButton::clicked, this, &WigContactsManager::on_pushButton_listHide_clicked);
}

// Builds the left panel: the four fixed filters, then an empty layout that slotGroupList fills
// with one radio button per group. Category and group buttons sit in two separate button groups,
// so one of each can be checked together: picking units and then a group asks for the units in
// that group.
QFrame *WigContactsManager::buildFilters()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("frame_contactList"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(panel);
    area->setWidgetResizable(true);
    area->setMinimumWidth(181);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    // Made without a parent, because the scroll area takes ownership in setWidget below.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *all = filterButton(QStringLiteral("pushButton_allContact"), QStringLiteral("   全部联系人"),
                             QStringLiteral(":/images/contacts/all.png"), 32, content);
    all->setMinimumWidth(150);
    all->setChecked(true);
    auto *unit = filterButton(QStringLiteral("pushButton_UnitContact"), QStringLiteral("  单位联系人"),
                              QStringLiteral(":/images/contacts/unitContact.png"), 28, content);
    auto *person = filterButton(QStringLiteral("pushButton_privateContact"), QStringLiteral("  个人联系人"),
                                QStringLiteral(":/images/contacts/privateContact.png"), 28, content);
    auto *groups = filterButton(QStringLiteral("pushButton_groupContact"), QStringLiteral("   分组联系人"),
                                QStringLiteral(":/images/contacts/groupContact.png"), 32, content);
    m_filterButtons = new QButtonGroup(this);
    m_filterButtons->addButton(all, FilterAll);
    m_filterButtons->addButton(unit, FilterUnit);
    m_filterButtons->addButton(person, FilterPerson);
    m_filterButtons->addButton(groups, FilterGroups);
    layout->addWidget(all);
    auto *kinds = new QVBoxLayout;
    kinds->setContentsMargins(30, 0, 16, 0);
    kinds->setSpacing(0);
    kinds->addWidget(unit);
    kinds->addWidget(person);
    layout->addLayout(kinds);
    layout->addWidget(groups);
    // Once nested in the content's layout, its parentWidget() is the content widget, which
    // slotGroupList uses as the parent of the radio buttons.
    m_groupLayout = new QVBoxLayout;
    m_groupLayout->setObjectName(QStringLiteral("verticalLayout_groupButton"));
    m_groupLayout->setContentsMargins(50, 0, 0, 0);
    m_groupLayout->setSpacing(0);
    layout->addLayout(m_groupLayout);
    layout->addStretch();
    area->setWidget(content);
    panelLayout->addWidget(area, 1);
    // This button belongs to the panel and not to the scrolled content, so it stays in view
    // however long the group list grows.
    auto *addGroup = new QPushButton(QStringLiteral("   新建分组"), panel);
    addGroup->setObjectName(QStringLiteral("pushButton_addGroup"));
    panelLayout->addWidget(addGroup, 0, Qt::AlignHCenter);

    m_groupButtons = new QButtonGroup(this);
    connect(m_filterButtons, &QButtonGroup::idClicked, this,
            &WigContactsManager::slotAllOrGroupButtonClicked);
    connect(m_groupButtons, &QButtonGroup::idClicked, this, &WigContactsManager::slotGroupClicked);
    connect(addGroup, &QPushButton::clicked, this, &WigContactsManager::on_pushButton_addGroup_clicked);
    return panel;
}

// Builds the right side: a column of letter buttons and, next to it, the table inside a container.
// The container stays visible when slotGetUserContactsList hides the table for an empty list, so
// its own background shows then.
QFrame *WigContactsManager::buildTable()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("frame_contactListRight"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *letters = new QVBoxLayout;
    letters->setObjectName(QStringLiteral("verticalLayout_letter"));
    letters->setSpacing(0);
    m_letterButtons = new QButtonGroup(this);
    for (const QString &letter : LetterIndex::letters()) {
        auto *button = new QPushButton(letter, panel);
        button->setObjectName(QStringLiteral("contactLetter"));
        button->setCheckable(true);
        m_letterButtons->addButton(button);
        letters->addWidget(button);
        connect(button, &QPushButton::clicked, this, &WigContactsManager::slotLetterClicked);
    }
    letters->addStretch();
    row->addLayout(letters);
    auto *container = new QWidget(panel);
    container->setObjectName(QStringLiteral("widget_emptyPage"));
    container->setAttribute(Qt::WA_StyledBackground);
    container->setMinimumWidth(50);
    auto *containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_table = new XTableView(container);
    m_table->setObjectName(QStringLiteral("tableView_List"));
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected at once, which moving, deleting and relating contacts rely on.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    // Clicking the table takes no keyboard focus, so the search box can keep it.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    // The table's context menu is opened from eventFilter.
    m_table->installEventFilter(this);
    containerLayout->addWidget(m_table);
    row->addWidget(container, 1);
    return panel;
}

// Builds the menus once; eventFilter only chooses which one to pop up. The two group menus share
// the entries for adding contacts, and only m_groupMenu also gets renaming and deleting.
void WigContactsManager::buildMenus()
{
    const auto entry = [this](QMenu *menu, const QString &text, const QString &icon,
                              void (WigContactsManager::*slot)()) {
        QAction *action = menu->addAction(QIcon(icon), text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_groupMenu = new QMenu(this);
    m_ungroupedMenu = new QMenu(this);
    for (QMenu *menu : {m_groupMenu, m_ungroupedMenu}) {
        entry(menu, QStringLiteral("&新增单位"), QStringLiteral(":/images/rightDown/unit.png"),
              &WigContactsManager::slotAddUnit);
        entry(menu, QStringLiteral("&新增个人"), QStringLiteral(":/images/rightDown/individual.png"),
              &WigContactsManager::slotAddPerson);
    }
    entry(m_groupMenu, QStringLiteral("&重命名分组"), QStringLiteral(":/images/rightDown/rename.png"),
          &WigContactsManager::slotRenameGroup);
    entry(m_groupMenu, QStringLiteral("&删除分组"), QStringLiteral(":/images/rightDown/delete.png"),
          &WigContactsManager::slotDeleteGroup);

    m_tableMenu = new QMenu(this);
    // Kept in a member so that eventFilter can hide the entry when more than one row is selected.
    m_editAction = entry(m_tableMenu, QStringLiteral("&查看/编辑"),
                         QStringLiteral(":/images/contacts/edit.png"), &WigContactsManager::slotEditContact);
    entry(m_tableMenu, QStringLiteral("&删除"), QStringLiteral(":/images/contacts/delete.png"),
          &WigContactsManager::slotDeleteContact);
    entry(m_tableMenu, QStringLiteral("&刷新"), QStringLiteral(":/images/contacts/refresh.png"),
          &WigContactsManager::slotReflushContact);
    // Starts empty; slotGroupList fills it again from each group list it receives.
    m_moveMenu = new QMenu(this);
    m_moveAction = m_tableMenu->addMenu(m_moveMenu);
    m_moveAction->setText(QStringLiteral("&移动到"));
    m_moveAction->setIcon(QIcon(QStringLiteral(":/images/contacts/move.png")));
}

// Checked contacts are held by the model. Deleting, moving and relating do not use them but the
// table's selected rows, see selectedContacts.
QVector<UserContactNet::ContactListItem> WigContactsManager::checkedContacts() const
{
    return m_model->checkedContacts();
}

void WigContactsManager::setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts)
{
    m_model->setCheckedContacts(contacts);
}

void WigContactsManager::setSingleSelection(bool single)
{
    m_model->setSingleSelection(single);
}

// Every visit starts from all contacts; the search text stays.
void WigContactsManager::showEvent(QShowEvent *event)
{
    // Category and group are reset before requestContacts below, which reads them when it builds
    // the request.
    m_category.clear();
    m_groupId.clear();
    removeGroupButtons();
    m_model->clear();
    // Checking a button from code does not emit idClicked, so this starts no reload of its own and
    // the contacts are asked for once.
    m_filterButtons->button(FilterAll)->setChecked(true);
    requestGroups();
    requestContacts();
    QWidget::showEvent(event);
}

// Serves the widgets that had this object installed as their filter: the table and the group radio
// buttons. A resized radio button has its name elided afresh, and a context menu event opens the
// matching menu. The event is still passed on in every case.
bool WigContactsManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (auto *button = qobject_cast<QRadioButton *>(watched))
            fitGroupName(button);
    }
    if (event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    const QPoint at = static_cast<QContextMenuEvent *>(event)->globalPos();
    if (auto *button = qobject_cast<QRadioButton *>(watched)) {
        // popup() returns at once, so the button is remembered here for the menu's slots, which
        // run later and read its group through contextGroupId.
        m_contextGroupButton = button;
        QMenu *menu = button->property(IdProperty).toString() == NoGroup ? m_ungroupedMenu : m_groupMenu;
        menu->popup(at);
    } else if (watched == m_table) {
        const int selected = m_table->selectionModel()->selectedRows().size();
        // With no row selected no menu opens. With one row the edit entry is shown; with two or
        // more it is hidden, as the editor takes a single contact.
        if (selected > 0) {
            m_editAction->setVisible(selected == 1);
            m_tableMenu->popup(at);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Shows the progress indicator over the middle of the widget and asks for the list with the
// present filters. slotGetUserContactsList hides the indicator when the answer to the newest
// request arrives.
void WigContactsManager::reloadContacts()
{
    Global::showProgress(mapToGlobal(rect().center()));
    requestContacts();
}

// Only the answer to the newest request fills the table.
void WigContactsManager::requestContacts()
{
    m_option->getUserContactsList(Global::currentUserId(), m_category, m_groupId, m_search->text(),
                                  m_listGeneration.next());
}

void WigContactsManager::requestGroups()
{
    m_option->groupList(Global::currentUserId());
}

// Drops the group buttons before a new list is shown, both from the button group and from the
// layout.
void WigContactsManager::removeGroupButtons()
{
    // The remembered button is about to go. Once this is null, the slots of a group menu that is
    // still open do nothing.
    m_contextGroupButton = nullptr;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored after it.
    m_groupButtons->setExclusive(false);
    for (QAbstractButton *button : m_groupButtons->buttons()) {
        button->setChecked(false);
        m_groupButtons->removeButton(button);
    }
    m_groupButtons->setExclusive(true);
    clearLayout(m_groupLayout);
}

// Units and persons set only the category and leave a chosen group in force. The other two buttons
// clear both category and group and uncheck the group buttons, so they ask for the same full list,
// narrowed only by the search text.
void WigContactsManager::slotAllOrGroupButtonClicked(int index)
{
    switch (index) {
    case FilterUnit:
        m_category = QStringLiteral("U");
        break;
    case FilterPerson:
        m_category = QStringLiteral("I");
        break;
    default:
        m_category.clear();
        m_groupId.clear();
        // Exclusivity has to be off here, or the checked group button would stay checked.
        m_groupButtons->setExclusive(false);
        for (QAbstractButton *button : m_groupButtons->buttons())
            button->setChecked(false);
        m_groupButtons->setExclusive(true);
        break;
    }
    reloadContacts();
}

// The index is the id given in slotGroupList, and the group's own id is read from the button's
// property. The category is left as it is.
void WigContactsManager::slotGroupClicked(int index)
{
    if (QAbstractButton *button = m_groupButtons->button(index))
        m_groupId = button->property(IdProperty).toString();
    // Clearing an empty search box emits no textChanged, so the reload is made here. If the box
    // did hold text, clearing it starts a second reload with the empty text, and the generation
    // check then discards the answer to the first.
    reloadContacts();
    m_search->clear();
}

void WigContactsManager::slotLetterClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    // Keeps the letter marked even when it is clicked again.
    button->setChecked(true);
    const int row = m_model->rowOfLetter(button->text());
    // The row number serves directly as the scroll value, which brings that row to the top while
    // the view scrolls by item. Near the end of the list the scroll bar caps the value at its
    // maximum. A letter without a row leaves the position alone.
    if (row >= 0)
        m_table->verticalScrollBar()->setValue(row);
}

// The whole list comes in one answer; the end of the table asks for nothing.
void WigContactsManager::slotTableViewBottom(int) {}

void WigContactsManager::slotGetUserContactsList(QVector<UserContactNet::ContactListItem> reply)
{
    // Each request takes a new number from m_listGeneration and its answer brings that number
    // back. If two letters are typed quickly, two requests are sent, and the answer to the first
    // is dropped here even if it arrives last. The progress indicator then stays up for the answer
    // still to come.
    if (!m_listGeneration.isCurrent(m_option->replyUserData()))
        return;
    Global::hideProgress();
    m_model->clear();
    m_model->setContacts(reply);
    // An empty result hides the table, so that the container behind it is seen.
    m_table->setVisible(m_model->rowCount() > 0);
}

// Rebuilds everything that depends on the groups: the radio buttons on the left and the submenu
// for moving contacts. Old buttons are removed first, since the new ones reuse the ids from 0
// upwards.
void WigContactsManager::slotGroupList(QVector<UserContactNet::ContactGroup> reply)
{
    removeGroupButtons();
    m_groups = reply;
    m_moveMenu->clear();
    for (int i = 0; i < m_groups.size(); ++i) {
        const UserContactNet::ContactGroup &group = m_groups.at(i);
        QAction *move = m_moveMenu->addAction(group.name);
        // slotMoveAction reads the target group from this property of the action that was
        // triggered.
        move->setProperty(GroupIdProperty, group.groupId);
        connect(move, &QAction::triggered, this, &WigContactsManager::slotMoveAction);
        auto *button = new QRadioButton(group.name, m_groupLayout->parentWidget());
        button->setObjectName(QStringLiteral("contactGroupRadioButton"));
        button->setProperty(IdProperty, group.groupId);
        // The panel's width, not the name's: a long name is elided to it.
        button->setProperty(GroupNameProperty, group.name);
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        // The filter receives both the resize that fits the name and the right click that opens
        // the group menu.
        button->installEventFilter(this);
        // The id is the position in the list, so three groups get 0, 1 and 2. slotGroupClicked
        // finds the button by it.
        m_groupButtons->addButton(button, i);
        m_groupLayout->addWidget(button);
    }
}

// slotMoveAction sends one request per contact, so moving several contacts can bring several
// answers here. Each success reloads the list, and the generation check keeps only the newest
// result.
void WigContactsManager::slotUpdateContactGroupId(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("移动失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("移动成功"));
    reloadContacts();
}

void WigContactsManager::slotDeleteContactGroup(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("删除分组失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除分组成功"));
    // The buttons are not touched here; slotGroupList rebuilds them when the new list arrives.
    requestGroups();
}

void WigContactsManager::slotUpdateGroup(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("重命名分组失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("重命名分组成功"));
    requestGroups();
}

void WigContactsManager::slotAddGroup(UserContactNet::ContactGroup reply)
{
    // This answer has no success flag, so an empty group id stands for failure.
    if (reply.groupId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("添加分组失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("添加分组成功"));
    requestGroups();
}

// On success the rows are taken out of the model by the ids noted in slotDeleteContact, without
// asking for the list again. On failure the rows stay, and the noted ids are replaced at the next
// deletion.
void WigContactsManager::slotDeleteContacts(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("删除联系人失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除联系人成功"));
    m_model->removeContacts(m_pendingDeleteIds);
    m_pendingDeleteIds.clear();
}

// Gives the id of the group whose menu was opened last, or an empty string when no button is
// remembered. For the ungrouped button this is the NoGroup id.
QString WigContactsManager::contextGroupId() const
{
    return m_contextGroupButton ? m_contextGroupButton->property(IdProperty).toString() : QString();
}

// Opens the editor for a new contact of category "U", already placed in the right-clicked group.
// Without a remembered button nothing happens.
void WigContactsManager::slotAddUnit()
{
    if (m_contextGroupButton)
        openEditor(true, QString(), contextGroupId(), QStringLiteral("U"));
}

void WigContactsManager::slotAddPerson()
{
    if (m_contextGroupButton)
        openEditor(true, QString(), contextGroupId(), QStringLiteral("I"));
}

void WigContactsManager::slotRenameGroup()
{
    if (!m_contextGroupButton)
        return;
    // Copied before the dialog opens: exec() keeps handling events, so a group list may arrive
    // meanwhile and remove the button, after which contextGroupId would return an empty string.
    const QString id = contextGroupId();
    InputDialog dialog(QStringLiteral("重命名"), QStringLiteral("请输入新的分组名称:"), this);
    if (dialog.exec() && !id.isEmpty())
        m_option->updateGroup(Global::currentUserId(), id, dialog.text());
}

void WigContactsManager::slotDeleteGroup()
{
    if (!m_contextGroupButton)
        return;
    // Taken before the question is asked for the same reason as in slotRenameGroup.
    const QString id = contextGroupId();
    if (confirmDelete(QStringLiteral("分组")) && !id.isEmpty())
        m_option->deleteContactGroup(Global::currentUserId(), id);
}

void WigContactsManager::slotEditContact()
{
    // The menu offers this entry only for a single selected row. Group and category are left
    // empty, as only the contact's id is given for an edit.
    openEditor(false, m_model->contactAt(m_table->currentIndex().row()).id, QString(), QString());
}

void WigContactsManager::slotReflushContact()
{
    reloadContacts();
}

// One slot serves all entries of the submenu; the sender's property tells which group was picked.
// Each selected contact is sent in a request of its own, answered in slotUpdateContactGroupId.
void WigContactsManager::slotMoveAction()
{
    const QString groupId = sender() ? sender()->property(GroupIdProperty).toString() : QString();
    for (const UserContactNet::ContactListItem &contact : selectedContacts())
        m_option->updateContactGroupId(Global::currentUserId(), contact.id, groupId);
}

void WigContactsManager::slotDeleteContact()
{
    if (!confirmDelete(QStringLiteral("联系人")))
        return;
    // The answer carries only success or failure, so the ids are noted here for slotDeleteContacts
    // to remove later.
    m_pendingDeleteIds.clear();
    for (const UserContactNet::ContactListItem &contact : selectedContacts())
        m_pendingDeleteIds << contact.id;
    // With nothing selected no request is sent; first() must not be called on an empty list
    // either.
    if (!m_pendingDeleteIds.isEmpty())
        m_option->deleteContacts(Global::currentUserId(), m_pendingDeleteIds.first(),
                                 m_pendingDeleteIds.toVector());
}

// The editor's signalUpdate ends here. The list is asked for again with the filters and search
// text as they stand.
void WigContactsManager::slotUpdate()
{
    reloadContacts();
}

void WigContactsManager::slotWidgetAddGroup()
{
    requestGroups();
}

void WigContactsManager::slotGoHome()
{
    reloadContacts();
}

// Each change of the text sends a request at once. Answers that arrive for an older text are
// dropped in slotGetUserContactsList.
void WigContactsManager::on_lineEdit_sarch_textChanged(const QString &)
{
    reloadContacts();
}

// The new group is not added to the panel here; slotAddGroup asks for the whole group list once
// the server's answer reports success.
void WigContactsManager::on_pushButton_addGroup_clicked()
{
    InputDialog dialog(QStringLiteral("添加新的分组"), QStringLiteral("请输入分组名称:"), this);
    if (dialog.exec())
        m_option->addGroup(Global::currentUserId(), dialog.text());
}

void WigContactsManager::on_pushButton_listHide_clicked()
{
    // The filters are only hidden, so the checked buttons and the chosen group still apply to
    // later requests.
    m_filters->setVisible(!m_filters->isVisible());
}

void WigContactsManager::on_pushButton_relation_clicked()
{
    const QVector<UserContactNet::ContactListItem> selected = selectedContacts();
    // Relating needs at least two selected rows; with none or one the user gets a message instead.
    if (selected.size() >= 2) {
        // Made on first use and kept: the picker's pages seldom need one.
        if (!m_relationDialog)
            m_relationDialog = new DlgRelationContacts(this);
        // Set at every opening, because the dialog is kept and would otherwise show the contacts
        // of the previous one.
        m_relationDialog->setContacts(selected);
        m_relationDialog->show();
        return;
    }
    MessageBox box(this);
    box.setText(QStringLiteral("请至少选择两个联系人"), QStringLiteral("确定"));
    box.exec();
}

// The new contact starts in the group now used as a filter, or with an empty group id when none is
// chosen.
void WigContactsManager::on_pushButton_addPerson_clicked()
{
    openEditor(true, QString(), m_groupId, QStringLiteral("I"));
}

// The model's sigUpdateData leads to a repaint of the whole visible area, not of single rows.
void WigContactsManager::slotUpdateData()
{
    m_table->viewport()->update();
}

void WigContactsManager::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}

// Collects the contacts of the table's selected rows, empty when there are none. Qt promises no
// particular order for these rows, so callers should not count on table order.
QVector<UserContactNet::ContactListItem> WigContactsManager::selectedContacts() const
{
    QVector<UserContactNet::ContactListItem> contacts;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        contacts << m_model->contactAt(index.row());
    return contacts;
}

// Opens the one editor dialog that adding and editing share. It is made on first use and filled
// again by setEditInfo before each showing. show() does not wait for the user; the outcome comes
// back through the dialog's signals.
void WigContactsManager::openEditor(bool isAdd, const QString &contactId, const QString &groupId,
                                    const QString &category)
{
    if (!m_addEditDialog) {
        m_addEditDialog = new DlgAddEditContact(this);
        // Connected only when the dialog is made; connecting at every opening would run the slots
        // several times per signal.
        connect(m_addEditDialog, &DlgAddEditContact::signalUpdate, this, &WigContactsManager::slotUpdate);
        connect(m_addEditDialog, &DlgAddEditContact::signalAddGroup, this,
                &WigContactsManager::slotWidgetAddGroup);
    }
    m_addEditDialog->setEditInfo(isAdd, contactId, groupId, category);
    m_addEditDialog->show();
}

// Blocks until the box is closed and returns true only when it was accepted, so dismissing it
// counts as a no.
bool WigContactsManager::confirmDelete(const QString &what)
{
    MessageBox box(this);
    box.askToDelete(what);
    return box.exec() == QDialog::Accepted;
}

/*
 * Builds the contact form once and reuses it for each add or edit. setEditInfo resets the fields
 * and asks the service for the detail types of a category; the answer rebuilds the groups on the
 * base and detail pages and, when editing, fills in the stored values. A change of kind or grade
 * goes through setCategory and requestDetail again, and a generation token drops the answers that
 * are no longer the newest. Saving collects the fields and all groups, then waits for
 * slotEditContacts to close the dialog or let the user retry.
 */
#include "contacts/DlgAddEditContact.h"

#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "common/WigAdviserStarClass.h"
#include "contacts/DlgContactGroupList.h"
#include "contacts/WigContactItemMananger.h"
#include "contacts/net/UserContactOption.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Holds the case id on each row of the case list, so a double click can name the case without
// showing its id.
constexpr int CaseIdRole = Qt::UserRole + 1;
constexpr int NameMaxLength = 50;

// Category codes exchanged with the service: a person, an ordinary unit and a legal-adviser unit.
// The form shows the last two as one check box plus the grade box.
const QString Person = QStringLiteral("I");
const QString Unit = QStringLiteral("U");
const QString AdviserUnit = QStringLiteral("L");

// Button ids in m_kinds; slotCheckBox receives them.
enum Kind
{
    KindPerson = 0,
    KindUnit = 1
};

// Ids of the tab buttons and also page indexes in m_pages, so the buttons and pages must be added
// in this order.
enum Tab
{
    TabBase = 0,
    TabDetail = 1,
    TabCases = 2
};

// The detail types of a list by type code, each with its labels in list
// order.
QMap<QString, QStringList> labelsByType(const QVector<ContactDetailType> &types, QStringList &order)
{
    QMap<QString, QStringList> labels;
    for (const ContactDetailType &type : types) {
        // The test must come before the operator[] below, which inserts the key. Entries (A, x),
        // (B, y), (A, z) give the order A, B and the labels A: x, z and B: y.
        if (!labels.contains(type.type))
            order << type.type;
        labels[type.type] << type.typeName;
    }
    return labels;
}

// Returns the groups in layout order. Spacers and nested layouts have no widget, so the cast
// yields null and they are skipped.
QVector<WigContactItemMananger *> groupsOf(QVBoxLayout *layout)
{
    QVector<WigContactItemMananger *> groups;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *group = qobject_cast<WigContactItemMananger *>(layout->itemAt(i)->widget()))
            groups << group;
    }
    return groups;
}

// The scroll area takes ownership of the content and stretches it to the viewport width; the
// caller only places the returned area.
QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace

DlgAddEditContact::DlgAddEditContact(QWidget *parent) : CommonDialog(QStringLiteral("新增联系人"), parent)
{
    // Must run first: the connections below use the button groups it creates.
    buildForm();
    m_option = new UserContactOption(this);
    m_groupList = new DlgContactGroupList(this);
    connect(m_option, &UserContactOption::signalGetContactsDetail, this,
            &DlgAddEditContact::slotGetContactsDetail);
    connect(m_option, &UserContactOption::signalEditContacts, this, &DlgAddEditContact::slotEditContacts);
    connect(m_option, &UserContactOption::signalGetContactLawCaseList, this,
            &DlgAddEditContact::slotGetContactLawCaseList);
    // Opening a case is handed on to the application-wide signal, so the dialog needs no knowledge
    // of who shows it.
    connect(this, &DlgAddEditContact::signalShowCase, Global::instance(), &Global::signalGotoCase);
    connect(m_tabs, &QButtonGroup::idClicked, this, &DlgAddEditContact::slotTabSwich);
    connect(m_kinds, &QButtonGroup::idClicked, this, &DlgAddEditContact::slotCheckBox);
    connect(m_groupList, &DlgContactGroupList::signalCheckedGroup, this,
            &DlgAddEditContact::slotCheckedGroup);
    // Signal to signal: a request for a new group is passed on to the owner of this dialog.
    connect(m_groupList, &DlgContactGroupList::signalAddGroup, this, &DlgAddEditContact::signalAddGroup);
    // A save that fails in the network gets no answer: the button must come
    // back so the kept input can be sent again.
    connect(m_option, &NetworkOption::signalTransferFinished, this,
            [this](const QString &fileId, bool succeeded) {
                if (fileId.isEmpty() && !succeeded)
                    m_ok->setEnabled(true);
            });
}

DlgAddEditContact::~DlgAddEditContact() = default;

void DlgAddEditContact::buildForm()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_frame"));
    frame->setMinimumHeight(300);
    auto *layout = new QVBoxLayout(frame);

    m_head = new QFrame(frame);
    m_head->setObjectName(QStringLiteral("frame_head"));
    m_head->setMinimumHeight(40);
    auto *headLayout = new QHBoxLayout(m_head);
    headLayout->addWidget(new QLabel(QStringLiteral("您要添加的联系人是:"), m_head));
    m_person = new QCheckBox(QStringLiteral("个人"), m_head);
    m_person->setObjectName(QStringLiteral("checkBox_geren"));
    m_unit = new QCheckBox(QStringLiteral("单位"), m_head);
    m_unit->setObjectName(QStringLiteral("checkBox_unit"));
    // A button group is exclusive by default, so the two check boxes behave like radio buttons:
    // checking one unchecks the other.
    m_kinds = new QButtonGroup(this);
    m_kinds->addButton(m_person, KindPerson);
    m_kinds->addButton(m_unit, KindUnit);
    m_person->setChecked(true);
    m_grade = new QComboBox(m_head);
    m_grade->setObjectName(QStringLiteral("comboBox_grade"));
    drawRowsBySheet({m_grade});
    m_grade->addItems({QStringLiteral("一般单位"), QStringLiteral("法顾单位")});
    auto *group = new QPushButton(m_head);
    group->setObjectName(QStringLiteral("pushButton_contactModifyGroup"));
    group->setToolTip(QStringLiteral("选择分组"));
    headLayout->addWidget(m_person);
    headLayout->addWidget(m_unit);
    headLayout->addWidget(m_grade);
    headLayout->addStretch();
    headLayout->addWidget(group);
    layout->addWidget(m_head);

    auto *tabsFrame = new QFrame(frame);
    tabsFrame->setObjectName(QStringLiteral("frame_5"));
    tabsFrame->setMinimumHeight(200);
    tabsFrame->setStyleSheet(QStringLiteral("QFrame#frame_5{\n\tborder: 1px solid rgb(232,232,232);\n}"));
    auto *tabsLayout = new QVBoxLayout(tabsFrame);
    auto *tabRow = new QHBoxLayout;
    m_tabs = new QButtonGroup(this);
    const QStringList names{QStringLiteral("pushButton_baseInfo"), QStringLiteral("pushButton_detailInfo"),
                            QStringLiteral("pushButton_relationCase")};
    const QStringList texts{QStringLiteral("基本信息"), QStringLiteral("详细信息"),
                            QStringLiteral("关联案件")};
    // The loop index becomes the button id, which slotTabSwich compares with the Tab values and
    // showTab uses as page index.
    for (int i = 0; i < names.size(); ++i) {
        auto *tab = new QPushButton(texts.at(i), tabsFrame);
        tab->setObjectName(names.at(i));
        tab->setCheckable(true);
        m_tabs->addButton(tab, i);
        tabRow->addWidget(tab);
    }
    tabRow->addStretch();
    m_baseTab = qobject_cast<QPushButton *>(m_tabs->button(TabBase));
    m_caseTab = qobject_cast<QPushButton *>(m_tabs->button(TabCases));
    m_baseTab->setChecked(true);
    tabsLayout->addLayout(tabRow);
    m_pages = new QStackedWidget(tabsFrame);
    // The stack takes ownership of the pages, which are created without a parent. Their order must
    // match Tab.
    m_pages->addWidget(buildBasePage());
    m_pages->addWidget(buildDetailPage());
    m_pages->addWidget(buildCasePage());
    tabsLayout->addWidget(m_pages, 1);
    layout->addWidget(tabsFrame, 1);

    auto *buttons = new QFrame(frame);
    buttons->setObjectName(QStringLiteral("frame_dlgOkCancle"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->addStretch();
    m_ok = new QPushButton(QStringLiteral("确定"), buttons);
    m_ok->setObjectName(QStringLiteral("pushButton_OK"));
    buttonLayout->addWidget(m_ok);
    layout->addWidget(buttons);
    resize(500, 559);
    setContentWidget(frame);

    // Connected only after the form is complete. Filling the empty grade box moves its index from
    // -1 to 0; with the connection already in place, that would run setCategory on labels not yet
    // built and requestDetail while m_option is still null.
    connect(m_ok, &QPushButton::clicked, this, &DlgAddEditContact::on_pushButton_OK_clicked);
    connect(m_grade, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgAddEditContact::on_comboBox_grade_currentIndexChanged);
    connect(group, &QPushButton::clicked, this, &DlgAddEditContact::on_pushButton_contactModifyGroup_clicked);
    connect(m_cases, &QListView::doubleClicked, this, &DlgAddEditContact::on_listView_doubleClicked);
    connect(m_caseSearch, &QLineEdit::textChanged, this,
            &DlgAddEditContact::on_lineEdit_ContactCaseSarch_textChanged);
}

QWidget *DlgAddEditContact::buildBasePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page_baseInfo"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *grid = new QGridLayout;
    m_nameLabel = new QLabel(content);
    m_nameLabel->setObjectName(QStringLiteral("label_name"));
    m_nameLabel->setMinimumWidth(80);
    m_name = new QLineEdit(content);
    m_name->setObjectName(QStringLiteral("lineEdit_name"));
    m_name->setMaxLength(NameMaxLength);
    m_sexLabel = new QLabel(QStringLiteral("性   别"), content);
    m_sexLabel->setObjectName(QStringLiteral("label_sex"));
    m_sexLabel->setMinimumWidth(80);
    m_sex = new QComboBox(content);
    m_sex->setObjectName(QStringLiteral("comboBox_sex"));
    drawRowsBySheet({m_sex});
    // on_pushButton_OK_clicked maps index 0 to the first text and any other index to the second,
    // so the order here matters.
    m_sex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    m_gradeLabel = new QLabel(QStringLiteral("顾问星级"), content);
    m_gradeLabel->setObjectName(QStringLiteral("label_guwenGrade"));
    m_gradeFrame = new QFrame(content);
    m_gradeFrame->setObjectName(QStringLiteral("frame_guwenGrade"));
    m_gradeFrame->setFixedHeight(scaleByDpi(32));
    auto *gradeLayout = new QHBoxLayout(m_gradeFrame);
    gradeLayout->setContentsMargins(0, 0, 0, 0);
    m_stars = new WigAdviserStarClass(m_gradeFrame);
    gradeLayout->addWidget(m_stars);
    gradeLayout->addStretch();
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_sexLabel, 1, 0);
    grid->addWidget(m_sex, 1, 1);
    grid->addWidget(m_gradeLabel, 2, 0);
    grid->addWidget(m_gradeFrame, 2, 1);
    layout->addLayout(grid);
    // Stays empty until fillDetailTypes adds the groups of the first type list. It sits between
    // the fixed fields and the stretch, which keeps the groups at the top.
    m_baseLayout = new QVBoxLayout;
    m_baseLayout->setObjectName(QStringLiteral("verticalLayout_baseInfo"));
    m_baseLayout->setSpacing(scaleByDpi(10));
    layout->addLayout(m_baseLayout);
    layout->addStretch();
    pageLayout->addWidget(scrolled(content, page));
    return page;
}

QWidget *DlgAddEditContact::buildDetailPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page_detailInfo"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    // Receives the groups of the second type list, in the same way as m_baseLayout does for the
    // first.
    m_detailLayout = new QVBoxLayout;
    m_detailLayout->setObjectName(QStringLiteral("verticalLayout_detailInfo"));
    m_detailLayout->setSpacing(scaleByDpi(10));
    layout->addLayout(m_detailLayout);
    layout->addStretch();
    pageLayout->addWidget(scrolled(content, page));
    return page;
}

QWidget *DlgAddEditContact::buildCasePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page_relationCase"));
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("案件列表"), page);
    title->setObjectName(QStringLiteral("label_contactCaseList"));
    auto *icon = new QLabel(page);
    icon->setFixedSize(18, 18);
    icon->setStyleSheet(QStringLiteral("border-image: url(:/images/contacts/search.png);"));
    m_caseSearch = new QLineEdit(page);
    m_caseSearch->setObjectName(QStringLiteral("lineEdit_ContactCaseSarch"));
    m_caseSearch->setPlaceholderText(QStringLiteral("搜索"));
    row->addWidget(title);
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(m_caseSearch);
    layout->addLayout(row);
    m_cases = new QListView(page);
    m_cases->setObjectName(QStringLiteral("listView"));
    m_cases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cases->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cases->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cases->setFocusPolicy(Qt::NoFocus);
    m_cases->setStyleSheet(QStringLiteral("QListView::item:hover{ background-color:rgb(243, 243, 243); }"));
    // Owned by the view, so it lives as long as the list.
    m_caseModel = new QStandardItemModel(m_cases);
    m_cases->setModel(m_caseModel);
    layout->addWidget(m_cases, 1);
    return page;
}

void DlgAddEditContact::setEditInfo(bool isAdd, const QString &contactId, const QString &groupId,
                                    const QString &category)
{
    // The mode and ids must be set before setCategory and requestDetail, since a request reads
    // m_contactId and its answer is handled according to m_isAdd.
    m_isAdd = isAdd;
    m_contactId = contactId;
    m_groupId = groupId;
    setTitle(isAdd ? QStringLiteral("新增联系人") : QStringLiteral("修改联系人"));
    // The head holds the kind, grade and group controls, so these can be changed by the user only
    // when adding. Its hidden check boxes and grade box still supply the category on saving. Cases
    // are offered only for an existing contact.
    m_head->setVisible(isAdd);
    m_caseTab->setVisible(!isAdd);
    m_name->clear();
    m_sex->setCurrentIndex(0);
    // A new use starts from one star and no cases: nothing of the previous
    // contact may be saved with this one.
    m_stars->setStarCount(1);
    m_caseModel->clear();
    m_ok->setEnabled(true);
    // If this moves the grade box, its slot already sends a request, for example when the last use
    // left it at 1 and the new category is U. The request below is then simply the newer one, and
    // the first answer is dropped.
    setCategory(category);
    requestDetail();
}

// Brings the controls in line with a category. Checking a box from code does not emit idClicked,
// so slotCheckBox stays out of it, but a changed grade index does run its slot, which calls back
// here and sends a request. The nested call finds the index already set, so the recursion ends
// there.
void DlgAddEditContact::setCategory(const QString &category)
{
    m_category = category;
    const bool person = category == Person;
    const bool adviser = !person && category != Unit;
    (person ? m_person : m_unit)->setChecked(true);
    m_grade->setVisible(!person);
    if (!person)
        m_grade->setCurrentIndex(adviser ? 1 : 0);
    m_nameLabel->setText(person ? QStringLiteral("名   称") : QStringLiteral("单位名称"));
    m_sexLabel->setVisible(person);
    m_sex->setVisible(person);
    m_gradeLabel->setVisible(adviser);
    m_gradeFrame->setVisible(adviser);
}

// Only the newest detail request rebuilds the pages: kind and grade changes
// can send several whose answers overtake each other.
void DlgAddEditContact::requestDetail()
{
    // Kept beside the token: once an answer has passed the generation check, this is the category
    // its types were requested for.
    m_askedCategory = m_category;
    m_option->getContactsDetail(m_category, m_contactId, m_detailGeneration.next());
}

// Runs on user clicks only. A unit starts as an ordinary one; if the grade box stood at 1, moving
// it to 0 sends a request of its own, which the one at the end supersedes.
void DlgAddEditContact::slotCheckBox(int index)
{
    if (index == KindUnit) {
        m_grade->setCurrentIndex(0);
        m_category = Unit;
    } else {
        m_category = Person;
    }
    setCategory(m_category);
    requestDetail();
}

// Reached by the user's choice and also when setCategory or slotCheckBox moves the index.
void DlgAddEditContact::on_comboBox_grade_currentIndexChanged(int index)
{
    setCategory(index != 0 ? AdviserUnit : Unit);
    requestDetail();
}

void DlgAddEditContact::slotGetContactsDetail(UserContactNet::ContactsDetail reply)
{
    // The token sent along with the request comes back with the reply and tells whether a newer
    // request has been made since.
    const QString token = m_option->replyUserData();
    if (!m_detailGeneration.isCurrent(token))
        return;
    if (!m_isAdd && reply.bean.category != m_askedCategory) {
        // The types belong to another kind than the contact's: rows of its
        // own kind would be missing, and saving would delete their values.
        // Ask again for the contact's kind; that answer fills the pages.
        setCategory(reply.bean.category);
        if (m_detailGeneration.isCurrent(token))
            requestDetail();
        return;
    }
    // Checking the tab from code does not emit idClicked, so the page has to be switched
    // separately.
    m_baseTab->setChecked(true);
    m_pages->setCurrentIndex(TabBase);
    fillDetailTypes(reply.typeList1, reply.typeList2);
    // When adding, only the groups are rebuilt; the name, sex and stars already entered survive a
    // change of kind.
    if (m_isAdd)
        return;
    // Applying the kind may ask again; the newer answer then rebuilds.
    setCategory(reply.bean.category);
    m_name->setText(reply.bean.name);
    // A text that is not in the box gives -1 and leaves the current choice.
    const int sex = m_sex->findText(reply.bean.sex);
    if (sex >= 0)
        m_sex->setCurrentIndex(sex);
    if (reply.bean.category == AdviserUnit)
        m_stars->setStarCount(reply.bean.grade);
    if (reply.detailList.isEmpty())
        return;
    // Both pages get the full list; each group picks the items of its own type.
    fillDetailItems(m_baseLayout, reply.detailList);
    fillDetailItems(m_detailLayout, reply.detailList);
}

void DlgAddEditContact::fillDetailTypes(const QVector<ContactDetailType> &typeList1,
                                        const QVector<ContactDetailType> &typeList2)
{
    // The old groups go first, so the pages hold only the types of the current category.
    clearLayout(m_baseLayout);
    clearLayout(m_detailLayout);

    QStringList firstTypes;
    const QMap<QString, QStringList> firstLabels = labelsByType(typeList1, firstTypes);
    std::sort(firstTypes.begin(), firstTypes.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList secondTypes;
    const QMap<QString, QStringList> secondLabels = labelsByType(typeList2, secondTypes);
    // Compared as numbers, so 9 comes before 10, which text order would reverse. Codes that are
    // not numbers count as 0 and, thanks to the stable sort, keep the order in which they arrived.
    std::stable_sort(secondTypes.begin(), secondTypes.end(),
                     [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });

    for (const QString &type : firstTypes) {
        auto *group = new WigContactItemMananger(this);
        group->setType(type, firstLabels.value(type));
        m_baseLayout->addWidget(group, 0, Qt::AlignTop);
    }
    for (const QString &type : secondTypes) {
        auto *group = new WigContactItemMananger(this);
        group->setType(type, secondLabels.value(type));
        m_detailLayout->addWidget(group, 0, Qt::AlignTop);
    }
}

// Each group takes the first item of its type; every further item of the type
// gets a group of its own right after the last one filled.
void DlgAddEditContact::fillDetailItems(QVBoxLayout *layout, const QVector<ContactDetailItem> &items)
{
    // The list of groups is taken once, before anything is inserted. The extra groups added below
    // are therefore not visited; otherwise they would be filled a second time.
    for (WigContactItemMananger *group : groupsOf(layout)) {
        WigContactItemMananger *last = nullptr;
        for (const ContactDetailItem &item : items) {
            if (item.type != group->type())
                continue;
            if (!last) {
                group->addDetailItem(item);
                last = group;
                continue;
            }
            auto *extra = new WigContactItemMananger(this);
            extra->setType(group->type(), group->labels());
            extra->addDetailItem(item);
            // Inserting after the last filled group keeps the items in order. With groups A, B and
            // items A1, B1, A2, the layout becomes A(A1), A(A2), B(B1).
            layout->insertWidget(layout->indexOf(last) + 1, extra, 0, Qt::AlignTop);
            last = extra;
        }
    }
}

// Gathers the lines for saving, base page first, each page in layout order, including the extra
// groups made for repeated types.
QVector<ContactDetailItem> DlgAddEditContact::detailItems() const
{
    QVector<ContactDetailItem> items;
    for (QVBoxLayout *layout : {m_baseLayout, m_detailLayout}) {
        for (const WigContactItemMananger *group : groupsOf(layout))
            items += group->detailItems();
    }
    return items;
}

void DlgAddEditContact::slotTabSwich(int index)
{
    // The base tab is exempt, because that is where the name is typed.
    if (index != TabBase && m_name->text().isEmpty()) {
        // The button group has already checked the clicked tab, so the mark is moved back before
        // the message opens. The page itself has not been switched yet.
        m_baseTab->setChecked(true);
        MessageBox box(this);
        box.setText(QStringLiteral("请输入姓名!"), QStringLiteral("确定"));
        box.exec();
        return;
    }
    showTab(index);
}

void DlgAddEditContact::showTab(int index)
{
    m_pages->setCurrentIndex(index);
    // The cases are loaded each time the tab is opened, with an empty search text.
    if (index == TabCases)
        m_option->getContactLawCaseList(m_contactId, QString());
}

void DlgAddEditContact::on_pushButton_OK_clicked()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        Global::showErrorTip(QStringLiteral("联系人姓名不能为空"));
        return;
    }
    // The category is read back from the controls: person checked gives I, unit with grade 0 gives
    // U, unit with grade 1 gives L.
    QString category = Person;
    if (m_unit->isChecked())
        category = m_grade->currentIndex() == 0 ? Unit : AdviserUnit;
    const QString sex = m_sex->currentIndex() == 0 ? QStringLiteral("男") : QStringLiteral("女");
    // The dialog stays open until the service answers, so that a failure
    // keeps what was entered.
    m_ok->setEnabled(false);
    // Sex and star count are passed for every kind, even when their fields are hidden.
    m_option->editContacts(Global::instance()->userInfo().allUserId, m_contactId, name, category, m_groupId,
                           m_stars->starCount(), sex, detailItems());
}

void DlgAddEditContact::slotEditContacts(bool reply)
{
    // Comes before the result is examined, so the button is usable again after a refusal.
    m_ok->setEnabled(true);
    const QString prefix = m_isAdd ? QStringLiteral("新增") : QStringLiteral("修改");
    if (!reply) {
        Global::showErrorTip(prefix + QStringLiteral("联系人失败"));
        return;
    }
    Global::showInfoTip(prefix + QStringLiteral("联系人成功"));
    // Tells listeners that the contacts changed; a failed save does not reach this point.
    emit signalUpdate();
    close();
}

void DlgAddEditContact::on_pushButton_contactModifyGroup_clicked()
{
    m_groupList->loadAndShow();
}

// Only remembers the choice; it is sent with the next save. The group's name is not needed.
void DlgAddEditContact::slotCheckedGroup(QString id, QString)
{
    m_groupId = id;
}

void DlgAddEditContact::slotGetContactLawCaseList(QVector<UserContactNet::ContactsCase> reply)
{
    // Each answer replaces the whole list, whether it comes from opening the tab or from a search.
    m_caseModel->clear();
    for (const UserContactNet::ContactsCase &lawCase : reply) {
        auto *item = new QStandardItem(lawCase.name);
        item->setData(lawCase.lawCaseId, CaseIdRole);
        // The model takes ownership of the item.
        m_caseModel->appendRow(item);
    }
}

void DlgAddEditContact::on_listView_doubleClicked(const QModelIndex &index)
{
    // The signal is connected to Global, which passes on the case and the page to open. The dialog
    // then closes without saving.
    emit signalShowCase(index.data(CaseIdRole).toString(), Common::CasePageDocuments);
    close();
}

void DlgAddEditContact::on_lineEdit_ContactCaseSarch_textChanged(const QString &text)
{
    // The service does the filtering: every change of the text sends a new query, and clearing the
    // text asks for the unfiltered list.
    m_option->getContactLawCaseList(m_contactId, text);
}

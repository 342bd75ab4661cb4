#include "contacts/DlgContact.h"

#include "common/Global.h"
#include "contacts/net/UserContactOption.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int ContactRole = Qt::UserRole + 1;

} // namespace

DlgContact::DlgContact(QWidget *parent) : CommonDialog(QStringLiteral("选择联系人"), parent)
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    m_list = new QListView(content);
    m_list->setObjectName(QStringLiteral("listView_contacts"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(m_list);
    m_list->setModel(m_model);
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("取消"), content);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    auto *ok = new QPushButton(QStringLiteral("确定"), content);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    setContentWidget(content);
    resize(420, 520);

    m_contactOption = new UserContactOption(this);
    connect(m_contactOption, &UserContactOption::signalGetUserContactsList, this,
            &DlgContact::slotGetUserContactsList);
    connect(m_model, &QStandardItemModel::itemChanged, this, &DlgContact::slotItemChanged);
    connect(cancel, &QPushButton::clicked, this, &DlgContact::close);
    connect(ok, &QPushButton::clicked, this, &DlgContact::slotOk);
}

DlgContact::~DlgContact() = default;

void DlgContact::setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts)
{
    m_checkedIds.clear();
    for (const UserContactNet::ContactListItem &contact : contacts)
        m_checkedIds << contact.id;
}

void DlgContact::setSingleSelection(bool single)
{
    m_single = single;
}

void DlgContact::showEvent(QShowEvent *event)
{
    CommonDialog::showEvent(event);
    m_model->clear();
    m_contactOption->getUserContactsList(Global::instance()->userInfo().allUserId, QString(), QString(),
                                         QString());
}

void DlgContact::slotGetUserContactsList(QVector<UserContactNet::ContactListItem> reply)
{
    m_updating = true;
    m_model->clear();
    for (const UserContactNet::ContactListItem &contact : reply) {
        auto *item = new QStandardItem(contact.name);
        item->setCheckable(true);
        item->setCheckState(m_checkedIds.contains(contact.id) ? Qt::Checked : Qt::Unchecked);
        item->setData(QVariant::fromValue(contact), ContactRole);
        m_model->appendRow(item);
    }
    m_updating = false;
}

void DlgContact::slotItemChanged(QStandardItem *item)
{
    if (m_updating || !m_single || item->checkState() != Qt::Checked)
        return;
    m_updating = true;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row) != item)
            m_model->item(row)->setCheckState(Qt::Unchecked);
    }
    m_updating = false;
}

void DlgContact::slotOk()
{
    QVector<UserContactNet::ContactListItem> contacts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row);
        if (item->checkState() == Qt::Checked) {
            UserContactNet::ContactListItem contact =
                item->data(ContactRole).value<UserContactNet::ContactListItem>();
            contact.checked = true;
            contacts << contact;
        }
    }
    emit signalContacts(contacts);
    close();
}

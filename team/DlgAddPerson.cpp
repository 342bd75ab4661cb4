/*
 * Keeps the chosen lawyers in m_selected and shows them twice, as cards and as check marks in the
 * list. Each showing requests the office's lawyers, and the answer fills the list and ticks those
 * already chosen. A changed check mark goes through slotItemChanged, a clicked card through
 * slotCloseWidget; both update m_selected first and then the other display. While code changes
 * list items itself, m_updating makes slotItemChanged ignore the signals. OK hands on m_selected,
 * even when it is empty.
 */
#include "team/DlgAddPerson.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "team/net/TeamOption.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The id lies under this role and the whole record under Qt::UserRole + 1, so a further role has
// to start at Qt::UserRole + 2.
constexpr int LawyerIdRole = Qt::UserRole;
}

DlgAddPerson::DlgAddPerson(QWidget *parent)
    : CommonDialog(QStringLiteral("添加人员"), parent), m_teamOption(new TeamOption(this))
{
    setObjectName(QStringLiteral("DlgAddPerson"));
    auto *frame = new QFrame(this);
    auto *layout = new QVBoxLayout(frame);
    m_cards = new QHBoxLayout;
    m_cards->setSpacing(6);
    // This stretch stays the last item for good: rebuildCards keeps it and puts the cards in front
    // of it.
    m_cards->addStretch(1);
    layout->addLayout(m_cards);
    m_list = new QListWidget(frame);
    layout->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("确定"), frame);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), frame);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setContentWidget(frame);
    resize(scaleByDpi(480), scaleByDpi(520));

    connect(m_teamOption, &TeamOption::signalGetLocalOfficeLawyerList, this,
            &DlgAddPerson::slotGetLocalOfficeLawyerList);
    connect(m_list, &QListWidget::itemChanged, this, &DlgAddPerson::slotItemChanged);
    connect(ok, &QPushButton::clicked, this, &DlgAddPerson::slotOk);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

DlgAddPerson::~DlgAddPerson() = default;

void DlgAddPerson::clearSelection()
{
    m_selected.clear();
    m_fixedUserId.clear();
    rebuildCards();
    syncChecks();
}

// The fixed id only protects a lawyer who is among the chosen; it adds nobody by itself.
void DlgAddPerson::setSelectedPersons(const QVector<Network::LawyerInfo> &persons, const QString &fixedUserId)
{
    m_selected = persons;
    m_fixedUserId = fixedUserId;
    rebuildCards();
    syncChecks();
}

QPushButton *DlgAddPerson::card(const QString &allUserId) const
{
    for (int i = 0; i < m_cards->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(m_cards->itemAt(i)->widget());
        if (button && button->property("allUserId").toString() == allUserId)
            return button;
    }
    return nullptr;
}

void DlgAddPerson::showEvent(QShowEvent *event)
{
    CommonDialog::showEvent(event);
    // The list is requested anew at every showing, while m_selected stays untouched until the user
    // changes it.
    m_teamOption->getLocalOfficeLawyerList(Global::instance()->userInfo().allUserId, QString(), QString());
}

void DlgAddPerson::slotGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply)
{
    // The items are already in the list while they are set up, so each step can emit itemChanged.
    // Without the flag, an unchecked item of a chosen lawyer would look like the user's own
    // unticking and drop that lawyer from m_selected.
    m_updating = true;
    m_list->clear();
    for (const Network::LawyerInfo &lawyer : qAsConst(reply.lawyerList)) {
        auto *item = new QListWidgetItem(lawyer.realname, m_list);
        item->setData(LawyerIdRole, lawyer.allUserId);
        item->setData(Qt::UserRole + 1, QVariant::fromValue(lawyer));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_updating = false;
    // Ticks the new items from m_selected. A chosen lawyer whom the answer does not contain has no
    // item to tick, but keeps the card.
    syncChecks();
}

void DlgAddPerson::slotItemChanged(QListWidgetItem *item)
{
    if (m_updating)
        return;
    const QString id = item->data(LawyerIdRole).toString();
    const int index = indexOf(id);
    // itemChanged does not say what changed, so the check mark is compared with m_selected: ticked
    // and not yet chosen adds the record, unticked and chosen removes it, anything else leaves the
    // choice alone.
    if (item->checkState() == Qt::Checked && index < 0) {
        m_selected.append(item->data(Qt::UserRole + 1).value<Network::LawyerInfo>());
    } else if (item->checkState() != Qt::Checked && index >= 0) {
        if (id == m_fixedUserId) {
            // The fixed person stays chosen whatever the list says.
            syncChecks();
            return;
        }
        m_selected.remove(index);
    }
    rebuildCards();
}

void DlgAddPerson::slotCloseWidget()
{
    const QString id = sender()->property("allUserId").toString();
    const int index = indexOf(id);
    if (index < 0 || id == m_fixedUserId)
        return;
    m_selected.remove(index);
    rebuildCards();
    syncChecks();
}

void DlgAddPerson::slotOk()
{
    emit signalChossePerson(m_selected);
    close();
}

int DlgAddPerson::indexOf(const QString &allUserId) const
{
    for (int i = 0; i < m_selected.size(); ++i) {
        if (m_selected.at(i).allUserId == allUserId)
            return i;
    }
    return -1;
}

void DlgAddPerson::rebuildCards()
{
    // Stops at one item, the stretch. With three cards the count is four, and three items are
    // taken from the front.
    while (m_cards->count() > 1) {
        QLayoutItem *item = m_cards->takeAt(0);
        // The card may be the very button whose click led here through slotCloseWidget, so it must
        // outlive its own signal and is deleted later.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    int position = 0;
    for (const Network::LawyerInfo &lawyer : qAsConst(m_selected)) {
        const bool fixed = lawyer.allUserId == m_fixedUserId;
        auto *button =
            new QPushButton(fixed ? lawyer.realname : lawyer.realname + QStringLiteral(" ×"), this);
        button->setProperty("allUserId", lawyer.allUserId);
        // The fixed card has no cross, is disabled and is not connected, so a click cannot remove
        // it.
        button->setEnabled(!fixed);
        if (!fixed)
            connect(button, &QPushButton::clicked, this, &DlgAddPerson::slotCloseWidget);
        m_cards->insertWidget(position++, button);
    }
}

void DlgAddPerson::syncChecks()
{
    // A plain flag, not a counter: it is off again when this method ends, so a caller with its own
    // guarded steps has to finish them first.
    m_updating = true;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        item->setCheckState(indexOf(item->data(LawyerIdRole).toString()) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
    m_updating = false;
}

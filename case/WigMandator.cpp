/*
 * Ties the search edit to the address book and remembers which contact stands behind the name.
 * Typing sends a numbered search, slotGetUserContactsList turns the newest answer into suggestions
 * that carry the whole contact, and slotSelectData takes the contact back out. Add, delete and
 * picker requests leave as signals for the host to act on.
 */
#include "case/WigMandator.h"

#include "common/FindEdit.h"
#include "common/FormScale.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "contacts/net/UserContactOption.h"
#include "ui_WigMandator.h"

#include <QEvent>

WigMandator::WigMandator(QWidget *parent) : QWidget(parent), ui(new Ui::WigMandator)
{
    ui->setupUi(this);
    scaleFormByDpi(this);
    ui->label->setFixedWidth(scaleByDpi(90));

    m_findEdit = new FindEdit(this);
    m_findEdit->setObjectName(QStringLiteral("WigMandatorFindEdit"));
    ui->horizontalLayout_mandator->addWidget(m_findEdit);
    connect(m_findEdit, &FindEdit::textEdited, this, &WigMandator::slotTextChanged);
    connect(m_findEdit, &FindEdit::signalSelectData, this, &WigMandator::slotSelectData);

    m_contactOption = new UserContactOption(this);
    connect(m_contactOption, &UserContactOption::signalGetUserContactsList, this,
            &WigMandator::slotGetUserContactsList);

    ui->label_add->installEventFilter(this);
    ui->label_delete->installEventFilter(this);
    setFirst(false);
}

WigMandator::~WigMandator()
{
    delete ui;
}

void WigMandator::setFirst(bool first)
{
    ui->label_XX->setText(first ? QStringLiteral("*") : QString());
    ui->frame_delete->setVisible(!first);
    ui->label_add->setVisible(first);
}

void WigMandator::setMandator(const UserContactNet::ContactListItem &contact)
{
    m_contact = contact;
    m_findEdit->setText(contact.name);
}

LawCaseNet::CasePrincipal WigMandator::getMandator() const
{
    // With no contact set or chosen so far, the id is the one of a default-built record and only
    // the name carries input.
    return {m_contact.id, m_findEdit->text()};
}

bool WigMandator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui->label_add)
            emit signalAdd();
        else if (watched == ui->label_delete)
            emit signalDelete();
    }
    // Control comes back here after signalDelete, so whoever handles it must not delete the row on
    // the spot; deleteLater is the way.
    return QWidget::eventFilter(watched, event);
}

void WigMandator::slotTextChanged(QString text)
{
    // Typing two letters sends searches 1 and 2; if the answer to 1 comes last, its user data "1"
    // no longer matches and it is dropped.
    ++m_generation;
    m_contactOption->getUserContactsList(Global::instance()->userInfo().allUserId, QString(), QString(), text,
                                         QString::number(m_generation));
}

void WigMandator::slotGetUserContactsList(QVector<UserContactNet::ContactListItem> reply)
{
    if (m_contactOption->replyUserData() != QString::number(m_generation))
        return;
    FindEdit::FindData data;
    for (const UserContactNet::ContactListItem &contact : reply)
        data.insert(contact.id, qMakePair(contact.name, QVariant::fromValue(contact)));
    m_findEdit->setFindData(data);
}

void WigMandator::slotSelectData(QVariant data)
{
    m_contact = data.value<UserContactNet::ContactListItem>();
}

void WigMandator::on_pushButton_addMandator_clicked()
{
    emit signalOpenContact();
}

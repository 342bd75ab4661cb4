/*
 * Edits one party of a case. m_party holds the whole record while the widgets hold its editable
 * part: setRoleContact() copies the record into the form, and getRoleContact() writes the form
 * back over it. Name suggestions, roles and address-book saves are asked for through two option
 * objects and answered later in slots, so the form must cope with answers in varying order. Phone
 * numbers live as one row each in a layout and travel outside as one comma-joined string.
 */
#include "case/WigAddCasePersonInfo.h"

#include "case/WigTelePhone.h"
#include "case/net/LawCaseOption.h"
#include "common/FindEdit.h"
#include "common/FormScale.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "contacts/DlgContact.h"
#include "contacts/net/UserContactOption.h"
#include "ui_WigAddCasePersonInfo.h"

#include <QEvent>

WigAddCasePersonInfo::WigAddCasePersonInfo(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigAddCasePersonInfo)
{
    ui->setupUi(this);
    scaleFormByDpi(this);
    drawRowsBySheet({ui->comboBox_Role});

    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalGetAllCaseRole, this,
            &WigAddCasePersonInfo::slotGetAllCaseRole);
    m_contactOption = new UserContactOption(this);
    connect(m_contactOption, &UserContactOption::signalGetUserContactsByLetter, this,
            &WigAddCasePersonInfo::slotGetUserContactsByLetter);
    connect(m_contactOption, &UserContactOption::signalAddContacts, this,
            &WigAddCasePersonInfo::slotAddContacts);

    for (QWidget *link : {ui->label_addPersonIcon, ui->label_addPersonLabel, ui->label_deletePersonIcon,
                          ui->label_deletePersonLabel})
        link->installEventFilter(this);
    // The form filters its own events as well, which is how eventFilter() sees its Show event.
    installEventFilter(this);

    m_findEdit = new FindEdit(this);
    m_findEdit->setObjectName(QStringLiteral("WigAddCasePersonInfoFindEdit"));
    connect(m_findEdit, &FindEdit::textEdited, this, &WigAddCasePersonInfo::slotTextChanged);
    connect(m_findEdit, &FindEdit::signalSelectData, this, &WigAddCasePersonInfo::slotSelectData);
    ui->horizontalLayout_mandator->addWidget(m_findEdit);

    m_dlgContact = new DlgContact(this);
    connect(m_dlgContact, &DlgContact::signalContacts, this, &WigAddCasePersonInfo::setMandator);

    // Creates the one row that can add others; code that reads the phones can count on it before
    // setPhones() has been called.
    appendPhoneRow(QString(), true);

    ui->gridLayout->setSpacing(scaleByDpi(15));
    ui->verticalLayout_telephone->setSpacing(scaleByDpi(15));
    // Height the container leaves over stays below the entry: given to the
    // grid, it stretched the framed phone rows far past their one field.
    ui->verticalLayout->addStretch(1);
    ui->comboBox_Role->installEventFilter(this);

    requestRoles();
}

// Adds up what lies left of the field column: the layout margin, the label column and the gap.
// With a margin of 9, a label minimum of 70 and a spacing of 15 the fields start at 94.
int WigAddCasePersonInfo::fieldIndent() const
{
    return ui->verticalLayout->contentsMargins().left() + ui->label_17->minimumWidth() +
           ui->gridLayout->horizontalSpacing();
}

WigAddCasePersonInfo::~WigAddCasePersonInfo()
{
    delete ui;
}

// The record is kept whole, so members with no field of their own, such as lawCaseId and
// contactsId, come back unchanged from getRoleContact(). If the roles have not arrived yet,
// slotGetAllCaseRole() picks the role later from m_party.
void WigAddCasePersonInfo::setRoleContact(const LawCaseNet::RoleContact &party)
{
    m_findEdit->setText(party.name);
    m_findEdit->setWhatsThis(party.id);
    ui->lineEdit_email->setText(party.email);
    setPhones(party.phone);
    ui->lineEdit_addr->setText(party.address);
    ui->lineEdit_company->setText(party.unit);
    ui->comboBox_Role->setCurrentText(party.rolename);
    m_party = party;
}

// Not const, because it updates m_party from the form before returning a copy. The id is read back
// from the name edit's whatsThis, where setRoleContact() put it.
LawCaseNet::RoleContact WigAddCasePersonInfo::getRoleContact()
{
    m_party.name = m_findEdit->text();
    m_party.email = ui->lineEdit_email->text();
    m_party.phone = getPhones();
    m_party.address = ui->lineEdit_addr->text();
    m_party.unit = ui->lineEdit_company->text();
    m_party.rolename = ui->comboBox_Role->currentText();
    m_party.id = m_findEdit->whatsThis();
    return m_party;
}

// Passing true hides the delete link at once, but passing false only stores the flag. The link
// comes back when setMultiPerson() runs updateLinks(), so call setFirst() before setMultiPerson().
void WigAddCasePersonInfo::setFirst(bool first)
{
    m_first = first;
    if (first) {
        ui->label_deletePersonIcon->hide();
        ui->label_deletePersonLabel->hide();
    }
}

void WigAddCasePersonInfo::setMultiPerson(bool multi)
{
    m_multi = multi;
    updateLinks();
}

// The add link depends on m_multi alone; the delete link also needs the entry not to be the first.
// A first entry in a multi-person list therefore shows only the add link.
void WigAddCasePersonInfo::updateLinks()
{
    ui->label_addPersonIcon->setVisible(m_multi);
    ui->label_addPersonLabel->setVisible(m_multi);
    ui->label_deletePersonIcon->setVisible(m_multi && !m_first);
    ui->label_deletePersonLabel->setVisible(m_multi && !m_first);
}

// Row positions survive the join: rows "1", "" and "2" give "1,,2", and a single empty row gives
// an empty string.
QString WigAddCasePersonInfo::getPhones() const
{
    QStringList parts;
    for (int i = 0; i < phoneRowCount(); ++i)
        parts << phoneRow(i)->text();
    return parts.join(QLatin1Char(','));
}

// Splitting an empty string still yields one empty part, so at least one row is created and the
// first one carries the add button's connection. "1,2" gives a first row "1" and a deletable row
// "2".
void WigAddCasePersonInfo::setPhones(const QString &phones)
{
    const QStringList parts = phones.split(QLatin1Char(','));
    clearLayout(ui->verticalLayout_telephone);
    for (int i = 0; i < parts.size(); ++i)
        appendPhoneRow(parts.at(i), i == 0);
}

int WigAddCasePersonInfo::phoneRowCount() const
{
    return ui->verticalLayout_telephone->count();
}

// An index outside the layout gives a null item and so a null result; callers that loop up to
// phoneRowCount() stay inside the range.
WigTelePhone *WigAddCasePersonInfo::phoneRow(int index) const
{
    QLayoutItem *item = ui->verticalLayout_telephone->itemAt(index);
    return item ? qobject_cast<WigTelePhone *>(item->widget()) : nullptr;
}

// Only the first row is connected for adding and only later rows for deleting, so deletion by
// signal cannot empty the list.
WigTelePhone *WigAddCasePersonInfo::appendPhoneRow(const QString &text, bool first)
{
    auto *row = new WigTelePhone(this);
    row->setText(text);
    row->setFirst(first);
    if (first)
        connect(row, &WigTelePhone::signalAddTelePhone, this, &WigAddCasePersonInfo::slotAddphone);
    else
        connect(row, &WigTelePhone::signalDeleteTelePhone, this, &WigAddCasePersonInfo::slotDeletephone);
    ui->verticalLayout_telephone->addWidget(row);
    return row;
}

void WigAddCasePersonInfo::slotAddphone()
{
    appendPhoneRow(QString(), false);
}

// The row is found through sender(), so this works only as a slot of a row's signal; a direct call
// finds no row and returns.
void WigAddCasePersonInfo::slotDeletephone()
{
    auto *row = qobject_cast<WigTelePhone *>(sender());
    const int index = row ? ui->verticalLayout_telephone->indexOf(row) : -1;
    if (index < 0)
        return;
    // takeAt() hands over the layout item, which must be deleted here; the row widget itself is
    // not freed by that.
    delete ui->verticalLayout_telephone->takeAt(index);
    row->hide();
    // The row is still inside its own signal at this point, so its destruction waits for the event
    // loop.
    row->deleteLater();
}

bool WigAddCasePersonInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_addPersonIcon || watched == ui->label_addPersonLabel)
            emit signalAddPerson();
        else if (watched == ui->label_deletePersonIcon || watched == ui->label_deletePersonLabel)
            emit signalDeletePerson();
    } else if (event->type() == QEvent::Show && watched == this) {
        // Roles are fetched again on each show, so a form that was hidden picks up changes to the
        // role list.
        requestRoles();
    } else if (event->type() == QEvent::Wheel && watched == ui->comboBox_Role) {
        // Swallowing the wheel event keeps a scroll over the combo box from changing the party's
        // role unnoticed.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WigAddCasePersonInfo::requestRoles()
{
    m_caseOption->getAllCaseRole(Global::currentUserId());
}

// clear() drops the selection, so the role is chosen again from m_party once the items are back.
// This also covers a party that was set before the roles arrived. Without a party name there is
// nothing to restore.
void WigAddCasePersonInfo::slotGetAllCaseRole(QVector<LawCaseNet::CaseCommonReply> reply)
{
    ui->comboBox_Role->clear();
    for (const LawCaseNet::CaseCommonReply &role : reply)
        ui->comboBox_Role->addItem(role.name, role.id);
    if (!m_party.name.isEmpty())
        ui->comboBox_Role->setCurrentText(m_party.rolename);
}

// The generation number goes out with the search as its user data. Typing "a" and then "ab" sends
// 1 and 2; when the answer marked "1" comes in, the counter stands at 2 and the answer is dropped.
void WigAddCasePersonInfo::slotTextChanged(QString text)
{
    ++m_generation;
    m_contactOption->getUserContactsByLetter(Global::currentUserId(), text, QString::number(m_generation));
}

void WigAddCasePersonInfo::slotGetUserContactsByLetter(QVector<UserContactNet::AddContacts> reply)
{
    if (m_contactOption->replyUserData() != QString::number(m_generation))
        return;
    FindEdit::FindData data;
    // The whole contact rides in the QVariant, so slotSelectData() can fill the form without
    // another request.
    for (const UserContactNet::AddContacts &contact : reply)
        data.insert(contact.id, qMakePair(contact.name, QVariant::fromValue(contact)));
    m_findEdit->setFindData(data);
}

// Several phones pass through the joined form: "1" and "2" become "1,2", setPhones() splits that
// into two rows, and getPhones() reads the same string back into m_party.
void WigAddCasePersonInfo::slotSelectData(QVariant data)
{
    const UserContactNet::AddContacts contact = data.value<UserContactNet::AddContacts>();
    m_findEdit->setText(contact.name);
    ui->lineEdit_email->setText(contact.email.join(QLatin1Char(',')));
    setPhones(contact.phone.join(QLatin1Char(',')));
    ui->lineEdit_addr->setText(contact.address);
    ui->lineEdit_company->clear();
    // The contact fills the party; which party of which case it is stays.
    m_party.name = contact.name;
    m_party.email = ui->lineEdit_email->text();
    m_party.phone = getPhones();
    m_party.address = contact.address;
    m_party.unit.clear();
    m_party.contactsId = contact.id;
}

// No connect() call names this slot; Qt binds it by its on_<object>_<signal> name, so renaming it
// or the button breaks the link. In a multi-person list the picker opens with nothing ticked,
// since picks there may add entries; otherwise the linked contact is passed as checked.
void WigAddCasePersonInfo::on_pushButton_addMandator_clicked()
{
    UserContactNet::ContactListItem linked;
    linked.id = m_party.contactsId;
    linked.name = m_party.name;
    linked.phone = m_party.phone;
    linked.email = m_party.email;
    linked.address = m_party.address;
    linked.unitName = m_party.unit;
    m_dlgContact->setCheckedContacts(m_multi ? QVector<UserContactNet::ContactListItem>()
                                             : QVector<UserContactNet::ContactListItem>{linked});
    m_dlgContact->show();
    m_dlgContact->setSingleSelection(!m_multi);
}

// Only passes the picks on. The form is not filled here: the owner of the entry does that, as
// WigAddThird does in slotContactList(), because several picks need further entries.
void WigAddCasePersonInfo::setMandator(QVector<UserContactNet::ContactListItem> contactsList)
{
    if (!contactsList.isEmpty())
        emit signalContactList(contactsList);
}

void WigAddCasePersonInfo::on_pushButton_addToAddr_clicked()
{
    if (m_findEdit->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("联系人名称不能为空"));
        return;
    }
    const QString phones = getPhones();
    if (phones.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请至少添加一个电话号码"));
        return;
    }
    MessageBox box(this);
    box.setText(QStringLiteral("是否将该联系人同步到电话簿?"), QStringLiteral("确认"));
    box.setCancelText(QStringLiteral("取消"));
    if (box.exec() != QDialog::Accepted)
        return;

    // The contact is read from the form's fields, so edits not yet stored in m_party are included.
    // The id comes from m_party, as the form has no field for it. The outcome arrives in
    // slotAddContacts().
    UserContactNet::AddContacts contact;
    contact.phone = phones.split(QLatin1Char(','));
    contact.email = QStringList{ui->lineEdit_email->text()};
    contact.address = ui->lineEdit_addr->text();
    contact.name = m_findEdit->text();
    contact.unit = ui->lineEdit_company->text();
    contact.id = m_party.contactsId;
    m_contactOption->addContacts(Global::currentUserId(), contact);
}

// A failure leaves m_party untouched. On success the new contact id is kept in each case, but the
// service is told only about a party that has an id and had no contact before; a party without an
// id carries the link along in its next getRoleContact().
void WigAddCasePersonInfo::slotAddContacts(bool result, UserContactNet::AddContactsReplyBean reply)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("同步失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("同步成功"));
    if (!m_party.id.isEmpty() && m_party.contactsId.isEmpty()) {
        // A party already on the service gets linked to its new contact.
        m_party.contactsId = reply.id;
        m_caseOption->updateLawCaseRoleContact(Global::currentUserId(), m_party.lawCaseId, m_party.name,
                                               m_party.rolename, m_party.id, m_party.phone, m_party.unit,
                                               m_party.address, m_party.contactsId, m_party.email);
    }
    m_party.contactsId = reply.id;
}

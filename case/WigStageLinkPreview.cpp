/*
 * Shows one template link in a form and, when editable, collects the changes in a private copy.
 * setStageLink fills both the fields and the copy. The picker's answer replaces the copy's members
 * at once, while name, content and hours stay in the widgets until the reply button reads them,
 * emits the copy and asks the host to return. The return button emits no link.
 */
#include "case/WigStageLinkPreview.h"
#include "ui_WigStageLinkPreview.h"

#include "contacts/DlgAddPerson.h"

WigStageLinkPreview::WigStageLinkPreview(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigStageLinkPreview>()), m_addPerson(new DlgAddPerson(this))
{
    ui->setupUi(this);
    // A QSpinBox stops at 99 by default; without this range a link of 120 hours would show 99 and
    // be handed back as 99.
    ui->spinBox_hous->setRange(0, MaxHours);
    // Template links carry whole hours only.
    ui->spinBox_min->hide();
    ui->label_min->hide();
    connect(m_addPerson, &DlgAddPerson::signalChossePerson, this, &WigStageLinkPreview::slotAddPerson);
}

WigStageLinkPreview::~WigStageLinkPreview() = default;

void WigStageLinkPreview::setStageLink(const LawCaseNet::LawCaseFlowTempletStageLinkBean &link, bool editable)
{
    m_editable = editable;
    ui->frame_center->setEnabled(editable);
    ui->pushButton_addmember->setVisible(editable);
    ui->pushButton_reply->setVisible(editable);
    ui->lineEdit_linkName->setText(link.name);
    ui->textEdit_details->setPlainText(link.content);
    ui->spinBox_hous->setValue(link.hours);
    // Must precede showMembers, which reads the names from m_link and not from the argument.
    m_link = link;
    showMembers();
}

void WigStageLinkPreview::showMembers()
{
    QStringList names;
    for (const LawCaseNet::StageLinkMember &member : qAsConst(m_link.memberList))
        names << member.realname;
    ui->lineEdit_fzr->setText(names.join(QLatin1Char(',')));
}

void WigStageLinkPreview::on_pushButton_return_clicked()
{
    emit signalReturn();
}

void WigStageLinkPreview::on_pushButton_reply_clicked()
{
    if (m_editable) {
        m_link.name = ui->lineEdit_linkName->text();
        m_link.content = ui->textEdit_details->toPlainText();
        m_link.hours = ui->spinBox_hous->value();
    }
    // The link goes out before the return signal, so a directly connected receiver has it before
    // the page is left.
    emit signalEditStageLinkFinish(m_link);
    emit signalReturn();
}

void WigStageLinkPreview::on_pushButton_addmember_clicked()
{
    QVector<Network::LawyerInfo> persons;
    for (const LawCaseNet::StageLinkMember &member : qAsConst(m_link.memberList)) {
        Network::LawyerInfo person;
        person.allUserId = member.allUserId;
        // The name lets the picker label the card before its lists arrive.
        person.realname = member.realname;
        persons.append(person);
    }
    m_addPerson->setSelectedPersons(persons, QString());
    m_addPerson->show();
}

void WigStageLinkPreview::slotAddPerson(QVector<Network::LawyerInfo> person)
{
    // The chosen persons replace the member list, so an empty choice leaves the link without
    // members.
    m_link.memberList.clear();
    for (const Network::LawyerInfo &chosen : qAsConst(person)) {
        LawCaseNet::StageLinkMember member;
        member.allUserId = chosen.allUserId;
        member.realname = chosen.realname;
        m_link.memberList.append(member);
    }
    showMembers();
}

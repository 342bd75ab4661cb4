/*
 * Connects a StateCardList, which runs the card list, with the option object that talks to the
 * server and with the service editor. The list gets three callbacks: one requests a page, one
 * creates a card, one fills a card. Replies come to this class by signal and are passed on to the
 * list. An update reported by the editor makes the list reload.
 */
#include "marketplace/WigProfessionalServices.h"

#include "marketplace/StateCardList.h"
#include "marketplace/WigEditProfessional.h"
#include "marketplace/WigProfessionalItem.h"
#include "marketplace/net/ProfessionalServicesOption.h"
#include "ui_WigProfessionalServices.h"

WigProfessionalServices::WigProfessionalServices(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigProfessionalServices), m_option(new ProfessionalServicesOption(this)),
      m_editor(new WigEditProfessional(this))
{
    ui->setupUi(this);
    m_cards = new StateCardList(
        {this, ui->lineEdit_sarch, ui->scrollArea, ui->verticalLayout_widget}, m_option,
        [this](int state, int page, const QString &keyword, const QString &token) {
            m_option->getLawyerSubjectList(state, page, keyword, token);
        },
        [this](QWidget *parent) -> QWidget * {
            auto *card = new WigProfessionalItem(parent);
            // The delete request goes straight from the card to m_option; the card list changes
            // only when slotDeleteLawyerSubject gets the reply.
            connect(card, &WigProfessionalItem::signalDeleteLawyerSubject, m_option,
                    &ProfessionalServicesOption::deleteLawyerSubject);
            connect(card, &WigProfessionalItem::signalEditLawyerSubject, this,
                    &WigProfessionalServices::slotEditLawyerSubject);
            return card;
        },
        [](QWidget *card, const QVariant &subject) {
            // The cast holds because the callback above creates nothing but WigProfessionalItem
            // cards.
            static_cast<WigProfessionalItem *>(card)->setSubject(
                subject.value<ProfessionalNet::LawyerSubject>());
        });
    // Each button is tied to the status whose services it lists.
    m_cards->addState(ui->toolButton_ysj, ProfessionalNet::StatusListed);
    m_cards->addState(ui->toolButton_dsh, ProfessionalNet::StatusWaitingReview);
    m_cards->addState(ui->toolButton_cgx, ProfessionalNet::StatusDraft);
    connect(m_option, &ProfessionalServicesOption::signalGetLawyerSubjectList, this,
            &WigProfessionalServices::slotGetLawyerSubjectList);
    connect(m_option, &ProfessionalServicesOption::signalDeleteLawyerSubject, this,
            &WigProfessionalServices::slotDeleteLawyerSubject);
    connect(m_editor, &WigEditProfessional::signalUpdateList, m_cards, &StateCardList::reload);
}

WigProfessionalServices::~WigProfessionalServices()
{
    // The list was given the form's search field, scroll area and layout as well as m_option, so
    // it goes first, while they all still exist.
    delete m_cards;
    delete ui;
}

int WigProfessionalServices::page() const
{
    return m_cards->page();
}

void WigProfessionalServices::reload()
{
    m_cards->reload();
}

void WigProfessionalServices::on_pushButton_addServise_clicked()
{
    m_editor->setMode(WigEditProfessional::ModeAdd);
}

void WigProfessionalServices::slotGetLawyerSubjectList(bool result,
                                                       const ProfessionalNet::LawyerSubjectList &list)
{
    m_cards->showPage(result, list);
}

void WigProfessionalServices::slotEditLawyerSubject(const QString &id)
{
    m_editor->showSubject(id);
    m_editor->show();
}

void WigProfessionalServices::slotDeleteLawyerSubject(bool result, const QString &id)
{
    // The predicate picks out the deleted service by id. An empty id matches nothing, so a reply
    // without one cannot hit a subject whose own id is empty.
    m_cards->showDeleted<ProfessionalNet::LawyerSubject>(
        result,
        [&id](const ProfessionalNet::LawyerSubject &subject) { return !id.isEmpty() && subject.id == id; });
}

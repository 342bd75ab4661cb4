/*
 * Shows articles as cards by state and connects the card list, the option object and the editor.
 * StateCardList decides which state, page and keyword to ask for, and m_option sends the request;
 * the replies come back to slots here, which pass them on to the card list. A card's delete signal
 * goes straight to m_option, while its edit signal opens the editor. An update reported by the
 * editor reloads the list.
 */
#include "marketplace/WigLawyerArticle.h"

#include "marketplace/StateCardList.h"
#include "marketplace/WigArticleItem.h"
#include "marketplace/WigEditLawyerArticle.h"
#include "marketplace/net/LawyerArticleOption.h"
#include "ui_WigLawyerArticle.h"

WigLawyerArticle::WigLawyerArticle(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigLawyerArticle), m_option(new LawyerArticleOption(this)),
      m_editor(new WigEditLawyerArticle(this))
{
    // The form must be set up before the card list is made, because the list is given the form's
    // search field, scroll area and layout.
    ui->setupUi(this);
    m_cards = new StateCardList(
        {this, ui->lineEdit_sarch, ui->scrollArea, ui->verticalLayout_widget}, m_option,
        [this](int state, int page, const QString &keyword, const QString &token) {
            m_option->lawyerArticleList(state, page, keyword, token);
        },
        [this](QWidget *parent) -> QWidget * {
            auto *card = new WigArticleItem(parent);
            connect(card, &WigArticleItem::signalDeleteArticel, m_option,
                    &LawyerArticleOption::deleteLawyerArticle);
            connect(card, &WigArticleItem::signalEditLawyerArticel, this,
                    &WigLawyerArticle::slotEditLawyerSubject);
            return card;
        },
        [](QWidget *card, const QVariant &article) {
            static_cast<WigArticleItem *>(card)->setArticle(article.value<LawyerArticleNet::LawyerArticle>());
        });
    // Each button is tied to one status.
    m_cards->addState(ui->toolButton_ysj, LawyerArticleNet::StatusPublished);
    m_cards->addState(ui->toolButton_dsh, LawyerArticleNet::StatusWaitingReview);
    m_cards->addState(ui->toolButton_cgx, LawyerArticleNet::StatusDraft);
    connect(m_option, &LawyerArticleOption::signalLawyerArticleList, this,
            &WigLawyerArticle::slotLawyerArticleList);
    connect(m_option, &LawyerArticleOption::signalDeleteLawyerArticle, this,
            &WigLawyerArticle::slotDeleteLawyerArticle);
    connect(m_editor, &WigEditLawyerArticle::signalUpdateArticle, m_cards, &StateCardList::reload);
}

WigLawyerArticle::~WigLawyerArticle()
{
    // The card list goes while the form's widgets it was given still exist. Deleting ui frees only
    // the struct of pointers; the widgets themselves are children of this one and go with it.
    delete m_cards;
    delete ui;
}

int WigLawyerArticle::page() const
{
    return m_cards->page();
}

void WigLawyerArticle::reload()
{
    m_cards->reload();
}

void WigLawyerArticle::on_pushButton_addServise_clicked()
{
    m_editor->setMode(WigEditLawyerArticle::ModeAdd);
}

void WigLawyerArticle::slotLawyerArticleList(bool resutl, const LawyerArticleNet::LawyerArticleList &list)
{
    m_cards->showPage(resutl, list);
}

void WigLawyerArticle::slotEditLawyerSubject(const QString &id)
{
    m_editor->showArticle(id);
    m_editor->show();
}

void WigLawyerArticle::slotDeleteLawyerArticle(bool resutl, const QString &id)
{
    // Only the card whose article has the deleted id matches. The check for an empty id keeps a
    // reply without one from matching an article that has no id either.
    m_cards->showDeleted<LawyerArticleNet::LawyerArticle>(
        resutl,
        [&id](const LawyerArticleNet::LawyerArticle &article) { return !id.isEmpty() && article.id == id; });
}

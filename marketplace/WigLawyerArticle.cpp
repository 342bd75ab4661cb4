#include "marketplace/WigLawyerArticle.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "marketplace/CardColumn.h"
#include "marketplace/WigArticleItem.h"
#include "marketplace/WigEditLawyerArticle.h"
#include "marketplace/net/LawyerArticleOption.h"
#include "ui_WigLawyerArticle.h"

#include <QButtonGroup>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

WigLawyerArticle::WigLawyerArticle(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigLawyerArticle), m_option(new LawyerArticleOption(this)),
      m_states(new QButtonGroup(this)), m_editor(new WigEditLawyerArticle(this))
{
    ui->setupUi(this);
    connect(m_option, &LawyerArticleOption::signalLawyerArticleList, this,
            &WigLawyerArticle::slotLawyerArticleList);
    connect(m_option, &LawyerArticleOption::signalDeleteLawyerArticle, this,
            &WigLawyerArticle::slotDeleteLawyerArticle);
    m_states->addButton(ui->toolButton_ysj, LawyerArticleNet::StatusPublished);
    m_states->addButton(ui->toolButton_dsh, LawyerArticleNet::StatusWaitingReview);
    m_states->addButton(ui->toolButton_cgx, LawyerArticleNet::StatusDraft);
    connect(m_states, &QButtonGroup::idClicked, this, &WigLawyerArticle::slotButtonGroupIndex);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigLawyerArticle::slotTableViewBottom);
    connect(ui->lineEdit_sarch, &QLineEdit::editingFinished, this, &WigLawyerArticle::updateArticleList);
    connect(m_editor, &WigEditLawyerArticle::signalUpdateArticle, this, &WigLawyerArticle::updateArticleList);
    installEventFilter(this);
}

WigLawyerArticle::~WigLawyerArticle()
{
    // Closing the page moves the focus out of the search box, which would
    // reload a list that is going away.
    disconnect(ui->lineEdit_sarch, nullptr, this, nullptr);
    delete ui;
}

bool WigLawyerArticle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        m_state = m_states->checkedId();
        updateArticleList();
    }
    return QWidget::eventFilter(watched, event);
}

void WigLawyerArticle::on_pushButton_addServise_clicked()
{
    m_editor->setMode(WigEditLawyerArticle::ModeAdd);
}

void WigLawyerArticle::slotButtonGroupIndex(int index)
{
    m_state = index;
    updateArticleList();
}

void WigLawyerArticle::updateArticleList()
{
    clearLayout(ui->verticalLayout_widget);
    const QString token = m_pager.restart();
    m_option->lawyerArticleList(m_state, m_pager.page(), ui->lineEdit_sarch->text(), token);
}

void WigLawyerArticle::slotTableViewBottom(int value)
{
    if (value != 0 && value == ui->scrollArea->verticalScrollBar()->maximum())
        askNextPage();
}

void WigLawyerArticle::askNextPage()
{
    const QString token = m_pager.next();
    if (!token.isEmpty())
        m_option->lawyerArticleList(m_state, m_pager.page(), ui->lineEdit_sarch->text(), token);
}

void WigLawyerArticle::askNextPageIfAllFits()
{
    if (isVisible() && SelvardPager::fitsWithoutScrolling(ui->scrollArea))
        askNextPage();
}

void WigLawyerArticle::slotLawyerArticleList(bool resutl, const LawyerArticleNet::LawyerArticleList &list)
{
    // Replies of a list since reloaded are dropped.
    if (!m_pager.accept(m_option->replyUserData()))
        return;
    if (!resutl) {
        m_pager.refused();
        showEmptyState();
        return;
    }
    m_pager.received(list.pageNum, list.totalPage);
    QVBoxLayout *column = ui->verticalLayout_widget;
    CardColumn::openForCards(column);
    for (const LawyerArticleNet::LawyerArticle &article : list.list) {
        auto *card = new WigArticleItem(this);
        connect(card, &WigArticleItem::signalDeleteArticel, this, &WigLawyerArticle::slotDeleteArticel);
        connect(card, &WigArticleItem::signalEditLawyerArticel, this,
                &WigLawyerArticle::slotEditLawyerSubject);
        card->setArticle(article);
        column->addWidget(card, 0, Qt::AlignTop);
    }
    showEmptyState();
    // The scroll range is known once the new cards are laid out.
    QTimer::singleShot(0, this, &WigLawyerArticle::askNextPageIfAllFits);
}

void WigLawyerArticle::showEmptyState()
{
    CardColumn::showEmptyState(ui->verticalLayout_widget, ui->scrollAreaWidget_showNodata,
                               CardColumn::cardCount<WigArticleItem>(ui->verticalLayout_widget) == 0);
}

void WigLawyerArticle::slotDeleteArticel(const QString &id)
{
    m_option->deleteLawyerArticle(id);
}

void WigLawyerArticle::slotEditLawyerSubject(const QString &id)
{
    m_editor->showArticle(id);
    m_editor->show();
}

void WigLawyerArticle::slotDeleteLawyerArticle(bool resutl, const QString &id)
{
    if (!resutl) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除成功"));
    CardColumn::removeCard<WigArticleItem>(ui->verticalLayout_widget, [&id](const WigArticleItem *card) {
        return !id.isEmpty() && card->articleId() == id;
    });
    showEmptyState();
}

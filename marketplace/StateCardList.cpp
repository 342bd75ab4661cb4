#include "marketplace/StateCardList.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "network/net/NetworkOption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

StateCardList::StateCardList(const Form &form, NetworkOption *option, AskPage askPage)
    : QObject(form.page), m_form(form), m_option(option), m_askPage(std::move(askPage)),
      m_states(new QButtonGroup(this))
{
    m_paging.follow(m_form.scrollArea, m_option, [this](const QString &token) { requestPage(token); });
    connect(m_states, &QButtonGroup::idClicked, this, [this](int state) {
        m_state = state;
        reload();
    });
    connect(m_form.search, &QLineEdit::editingFinished, this, &StateCardList::reload);
    m_form.page->installEventFilter(this);
}

void StateCardList::addState(QAbstractButton *button, int state)
{
    if (m_states->buttons().isEmpty())
        m_state = state;
    m_states->addButton(button, state);
}

bool StateCardList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.page && event->type() == QEvent::Show) {
        m_state = m_states->checkedId();
        reload();
    }
    return QObject::eventFilter(watched, event);
}

void StateCardList::reload()
{
    clearLayout(m_form.column);
    requestPage(m_pager.restart());
}

void StateCardList::requestPage(const QString &token)
{
    m_askPage(m_state, m_pager.page(), m_form.search->text(), token);
}

bool StateCardList::acceptReply(bool result)
{
    if (!m_pager.accept(m_option->replyUserData()))
        return false;
    if (!result) {
        m_pager.refused();
        showEmptyState();
        return false;
    }
    return true;
}

void StateCardList::addCard(QWidget *card)
{
    m_form.column->addWidget(card, 0, Qt::AlignTop);
}

void StateCardList::pageShown()
{
    showEmptyState();
    m_paging.pageAdded();
}

bool StateCardList::deletionSucceeded(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return false;
    }
    Global::showInfoTip(QStringLiteral("删除成功"));
    return true;
}

void StateCardList::showEmptyState()
{
    CardColumn::showEmptyState(m_form.column, m_form.scrollArea->widget(),
                               CardColumn::cardCount<QWidget>(m_form.column) == 0);
}

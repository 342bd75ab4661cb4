#include "marketplace/StateCardList.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "network/net/NetworkOption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

StateCardList::StateCardList(const Form &form, NetworkOption *option, AskPage askPage)
    : QObject(form.page), m_form(form), m_option(option), m_askPage(std::move(askPage)),
      m_states(new QButtonGroup(this))
{
    // A page that never arrived is asked for again at the end of the list.
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        if (!succeeded)
            m_pager.failed();
    });
    connect(m_states, &QButtonGroup::idClicked, this, [this](int state) {
        m_state = state;
        reload();
    });
    connect(m_form.scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0 && value == m_form.scrollArea->verticalScrollBar()->maximum())
            askNextPage();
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
    const QString token = m_pager.restart();
    m_askPage(m_state, m_pager.page(), m_form.search->text(), token);
}

void StateCardList::askNextPage()
{
    const QString token = m_pager.next();
    if (!token.isEmpty())
        m_askPage(m_state, m_pager.page(), m_form.search->text(), token);
}

void StateCardList::askNextPageIfAllFits()
{
    if (m_form.page->isVisible() && SelvardPager::fitsWithoutScrolling(m_form.scrollArea))
        askNextPage();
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
    // The scroll range is known once the new cards are laid out.
    QTimer::singleShot(0, this, &StateCardList::askNextPageIfAllFits);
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

/*
 * Ties the state buttons, the search box, the pager and the card view into one reload cycle. Each
 * trigger ends in reload(), which empties the cards and restarts the pager; the pager asks for
 * pages through the callback given to it in the constructor. Replies come back through the
 * header's templates, which use acceptReply() as their gate before any card is added.
 */
#include "marketplace/StateCardList.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/UiUtils.h"
#include "network/net/NetworkOption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

// The scroll area must already have its content widget, since the card view is created inside it.
StateCardList::StateCardList(const Form &form, NetworkOption *option, AskPage askPage,
                             RowWidgetView::MakeRow makeCard, RowWidgetView::FillRow fillCard)
    : QObject(form.page), m_form(form), m_option(option), m_askPage(std::move(askPage)),
      m_states(new QButtonGroup(this)), m_pager(new ListPager(this)),
      m_cards(new RowWidgetView(form.scrollArea->widget()))
{
    // State and search text are read when a page is asked for, so the callback needs no update
    // when they change.
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        m_askPage(m_state, page, m_form.search->text(), token);
    });
    m_pager->follow(m_form.scrollArea);
    m_cards->setObjectName(QStringLiteral("listView_cards"));
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setRowHeightsVary(0);
    m_cards->setFitsRows(true);
    m_cards->setRowWidgets(std::move(makeCard), std::move(fillCard));
    m_form.column->addWidget(m_cards);
    m_form.column->addStretch(1);
    connect(m_states, &QButtonGroup::idClicked, this, [this](int state) {
        m_state = state;
        reload();
    });
    // Sent on Enter and also when the box loses the focus.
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
        // Takes the checked button over the remembered state, because a button checked by code
        // sends no idClicked.
        m_state = m_states->checkedId();
        reload();
    }
    return QObject::eventFilter(watched, event);
}

int StateCardList::page() const
{
    return m_pager->page();
}

void StateCardList::reload()
{
    m_cards->clearRecords();
    m_pager->restart();
}

bool StateCardList::acceptReply(bool result)
{
    // The token is tested before the result, so even a failed reply of an older list changes
    // nothing on the page.
    if (!m_pager->accept(m_option->replyUserData()))
        return false;
    if (!result) {
        showEmptyState();
        return false;
    }
    return true;
}

void StateCardList::received(int pageNum, int totalPage)
{
    m_pager->received(pageNum, totalPage);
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
    QWidget *content = m_form.scrollArea->widget();
    content->setProperty("empty", m_cards->rowCount() == 0);
    // Style sheet rules that select on a property are not evaluated again by setProperty() alone.
    repolishWidget(content);
}

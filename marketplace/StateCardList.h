#pragma once

#include "marketplace/CardColumn.h"

#include <QObject>

#include <functional>

class ListPager;
class NetworkOption;
class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The lawyer's own marketplace entries of one state (listed or published,
// waiting for review, drafts) as a paged column of cards under a search box.
// Showing the page, choosing a state or finishing the search text starts
// again at page 1; the end of the scroll range, or a page that leaves no
// scroll range, asks for the next page. The cards are the only widgets in
// the column.
class StateCardList final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StateCardList)

public:
    struct Form
    {
        QWidget *page;
        QLineEdit *search;
        // Its widget carries the property "empty" for the empty-list picture.
        QScrollArea *scrollArea;
        QVBoxLayout *column;
    };
    // Sends the request for one page; the token goes with it as userData.
    using AskPage = std::function<void(int state, int page, const QString &keyword, const QString &token)>;

    // The page owns the list; it deletes it first, before the search box
    // loses its focus to the closing page and would reload it.
    StateCardList(const Form &form, NetworkOption *option, AskPage askPage);

    // The first state added is the one shown until the buttons say otherwise.
    void addState(QAbstractButton *button, int state);

    int page() const;
    // Starts again at page 1 of the current state.
    void reload();

    // Shows a page reply: makeCard(record) makes the card of each record.
    // Replies of a list since reloaded are dropped.
    template <class PageList, class MakeCard>
    void showPage(bool result, const PageList &list, MakeCard makeCard)
    {
        if (!acceptReply(result))
            return;
        received(list.pageNum, list.totalPage);
        CardColumn::openForCards(m_form.column);
        for (const auto &record : list.list)
            addCard(makeCard(record));
        showEmptyState();
    }

    // Shows the answer to a deletion: on success the card pick(card) names
    // goes.
    template <class Card, class Pick> void showDeleted(bool result, Pick pick)
    {
        if (!deletionSucceeded(result))
            return;
        CardColumn::removeCard<Card>(m_form.column, pick);
        showEmptyState();
    }

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool acceptReply(bool result);
    void received(int pageNum, int totalPage);
    void addCard(QWidget *card);
    bool deletionSucceeded(bool result);
    void showEmptyState();

    Form m_form;
    NetworkOption *m_option;
    AskPage m_askPage;
    QButtonGroup *m_states;
    ListPager *m_pager;
    int m_state = 0;
};

#pragma once

#include "common/RowWidgetView.h"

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
// scroll range, asks for the next page. The card column holds one list whose
// rows are drawn from their records (only the card under the mouse is a
// widget): it grows inside the scroll area, and a page appended lays out
// none of the cards shown.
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
    // loses its focus to the closing page and would reload it. The cards
    // are made by makeCard (which connects their signals) and show a record
    // through fillCard; cards differ in height with their wrapped texts.
    StateCardList(const Form &form, NetworkOption *option, AskPage askPage, RowWidgetView::MakeRow makeCard,
                  RowWidgetView::FillRow fillCard);

    // The first state added is the one shown until the buttons say otherwise.
    void addState(QAbstractButton *button, int state);

    int page() const;
    // Starts again at page 1 of the current state.
    void reload();

    // Shows a page reply; replies of a list since reloaded are dropped.
    template <class PageList> void showPage(bool result, const PageList &list)
    {
        if (!acceptReply(result))
            return;
        received(list.pageNum, list.totalPage);
        QVector<QVariant> rows;
        rows.reserve(list.list.size());
        for (const auto &record : list.list)
            rows.append(QVariant::fromValue(record));
        m_cards->appendRecords(rows);
        showEmptyState();
    }

    // Shows the answer to a deletion: on success the first card whose
    // record pick(record) names goes.
    template <class Record, class Pick> void showDeleted(bool result, Pick pick)
    {
        if (!deletionSucceeded(result))
            return;
        for (int row = 0; row < m_cards->rowCount(); ++row) {
            if (pick(m_cards->record(row).value<Record>())) {
                m_cards->removeRecord(row);
                break;
            }
        }
        showEmptyState();
    }

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool acceptReply(bool result);
    void received(int pageNum, int totalPage);
    bool deletionSucceeded(bool result);
    void showEmptyState();

    Form m_form;
    NetworkOption *m_option;
    AskPage m_askPage;
    QButtonGroup *m_states;
    ListPager *m_pager;
    RowWidgetView *m_cards;
    int m_state = 0;
};

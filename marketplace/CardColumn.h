#pragma once

#include <QVBoxLayout>
#include <QWidget>

// A paged column of cards in a scroll area: the cards stand at the top,
// closed by one stretch, and the content widget's property "empty" tells the
// style sheet to show the empty-list picture.
namespace CardColumn {

// The stretch goes before new cards are added below the last one.
void openForCards(QVBoxLayout *column);
// Closes the column with its stretch (unless empty) and sets "empty".
void showEmptyState(QVBoxLayout *column, QWidget *content, bool empty);

template <class Card> int cardCount(const QVBoxLayout *column)
{
    int cards = 0;
    for (int i = 0; i < column->count(); ++i) {
        if (qobject_cast<Card *>(column->itemAt(i)->widget()))
            ++cards;
    }
    return cards;
}

// Takes out and deletes later the first card the predicate picks; true when
// there was one.
template <class Card, class Pick> bool removeCard(QVBoxLayout *column, Pick pick)
{
    for (int i = 0; i < column->count(); ++i) {
        auto *card = qobject_cast<Card *>(column->itemAt(i)->widget());
        if (card && pick(card)) {
            delete column->takeAt(i);
            card->hide();
            card->deleteLater();
            return true;
        }
    }
    return false;
}

} // namespace CardColumn

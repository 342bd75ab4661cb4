#pragma once

#include "common/RowWidgetView.h"
#include "network/net/NetworkDefine.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

// Persons (Network::LawyerInfo records) as the rows of a RowWidgetView: one
// hidden row widget draws every row and one live widget stands under the
// mouse, so a reply fills in time that grows with its own size, whatever the
// list already holds. A row's picture is fetched when the row first shows in
// a listing rather than for every person a reply brings: a whole office, sent
// again on every keystroke of a search, asks only for the pictures that come
// into sight.
class PersonRows final : public QObject
{
public:
    // Shows a person in a row widget, the hidden one included.
    using ShowPerson = std::function<void(QWidget *row, const Network::LawyerInfo &person)>;
    // Which pictures a listing fetches: every row's again (a changed picture
    // replaces the cached one), or only those the cache lacks.
    enum class Pictures
    {
        FetchAgain,
        FetchMissing
    };

    PersonRows(RowWidgetView *view, RowWidgetView::MakeRow make, ShowPerson show, Pictures pictures);

    RowWidgetView *view() const { return m_view; }
    // Replaces the rows (a new listing) or appends a page to them.
    void fill(const QVector<Network::LawyerInfo> &persons, bool replace);
    int count() const;
    Network::LawyerInfo person(int row) const;
    QVector<Network::LawyerInfo> persons() const;
    // The persons' rows (by PersonKey) show something kept elsewhere (a
    // tick) that changed: they are drawn again, and their widgets filled
    // again. Many persons at once (a check-all) draw the rows in sight again
    // as a whole.
    void showAgain(const QStringList &keys);
    // Puts the first row of the letter's block on top of the view as its
    // current row; an absent letter changes nothing, "#" without rows of its
    // own goes to the start.
    void showLetter(const QString &letter);

private:
    // Fetches a row's picture, once per listing, as the row first shows.
    void fetchPicture(int row);

    RowWidgetView *m_view;
    Pictures m_pictures;
    // The rows of each person by key (a person may come twice in a paged
    // listing).
    QHash<QString, QVector<int>> m_rowsOf;
};

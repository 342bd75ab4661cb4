/*
 * Keeps persons as records of a RowWidgetView and remembers, by PersonKey, which rows each one
 * occupies. fill writes both, so the row numbers in m_rowsOf hold only while rows are added and
 * cleared through it; showAgain uses them to redraw a person's rows. The object is a child of the
 * view and goes with it. Pictures are asked for row by row as RowsFirstDrawn reports them, and
 * their arrival refreshes the view.
 */
#include "contacts/PersonRows.h"

#include "common/PersonAvatar.h"
#include "common/RowsFirstDrawn.h"
#include "contacts/LetterIndex.h"
#include "contacts/PersonKey.h"

PersonRows::PersonRows(RowWidgetView *view, RowWidgetView::MakeRow make, ShowPerson show, Pictures pictures)
    : QObject(view), m_view(view), m_pictures(pictures)
{
    new RowsFirstDrawn(view, [this](int row) { fetchPicture(row); });
    m_view->setRowWidgets(std::move(make), [show = std::move(show)](QWidget *row, const QVariant &record) {
        show(row, record.value<Network::LawyerInfo>());
    });
}

void PersonRows::fill(const QVector<Network::LawyerInfo> &persons, bool replace)
{
    if (replace) {
        m_view->clearRecords();
        m_rowsOf.clear();
    }
    QVector<QVariant> records;
    records.reserve(persons.size());
    // Numbering goes on from the rows already there: with 50 rows in the view, the first person of
    // the next page gets row 50.
    int row = m_view->rowCount();
    for (const Network::LawyerInfo &person : persons) {
        records.append(QVariant::fromValue(person));
        m_rowsOf[PersonKey::of(person)].append(row++);
    }
    m_view->appendRecords(records);
}

int PersonRows::count() const
{
    return m_view->rowCount();
}

Network::LawyerInfo PersonRows::person(int row) const
{
    return m_view->record(row).value<Network::LawyerInfo>();
}

QVector<Network::LawyerInfo> PersonRows::persons() const
{
    QVector<Network::LawyerInfo> all;
    all.reserve(count());
    for (int row = 0; row < count(); ++row)
        all.append(person(row));
    return all;
}

void PersonRows::showAgain(const QStringList &keys)
{
    const bool many = keys.size() > 1;
    bool shown = false;
    for (const QString &key : keys) {
        const auto found = m_rowsOf.constFind(key);
        if (found == m_rowsOf.constEnd())
            continue;
        shown = true;
        for (int row : *found) {
            // A row drawn by the hidden widget is only drawn again (where it
            // is in sight); a row's own widget is filled again.
            const QModelIndex index = m_view->model()->index(row, 0);
            if (m_view->hasWidget(index))
                m_view->setRecord(row, m_view->record(row));
            else if (!many)
                m_view->update(index);
        }
    }
    // With two or more keys the rows without a widget were skipped above; one repaint of the
    // viewport covers them all, and is left out if no key has a row.
    if (many && shown)
        m_view->viewport()->update();
}

void PersonRows::showLetter(const QString &letter)
{
    const int row = LetterIndex::firstRow(
        count(), [this](int r) { return person(r).letter; }, letter);
    // -1 means that no row has the letter, or that the list is empty.
    if (row < 0)
        return;
    const QModelIndex index = m_view->model()->index(row, 0);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void PersonRows::fetchPicture(int row)
{
    // The rows are drawn again when a picture arrives.
    const Network::LawyerInfo shown = person(row);
    const auto arrived = [view = m_view](QString) {
        view->refreshRows();
    };
    if (m_pictures == Pictures::FetchMissing) {
        PersonAvatar::fetchMissing(shown.allUserId, shown.headUrl, m_view, arrived);
        return;
    }
    // Fetching again needs both a picture address and a cache path; a person lacking either is
    // passed over.
    const QString path = PersonAvatar::cachePath(shown.allUserId);
    if (!shown.headUrl.isEmpty() && !path.isEmpty())
        PersonAvatar::fetch(shown.headUrl, path, m_view, arrived);
}

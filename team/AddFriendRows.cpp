/*
 * Keeps the rows of a RowWidgetView filled with lawyers and fetches their pictures as rows come
 * into sight. Each row's record is a Network::LawyerInfo wrapped in a QVariant: fill writes it,
 * and the cards, the letter jump and the picture fetch work from it, so no second list has to be
 * kept in step. The object is a child of the view and goes with it.
 */
#include "team/AddFriendRows.h"

#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/RowsFirstDrawn.h"
#include "contacts/LetterIndex.h"
#include "team/WigAddFriendInfo.h"

namespace {

Network::LawyerInfo addFriendRowPerson(const RowWidgetView *view, int row)
{
    return view->record(row).value<Network::LawyerInfo>();
}

} // namespace

AddFriendRows::AddFriendRows(RowWidgetView *view, const std::function<void(WigAddFriendInfo *)> &connectCard)
    : QObject(view), m_view(view), m_drawn(new RowsFirstDrawn(view, [this](int row) { fetchPicture(row); }))
{
    // connectCard is copied into the lambda, as the view may call it after the constructor's
    // reference has ended.
    m_view->setRowWidgets(
        [connectCard](QWidget *parent) {
            auto *card = new WigAddFriendInfo(parent);
            connectCard(card);
            return card;
        },
        [](QWidget *card, const QVariant &record) {
            static_cast<WigAddFriendInfo *>(card)->showLawyerInfo(record.value<Network::LawyerInfo>());
        });
}

void AddFriendRows::fill(const QVector<Network::LawyerInfo> &persons, bool replace)
{
    if (replace) {
        m_view->clearRecords();
        // Row numbers start from 0 again in a new listing, so what is noted about rows already
        // drawn has to go too.
        m_drawn->restart();
    }
    QVector<QVariant> records;
    records.reserve(persons.size());
    for (const Network::LawyerInfo &person : persons)
        records.append(QVariant::fromValue(person));
    m_view->appendRecords(records);
}

void AddFriendRows::showLetter(const QString &letter)
{
    const int row = LetterIndex::firstRow(
        m_view->rowCount(), [this](int r) { return addFriendRowPerson(m_view, r).letter; }, letter);
    if (row < 0)
        return;
    const QModelIndex index = m_view->model()->index(row, 0);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void AddFriendRows::fetchPicture(int row)
{
    // Fetched again in every listing, so that a changed picture replaces the
    // cached one; the rows are drawn again when it arrives.
    const Network::LawyerInfo person = addFriendRowPerson(m_view, row);
    PersonAvatar::fetchAgain(person.allUserId, person.headUrl, m_view,
                             [view = m_view](QString) { view->refreshRows(); });
}

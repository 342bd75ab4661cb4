#include "team/AddFriendRows.h"

#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "contacts/LetterIndex.h"
#include "team/WigAddFriendInfo.h"

#include <QEvent>
#include <QPaintEvent>

namespace {

Network::LawyerInfo addFriendRowPerson(const RowWidgetView *view, int row)
{
    return view->record(row).value<Network::LawyerInfo>();
}

} // namespace

AddFriendRows::AddFriendRows(RowWidgetView *view, const std::function<void(WigAddFriendInfo *)> &connectCard)
    : QObject(view), m_view(view)
{
    m_view->setRowWidgets(
        [connectCard](QWidget *parent) {
            auto *card = new WigAddFriendInfo(parent);
            connectCard(card);
            return card;
        },
        [](QWidget *card, const QVariant &record) {
            static_cast<WigAddFriendInfo *>(card)->showLawyerInfo(record.value<Network::LawyerInfo>());
        });
    // A row shows when the viewport draws it: rows scrolled, jumped to,
    // appended or uncovered by a larger window all pass through here.
    m_view->viewport()->installEventFilter(this);
}

void AddFriendRows::fill(const QVector<Network::LawyerInfo> &persons, bool replace)
{
    if (replace) {
        m_view->clearRecords();
        m_pictureAsked.clear();
    }
    QVector<QVariant> records;
    records.reserve(persons.size());
    for (const Network::LawyerInfo &person : persons)
        records.append(QVariant::fromValue(person));
    m_pictureAsked.resize(m_pictureAsked.size() + records.size());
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

bool AddFriendRows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_view->viewport())
        fetchPicturesIn(static_cast<QPaintEvent *>(event)->rect());
    return QObject::eventFilter(watched, event);
}

void AddFriendRows::fetchPicturesIn(const QRect &area)
{
    const int rows = qMin(m_view->rowCount(), m_pictureAsked.size());
    for (int row = m_view->indexAt(QPoint(0, area.top())).row(); row >= 0 && row < rows; ++row) {
        if (m_view->visualRect(m_view->model()->index(row, 0)).top() > area.bottom())
            break;
        if (m_pictureAsked.at(row))
            continue;
        m_pictureAsked[row] = true;
        // Fetched again in every listing, so that a changed picture replaces
        // the cached one; the rows are drawn again when it arrives.
        const Network::LawyerInfo person = addFriendRowPerson(m_view, row);
        const QString path = PersonAvatar::cachePath(person.allUserId);
        if (!person.headUrl.isEmpty() && !path.isEmpty())
            PersonAvatar::fetch(person.headUrl, path, m_view,
                                [view = m_view](QString) { view->refreshRows(); });
    }
}

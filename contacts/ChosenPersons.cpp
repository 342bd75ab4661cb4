/*
 * Keeps three things in step: the view's records, m_seqs with one number per row, and m_seqOf from
 * a person's key to those numbers. Numbers only rise and are not given out again, even after a
 * reset, so m_seqs stays sorted and a removal needs no renumbering. A key leads to its number
 * through the hash, and the number to its row by binary search.
 */
#include "contacts/ChosenPersons.h"

#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "contacts/PersonKey.h"
#include "contacts/WigPersonInfo.h"
#include "network/net/UserNet.h"

#include <algorithm>

ChosenPersons::ChosenPersons(RowWidgetView *view, const std::function<void(WigPersonInfo *)> &connectCard)
    : QObject(view), m_view(view)
{
    m_view->setRowWidgets(
        [connectCard](QWidget *parent) {
            auto *card = new WigPersonInfo(parent);
            connectCard(card);
            return card;
        },
        [this](QWidget *row, const QVariant &record) {
            auto *card = static_cast<WigPersonInfo *>(row);
            const auto person = record.value<Network::LawyerInfo>();
            card->showLawyerInfo(person);
            // Decided at every fill, so that a card filled again for another person does not keep
            // the last one's button.
            card->setCloseButtonVisible(!isFixed(person.allUserId) && !isOwn(person.allUserId));
        });
}

void ChosenPersons::reset(const QVector<Network::LawyerInfo> &persons, const QString &fixedId)
{
    // Set before the records go in, because filling a card reads it through isFixed().
    m_fixedId = fixedId;
    m_view->clearRecords();
    m_seqs.clear();
    m_seqOf.clear();
    QVector<QVariant> records;
    records.reserve(persons.size());
    // Repeats are not looked for here, unlike in add(): a person listed twice gets two rows, and
    // the hash holds both numbers under one key.
    for (const Network::LawyerInfo &person : persons) {
        records.append(QVariant::fromValue(person));
        m_seqs.append(m_next);
        m_seqOf.insert(PersonKey::of(person), m_next++);
    }
    m_view->appendRecords(records);
}

QVector<Network::LawyerInfo> ChosenPersons::add(const QVector<Network::LawyerInfo> &persons)
{
    QVector<Network::LawyerInfo> added;
    QVector<QVariant> records;
    for (const Network::LawyerInfo &person : persons) {
        const QString key = PersonKey::of(person);
        // The hash grows within this loop, so a person repeated in the list is caught here too.
        if (contains(key))
            continue;
        m_seqs.append(m_next);
        m_seqOf.insert(key, m_next++);
        records.append(QVariant::fromValue(person));
        added.append(person);
    }
    m_view->appendRecords(records);
    return added;
}

QStringList ChosenPersons::remove(const QStringList &keys)
{
    QStringList removed;
    QVector<int> rows;
    for (const QString &key : keys) {
        if (isFixed(key))
            continue;
        const QList<quint64> seqs = m_seqOf.values(key);
        if (seqs.isEmpty())
            continue;
        // Dropped at once, so a key given twice adds its rows only once. m_seqs stays whole until
        // the loop ends, since rowOfSeq() searches it.
        m_seqOf.remove(key);
        removed.append(key);
        for (quint64 seq : seqs)
            rows.append(rowOfSeq(seq));
    }
    if (rows.isEmpty())
        return removed;
    // The numbers left close up in one pass from the first row that goes.
    std::sort(rows.begin(), rows.end());
    // kept is the place for the next number that stays, next the position in rows of the next row
    // to drop. With numbers 4 5 6 7 8 and rows 1 and 3 to drop, 6 moves to place 1 and 8 to place
    // 2, and the resize to 3 leaves 4 6 8.
    int kept = rows.first();
    int next = 0;
    for (int row = rows.first(); row < m_seqs.size(); ++row) {
        if (next < rows.size() && rows.at(next) == row)
            ++next;
        else
            m_seqs[kept++] = m_seqs.at(row);
    }
    m_seqs.resize(kept);
    m_view->removeRecords(rows);
    return removed;
}

QVector<Network::LawyerInfo> ChosenPersons::persons() const
{
    QVector<Network::LawyerInfo> all;
    all.reserve(m_view->rowCount());
    for (int row = 0; row < m_view->rowCount(); ++row)
        all.append(m_view->record(row).value<Network::LawyerInfo>());
    return all;
}

int ChosenPersons::rowOf(const QString &key) const
{
    const QList<quint64> seqs = m_seqOf.values(key);
    if (seqs.isEmpty())
        return -1;
    // The lowest number belongs to the uppermost of the person's rows.
    return rowOfSeq(*std::min_element(seqs.cbegin(), seqs.cend()));
}

// A person without an id (a reply that gave none) is neither the fixed
// person nor the user, whatever ids those lack.
bool ChosenPersons::isFixed(const QString &allUserId) const
{
    return !allUserId.isEmpty() && allUserId == m_fixedId;
}

bool ChosenPersons::isOwn(const QString &allUserId)
{
    return !allUserId.isEmpty() && allUserId == Global::instance()->userInfo().allUserId;
}

int ChosenPersons::rowOfSeq(quint64 seq) const
{
    // The number must be present: for a missing one the search would give the place of the next
    // larger number. In 4 6 8, number 8 is row 2.
    return int(std::lower_bound(m_seqs.cbegin(), m_seqs.cend(), seq) - m_seqs.cbegin());
}

#pragma once

#include "network/net/NetworkDefine.h"

#include <QMultiHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

class RowWidgetView;
class WigPersonInfo;

// The people picker's chosen column: a card per chosen person, in the order
// they were chosen, drawn from records (a live card stands only under the
// mouse). Every card knows its place through an index by the person's key
// (PersonKey), so choosing or dropping a person never walks the column. The
// fixed person's card and the user's own show no close button; the fixed one
// stays. Only a person with an id can be either.
class ChosenPersons final : public QObject
{
public:
    // Every card the column makes goes through connectCard.
    ChosenPersons(RowWidgetView *view, const std::function<void(WigPersonInfo *)> &connectCard);

    RowWidgetView *view() const { return m_view; }
    // One card per person, in the given order.
    void reset(const QVector<Network::LawyerInfo> &persons, const QString &fixedId);
    bool contains(const QString &key) const { return m_seqOf.contains(key); }
    // Cards at the end, in the given order, for the persons without one
    // (a person listed twice gets one): the persons that got a card. The
    // column takes them all in one insertion, however many there are.
    QVector<Network::LawyerInfo> add(const QVector<Network::LawyerInfo> &persons);
    // Takes the persons' cards away in one removal, the fixed person's
    // aside: the keys whose cards went.
    QStringList remove(const QStringList &keys);
    QVector<Network::LawyerInfo> persons() const;
    const QString &fixedId() const { return m_fixedId; }
    // The row of the person's first card, or -1.
    int rowOf(const QString &key) const;

private:
    int rowOfSeq(quint64 seq) const;
    bool isFixed(const QString &allUserId) const;
    static bool isOwn(const QString &allUserId);

    RowWidgetView *m_view;
    QString m_fixedId;
    // Each card's number, given in the order cards came, so the rows hold
    // them in rising order: a card's row is found by halving.
    QVector<quint64> m_seqs;
    QMultiHash<QString, quint64> m_seqOf;
    quint64 m_next = 0;
};

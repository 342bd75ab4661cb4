#pragma once

#include <QList>
#include <QString>
#include <QVector>

#include <initializer_list>

// A list of texts (file paths, identifiers, addresses) as the request layer
// takes it: callers pass a QVector<QString>, a QStringList or a braced list,
// whichever they hold, to one and the same function.
class TextList final : public QVector<QString>
{
public:
    TextList() = default;
    TextList(const QVector<QString> &texts) : QVector<QString>(texts) {}
    TextList(const QList<QString> &texts) : QVector<QString>(texts.toVector()) {}
    TextList(std::initializer_list<QString> texts) : QVector<QString>(texts) {}
};

#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <functional>

// The development service's data: named tables of JSON records, seeded from
// the built-in data set and changed by the handlers while the service runs.
// Not locked: DevService runs one handler at a time.
class DevStore final
{
public:
    using Predicate = std::function<bool(const QJsonObject &)>;

    DevStore();

    QVector<QJsonObject> &table(const QString &name);
    // The first record whose key holds value (compared as text), or null.
    // An empty value matches nothing, so an unset key never finds a record.
    QJsonObject *find(const QString &table, const QString &key, const QString &value);
    QJsonObject *findIf(const QString &table, const Predicate &predicate);
    void removeIf(const QString &table, const Predicate &predicate);
    // A fresh identifier prefix + number for the table: one past the highest
    // number under that prefix, and at least first.
    QString nextId(const QString &table, const QString &key, const QString &prefix, int first);

private:
    QHash<QString, QVector<QJsonObject>> m_tables;
};

/*
 * Keeps the service's data as named tables of JSON records in memory, loaded from a built-in
 * resource and never written back. Handlers reach records through references and pointers into the
 * tables, so edits take effect at once. There is no locking here; callers must take turns.
 */
#include "DevStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

// Each top-level key of the seed becomes a table. A missing or malformed resource ends the
// program.
DevStore::DevStore()
{
    QFile seed(QStringLiteral(":/devservice/seed.json"));
    if (!seed.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in data set is missing");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(seed.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("torvale-devservice: the built-in data set is not JSON: %s", qPrintable(error.errorString()));
    const QJsonObject tables = document.object();
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        QVector<QJsonObject> &records = m_tables[it.key()];
        const QJsonArray array = it.value().toArray();
        for (const QJsonValue &value : array)
            records.append(value.toObject());
    }
}

// An unknown name creates an empty table, which lets route classes add their own.
QVector<QJsonObject> &DevStore::table(const QString &name)
{
    return m_tables[name];
}

// Compares as text, so a stored 12 matches "12". An empty value is refused, since it would match
// records lacking the key.
QJsonObject *DevStore::find(const QString &table, const QString &key, const QString &value)
{
    if (value.isEmpty())
        return nullptr;
    return findIf(
        table, [&](const QJsonObject &record) { return record.value(key).toVariant().toString() == value; });
}

// Returns the first match; the pointer is good only until the table grows or shrinks.
QJsonObject *DevStore::findIf(const QString &table, const Predicate &predicate)
{
    QVector<QJsonObject> &records = m_tables[table];
    for (QJsonObject &record : records) {
        if (predicate(record))
            return &record;
    }
    return nullptr;
}

void DevStore::removeIf(const QString &table, const Predicate &predicate)
{
    QVector<QJsonObject> &records = m_tables[table];
    records.erase(std::remove_if(records.begin(), records.end(), predicate), records.end());
}

// Takes one more than the highest number in use, but at least first: with first 100, ht100 and
// ht104 give ht105.
QString DevStore::nextId(const QString &table, const QString &key, const QString &prefix, int first)
{
    int next = first;
    for (const QJsonObject &record : m_tables[table]) {
        const QString id = record.value(key).toString();
        if (id.startsWith(prefix))
            next = std::max(next, id.mid(prefix.size()).toInt() + 1);
    }
    return prefix + QString::number(next);
}

/*
 * Turns the page number a request sends as text, together with a row count, into a range of row
 * indices that stays inside the list. number() reads the field, page() clamps it and works out the
 * range, and sitePage() wraps the chosen rows in the reply object.
 */
#include "Paging.h"

#include <algorithm>
#include <limits>

namespace Paging {

Page page(qint64 count, qint64 number, qint64 size, qint64 firstPage)
{
    Page p;
    p.size = qMax<qint64>(1, size);
    p.number = qMax(firstPage, number);
    count = qMax<qint64>(0, count);
    // (number - firstPage) * size cannot overflow once the page is known to
    // start at or beyond the end.
    const qint64 before = p.number - firstPage;
    // With 12 rows at 5 a page, page 3 has before = 2 and runs from 10 to 12. Page 4 has before =
    // 3, above 12 / 5 = 2, so it starts and ends at 12 and is empty.
    p.first = before > count / p.size ? count : qMin(count, before * p.size);
    p.end = p.first + qMin(p.size, count - p.first);
    p.totalPages = count / p.size + (count % p.size != 0 ? 1 : 0);
    return p;
}

qint64 number(const FakeService::Request &request, const QString &name)
{
    const QString text = request.field(name).trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    // Only digits, yet no number: too large for 64 bits.
    const bool tooLarge = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return tooLarge ? std::numeric_limits<qint64>::max() : 0;
}

Page requested(const FakeService::Request &request, qint64 count, qint64 size, const QString &field)
{
    return page(count, number(request, field), size);
}

QJsonObject sitePage(const FakeService::Request &request, const QJsonArray &rows, qint64 size)
{
    const Page p = requested(request, rows.size(), size);
    return QJsonObject{{QStringLiteral("list"), rowsOf(rows, p, [](const QJsonValue &row) { return row; })},
                       {QStringLiteral("pageNum"), p.number},
                       {QStringLiteral("totalPage"), p.totalPages},
                       {QStringLiteral("totalNum"), rows.size()}};
}

} // namespace Paging

#pragma once

#include "FakeService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>

// Paging of the development service's lists. Page numbers and sizes arrive
// as text and may be anything a client sends: everything here runs in 64
// bits and is clamped, so no value overflows or reaches outside the list.
namespace Paging {

struct Page
{
    qint64 number = 0; // the page answered, as the reply reports it
    qint64 size = 1;   // rows a page, at least 1
    qint64 first = 0;  // index of the page's first row, at most the row count
    qint64 end = 0;    // one past its last row
    qint64 totalPages = 0;
};

// The page `number` of `count` rows with `size` rows a page. Lists count
// their pages from firstPage (1, or 0 where the service counts from 0); a
// lower number asks for the first page, a size below 1 means 1.
Page page(qint64 count, qint64 number, qint64 size, qint64 firstPage = 1);

// The field as a whole number: 0 when absent or not a number, the largest
// 64-bit value when its digits go beyond it.
qint64 number(const FakeService::Request &request, const QString &name);

// The page that the request's field (normally "pageNum") asks for.
Page requested(const FakeService::Request &request, qint64 count, qint64 size,
               const QString &field = QStringLiteral("pageNum"));

// The page's rows of `rows`, each as `show` presents it.
template <typename Rows, typename Show> QJsonArray rowsOf(const Rows &rows, const Page &p, Show show)
{
    QJsonArray list;
    for (qint64 i = p.first; i < p.end; ++i)
        list.append(show(rows.at(int(i))));
    return list;
}

// The marketplace site's page object of rows: "list" (the rows of the page
// that "pageNum" asks for, counted from 1), "pageNum", "totalPage" and
// "totalNum".
QJsonObject sitePage(const FakeService::Request &request, const QJsonArray &rows, qint64 size);

} // namespace Paging

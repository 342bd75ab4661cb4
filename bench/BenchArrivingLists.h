#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

class FakeService;
class QWidget;

// A list that arrives whole in one reply, as bench_lists fills it: the page,
// made with the service's answer set to rows records, and the user's action
// that asks for the list (the reply fills it).
struct ArrivingList
{
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget *page)> ask;
};

// "dashboard": the dashboard's expired tab, one entry a day, asked for by
// showing the tab again; "replies": a work record's replies, every other one
// an answer, asked for by opening the record; "dossier": one dossier type's
// files, asked for by opening the dialog on the case. A kind it does not
// know gives no make.
ArrivingList arrivingList(const QByteArray &kind, FakeService &service, int rows);

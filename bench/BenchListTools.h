#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class FakeService;

// What bench_lists lends the lists measured in files of their own.
struct ListBenchTools
{
    // One counted step, as every list's (see bench_lists).
    double (*countedStep)(const std::function<void()> &action, const std::function<bool()> &done);
    // The program done with what it does and quiet for quietMs.
    bool (*settleQuiet)(int quietMs);
    qint64 (*heapKiB)();
    // A person of this run, whose picture the run removes at its end.
    QString (*person)(const char *prefix, int i);
    QByteArray (*headPicture)();
};

struct ListBenchFigures
{
    double medianMs = -1;
    // The heap the list took to show ROWS rows.
    qint64 fillKiB = -1;
};

// Starts the run's service on loopback as every base of the program: it
// serves the people's pictures under /bench/head.png and answers anything
// not set up otherwise with success.
bool startListService(FakeService &service, const ListBenchTools &tools);

// The picture URL of one person of the run.
QString listPictureUrl(const FakeService &service, const QString &person);

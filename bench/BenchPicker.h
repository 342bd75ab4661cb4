#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The people picker's steps in bench_lists, measured with its means:
//   pickerkey   one key typed into the search on the own-office tab, the
//               office of ROWS lawyers coming whole in the reply,
//   pickerall   全选 on an unfolded team of ROWS members, then unticking it,
//   pickerpage  one more page of 20 other-office lawyers with ROWS held.
struct PickerBenchTools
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

struct PickerBenchFigures
{
    double medianMs = -1;
    // The heap the dialog took to show ROWS lawyers.
    qint64 fillKiB = -1;
};

PickerBenchFigures benchPicker(const QByteArray &kind, const PickerBenchTools &tools, int rows, int rounds);

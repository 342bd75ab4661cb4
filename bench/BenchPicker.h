#pragma once

#include "bench/BenchListTools.h"

#include <QByteArray>

// The people picker's steps in bench_lists, measured with its means:
//   pickerkey   one key typed into the search on the own-office tab, the
//               office of ROWS lawyers coming whole in the reply,
//   pickerhash  the same while two files of 1.5 GiB are hashed over and over
//               on Qt's shared pool, given two threads,
//   pickerall   全选 on an unfolded team of ROWS members, then unticking it,
//   pickerpage  one more page of 20 other-office lawyers with ROWS held.

ListBenchFigures benchPicker(const QByteArray &kind, const ListBenchTools &tools, int rows, int rounds);

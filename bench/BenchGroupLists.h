#pragma once

#include "bench/BenchListTools.h"

#include <QByteArray>

// The lists of a group that come whole in one reply, in bench_lists: each
// filled once with ROWS records, up to its paint and the pictures its rows
// name:
//   groupfiles    a group's shared files on its detail panel,
//   groupmembers  the member grid of that panel,
//   chatmembers   the member column beside a group chat,
//   chatsearch    chat search, one keyword with ROWS hits.
ListBenchFigures benchGroupList(const QByteArray &kind, const ListBenchTools &tools, int rows, int rounds);

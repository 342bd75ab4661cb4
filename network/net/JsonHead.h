#pragma once

#include <QJsonArray>

namespace JsonRules {

// A page of a paged list holds a few dozen rows at most (the client asks
// for 5 to 20). Readers of such pages read no more than this many rows of
// one answer: an answer that holds more cannot make a list build, measure
// or keep thousands of rows at once.
constexpr int MaxPageRows = 100;

// The first count elements of array (all of them when it has fewer): readers
// of lists that an answer may make huge read no more than a list can show.
QJsonArray head(const QJsonArray &array, int count);

} // namespace JsonRules

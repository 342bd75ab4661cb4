#pragma once

#include <QJsonArray>

namespace JsonRules {

// The first count elements of array (all of them when it has fewer): readers
// of lists that an answer may make huge read no more than a list can show.
QJsonArray head(const QJsonArray &array, int count);

} // namespace JsonRules

#pragma once

#include <QString>

// The type codes of the application's custom message payload ("pushType"):
// the texts "1" to "64". The named ones are those the IM service and the
// chat act on; a payload with any other code is shown and otherwise ignored.
namespace ImPushType {

constexpr int First = 1;
constexpr int Last = 64;

// "1" to "64"; empty for a number outside that range.
QString code(int number);
// True for the texts "1" to "64" exactly (no sign, no leading zero).
bool isDefined(const QString &pushType);

// The marketplace's review of the lawyer, from its system account.
inline const QString LawyerReviewPassed = QStringLiteral("51");
inline const QString LawyerReviewFailed = QStringLiteral("52");
// A marketplace order changed ("56" to "61"), from its system account.
bool isOrderChange(const QString &pushType);

} // namespace ImPushType

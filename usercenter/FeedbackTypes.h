#pragma once

#include <QString>

class QLabel;

// The six opinion types of the feedback page and its cards, by code "1" to
// "6"; a record's type is a comma-separated list of codes.
namespace FeedbackTypes {

constexpr int kCount = 6;

// The name of a code, "" for any other text.
QString name(const QString &code);

// Shows chips[i] for every code i + 1 in the type and names the first code on
// nameLabel (empty when the first part is no code).
void showChips(QLabel *const (&chips)[kCount], QLabel *nameLabel, const QString &type);

} // namespace FeedbackTypes

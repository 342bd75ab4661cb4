#pragma once

#include <QString>

// The user's message option of a group, as the service names it.
namespace GroupMsgFlag {

extern const QString AcceptAndNotify;
extern const QString AcceptNotNotify;
extern const QString Discard;

// The option's text; every unknown value reads as "Discard".
QString text(const QString &flag);

} // namespace GroupMsgFlag

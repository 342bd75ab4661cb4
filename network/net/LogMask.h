#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QByteArray;
class QJsonDocument;
class QUrl;

// What the logs may show of requests and replies. Passwords, verification
// codes, the IM user signature, the WeChat unionid (which alone logs a user
// in) and anything token-like never appear; the program and the development
// service both log through these.
namespace LogMask {

// True for a field or JSON key whose value is a secret.
bool isSecret(const QString &key);

// "key=value&key=***", secrets masked, one line whatever the values hold,
// long values shortened.
QString form(const QList<QPair<QString, QString>> &fields);

// Reply bodies larger than this are logged by their size alone: masking one
// means parsing it a second time on the GUI thread (a page a hostile service
// makes huge would stall the window for seconds), and no part of it may be
// shown unmasked.
constexpr int MaxLoggedBodyBytes = 256 * 1024;

// A reply body for the debug output: JSON with every secret value masked at
// any depth, or only its size when it is not JSON or larger than
// MaxLoggedBodyBytes.
QString body(const QByteArray &body);

// A reply body read as JSON for the log (its result flag, its masked form).
// Every such reading goes through here and is counted: a body larger than
// MaxLoggedBodyBytes must never be read for the log, and tests check it by
// the count.
QJsonDocument parseForLog(const QByteArray &body);
int bodiesParsedForLog();

// The address without user name, password, query and fragment: queries of
// download addresses often carry signatures or tokens.
QString address(const QUrl &url);

} // namespace LogMask

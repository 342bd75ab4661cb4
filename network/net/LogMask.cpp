/*
 * Builds the texts that stand for requests and replies in the log. Form fields and JSON members
 * share one test of the key, isSecret, which decides whether the value gives way to kMasked. For a
 * reply, body() checks the size, parses through the counting parseForLog, and lets maskedObject
 * and masked call each other down the tree before writing it out again.
 */
#include "network/net/LogMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <atomic>

namespace {

// Bodies may be logged from more than one thread.
std::atomic<int> s_bodiesParsedForLog{0};

const QString kMasked = QStringLiteral("***");
// A log line stays readable: longer values show only their length.
constexpr int kMaxValueChars = 256;

QString oneLine(QString text)
{
    // Measured before the escaping below, so a value of 256 line breaks still passes and comes out
    // 512 characters long.
    if (text.size() > kMaxValueChars)
        return QStringLiteral("<%1 chars>").arg(text.size());
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

QJsonValue masked(const QJsonValue &value);

QJsonObject maskedObject(const QJsonObject &object)
{
    QJsonObject result;
    // A secret key hides its whole value, even an object or array: {"token":{"a":1}} becomes
    // {"token":"***"}.
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), LogMask::isSecret(it.key()) ? QJsonValue(kMasked) : masked(it.value()));
    return result;
}

QJsonValue masked(const QJsonValue &value)
{
    if (value.isObject())
        return maskedObject(value.toObject());
    if (value.isArray()) {
        QJsonArray array;
        const QJsonArray source = value.toArray();
        // Elements keep their order, and objects inside a list get their members masked as well.
        for (const QJsonValue &element : source)
            array.append(masked(element));
        return array;
    }
    return value;
}

} // namespace

namespace LogMask {

bool isSecret(const QString &key)
{
    const QString k = key.toLower();
    // Compared as whole keys, because as parts they would hit ordinary words: "design" contains
    // "sign" and "monkey" contains "key".
    static const QStringList exact{QStringLiteral("code"), QStringLiteral("sig"), QStringLiteral("sign"),
                                   QStringLiteral("signature"), QStringLiteral("key")};
    static const QStringList parts{
        QStringLiteral("password"), QStringLiteral("passwd"),   QStringLiteral("pwd"),
        QStringLiteral("token"),    QStringLiteral("secret"),   QStringLiteral("usersig"),
        QStringLiteral("unionid"),  QStringLiteral("openid"),   QStringLiteral("session"),
        QStringLiteral("ticket"),   QStringLiteral("cookie"),   QStringLiteral("authorization"),
        QStringLiteral("apikey"),   QStringLiteral("accesskey")};
    // The ending catches compounds such as "smsCode", lowered to "smscode" above.
    if (exact.contains(k) || k.endsWith(QLatin1String("code")))
        return true;
    for (const QString &part : parts) {
        if (k.contains(part))
            return true;
    }
    return false;
}

QString form(const QList<QPair<QString, QString>> &fields)
{
    QStringList pairs;
    for (const auto &field : fields)
        pairs.append(oneLine(field.first) + QLatin1Char('=') +
                     (isSecret(field.first) ? kMasked : oneLine(field.second)));
    return pairs.join(QLatin1Char('&'));
}

QString body(const QByteArray &body)
{
    // Must come before parseForLog, so that a large body is neither parsed nor counted.
    if (body.size() > MaxLoggedBodyBytes)
        return QStringLiteral("<%1 bytes, not shown>").arg(body.size());
    const QJsonDocument document = parseForLog(body);
    if (document.isNull())
        return QStringLiteral("<%1 bytes, not JSON>").arg(body.size());
    const QJsonDocument shown = document.isObject() ? QJsonDocument(maskedObject(document.object()))
                                                    : QJsonDocument(masked(document.array()).toArray());
    // The compact form adds no line breaks, and those inside strings are written as escapes, so
    // the body stays on one line.
    return QString::fromUtf8(shown.toJson(QJsonDocument::Compact));
}

QJsonDocument parseForLog(const QByteArray &body)
{
    // Counts the attempt, so a body that turns out not to be JSON is included.
    ++s_bodiesParsedForLog;
    return QJsonDocument::fromJson(body);
}

int bodiesParsedForLog()
{
    return s_bodiesParsedForLog;
}

QString address(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toDisplayString();
}

} // namespace LogMask

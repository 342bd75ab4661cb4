/*
 * Turns parsed JSON into plain C++ values, with a default wherever type or range does not fit. A
 * Key looks its member up in one of three stored forms, and the readers that take an object and a
 * Key pass the value found to the reader of single values, so that a rule is written once. A
 * missing key comes back as an undefined value, which fails the type tests just as a wrong type
 * does. The parse functions at the end supply the objects and arrays to read from.
 */
#include "network/net/JsonRules.h"

#include "common/LogCategories.h"

#include <QByteArray>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace JsonRules {

Key::Key(const char *key) : m_latin(key)
{
    // Latin-1 would take each UTF-8 byte for a character: "é" is the bytes C3 A9 and would be
    // looked up as two characters. The first byte from 0x80 up therefore moves the whole key to
    // m_decoded. The cast matters where char is signed, since such bytes are negative there.
    for (const char c : m_latin) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            m_decoded = QString::fromUtf8(key);
            m_latin = QLatin1String();
            break;
        }
    }
}

QJsonValue Key::valueIn(const QJsonObject &object) const
{
    // The order of these tests must match isIn. m_string points at the caller's own QString, which
    // has to outlive the Key.
    if (m_string)
        return object.value(*m_string);
    // Null unless the constructor had to decode the literal.
    if (!m_decoded.isNull())
        return object.value(m_decoded);
    return object.value(m_latin);
}

bool Key::isIn(const QJsonObject &object) const
{
    if (m_string)
        return object.contains(*m_string);
    if (!m_decoded.isNull())
        return object.contains(m_decoded);
    return object.contains(m_latin);
}

QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

QString text(const QJsonObject &object, Key key)
{
    return text(key.valueIn(object));
}

int integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    // Checked here rather than left to QJsonValue::toInt so that a huge or
    // fractional number can never reach an undefined double-to-int conversion.
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number)
        return 0;
    // Both limits are exact as doubles, so 2147483647 passes and 2147483648 reads 0.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

int integer(const QJsonObject &object, Key key)
{
    return integer(key.valueIn(object));
}

double real(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    return std::isfinite(number) ? number : 0;
}

double real(const QJsonObject &object, Key key)
{
    return real(key.valueIn(object));
}

int truncatedInteger(const QJsonValue &value)
{
    // Cutting comes before the range test, so 2147483647.5 still reads 2147483647. Values that are
    // no number have already become 0 in real().
    const double number = std::trunc(real(value));
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

int truncatedInteger(const QJsonObject &object, Key key)
{
    return truncatedInteger(key.valueIn(object));
}

int decimalInteger(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().toInt(&ok, 10);
        // Text such as "12.5" or "3000000000" fails the conversion and reads 0.
        return ok ? number : 0;
    }
    return integer(value);
}

int decimalInteger(const QJsonObject &object, Key key)
{
    return decimalInteger(key.valueIn(object));
}

QString integerText(const QJsonObject &object, Key key)
{
    // Asked first because integer() gives 0 for a missing key too, and the text could not tell the
    // two apart.
    if (!key.isIn(object))
        return QString();
    return QString::number(integer(key.valueIn(object)));
}

double decimalFromText(const QJsonValue &value)
{
    bool ok = false;
    // QString::toDouble reads the C locale's "." whatever the user's locale.
    const double number = text(value).toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

double decimalFromText(const QJsonObject &object, Key key)
{
    return decimalFromText(key.valueIn(object));
}

bool flag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

bool flag(const QJsonObject &object, Key key)
{
    return flag(key.valueIn(object));
}

QVector<QString> textList(const QJsonValue &value)
{
    QVector<QString> list;
    if (!value.isArray())
        return list;
    const QJsonArray elements = value.toArray();
    list.reserve(elements.size());
    // An element that is no string is kept as empty text, so positions in the list match those in
    // the array.
    for (const QJsonValue &element : elements)
        list.append(text(element));
    return list;
}

QVector<QString> textList(const QJsonObject &object, Key key)
{
    return textList(key.valueIn(object));
}

QJsonObject object(const QJsonObject &object, Key key)
{
    return key.valueIn(object).toObject();
}

QJsonArray array(const QJsonObject &object, Key key)
{
    return key.valueIn(object).toArray();
}

QJsonObject parseObject(const QByteArray &body, QJsonParseError *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // Written on success too, so a caller can test its error without setting it beforehand.
    if (error)
        *error = parseError;
    return document.object();
}

Document parseDocument(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        qCDebug(lcNet) << "Json error ::: " << parseError.errorString();
    return {document.object(), document.array()};
}

} // namespace JsonRules

#include "network/net/JsonRules.h"

#include "common/LogCategories.h"

#include <QByteArray>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace JsonRules {

QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

QString text(const QJsonObject &object, const QString &key)
{
    return text(object.value(key));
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
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

int integer(const QJsonObject &object, const QString &key)
{
    return integer(object.value(key));
}

int decimalInteger(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().toInt(&ok, 10);
        return ok ? number : 0;
    }
    return integer(value);
}

int decimalInteger(const QJsonObject &object, const QString &key)
{
    return decimalInteger(object.value(key));
}

QString integerText(const QJsonObject &object, const QString &key)
{
    if (!object.contains(key))
        return QString();
    return QString::number(integer(object.value(key)));
}

double decimalFromText(const QJsonValue &value)
{
    bool ok = false;
    // QString::toDouble reads the C locale's "." whatever the user's locale.
    const double number = text(value).toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

double decimalFromText(const QJsonObject &object, const QString &key)
{
    return decimalFromText(object.value(key));
}

bool flag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

bool flag(const QJsonObject &object, const QString &key)
{
    return flag(object.value(key));
}

QVector<QString> textList(const QJsonValue &value)
{
    QVector<QString> list;
    if (!value.isArray())
        return list;
    const QJsonArray elements = value.toArray();
    list.reserve(elements.size());
    for (const QJsonValue &element : elements)
        list.append(text(element));
    return list;
}

QVector<QString> textList(const QJsonObject &object, const QString &key)
{
    return textList(object.value(key));
}

QJsonObject object(const QJsonObject &object, const QString &key)
{
    return object.value(key).toObject();
}

QJsonArray array(const QJsonObject &object, const QString &key)
{
    return object.value(key).toArray();
}

QJsonObject parseObject(const QByteArray &body, QJsonParseError *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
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

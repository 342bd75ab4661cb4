#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVector>

class QByteArray;
struct QJsonParseError;

// The one set of rules by which every reply reader of the system turns JSON
// into record members. Nothing is coerced: a value of another JSON type than
// the member expects, or a missing key, leaves the member's default (empty
// text, 0, false, empty list). None of these functions fails or throws.
namespace JsonRules {

// The key of a member in a reply object. Readers name their keys as string
// literals; those are looked up as they are, without building a QString for
// every member of every record. A key given as a QString is used as it is.
// A Key only lives for the call it is passed to.
class Key final
{
public:
    Key(const char *key);
    Key(QLatin1String key) : m_latin(key) {}
    Key(const QString &key) : m_string(&key) {}

    QJsonValue valueIn(const QJsonObject &object) const;
    bool isIn(const QJsonObject &object) const;

private:
    QLatin1String m_latin;
    const QString *m_string = nullptr;
    // A literal holding other than ASCII, decoded from UTF-8 once.
    QString m_decoded;
};

// Text: only a JSON string; a number, boolean, null, array or object reads empty.
QString text(const QJsonValue &value);
QString text(const QJsonObject &object, Key key);

// Integer: only a JSON number that is whole and fits an int; a string of
// digits, a fraction or a number out of range reads 0.
int integer(const QJsonValue &value);
int integer(const QJsonObject &object, Key key);

// Real: any JSON number; anything else reads 0.
double real(const QJsonValue &value);
double real(const QJsonObject &object, Key key);

// Integer from any JSON number, cut toward zero (12.9 reads 12, -3.7 reads
// -3); a number beyond the range of int, and any other value, reads 0.
int truncatedInteger(const QJsonValue &value);
int truncatedInteger(const QJsonObject &object, Key key);

// Integer that the service sends either as a number or as decimal text
// ("2048"); text that is not a whole decimal number reads 0, other values
// follow the integer rule.
int decimalInteger(const QJsonValue &value);
int decimalInteger(const QJsonObject &object, Key key);

// Integer stored as text: "" when the key is absent, otherwise the decimal
// digits of the integer rule, so a string, a fraction or a boolean reads "0".
QString integerText(const QJsonObject &object, Key key);

// Decimal from text: a JSON string parsed with "." as the decimal point;
// anything else, and text that is no number, reads 0.
double decimalFromText(const QJsonValue &value);
double decimalFromText(const QJsonObject &object, Key key);

// Flag: true only for the JSON boolean true; the string "true" and the
// number 1 read false.
bool flag(const QJsonValue &value);
bool flag(const QJsonObject &object, Key key);

// Text list: one entry per element of a JSON array, each by the text rule;
// empty when the value is no array.
QVector<QString> textList(const QJsonValue &value);
QVector<QString> textList(const QJsonObject &object, Key key);

// The object or array under a key; empty when the value has another type.
QJsonObject object(const QJsonObject &object, Key key);
QJsonArray array(const QJsonObject &object, Key key);

// A reply body as a JSON object. A body that is not JSON, or whose top level
// is not an object, gives an empty object so that the reply is still handled;
// `error`, when given, receives the parser's outcome for logging.
QJsonObject parseObject(const QByteArray &body, QJsonParseError *error = nullptr);

// A reply body parsed once: `object` when its top level is an object, `array`
// when it is an array; the other stays empty. A body that is not JSON leaves
// both empty and writes "Json error ::: " with the parser's error to the
// debug output.
struct Document
{
    QJsonObject object;
    QJsonArray array;
};
Document parseDocument(const QByteArray &body);

// Record list: clears `target` (also for an empty array), then appends
// `reader(element)` for every element that is a JSON object, in array order;
// elements of any other type are skipped.
template <class T, class Reader> void readList(const QJsonArray &array, QVector<T> &target, Reader reader)
{
    target.clear();
    target.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isObject())
            target.append(reader(element.toObject()));
    }
}

} // namespace JsonRules

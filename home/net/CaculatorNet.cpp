/*
 * Turns the fee service's JSON objects into CaculatorNet records, one field per key and without
 * computing or checking any fee. The result parsers read a single object, while the list parsers
 * hand a reader for one element to JsonRules::readList. Amounts stay text from here on, so they
 * can be shown without further formatting.
 */
#include "home/net/CaculatorNet.h"

#include "network/net/JsonRules.h"

namespace {

// A fee the service sends as text or as a bare number.
QString feeText(const QJsonObject &object, JsonRules::Key key)
{
    const QJsonValue value = key.valueIn(object);
    // Fixed notation avoids an exponent for large sums: 1234.5 becomes "1234.50" and 2000000
    // becomes "2000000.00". Text is passed on unformatted, so "1234.5" stays as it is.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 2);
    return JsonRules::text(value);
}

CaculatorNet::AllDictionary readDictionary(const QJsonObject &object)
{
    CaculatorNet::AllDictionary entry;
    entry.valueCode = JsonRules::text(object, "valueCode");
    entry.valueCn = JsonRules::text(object, "valueCn");
    entry.groupCode = JsonRules::text(object, "groupCode");
    return entry;
}

CaculatorNet::Province readProvince(const QJsonObject &object)
{
    CaculatorNet::Province province;
    province.id = JsonRules::text(object, "id");
    province.code = JsonRules::text(object, "code");
    province.name = JsonRules::text(object, "name");
    // Kept as text and not acted upon: a province is listed whatever this holds.
    province.isValid = JsonRules::text(object, "isValid");
    return province;
}

} // namespace

CaculatorNet::LawyerFeeResult parseLawyerFeeResult(const QJsonObject &object)
{
    CaculatorNet::LawyerFeeResult reply;
    reply.code = JsonRules::text(object, "code");
    // Just the three amounts take the number-tolerant path; code is a plain text field, so a
    // numeric 1 is not turned into "1".
    reply.result = feeText(object, "result");
    reply.resultStart = feeText(object, "resultStart");
    reply.resultEnd = feeText(object, "resultEnd");
    return reply;
}

CaculatorNet::LawsuitFeeResult parseLawsuitFeeResult(const QJsonObject &object)
{
    CaculatorNet::LawsuitFeeResult reply;
    // These fees are read as plain text, without the two-decimal formatting of feeText.
    reply.acceptFee = JsonRules::text(object, "acceptFee");
    reply.executeFee = JsonRules::text(object, "executeFee");
    reply.maintainFee = JsonRules::text(object, "maintainFee");
    reply.code = JsonRules::text(object, "code");
    reply.result = JsonRules::text(object, "result");
    return reply;
}

CaculatorNet::InterestFeeResult parseInterestFeeResult(const QJsonObject &object)
{
    CaculatorNet::InterestFeeResult reply;
    // The one number in this record, a day count; the two amounts beside it remain text.
    reply.dateCnt = JsonRules::integer(object, "dateCnt");
    reply.interestFee = JsonRules::text(object, "interestFee");
    reply.principalAndinterest = JsonRules::text(object, "principalAndinterest");
    return reply;
}

void parseDictionaryList(const QJsonArray &array, QVector<CaculatorNet::AllDictionary> &list)
{
    JsonRules::readList(array, list, readDictionary);
}

void parseProvinceList(const QJsonArray &array, QVector<CaculatorNet::Province> &list)
{
    JsonRules::readList(array, list, readProvince);
}

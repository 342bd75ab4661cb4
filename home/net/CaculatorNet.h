#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of the fee calculators (CaculatorOption). The service computes
// every fee; the client shows its figures as they come.
namespace CaculatorNet {

// code "1": the fee was computed; otherwise result holds the refusal.
struct LawyerFeeResult
{
    QString code;
    QString result;
    QString resultStart;
    QString resultEnd;
};

struct LawsuitFeeResult
{
    QString acceptFee;   // court acceptance fee
    QString executeFee;  // enforcement fee
    QString maintainFee; // preservation fee
    QString code;
    QString result;
};

struct InterestFeeResult
{
    int dateCnt = 0; // days between the dates
    QString interestFee;
    QString principalAndinterest;
};

// One entry of a dictionary group: "1" lawyer-fee case types, "2" case
// stages, "3" litigation-fee case types.
struct AllDictionary
{
    QString valueCode; // sent back to the service
    QString valueCn;   // shown
    QString groupCode;
};

struct Province
{
    QString id;
    QString code; // sent as the province code
    QString name;
    QString isValid;
};

} // namespace CaculatorNet

// Readers: a text field takes only a JSON string, except the lawyer fee's
// result, resultStart and resultEnd, where a number is written with two
// decimals; dateCnt takes only a whole number; lists keep their object
// elements in order.
CaculatorNet::LawyerFeeResult parseLawyerFeeResult(const QJsonObject &object);
CaculatorNet::LawsuitFeeResult parseLawsuitFeeResult(const QJsonObject &object);
CaculatorNet::InterestFeeResult parseInterestFeeResult(const QJsonObject &object);
void parseDictionaryList(const QJsonArray &array, QVector<CaculatorNet::AllDictionary> &list);
void parseProvinceList(const QJsonArray &array, QVector<CaculatorNet::Province> &list);

Q_DECLARE_METATYPE(CaculatorNet::LawyerFeeResult)
Q_DECLARE_METATYPE(CaculatorNet::LawsuitFeeResult)
Q_DECLARE_METATYPE(CaculatorNet::InterestFeeResult)
Q_DECLARE_METATYPE(CaculatorNet::AllDictionary)
Q_DECLARE_METATYPE(CaculatorNet::Province)

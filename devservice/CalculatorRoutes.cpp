/*
 * Works out lawyer fees, court fees and interest from constant tables, and serves the lists of
 * regions and codes together with a guide page. The handlers keep no state: a reply depends on the
 * request and the tables alone. Fees that follow an amount go through banded(), each with its own
 * bands, starting fee and last rate. The codes handed out by getProvince and dictionary() are the
 * ones the calculations look up, so a code has to stay the same on both sides.
 */
#include "CalculatorRoutes.h"

#include "DevService.h"

#include <QDate>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
namespace calculatorRoutes {

using Request = FakeService::Request;

// A code and its label as dictionary() sends them. Labels are UTF-8 and need fromUtf8(); codes are
// plain ASCII, which is why comparing them as Latin-1 works.
struct Entry
{
    const char *code;
    const char *name;
};

// Regions whose fee guide the service knows, with the share of the Beijing
// guide their fees come to.
struct Region
{
    const char *code;
    const char *name;
    double factor;
};
// A province that is not listed is refused by lawyerFee(), not charged at a default factor.
constexpr Region Regions[] = {{"110000", "北京市", 1.0},
                              {"310000", "上海市", 1.0},
                              {"330000", "浙江省", 0.9},
                              {"440000", "广东省", 0.9},
                              {"510000", "四川省", 0.8}};

// Group 1: lawyer-fee case types; "2" goes by property and amount, "1" by
// the case stage.
constexpr Entry LawyerCaseTypes[] = {{"1", "刑事"}, {"2", "民事"}, {"1", "行政"}};
// Group 2: stages with the fee of a stage-based case in Beijing.
struct Stage
{
    const char *code;
    const char *name;
    // In yuan, before the region's factor is applied. The guide page repeats these figures as
    // text.
    double fee;
};
constexpr Stage Stages[] = {{"11", "侦查阶段", 5000},
                            {"12", "审查起诉阶段", 6000},
                            {"13", "一审阶段", 10000},
                            {"14", "二审阶段", 8000}};
// Group 3: litigation-fee case types. 101, 201 and 204 always involve
// property; 103, 104 and 105 may.
constexpr Entry LawsuitCaseTypes[] = {{"101", "财产案件"},         {"104", "离婚案件"}, {"105", "人格权案件"},
                                      {"103", "知识产权民事案件"}, {"201", "申请执行"}, {"204", "申请保全"},
                                      {"301", "劳动争议案件"},     {"302", "行政案件"}};

// One step of a fee scale. The rate is a fraction, 0.025 for 2.5%, and applies just to the part of
// the amount between the previous band's end and this one's. Bands must stand in ascending order.
struct Band
{
    double upTo; // the band ends here (inclusive)
    double rate;
};

// A fee charged band by band on the amount, at least minimum.
double banded(double amount, double minimum, const Band *bands, int count, double lastRate)
{
    // The minimum is the starting sum to which the bands add, not a floor applied at the end. An
    // amount of 0 skips the loop and costs exactly the minimum.
    double fee = minimum;
    double lower = 0;
    for (int i = 0; i < count && amount > lower; ++i) {
        fee += (std::min(amount, bands[i].upTo) - lower) * bands[i].rate;
        // Moving the lower edge up to the band's end also stops the loop once the amount is used
        // up, and leaves nothing for the last rate unless the amount lies beyond the final band.
        lower = bands[i].upTo;
    }
    if (amount > lower)
        fee += (amount - lower) * lastRate;
    return fee;
}

// For 150000: 50 to start, nothing for the first 10000, 90000 at 2.5% is 2250, 50000 at 2% is
// 1000, together 3300.
double acceptanceFee(double amount)
{
    static const Band bands[] = {{10000, 0},       {100000, 0.025},   {200000, 0.02},
                                 {500000, 0.015},  {1000000, 0.01},   {2000000, 0.009},
                                 {5000000, 0.008}, {10000000, 0.007}, {20000000, 0.006}};
    return banded(amount, 50, bands, int(std::size(bands)), 0.005);
}

// For 1000000: 50, then 490000 at 1.5% is 7350 and 500000 at 1% is 5000, together 12400.
double executionFee(double amount)
{
    static const Band bands[] = {{10000, 0}, {500000, 0.015}, {5000000, 0.01}, {10000000, 0.005}};
    return banded(amount, 50, bands, int(std::size(bands)), 0.001);
}

// Capped at 5000. An amount of 100000 costs 30 + 990 = 1020, and at 0.5% on the rest the cap is
// reached at 896000.
double preservationFee(double amount)
{
    static const Band bands[] = {{1000, 0}, {100000, 0.01}};
    return std::min(5000.0, banded(amount, 30, bands, int(std::size(bands)), 0.005));
}

// The first band's zero rate makes 4000 the flat fee up to 100000; 500000 costs 4000 + 400000 at
// 5% = 24000. The guide page states the same scale, so change both together.
double lawyerFeeByAmount(double amount)
{
    static const Band bands[] = {{100000, 0}, {1000000, 0.05}, {10000000, 0.04}, {50000000, 0.03}};
    return banded(amount, 4000, bands, int(std::size(bands)), 0.02);
}

// Gives text with exactly two decimals, while lawyerFee() sends its figures as numbers.
QString money(double value)
{
    return QString::number(std::round(value * 100) / 100, 'f', 2);
}

// An unknown group gives an empty list. In group 1 the code "1" appears twice with different
// names, so a code there selects the way of charging and does not identify the entry.
QJsonArray dictionary(const QString &group)
{
    QJsonArray list;
    const auto add = [&list, &group](const char *code, const char *name) {
        list.append(QJsonObject{{QStringLiteral("valueCode"), QString::fromUtf8(code)},
                                {QStringLiteral("valueCn"), QString::fromUtf8(name)},
                                {QStringLiteral("groupCode"), group}});
    };
    if (group == QLatin1String("1")) {
        for (const Entry &entry : LawyerCaseTypes)
            add(entry.code, entry.name);
    } else if (group == QLatin1String("2")) {
        for (const Stage &stage : Stages)
            add(stage.code, stage.name);
    } else if (group == QLatin1String("3")) {
        for (const Entry &entry : LawsuitCaseTypes)
            add(entry.code, entry.name);
    }
    return list;
}

// The message sits under "result", where a successful lawyer fee has its figure, so a client has
// to check "code" first.
QJsonObject refused(const QString &message)
{
    return {{QStringLiteral("code"), QStringLiteral("0")}, {QStringLiteral("result"), message}};
}

// Finds the Beijing fee by amount, flat rate or stage, then scales it by region. For 500000 in
// Zhejiang, 24000 times 0.9 gives 21600, with a range from 17280 to 25920.
QJsonObject lawyerFee(const Request &request)
{
    const QString province = request.field(QStringLiteral("provinceCode"));
    const Region *region = std::find_if(std::begin(Regions), std::end(Regions), [&province](const Region &r) {
        return province == QLatin1String(r.code);
    });
    if (region == std::end(Regions))
        return refused(QStringLiteral("该地区暂无律师收费标准"));
    double fee = 0;
    const QString caseType = request.field(QStringLiteral("caseTypeCode"));
    if (caseType == QLatin1String("2")) {
        const bool estate = request.field(QStringLiteral("isEstate")) == QLatin1String("1");
        bool ok = true;
        // The amount is read just for a property case, where an empty or malformed one is refused.
        // Otherwise ok stays true and the flat 5000 applies.
        const double amount = estate ? request.field(QStringLiteral("targetAmount")).toDouble(&ok) : 0;
        if (!ok || amount < 0)
            return refused(QStringLiteral("标的额不正确"));
        fee = estate ? lawyerFeeByAmount(amount) : 5000;
    } else if (caseType == QLatin1String("1")) {
        const QString stage = request.field(QStringLiteral("caseStageCode"));
        const Stage *found = std::find_if(std::begin(Stages), std::end(Stages), [&stage](const Stage &s) {
            return stage == QLatin1String(s.code);
        });
        if (found == std::end(Stages))
            return refused(QStringLiteral("请选择案件阶段"));
        fee = found->fee;
    } else {
        return refused(QStringLiteral("不支持该案件类型"));
    }
    // Applied after the case types have met, so amount, flat and stage fees are all scaled. Below,
    // multiplying by 80 or 120 and dividing by 100 takes 80% or 120% of the fee, rounded to cents.
    fee *= region->factor;
    // The guide gives a range around the fee; the figures are numbers.
    return {{QStringLiteral("code"), QStringLiteral("1")},
            {QStringLiteral("result"), std::round(fee * 100) / 100},
            {QStringLiteral("resultStart"), std::round(fee * 80) / 100},
            {QStringLiteral("resultEnd"), std::round(fee * 120) / 100}};
}

// Returns acceptance, enforcement and preservation fees together; those that do not apply are
// "0.00". The case type is checked first, so an unknown code is refused and not charged nothing.
QJsonObject lawsuitFee(const Request &request)
{
    const QString caseType = request.field(QStringLiteral("caseTypeCode"));
    const bool known = std::any_of(std::begin(LawsuitCaseTypes), std::end(LawsuitCaseTypes),
                                   [&caseType](const Entry &e) { return caseType == QLatin1String(e.code); });
    if (!known)
        return refused(QStringLiteral("不支持该案件类型"));
    const bool estate = request.field(QStringLiteral("isEstate")) == QLatin1String("1");
    bool ok = true;
    const double amount = estate ? request.field(QStringLiteral("targetAmount")).toDouble(&ok) : 0;
    if (!ok || amount < 0)
        return refused(QStringLiteral("涉及财产金额不正确"));
    // Stays 0 for types 201 and 204, which have no branch below. Type 104 with 300000 costs 150 +
    // 100000 at 0.5% = 650; type 105 with 100000 costs 300 + 50000 at 1% = 800.
    double accept = 0;
    if (caseType == QLatin1String("104"))
        accept = 150 + (amount > 200000 ? (amount - 200000) * 0.005 : 0);
    else if (caseType == QLatin1String("105"))
        accept = 300 + (amount > 50000 ? (amount - 50000) * 0.01 : 0);
    else if (caseType == QLatin1String("103"))
        accept = estate ? acceptanceFee(amount) : 800;
    else if (caseType == QLatin1String("301"))
        accept = 10;
    else if (caseType == QLatin1String("302"))
        accept = 50;
    else if (caseType == QLatin1String("101"))
        accept = acceptanceFee(amount);
    // Enforcement and preservation follow the amount when there is one.
    const double execute = caseType == QLatin1String("201") || estate ? executionFee(amount) : 0;
    // Type 204 is charged even without property: the amount is then 0 and the fee its starting 30.
    // Type 201 likewise gets 50 for enforcement above.
    const double maintain = caseType == QLatin1String("204") || estate ? preservationFee(amount) : 0;
    return {{QStringLiteral("code"), QStringLiteral("1")},
            {QStringLiteral("result"), QStringLiteral("计算成功")},
            {QStringLiteral("acceptFee"), money(accept)},
            {QStringLiteral("executeFee"), money(execute)},
            {QStringLiteral("maintainFee"), money(maintain)}};
}

// Simple interest without compounding. Unreadable numbers count as 0 and an invalid date gives 0
// days, so bad input yields no interest rather than a refusal.
QJsonObject interestFee(const Request &request)
{
    const QDate start = QDate::fromString(request.field(QStringLiteral("startDate")), Qt::ISODate);
    const QDate end = QDate::fromString(request.field(QStringLiteral("endDate")), Qt::ISODate);
    const double principal = request.field(QStringLiteral("principal")).toDouble();
    // The rate arrives in percent, for the period that rateType names.
    const double rate = request.field(QStringLiteral("rate")).toDouble() / 100;
    // The dates may come in either order. The same day twice counts as 0 days.
    const int days = start.isValid() && end.isValid() ? int(std::abs(start.daysTo(end))) : 0;
    const QString rateType = request.field(QStringLiteral("rateType"));
    // "3" takes the rate per day, "2" per month of 30 days, anything else per year of 365. At 3.65
    // a year, 10000 over 100 days bears 10000 * 0.0365 * 100 / 365 = 100.00.
    const double periods = rateType == QLatin1String("3")   ? days
                           : rateType == QLatin1String("2") ? days / 30.0
                                                            : days / 365.0;
    const double interest = principal * rate * periods;
    return {{QStringLiteral("dateCnt"), days},
            {QStringLiteral("interestFee"), money(interest)},
            {QStringLiteral("principalAndinterest"), money(principal + interest)}};
}

// Sent as it stands, with the charset declared as UTF-8. The figures are plain text and do not
// follow the tables above when those change.
const char FeeGuidePage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>律师服务收费指引</title></head>
<body style="font-family:sans-serif;margin:40px;color:#464046">
<h2>律师服务收费指引（北京）</h2>
<h3>民事诉讼案件（涉及财产）</h3>
<ul>
<li>10万元以下（含）：4000元</li><li>10万至100万元（含）部分：5%</li>
<li>100万至1000万元（含）部分：4%</li><li>1000万至5000万元（含）部分：3%</li><li>5000万元以上部分：2%</li>
</ul>
<h3>不涉及财产的民事案件</h3><p>每件5000元</p>
<h3>刑事、行政案件（按阶段）</h3>
<ul><li>侦查阶段：5000元</li><li>审查起诉阶段：6000元</li><li>一审阶段：10000元</li><li>二审阶段：8000元</li></ul>
<p>其他地区按当地指导标准折算。（开发服务的示例页面）</p>
</body></html>
)";

} // namespace calculatorRoutes
} // namespace

void CalculatorRoutes::install(DevService &service)
{
    using namespace calculatorRoutes;
    service.route(QStringLiteral("provinceController"), QStringLiteral("getProvince"), [](const Request &) {
        QJsonArray list;
        // The id is just the position in the table, so reordering the regions changes it; the
        // calculation goes by the code.
        int id = 1;
        for (const Region &region : Regions)
            list.append(QJsonObject{{QStringLiteral("id"), QString::number(id++)},
                                    {QStringLiteral("code"), QString::fromUtf8(region.code)},
                                    {QStringLiteral("name"), QString::fromUtf8(region.name)},
                                    {QStringLiteral("isValid"), QStringLiteral("1")}});
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("list"), list}});
    });
    service.route(QStringLiteral("allDictionaryController"), QStringLiteral("getDictList"),
                  [](const Request &request) {
                      return DevService::json(
                          {{QStringLiteral("result"), true},
                           {QStringLiteral("list"), dictionary(request.field(QStringLiteral("groupCode")))}});
                  });
    service.route(QStringLiteral("lawyerFeeController"), QStringLiteral("calcLawyerFee"),
                  [](const Request &request) { return DevService::json(lawyerFee(request)); });
    service.route(QStringLiteral("lawsuitFeeController"), QStringLiteral("calcLawsuitFee"),
                  [](const Request &request) { return DevService::json(lawsuitFee(request)); });
    service.route(QStringLiteral("interestFeeController"), QStringLiteral("calcInterestFee"),
                  [](const Request &request) { return DevService::json(interestFee(request)); });
    // The path is fixed to Beijing's region code; the other regions have no page of their own
    // here.
    service.routePath(QStringLiteral("/vkq/lawyerFee/110000/zhiyin.html"),
                      [](const Request &) { return DevService::html(QByteArray(FeeGuidePage)); });
}

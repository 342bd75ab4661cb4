/*
 * Plays the account side of the marketplace: searching and adding law offices, registering,
 * recovering a password and signing in through WeChat. The handlers share tables in the service's
 * store, where one request leaves what a later one needs. Registration takes a code issued earlier
 * for the phone; recovery goes through issuing a code, checking it and resetting the password, in
 * that order. A WeChat ticket passes from createTicket through scanTicket to pollTicket, which
 * removes it once the outcome is told. Handlers refer to the service, so it must outlive its
 * routes.
 */
#include "RegistrationRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
namespace registrationRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString Users = QStringLiteral("users");
const QString Offices = QStringLiteral("offices");
// Registration and recovery keep their codes in separate tables, so a code issued for one is not
// found by the other.
const QString RegisterCodes = QStringLiteral("registerCodes");
const QString RecoveryCodes = QStringLiteral("recoveryCodes");
const QString WeixinTickets = QStringLiteral("weixinTickets");

// Status texts as the client tests them.
const QString CodeSentByPhone = QStringLiteral("3");
const QString CodeSentByEmail = QStringLiteral("2");
// The same text as CodeSentByEmail: what "2" means depends on the request being answered.
const QString Accepted = QStringLiteral("2");
const QString Refused = QStringLiteral("1");
// These outcomes are numbers sent under "result" by result(), while the ones above are texts sent
// under "status" by status().
constexpr int Succeeded = 1;
constexpr int Failed = 0;

// WeChat scan outcomes as the sign-in page reports them.
const QString ScanKnownAccount = QStringLiteral("2");
const QString ScanJustLinked = QStringLiteral("4");
const QString ScanNewAccount = QStringLiteral("5");

// The account kinds as the client sends them in "type" and as the code records store them.
constexpr int PhoneAccount = 1;
constexpr int EmailAccount = 2;

struct City
{
    const char *id;
    const char *name;
};

struct Province
{
    const char *id;
    const char *name;
    const char *letter;
    // An initializer_list does not own its elements. They last here because ProvinceList is static
    // and initialised in place; a Province filled from a temporary list would be left pointing at
    // nothing.
    std::initializer_list<City> cities;
};

// The source for the province list sent to the client and for checking the ids of new offices. The
// array order is the order the client receives.
const Province ProvinceList[] = {
    {"330000", "浙江省", "Z", {{"330100", "杭州市"}, {"330200", "宁波市"}, {"330300", "温州市"}}},
    {"320000", "江苏省", "J", {{"320100", "南京市"}, {"320500", "苏州市"}, {"320200", "无锡市"}}},
    {"110000", "北京市", "B", {{"110100", "北京市"}}},
    {"310000", "上海市", "S", {{"310100", "上海市"}}},
    {"440000", "广东省", "G", {{"440100", "广州市"}, {"440300", "深圳市"}}},
};

// Offices added to the seeded one, so that the office search has pages.
struct DevOffice
{
    const char *name;
    // Both ids must exist in ProvinceList, the city under this very province, because
    // addDevOffices() uses the lookup results without testing them.
    const char *provinceId;
    const char *cityId;
};

// An office's position fixes its id: the first is of2001, the last of the 22 is of2022. New
// entries belong at the end, or the ids of those after them shift.
const DevOffice DevOffices[] = {
    {"杭州正衡律师事务所", "330000", "330100"}, {"杭州钱塘律师事务所", "330000", "330100"},
    {"杭州西溪律师事务所", "330000", "330100"}, {"宁波甬城律师事务所", "330000", "330200"},
    {"宁波东海律师事务所", "330000", "330200"}, {"温州瓯江律师事务所", "330000", "330300"},
    {"南京金陵律师事务所", "320000", "320100"}, {"南京秦淮律师事务所", "320000", "320100"},
    {"苏州姑苏律师事务所", "320000", "320500"}, {"苏州园区律师事务所", "320000", "320500"},
    {"无锡太湖律师事务所", "320000", "320200"}, {"北京明德律师事务所", "110000", "110100"},
    {"北京中正律师事务所", "110000", "110100"}, {"北京京华律师事务所", "110000", "110100"},
    {"上海浦江律师事务所", "310000", "310100"}, {"上海外滩律师事务所", "310000", "310100"},
    {"上海申衡律师事务所", "310000", "310100"}, {"广州羊城律师事务所", "440000", "440100"},
    {"广州珠江律师事务所", "440000", "440100"}, {"深圳鹏城律师事务所", "440000", "440300"},
    {"深圳前海律师事务所", "440000", "440300"}, {"深圳南山律师事务所", "440000", "440300"},
};

// A missing key, or a value that is not a string, reads as empty text.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toString();
}

// Wall-clock milliseconds, the unit of each "expiresAt" in the code and ticket tables.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

Reply status(const QString &code, const QString &message)
{
    return DevService::json({{QStringLiteral("status"), code}, {QStringLiteral("msg"), message}});
}

Reply result(int code, const QString &message)
{
    return DevService::json({{QStringLiteral("result"), code}, {QStringLiteral("msg"), message}});
}

// Draws from 0 to 999999 and pads with zeros to six digits, so 42 becomes "000042". Codes have to
// be kept and compared as text, or the leading zeros are lost.
QString randomCode()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

// Each byte becomes two hex digits, so 12 bytes give 24 characters. The buffer may start
// uninitialised because the loop writes all of it.
QString randomHex(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    for (char &byte : data)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(data.toHex());
}

// The next identifier "<prefix><number>" above every one in the table.
QString nextId(DevService &service, const QString &table, const QString &key, const QString &prefix)
{
    // Counting starts at 1000, so a table without higher numbers yields 1001. If of2022 is the
    // highest office, the next is of2023. An id whose rest is not a number counts as 0 and has no
    // effect.
    int highest = 1000;
    for (const QJsonObject &record : service.store().table(table)) {
        const QString id = text(record, key);
        if (id.startsWith(prefix))
            highest = qMax(highest, id.mid(prefix.size()).toInt());
    }
    return prefix + QString::number(highest + 1);
}

// Null when the id is unknown or empty.
const Province *findProvince(const QString &id)
{
    for (const Province &province : ProvinceList) {
        if (id == QLatin1String(province.id))
            return &province;
    }
    return nullptr;
}

// Looks only inside the given province, so 330100 is found under 330000 but gives null under
// 320000.
const City *findCity(const Province &province, const QString &id)
{
    for (const City &city : province.cities) {
        if (id == QLatin1String(city.id))
            return &city;
    }
    return nullptr;
}

// Any type other than EmailAccount, including the 0 that a missing field reads as, searches by
// phone number.
QJsonObject *findUserByAccount(DevService &service, int type, const QString &account)
{
    return service.store().find(
        Users, type == EmailAccount ? QStringLiteral("email") : QStringLiteral("phone"), account);
}

QJsonObject *findCode(DevService &service, const QString &table, int type, const QString &account)
{
    // An empty account must not match, since a record without an account would also read as empty
    // text.
    if (account.isEmpty())
        return nullptr;
    return service.store().findIf(table, [&](const QJsonObject &record) {
        return record.value(QStringLiteral("type")).toInt() == type &&
               text(record, QStringLiteral("account")) == account;
    });
}

// Takes away each record of this type and account; with none in the table nothing happens.
void removeCode(DevService &service, const QString &table, int type, const QString &account)
{
    service.store().removeIf(table, [&](const QJsonObject &record) {
        return record.value(QStringLiteral("type")).toInt() == type &&
               text(record, QStringLiteral("account")) == account;
    });
}

// A fresh code for the account, replacing any earlier one, written to the log.
void issueCode(DevService &service, const QString &table, int type, const QString &account)
{
    const QString code = randomCode();
    // Removing before appending keeps at most one code for a type and account in a table, so a
    // code sent earlier stops working as soon as a new one is issued.
    removeCode(service, table, type, account);
    // "checked" starts as false, so a new recovery code has to pass checkVerificationCode even if
    // its predecessor had. The expiry time is stored as a double, which holds present-day
    // milliseconds exactly.
    service.store().table(table).append(
        {{QStringLiteral("type"), type},
         {QStringLiteral("account"), account},
         {QStringLiteral("code"), code},
         {QStringLiteral("checked"), false},
         {QStringLiteral("expiresAt"), double(now() + RegistrationRoutes::CodeLifetimeMs)}});
    DevService::log(QStringLiteral("verification code for %1: %2").arg(account, code));
}

// The stored code record when code matches it and has not expired.
QJsonObject *validCode(DevService &service, const QString &table, int type, const QString &account,
                       const QString &code)
{
    // Unknown account, wrong code and expired code all end as null, so callers cannot tell them
    // apart. A code is already expired in the very millisecond of its "expiresAt". Finding a code
    // does not use it up; callers remove it with removeCode() once their work is done, and must
    // not use the returned pointer after that.
    QJsonObject *record = findCode(service, table, type, account);
    if (!record || code.isEmpty() || text(*record, QStringLiteral("code")) != code ||
        qint64(record->value(QStringLiteral("expiresAt")).toDouble()) <= now())
        return nullptr;
    return record;
}

bool isMobileNumber(const QString &phone)
{
    // A 1, a digit from 3 to 9 and nine more digits, 11 in all: 13800000002 passes, 12800000002
    // does not. The expression is static so that it is built only once.
    static const QRegularExpression mobile(QStringLiteral("^1[3-9]\\d{9}$"));
    return mobile.match(phone).hasMatch();
}

void addDevOffices(DevService &service)
{
    QVector<QJsonObject> &offices = service.store().table(Offices);
    // The number advances for skipped offices too, so an id depends only on the position in
    // DevOffices and not on what the table already holds.
    int number = 2001;
    for (const DevOffice &office : DevOffices) {
        const QString id = QStringLiteral("of%1").arg(number++);
        // An office already stored under this id is kept as it is.
        if (service.store().find(Offices, QStringLiteral("allOfficeId"), id))
            continue;
        const Province *province = findProvince(QLatin1String(office.provinceId));
        const City *city = findCity(*province, QLatin1String(office.cityId));
        offices.append({{QStringLiteral("allOfficeId"), id},
                        {QStringLiteral("name"), QString::fromUtf8(office.name)},
                        {QStringLiteral("letter"), QString()},
                        {QStringLiteral("address"), QString()},
                        {QStringLiteral("allProvinceId"), QLatin1String(province->id)},
                        {QStringLiteral("provincename"), QString::fromUtf8(province->name)},
                        {QStringLiteral("allCityId"), QLatin1String(city->id)},
                        {QStringLiteral("cityname"), QString::fromUtf8(city->name)}});
    }
}

void installOffices(DevService &service)
{
    addDevOffices(service);

    service.route(
        QStringLiteral("allOfficeController"), QStringLiteral("getLawFirmList"),
        [&service](const Request &request) {
            // An empty keyword is contained in each name, so a request without one pages through
            // all offices.
            const QString keyword = request.field(QStringLiteral("keyword")).trimmed();
            QJsonArray matches;
            for (const QJsonObject &office : service.store().table(Offices)) {
                if (text(office, QStringLiteral("name")).contains(keyword, Qt::CaseInsensitive))
                    matches.append(QJsonObject{
                        {QStringLiteral("allOfficeId"), text(office, QStringLiteral("allOfficeId"))},
                        {QStringLiteral("name"), text(office, QStringLiteral("name"))}});
            }
            // The page is cut after filtering, so "total" and "totalPage" describe the matches and
            // not the whole table. A page past the end gives an empty list with the same totals.
            const Paging::Page page =
                Paging::page(matches.size(), Paging::number(request, QStringLiteral("pageNum")),
                             RegistrationRoutes::OfficePageSize);
            QJsonArray list;
            for (qint64 i = page.first; i < page.end; ++i)
                list.append(matches.at(int(i)));
            return DevService::json({{QStringLiteral("list"), list},
                                     {QStringLiteral("total"), matches.size()},
                                     {QStringLiteral("totalPage"), page.totalPages},
                                     {QStringLiteral("pageSize"), page.size},
                                     {QStringLiteral("pageNum"), page.number}});
        });

    // The reply is a bare array, not an object, so the document is serialised here instead of
    // going through DevService::json().
    service.route(QStringLiteral("accountController"), QStringLiteral("provincelist"), [](const Request &) {
        QJsonArray provinces;
        for (const Province &province : ProvinceList) {
            QJsonArray cities;
            for (const City &city : province.cities)
                cities.append(QJsonObject{{QStringLiteral("cityId"), QLatin1String(city.id)},
                                          {QStringLiteral("letter"), QString()},
                                          {QStringLiteral("name"), QString::fromUtf8(city.name)}});
            provinces.append(QJsonObject{{QStringLiteral("letter"), QLatin1String(province.letter)},
                                         {QStringLiteral("name"), QString::fromUtf8(province.name)},
                                         {QStringLiteral("provinceId"), QLatin1String(province.id)},
                                         {QStringLiteral("provinceno"), QLatin1String(province.id)},
                                         {QStringLiteral("cityList"), cities}});
        }
        return Reply::json(QJsonDocument(provinces).toJson(QJsonDocument::Compact));
    });

    service.route(
        QStringLiteral("accountController"), QStringLiteral("addOffice"), [&service](const Request &request) {
            // Trimmed before it is compared and stored, so blanks around a name do not make a
            // second office of it.
            const QString name = request.field(QStringLiteral("name")).trimmed();
            const Province *province = findProvince(request.field(QStringLiteral("provinceId")));
            // City is null both for an unknown province and for a city outside the province. The
            // single test of city below therefore covers both, and province can be used without a
            // further test after it.
            const City *city =
                province ? findCity(*province, request.field(QStringLiteral("cityId"))) : nullptr;
            if (name.isEmpty())
                return result(Failed, QStringLiteral("律所名称不能为空"));
            if (!city)
                return result(Failed, QStringLiteral("请选择律所所在的省份和城市"));
            if (service.store().find(Offices, QStringLiteral("name"), name))
                return result(Failed, QStringLiteral("该律所已存在，请在列表中选择"));
            // Taken right before the append, with nothing in between that adds an office, so the
            // number is still free when it is stored.
            const QString id = nextId(service, Offices, QStringLiteral("allOfficeId"), QStringLiteral("of"));
            service.store().table(Offices).append(
                {{QStringLiteral("allOfficeId"), id},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("letter"), QString()},
                 {QStringLiteral("address"), QString()},
                 {QStringLiteral("allProvinceId"), QLatin1String(province->id)},
                 {QStringLiteral("provincename"), QString::fromUtf8(province->name)},
                 {QStringLiteral("allCityId"), QLatin1String(city->id)},
                 {QStringLiteral("cityname"), QString::fromUtf8(city->name)}});
            return DevService::json({{QStringLiteral("result"), Succeeded},
                                     {QStringLiteral("msg"), QStringLiteral("律所已添加")},
                                     {QStringLiteral("allOfficeId"), id},
                                     {QStringLiteral("name"), name},
                                     {QStringLiteral("letter"), QString()}});
        });
}

// A new lawyer with every key the seeded users have.
QJsonObject newUser(DevService &service, const Request &request)
{
    // Builds the record without checking anything; the register handler must have tested the
    // fields, the code and the office before. The caller also has to append the result before
    // asking for another user, or both would get the same id.
    const QString id = nextId(service, Users, QStringLiteral("allUserId"), QStringLiteral("u"));
    // Drops the one-letter prefix, so the other identifiers share the user's number: u1001 gets
    // b1001 and lawyer_1001. A longer prefix would need a larger offset here.
    const QString number = id.mid(1);
    const QString unionid = request.field(QStringLiteral("unionid"));
    // The display name starts as the phone number. "isBindWX" follows from whether a unionid came
    // with the request, so the two agree from the start; scanOutcome() sets both when it links an
    // account later.
    return {{QStringLiteral("allUserId"), id},
            {QStringLiteral("name"), request.field(QStringLiteral("phone"))},
            {QStringLiteral("realname"), request.field(QStringLiteral("realname"))},
            {QStringLiteral("allOfficeId"), request.field(QStringLiteral("allOfficeId"))},
            {QStringLiteral("elephant"), QString()},
            {QStringLiteral("isBindWX"), !unionid.isEmpty()},
            {QStringLiteral("enabled"), true},
            {QStringLiteral("authority"), QStringLiteral("lawyer")},
            {QStringLiteral("phone"), request.field(QStringLiteral("phone"))},
            {QStringLiteral("email"), request.field(QStringLiteral("email"))},
            {QStringLiteral("bindAllUserId"), QStringLiteral("b") + number},
            {QStringLiteral("lawyerLicense"), QString()},
            {QStringLiteral("isSFJ"), QStringLiteral("0")},
            {QStringLiteral("isLawyer"), QStringLiteral("1")},
            {QStringLiteral("head"), QString()},
            {QStringLiteral("updatePassword"), QStringLiteral("1")},
            {QStringLiteral("memberAccount"), QStringLiteral("lawyer_") + number},
            {QStringLiteral("allowType"), QStringLiteral("AllowType_Type_NeedConfirm")},
            {QStringLiteral("letter"), QString()},
            {QStringLiteral("address"), QString()},
            {QStringLiteral("lawArticles"), 0},
            {QStringLiteral("userKind"), 1},
            {QStringLiteral("userStatus"), 1},
            {QStringLiteral("unionid"), unionid},
            {QStringLiteral("password"), request.field(QStringLiteral("password"))}};
}

void installRegistration(DevService &service)
{
    service.route(QStringLiteral("accountController"), QStringLiteral("sendCodeByPhoneForRegister"),
                  [&service](const Request &request) {
                      const QString phone = request.field(QStringLiteral("phone"));
                      // The format and the existing users are tested before a code is issued, so a
                      // refused number leaves neither a record nor a log line.
                      if (!isMobileNumber(phone))
                          return status(Refused, QStringLiteral("手机号码格式不正确"));
                      if (service.store().find(Users, QStringLiteral("phone"), phone))
                          return status(Refused, QStringLiteral("该手机号已注册"));
                      issueCode(service, RegisterCodes, PhoneAccount, phone);
                      return status(CodeSentByPhone, QStringLiteral("验证码已发送"));
                  });

    service.route(QStringLiteral("registerController"), QStringLiteral("register"),
                  [&service](const Request &request) {
                      const QString phone = request.field(QStringLiteral("phone"));
                      const QString email = request.field(QStringLiteral("email"));
                      const QString unionid = request.field(QStringLiteral("unionid"));
                      // The unionid is not among the required fields, as a lawyer may register
                      // without a WeChat account.
                      for (const QString &key :
                           {QStringLiteral("phone"), QStringLiteral("realname"), QStringLiteral("password"),
                            QStringLiteral("email"), QStringLiteral("code"), QStringLiteral("allOfficeId")}) {
                          if (request.field(key).isEmpty())
                              return result(Failed, QStringLiteral("注册信息不完整"));
                      }
                      // The code is only looked up at this point. If a later test refuses, for
                      // instance because the e-mail address is taken, the client can correct the
                      // form and send the same code again until it expires.
                      if (!validCode(service, RegisterCodes, PhoneAccount, phone,
                                     request.field(QStringLiteral("code"))))
                          return result(Failed, QStringLiteral("验证码错误或已失效"));
                      if (service.store().find(Users, QStringLiteral("phone"), phone))
                          return result(Failed, QStringLiteral("该手机号已注册"));
                      if (service.store().find(Users, QStringLiteral("email"), email))
                          return result(Failed, QStringLiteral("该邮箱已注册"));
                      if (!service.store().find(Offices, QStringLiteral("allOfficeId"),
                                                request.field(QStringLiteral("allOfficeId"))))
                          return result(Failed, QStringLiteral("所选律所不存在"));
                      if (service.store().find(Users, QStringLiteral("unionid"), unionid))
                          return result(Failed, QStringLiteral("该微信已绑定其他账号"));
                      // The code is used up only when nothing can refuse the registration any
                      // more, and it then serves for one account.
                      removeCode(service, RegisterCodes, PhoneAccount, phone);
                      service.store().table(Users).append(newUser(service, request));
                      return result(Succeeded, QStringLiteral("注册成功，请登录"));
                  });
}

void installRecovery(DevService &service)
{
    service.route(QStringLiteral("accountController"), QStringLiteral("findPasswordByPhone"),
                  [&service](const Request &request) {
                      const QString phone = request.field(QStringLiteral("phone"));
                      // The reverse of registration: here the account has to exist before a code
                      // is issued.
                      if (!findUserByAccount(service, PhoneAccount, phone))
                          return status(Refused, QStringLiteral("该手机号尚未注册"));
                      issueCode(service, RecoveryCodes, PhoneAccount, phone);
                      return status(CodeSentByPhone, QStringLiteral("验证码已发送"));
                  });

    service.route(QStringLiteral("accountController"), QStringLiteral("findPasswordByEmail"),
                  [&service](const Request &request) {
                      const QString email = request.field(QStringLiteral("email"));
                      if (!findUserByAccount(service, EmailAccount, email))
                          return status(Refused, QStringLiteral("该邮箱尚未注册"));
                      // No mail is sent from here; the log line written by issueCode() is where
                      // the code can be read.
                      issueCode(service, RecoveryCodes, EmailAccount, email);
                      return status(CodeSentByEmail, QStringLiteral("验证码已发送至邮箱"));
                  });

    service.route(QStringLiteral("accountController"), QStringLiteral("checkVerificationCode"),
                  [&service](const Request &request) {
                      // Type, account and code have to fit together: a code sent to a phone is not
                      // found when the request gives type 2, even if the digits are right.
                      QJsonObject *code = validCode(
                          service, RecoveryCodes, request.field(QStringLiteral("type")).toInt(),
                          request.field(QStringLiteral("name")), request.field(QStringLiteral("code")));
                      if (!code)
                          return status(Refused, QStringLiteral("验证码错误或已失效"));
                      // Written into the stored record, where resetPassWord looks for it. The
                      // check does not prolong the code, so the reset must still arrive before the
                      // original expiry time.
                      code->insert(QStringLiteral("checked"), true);
                      return status(Accepted, QStringLiteral("验证通过"));
                  });

    // The new password is taken only with the code that passed the check,
    // for the account it was sent to.
    service.route(QStringLiteral("accountController"), QStringLiteral("resetPassWord"),
                  [&service](const Request &request) {
                      const int type = request.field(QStringLiteral("type")).toInt();
                      const QString account = request.field(QStringLiteral("name"));
                      const QString password = request.field(QStringLiteral("password"));
                      // The client sends the code a second time, and it is matched and tested for
                      // expiry again, since time has passed since the check.
                      const QJsonObject *code = validCode(service, RecoveryCodes, type, account,
                                                          request.field(QStringLiteral("code")));
                      // A code that is right but has not been through checkVerificationCode is
                      // refused like a wrong one.
                      if (!code || !code->value(QStringLiteral("checked")).toBool())
                          return status(Refused, QStringLiteral("验证码错误或已失效，请重新获取"));
                      // Refusing an empty password leaves the checked code in place, so the client
                      // can try again with the same code.
                      if (password.isEmpty())
                          return status(Refused, QStringLiteral("新密码不能为空"));
                      QJsonObject *user = findUserByAccount(service, type, account);
                      if (!user)
                          return status(Refused, QStringLiteral("账号不存在"));
                      user->insert(QStringLiteral("password"), password);
                      // Removed after the password is stored, so one code resets the password
                      // once.
                      removeCode(service, RecoveryCodes, type, account);
                      return status(Accepted, QStringLiteral("密码重置成功，请使用新密码登录"));
                  });
}

// The WeChat sign-in page. In the application it reaches the "bridge"
// object over the web channel; the buttons stand in for a phone scanning the
// QR code. %1 is the dispatcher path.
const char SignInPage[] = R"PAGE(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>微信登录</title>
<style>
  body { margin: 0; font: 13px "Microsoft YaHei", "WenQuanYi Micro Hei", sans-serif; color: #333a54;
         text-align: center; background: #fff; }
  h1 { font-size: 18px; margin: 6px 0 10px; }
  canvas { border: 1px solid #e6e9f0; border-radius: 6px; }
  #status { margin: 8px 0 10px; min-height: 18px; color: #566cd3; }
  .scan { border-top: 1px dashed #dcdfe6; padding-top: 8px; font-size: 12px; color: #8a8f9c; }
  .scan button { margin: 4px 3px 0; padding: 4px 10px; border: 1px solid #3d7eff; border-radius: 4px;
                 color: #3d7eff; background: #fff; cursor: pointer; font-size: 12px; }
  .scan button:hover { background: #f0f5ff; }
  a { color: #3d7eff; cursor: pointer; }
</style>
</head>
<body>
<h1>微信扫码登录</h1>
<canvas id="qr" width="150" height="150"></canvas>
<div id="status">请使用微信扫描二维码登录</div>
<div class="scan">开发服务：模拟手机扫码<br>
  <button data-unionid="wx-dev-zhang">张明远的微信</button>
  <button data-unionid="wx-dev-li" data-bind="13800000002">李思涵的微信（扫码绑定）</button>
  <button data-unionid="">新的微信用户</button>
</div>
<script>
(function () {
  var dispatcher = '%1';
  var bridge = null;
  var pending = null;
  var ticket = '';
  var timer = 0;
  var status = document.getElementById('status');

  function post(actId, fields) {
    var form = new URLSearchParams();
    form.append('urlId', 'wxLoginController');
    form.append('actId', actId);
    Object.keys(fields).forEach(function (key) { form.append(key, fields[key]); });
    return fetch(dispatcher, { method: 'POST', body: form }).then(function (r) { return r.json(); });
  }

  function report(unionid, result) {
    if (bridge) {
      bridge.genUserSig(unionid, result);
    } else {
      pending = [unionid, result];
    }
  }

  if (window.qt && qt.webChannelTransport && window.QWebChannel) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.bridge;
      if (pending) {
        bridge.genUserSig(pending[0], pending[1]);
        pending = null;
      }
    });
  } else {
    status.textContent = '此页面需在 Torvale 中打开';
  }

  // A stand-in QR code: a pattern drawn from the ticket.
  function draw(text) {
    var canvas = document.getElementById('qr');
    var g = canvas.getContext('2d');
    var cells = 25, size = 6, seed = 0;
    for (var i = 0; i < text.length; ++i) seed = (seed * 31 + text.charCodeAt(i)) >>> 0;
    g.fillStyle = '#fff';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = '#1d1f26';
    for (var y = 0; y < cells; ++y) {
      for (var x = 0; x < cells; ++x) {
        seed = (seed * 1103515245 + 12345) >>> 0;
        if ((seed >>> 16) & 1) g.fillRect(x * size, y * size, size, size);
      }
    }
    [[0, 0], [cells - 7, 0], [0, cells - 7]].forEach(function (corner) {
      var x = corner[0] * size, y = corner[1] * size;
      g.fillStyle = '#1d1f26'; g.fillRect(x, y, 7 * size, 7 * size);
      g.fillStyle = '#fff'; g.fillRect(x + size, y + size, 5 * size, 5 * size);
      g.fillStyle = '#1d1f26'; g.fillRect(x + 2 * size, y + 2 * size, 3 * size, 3 * size);
    });
  }

  function poll() {
    post('pollTicket', { ticket: ticket }).then(function (answer) {
      if (answer.state === 'done') {
        clearInterval(timer);
        status.textContent = '扫码成功';
        report(answer.unionid, answer.result);
      } else if (answer.state === 'expired') {
        clearInterval(timer);
        status.innerHTML = '二维码已过期，<a onclick="location.reload()">点击刷新</a>';
      }
    });
  }

  post('createTicket', {}).then(function (answer) {
    ticket = answer.ticket;
    draw(ticket);
    timer = setInterval(poll, 400);
  });

  Array.prototype.forEach.call(document.querySelectorAll('.scan button'), function (button) {
    button.addEventListener('click', function () {
      post('scanTicket', { ticket: ticket, unionid: button.dataset.unionid, bindAccount: button.dataset.bind || '' });
    });
  });
})();
</script>
</body>
</html>
)PAGE";

// The waiting ticket named by the request, or the newest waiting one when
// the request names none (a scan simulated from outside the page).
QJsonObject *scannableTicket(DevService &service, const QString &ticket)
{
    // The loop does not stop at the first match: createTicket appends at the end, so the last
    // waiting ticket is the newest. A named ticket that was already scanned or has expired gives
    // null, as does a table with nothing waiting.
    QJsonObject *found = nullptr;
    for (QJsonObject &record : service.store().table(WeixinTickets)) {
        const bool waiting = text(record, QStringLiteral("state")) == QLatin1String("waiting") &&
                             qint64(record.value(QStringLiteral("expiresAt")).toDouble()) > now();
        if (waiting && (ticket.isEmpty() || text(record, QStringLiteral("ticket")) == ticket))
            found = &record;
    }
    return found;
}

// What the service answers a scan by this WeChat account; bindAccount, the
// phone number or e-mail address of a user, links an unbound WeChat account
// to that user first.
QString scanOutcome(DevService &service, const QString &unionid, const QString &bindAccount)
{
    // Asked first, so a WeChat account that is already linked signs in as its own user and
    // bindAccount is ignored. Scanning twice with the same unionid and the phone number of an
    // unlinked user thus gives "4" the first time and "2" the second.
    if (service.store().find(Users, QStringLiteral("unionid"), unionid))
        return ScanKnownAccount;
    // Without the test for an empty bindAccount, a user who has no e-mail address or phone number
    // would match a scan that names nobody.
    QJsonObject *user = service.store().findIf(Users, [&](const QJsonObject &u) {
        return !bindAccount.isEmpty() && (text(u, QStringLiteral("phone")) == bindAccount ||
                                          text(u, QStringLiteral("email")) == bindAccount);
    });
    // A user who already has a WeChat account keeps it. The scan then counts as a new account, as
    // it does when bindAccount fits no user.
    if (user && text(*user, QStringLiteral("unionid")).isEmpty()) {
        user->insert(QStringLiteral("unionid"), unionid);
        user->insert(QStringLiteral("isBindWX"), true);
        return ScanJustLinked;
    }
    return ScanNewAccount;
}

void installWeixin(DevService &service)
{
    service.routePath(QStringLiteral("/vkq/controller/windows/wxlogin"), [](const Request &) {
        // The dispatcher path is filled in on each request, so the page's script posts back to
        // this service. arg() works on a QString, hence the conversion from UTF-8 and back.
        return DevService::html(QString::fromUtf8(SignInPage).arg(FakeService::dispatcherPath()).toUtf8());
    });

    service.route(
        QStringLiteral("wxLoginController"), QStringLiteral("createTicket"), [&service](const Request &) {
            // One reading of the clock serves both the clearing of old tickets and the new expiry
            // time.
            const qint64 current = now();
            // Tickets that were never polled to the end would otherwise pile up; each new ticket
            // clears those that have expired.
            service.store().removeIf(WeixinTickets, [current](const QJsonObject &record) {
                return qint64(record.value(QStringLiteral("expiresAt")).toDouble()) <= current;
            });
            const QString ticket = randomHex(12);
            service.store()
                .table(WeixinTickets)
                .append(
                    {{QStringLiteral("ticket"), ticket},
                     {QStringLiteral("state"), QStringLiteral("waiting")},
                     {QStringLiteral("expiresAt"), double(current + RegistrationRoutes::TicketLifetimeMs)}});
            // The store keeps the expiry as a point in time in milliseconds, while the page is
            // told the remaining lifetime in seconds.
            return DevService::json(
                {{QStringLiteral("ticket"), ticket},
                 {QStringLiteral("expiresIn"), RegistrationRoutes::TicketLifetimeMs / 1000}});
        });

    service.route(QStringLiteral("wxLoginController"), QStringLiteral("scanTicket"),
                  [&service](const Request &request) {
                      QJsonObject *ticket = scannableTicket(service, request.field(QStringLiteral("ticket")));
                      if (!ticket)
                          return DevService::json({{QStringLiteral("state"), QStringLiteral("expired")}});
                      QString unionid = request.field(QStringLiteral("unionid"));
                      // An empty unionid stands for a WeChat user not seen before and gets a
                      // made-up one with 12 random hex digits, so repeated scans of this kind
                      // count as different people.
                      if (unionid.isEmpty())
                          unionid = QStringLiteral("wx-dev-") + randomHex(6);
                      // Leaving the waiting state keeps the ticket from being scanned a second
                      // time. The pointer stays valid through scanOutcome(), which changes a user
                      // record at most and leaves the ticket table alone.
                      ticket->insert(QStringLiteral("state"), QStringLiteral("done"));
                      ticket->insert(QStringLiteral("unionid"), unionid);
                      ticket->insert(
                          QStringLiteral("result"),
                          scanOutcome(service, unionid, request.field(QStringLiteral("bindAccount"))));
                      return DevService::json({{QStringLiteral("state"), QStringLiteral("scanned")}});
                  });

    // The page asks until the scan has happened; the outcome is told once.
    service.route(QStringLiteral("wxLoginController"), QStringLiteral("pollTicket"),
                  [&service](const Request &request) {
                      const QString id = request.field(QStringLiteral("ticket"));
                      QJsonObject *ticket = service.store().find(WeixinTickets, QStringLiteral("ticket"), id);
                      // The expiry also counts for a ticket that has been scanned: an outcome not
                      // fetched in time is lost, and the page has to ask for a new ticket. An
                      // unknown ticket is answered in the same way.
                      if (!ticket || qint64(ticket->value(QStringLiteral("expiresAt")).toDouble()) <= now())
                          return DevService::json({{QStringLiteral("state"), QStringLiteral("expired")}});
                      if (text(*ticket, QStringLiteral("state")) != QLatin1String("done"))
                          return DevService::json({{QStringLiteral("state"), QStringLiteral("waiting")}});
                      // The answer is copied out before the removal, which leaves ticket pointing
                      // at a record that is gone. A further poll with the same id then gets
                      // "expired".
                      const QJsonObject answer{
                          {QStringLiteral("state"), QStringLiteral("done")},
                          {QStringLiteral("unionid"), text(*ticket, QStringLiteral("unionid"))},
                          {QStringLiteral("result"), text(*ticket, QStringLiteral("result"))}};
                      service.store().removeIf(WeixinTickets, [&id](const QJsonObject &record) {
                          return text(record, QStringLiteral("ticket")) == id;
                      });
                      return DevService::json(answer);
                  });
}

} // namespace registrationRoutes
} // namespace

// The seeded offices have to be in the store before this runs, because addDevOffices() compares
// ids only once, during installation.
void RegistrationRoutes::install(DevService &service)
{
    using namespace registrationRoutes;
    installOffices(service);
    installRegistration(service);
    installRecovery(service);
    installWeixin(service);
}

/*
 * Answers the account requests of the development service from its in-memory tables: login and
 * logout, lawyer data, head pictures, and changes of password, phone, e-mail and privacy.
 * install() registers one handler per controller and method; a handler finds the user record,
 * checks the request, changes the record in place and builds a JSON reply. One-time codes live in
 * two tables of their own, filled by the sending routes and consumed by the login or change
 * routes. The static lookups and record builders are the parts that can be called from outside.
 */
#include "AccountRoutes.h"

#include "DevService.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>

namespace {
namespace accountRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString Users = QStringLiteral("users");
const QString Offices = QStringLiteral("offices");
// Rows hold phone, code and expiresAt, with at most one row per phone, because sending a code
// first removes the earlier one.
const QString LoginCodes = QStringLiteral("loginCodes");
// Rows hold allUserId, kind, code and expiresAt. The pair of user and kind is the key, so a phone
// change and an e-mail change can be pending side by side.
const QString ChangeCodes = QStringLiteral("changeCodes");

// Keys of a stored user that belong to the service alone.
const QStringList PrivateUserKeys{QStringLiteral("password"), QStringLiteral("unionid"),
                                  QStringLiteral("head"),     QStringLiteral("online"),
                                  QStringLiteral("userSig"),  QStringLiteral("privacy")};

// Login replies carry these as JSON numbers under result, whereas status() sends its codes as text
// under status.
constexpr int LoginSucceeded = 3;
constexpr int LoginRefused = 2;

// Gives an empty string when the key is missing, and also when the value is not a string: a number
// 5 stored under the key reads as empty. Ids and codes must therefore be stored as text to be
// found by comparisons through this helper.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toString();
}

// Resolves the user's allOfficeId in the offices table. An unknown office gives an empty name
// rather than an error, so replies keep the key.
QString officeName(DevService &service, const QJsonObject &user)
{
    const QJsonObject *office = service.store().find(Offices, QStringLiteral("allOfficeId"),
                                                     text(user, QStringLiteral("allOfficeId")));
    return office ? text(*office, QStringLiteral("name")) : QString();
}

// The user record as the service shows it to its owner.
QJsonObject userBean(DevService &service, const QJsonObject &user)
{
    // Works on a copy; the keys removed below stay in the stored record.
    QJsonObject bean = user;
    for (const QString &key : PrivateUserKeys)
        bean.remove(key);
    // Both values are derived from the original user, because the copy has already lost its head
    // key.
    bean.insert(QStringLiteral("headUrl"), AccountRoutes::headUrl(service, user));
    bean.insert(QStringLiteral("allOfficeName"), officeName(service, user));
    return bean;
}

} // namespace accountRoutes
} // namespace

// The short form of a user, for lists of people. The office name is under officename here, while
// lawyerDetails() uses officeName and userBean() uses allOfficeName, so the three replies cannot
// be read with one set of keys.
QJsonObject AccountRoutes::lawyerInfo(DevService &service, const QJsonObject &user)
{
    using namespace accountRoutes;
    return {{QStringLiteral("allUserId"), text(user, QStringLiteral("allUserId"))},
            {QStringLiteral("realname"), text(user, QStringLiteral("realname"))},
            {QStringLiteral("letter"), text(user, QStringLiteral("letter"))},
            {QStringLiteral("elephant"), text(user, QStringLiteral("elephant"))},
            {QStringLiteral("headUrl"), AccountRoutes::headUrl(service, user)},
            {QStringLiteral("officename"), officeName(service, user)},
            {QStringLiteral("memberAccount"), text(user, QStringLiteral("memberAccount"))}};
}

// Table of people who can be looked up but are separate from users. The login routes search only
// the users table, so a record here cannot log in.
const QString AccountRoutes::OtherLawyers = QStringLiteral("lawyers");

// Looks among the users first and then among the other lawyers, so a user wins if an id occurs in
// both tables. The result is null when neither has it, and callers must test for that.
const QJsonObject *AccountRoutes::findPerson(DevService &service, const QString &allUserId)
{
    using namespace accountRoutes;
    const QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"), allUserId);
    return user ? user : service.store().find(OtherLawyers, QStringLiteral("allUserId"), allUserId);
}

// The same two-step search as findPerson(), keyed by memberAccount.
const QJsonObject *AccountRoutes::findPersonByAccount(DevService &service, const QString &memberAccount)
{
    using namespace accountRoutes;
    const QJsonObject *user = service.store().find(Users, QStringLiteral("memberAccount"), memberAccount);
    return user ? user : service.store().find(OtherLawyers, QStringLiteral("memberAccount"), memberAccount);
}

namespace {
namespace accountRoutes {

// The long form of a user, joined with the office record. It answers both getLawyerInfo and
// updateUserInfo, so a client sees the same shape after reading and after saving.
QJsonObject lawyerDetails(DevService &service, const QJsonObject &user)
{
    const QJsonObject *office = service.store().find(Offices, QStringLiteral("allOfficeId"),
                                                     text(user, QStringLiteral("allOfficeId")));
    // An empty object stands in for an unknown office, so the city, province and office fields
    // below become empty strings and need no test each.
    const QJsonObject officeRecord = office ? *office : QJsonObject();
    // The reply key elephent is spelled differently from the stored key elephant, which
    // lawyerInfo() sends unchanged. Clients match keys by exact spelling.
    return {{QStringLiteral("acceptsamecity"), false},
            {QStringLiteral("address"), text(user, QStringLiteral("address"))},
            {QStringLiteral("allCityId"), text(officeRecord, QStringLiteral("allCityId"))},
            {QStringLiteral("allOfficeId"), text(user, QStringLiteral("allOfficeId"))},
            {QStringLiteral("allProvinceId"), text(officeRecord, QStringLiteral("allProvinceId"))},
            {QStringLiteral("allUserId"), text(user, QStringLiteral("allUserId"))},
            {QStringLiteral("cityname"), text(officeRecord, QStringLiteral("cityname"))},
            {QStringLiteral("elephent"), text(user, QStringLiteral("elephant"))},
            {QStringLiteral("email"), text(user, QStringLiteral("email"))},
            {QStringLiteral("isLawyer"), text(user, QStringLiteral("isLawyer"))},
            {QStringLiteral("lawyerLicense"), text(user, QStringLiteral("lawyerLicense"))},
            {QStringLiteral("officeName"), text(officeRecord, QStringLiteral("name"))},
            {QStringLiteral("phone"), text(user, QStringLiteral("phone"))},
            {QStringLiteral("provincename"), text(officeRecord, QStringLiteral("provincename"))},
            {QStringLiteral("realname"), text(user, QStringLiteral("realname"))},
            {QStringLiteral("headUrl"), AccountRoutes::headUrl(service, user)}};
}

// Returns two hex digits per byte, so 24 bytes give 48 characters. The buffer starts
// uninitialised, which is fine because the loop writes each byte before toHex() reads it.
QString randomHex(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    for (char &byte : data)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(data.toHex());
}

// A refusal carries only result and msg, without userSig or bean, so a client has to look at
// result first.
Reply loginRefused(const QString &message)
{
    return DevService::json({{QStringLiteral("result"), LoginRefused}, {QStringLiteral("msg"), message}});
}

// Marks the user online with a fresh IM signature and answers the login.
Reply loginAccepted(DevService &service, QJsonObject &user)
{
    // Checked here rather than in the routes, so password, code and Weixin logins all turn away a
    // disabled account. A record without the enabled key counts as disabled, since a missing value
    // reads as false.
    if (!user.value(QStringLiteral("enabled")).toBool())
        return loginRefused(QStringLiteral("该账号已被停用"));
    // The prefix has 7 characters and the random part 48, so a signature is 55 characters long. A
    // new login replaces the signature stored by the last one.
    const QString userSig = QStringLiteral("devsig.") + randomHex(24);
    // The user is a reference to the stored record, so these two inserts are what logout later
    // finds and removes.
    user.insert(QStringLiteral("online"), true);
    user.insert(QStringLiteral("userSig"), userSig);
    // The signature is sent beside the bean because userBean() strips userSig from the record it
    // shows.
    return DevService::json({{QStringLiteral("result"), LoginSucceeded},
                             {QStringLiteral("msg"), QStringLiteral("登录成功")},
                             {QStringLiteral("userSig"), userSig},
                             {QStringLiteral("bean"), userBean(service, user)}});
}

// The meaning of a code depends on the route: "3" is success for logout, code sending and contact
// changes, while updatePassWord uses "2" for success and "1" for failure. The code is sent as
// text.
Reply status(const QString &code, const QString &message)
{
    return DevService::json({{QStringLiteral("status"), code}, {QStringLiteral("msg"), message}});
}

// Registers three ways to log in, the sending of login codes, and logout. The ways differ only in
// how they find the user; all end in loginAccepted(). The handlers capture the service by
// reference, so it must live as long as its routes.
void installLogin(DevService &service)
{
    service.route(QStringLiteral("loginController"), QStringLiteral("login"),
                  [&service](const Request &request) {
                      const QString account = request.field(QStringLiteral("account"));
                      const QString password = request.field(QStringLiteral("password"));
                      // Must come before the search: text() reads a missing phone or e-mail as
                      // empty, so an empty account would match any user lacking one of them.
                      if (account.isEmpty() || password.isEmpty())
                          return loginRefused(QStringLiteral("账号和密码不能为空"));
                      // One account field serves for both phone and e-mail; the first user that
                      // matches either is taken.
                      QJsonObject *user = service.store().findIf(Users, [&](const QJsonObject &u) {
                          return text(u, QStringLiteral("phone")) == account ||
                                 text(u, QStringLiteral("email")) == account;
                      });
                      // An unknown account and a wrong password get the same answer.
                      if (!user || text(*user, QStringLiteral("password")) != password)
                          return loginRefused(QStringLiteral("账号或密码错误"));
                      return loginAccepted(service, *user);
                  });

    service.route(QStringLiteral("loginController"), QStringLiteral("sendCodeByLogin"),
                  [&service](const Request &request) {
                      const QString phone = request.field(QStringLiteral("phone"));
                      if (!service.store().find(Users, QStringLiteral("phone"), phone))
                          return status(QStringLiteral("2"), QStringLiteral("该手机号尚未注册"));
                      // Draws a number from 0 to 999999 and pads it with zeros to six digits, so
                      // 42 becomes "000042". The code is kept as text because a number would lose
                      // those zeros.
                      const QString code = QStringLiteral("%1").arg(
                          QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
                      // The end of validity is fixed when the code is sent, in milliseconds since
                      // the epoch.
                      const qint64 expiresAt =
                          QDateTime::currentMSecsSinceEpoch() + AccountRoutes::CodeLifetimeMs;
                      // Drops the earlier code of this phone before adding the new one. The login
                      // route looks at the first row found for the phone, so a leftover row would
                      // hide the newer code.
                      service.store().removeIf(LoginCodes, [&](const QJsonObject &c) {
                          return text(c, QStringLiteral("phone")) == phone;
                      });
                      // The time is stored as a double, the number type of JSON. Whole numbers up
                      // to 2 to the power of 53 are exact in it, far above present epoch
                      // milliseconds.
                      service.store()
                          .table(LoginCodes)
                          .append({{QStringLiteral("phone"), phone},
                                   {QStringLiteral("code"), code},
                                   {QStringLiteral("expiresAt"), double(expiresAt)}});
                      // The code is made known through the service log; the reply says only that
                      // it was sent.
                      DevService::log(QStringLiteral("verification code for %1: %2").arg(phone, code));
                      return status(QStringLiteral("3"), QStringLiteral("验证码已发送"));
                  });

    service.route(QStringLiteral("loginController"), QStringLiteral("phoneCodeLogin"),
                  [&service](const Request &request) {
                      const QString phone = request.field(QStringLiteral("phone"));
                      const QString code = request.field(QStringLiteral("code"));
                      const qint64 now = QDateTime::currentMSecsSinceEpoch();
                      const QJsonObject *sent =
                          service.store().find(LoginCodes, QStringLiteral("phone"), phone);
                      // The null test comes first, as the later parts read the row. The time test
                      // is strict: a code that expires at 5000 is accepted at 4999 and refused at
                      // 5000.
                      const bool valid = sent && !code.isEmpty() &&
                                         text(*sent, QStringLiteral("code")) == code &&
                                         qint64(sent->value(QStringLiteral("expiresAt")).toDouble()) > now;
                      if (!valid)
                          return loginRefused(QStringLiteral("验证码错误或已失效"));
                      // A code is good for one login only.
                      service.store().removeIf(LoginCodes, [&](const QJsonObject &c) {
                          return text(c, QStringLiteral("phone")) == phone;
                      });
                      // The code is spent by now, even if no user is found or the account turns
                      // out to be disabled. The row behind sent has been removed, so that pointer
                      // must not be used from here on.
                      QJsonObject *user = service.store().find(Users, QStringLiteral("phone"), phone);
                      if (!user)
                          return loginRefused(QStringLiteral("该手机号尚未注册"));
                      return loginAccepted(service, *user);
                  });

    // Finds the user by the unionid of the Weixin account, one of the private keys that userBean()
    // leaves out of its reply.
    service.route(QStringLiteral("loginController"), QStringLiteral("weixinLogin"),
                  [&service](const Request &request) {
                      QJsonObject *user = service.store().find(Users, QStringLiteral("unionid"),
                                                               request.field(QStringLiteral("unionid")));
                      if (!user)
                          return loginRefused(QStringLiteral("该微信尚未绑定账号"));
                      return loginAccepted(service, *user);
                  });

    // Here the token field carries the allUserId, not the userSig from the login.
    service.route(QStringLiteral("accountController"), QStringLiteral("loginout"),
                  [&service](const Request &request) {
                      QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"),
                                                               request.field(QStringLiteral("token")));
                      // A second logout gets "2" as well, because the first one removed the online
                      // key and a missing key reads as false.
                      if (!user || !user->value(QStringLiteral("online")).toBool())
                          return status(QStringLiteral("2"), QStringLiteral("用户未登录"));
                      user->remove(QStringLiteral("online"));
                      user->remove(QStringLiteral("userSig"));
                      return status(QStringLiteral("3"), QStringLiteral("退出成功"));
                  });
}

// Registers the lists of lawyers, the reading and saving of one lawyer's details, and the password
// change. They work on the users table and leave the other lawyers aside.
void installLawyerData(DevService &service)
{
    service.route(QStringLiteral("allUserController"), QStringLiteral("getRegisterData"),
                  [&service](const Request &) {
                      QJsonArray list;
                      const QVector<QJsonObject> &users = service.store().table(Users);
                      for (const QJsonObject &user : users) {
                          // Disabled accounts are left out, and totalNum counts the entries that
                          // remain, not the rows of the table.
                          if (user.value(QStringLiteral("enabled")).toBool())
                              list.append(AccountRoutes::lawyerInfo(service, user));
                      }
                      return DevService::json(
                          {{QStringLiteral("totalNum"), list.size()}, {QStringLiteral("list"), list}});
                  });

    // The lawyers of the caller's own office, with their initial letters.
    service.route(
        QStringLiteral("allUserController"), QStringLiteral("getLocalOfficeLawyerList"),
        [&service](const Request &request) {
            const QJsonObject *caller = service.store().find(Users, QStringLiteral("allUserId"),
                                                             request.field(QStringLiteral("allUserId")));
            // An unknown caller gets both lists empty, so the reply has the same keys as a normal
            // one.
            if (!caller)
                return DevService::json({{QStringLiteral("lawyerList"), QJsonArray()},
                                         {QStringLiteral("letterList"), QJsonArray()}});
            const QString office = caller->value(QStringLiteral("allOfficeId")).toString();
            const QString keyword = request.field(QStringLiteral("keyword"));
            QJsonArray lawyers;
            QStringList letters;
            for (const QJsonObject &user : service.store().table(Users)) {
                // The flag isLawyer is compared as the text 1; a stored number 1 or a true would
                // not match. The caller is not excluded and appears if the record meets the test.
                if (user.value(QStringLiteral("allOfficeId")).toString() != office ||
                    user.value(QStringLiteral("isLawyer")).toString() != QLatin1String("1"))
                    continue;
                // The keyword may stand anywhere in the name and is matched with case. An empty
                // keyword keeps everyone.
                if (!keyword.isEmpty() &&
                    !user.value(QStringLiteral("realname")).toString().contains(keyword))
                    continue;
                lawyers.append(AccountRoutes::lawyerInfo(service, user));
                const QString letter = user.value(QStringLiteral("letter")).toString();
                // Collects letters only from lawyers that passed the filters, each letter once: W,
                // A, W ends up as A, W after the sort. A lawyer without a letter is still listed
                // but adds none.
                if (!letter.isEmpty() && !letters.contains(letter))
                    letters << letter;
            }
            letters.sort();
            return DevService::json({{QStringLiteral("lawyerList"), lawyers},
                                     {QStringLiteral("letterList"), QJsonArray::fromStringList(letters)}});
        });

    service.route(QStringLiteral("allUserController"), QStringLiteral("getLawyerInfo"),
                  [&service](const Request &request) {
                      const QJsonObject *user = service.store().find(
                          Users, QStringLiteral("allUserId"), request.field(QStringLiteral("allUserId")));
                      // The reply for an unknown user has only msg, so a client can tell it by the
                      // absence of allUserId.
                      if (!user)
                          return DevService::json({{QStringLiteral("msg"), QStringLiteral("用户不存在")}});
                      return DevService::json(lawyerDetails(service, *user));
                  });

    service.route(QStringLiteral("allUserController"), QStringLiteral("updateUserInfo"),
                  [&service](const Request &request) {
                      QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"),
                                                               request.field(QStringLiteral("allUserId")));
                      if (!user)
                          return DevService::json({{QStringLiteral("msg"), QStringLiteral("用户不存在")}});
                      // Only these four keys can be changed through this route; other fields in
                      // the request are ignored.
                      for (const QString &key : {QStringLiteral("lawyerLicense"), QStringLiteral("realname"),
                                                 QStringLiteral("allOfficeId"), QStringLiteral("address")}) {
                          // An absent field keeps the stored value, while one sent empty
                          // overwrites it, so a form can clear the address without touching the
                          // rest.
                          if (request.hasField(key))
                              user->insert(key, request.field(key));
                      }
                      // Built after the inserts, so a changed allOfficeId already shows the new
                      // office's name, city and province.
                      return DevService::json(lawyerDetails(service, *user));
                  });

    service.route(QStringLiteral("accountController"), QStringLiteral("updatePassWord"),
                  [&service](const Request &request) {
                      QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"),
                                                               request.field(QStringLiteral("allUserId")));
                      // An unknown user and a wrong old password share one answer. The null test
                      // has to stand first because the second part reads the record.
                      if (!user || text(*user, QStringLiteral("password")) !=
                                       request.field(QStringLiteral("password")))
                          return status(QStringLiteral("1"), QStringLiteral("原密码错误"));
                      const QString newPassword = request.field(QStringLiteral("newpassword"));
                      // Checked after the old password, so the message about an empty new one
                      // appears only when the old one was right.
                      if (newPassword.isEmpty())
                          return status(QStringLiteral("1"), QStringLiteral("新密码不能为空"));
                      user->insert(QStringLiteral("password"), newPassword);
                      return status(QStringLiteral("2"), QStringLiteral("密码修改成功"));
                  });
}

// A new head picture is served beside the seeded ones, under a new name
// each time, so that no cache keeps showing the old one.
Reply modifyUserHead(DevService &service, const Request &request)
{
    QJsonObject *user =
        service.store().find(Users, QStringLiteral("allUserId"), request.field(QStringLiteral("allUserId")));
    QByteArray picture;
    for (const FakeService::Part &part : request.parts) {
        // Empty parts are skipped; if several filled parts have this name, the last one is kept.
        if (part.name == QLatin1String("uploaded_file") && !part.data.isEmpty())
            picture = part.data;
    }
    // Both conditions are settled before anything is served or stored, so a refused upload leaves
    // the old picture in place.
    if (!user || picture.isEmpty())
        return DevService::json({{QStringLiteral("result"), false}});
    // User u1 at millisecond 1700000000000 gets u1-1700000000000.png. The name ends in .png
    // whatever the uploaded data is.
    const QString head = QStringLiteral("%1-%2.png")
                             .arg(text(*user, QStringLiteral("allUserId")))
                             .arg(QDateTime::currentMSecsSinceEpoch());
    // The path prefix must be the same as in headUrl(), or the returned address would lead
    // nowhere. The record is updated next, because headUrl() reads the file name from it.
    service.serveFile(QStringLiteral("/devservice/heads/") + head, picture);
    user->insert(QStringLiteral("head"), head);
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("headUrl"), AccountRoutes::headUrl(service, *user)}});
}

// The same six-digit form as the login codes, padded with zeros: 7 becomes "000007".
QString newCode()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

// A code for changing the phone ("phone") or e-mail ("email") goes to the
// current one, which must be the user's.
Reply sendChangeCode(DevService &service, const Request &request, const QString &kind)
{
    const QString allUserId = request.field(QStringLiteral("allUserId"));
    // The kind is at once the name of the request field, the key in the user record and a part of
    // the code's key, so it has to be exactly phone or email.
    const QString current = request.field(kind);
    const QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"), allUserId);
    // The empty test matters because a user without an e-mail reads as an empty string and would
    // equal an empty request field.
    if (!user || current.isEmpty() || text(*user, kind) != current)
        return status(QStringLiteral("2"), kind == QLatin1String("phone") ? QStringLiteral("手机号码不正确")
                                                                          : QStringLiteral("邮箱地址不正确"));
    const QString code = newCode();
    // Removes only the pending code of the same user and kind, so asking for a phone code leaves
    // an e-mail code usable.
    service.store().removeIf(ChangeCodes, [&](const QJsonObject &c) {
        return text(c, QStringLiteral("allUserId")) == allUserId && text(c, QStringLiteral("kind")) == kind;
    });
    service.store()
        .table(ChangeCodes)
        .append({{QStringLiteral("allUserId"), allUserId},
                 {QStringLiteral("kind"), kind},
                 {QStringLiteral("code"), code},
                 {QStringLiteral("expiresAt"),
                  double(QDateTime::currentMSecsSinceEpoch() + AccountRoutes::CodeLifetimeMs)}});
    DevService::log(QStringLiteral("verification code for the %1 change of %2: %3").arg(kind, current, code));
    return status(QStringLiteral("3"), QStringLiteral("验证码已发送"));
}

// The change needs the code sent for it, the current value and a new one
// that no other user has.
Reply changeContact(DevService &service, const Request &request, const QString &kind, const QString &oldKey,
                    const QString &newKey)
{
    // The kind selects the key in the user record and the pending code, while oldKey and newKey
    // name the request fields, such as oldPhone and newPhone. Refusals up to the final removal
    // leave the code in the table, so the user can correct the input and try again until it
    // expires.
    const QString allUserId = request.field(QStringLiteral("allUserId"));
    const QString code = request.field(QStringLiteral("code"));
    const QString newValue = request.field(newKey);
    QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"), allUserId);
    if (!user || text(*user, kind) != request.field(oldKey))
        return status(QStringLiteral("2"), QStringLiteral("原账号不正确"));
    const QJsonObject *sent = service.store().findIf(ChangeCodes, [&](const QJsonObject &c) {
        return text(c, QStringLiteral("allUserId")) == allUserId && text(c, QStringLiteral("kind")) == kind;
    });
    // The same rule as at login: the row exists, the code is not empty and equal, and its end lies
    // strictly in the future.
    const bool valid =
        sent && !code.isEmpty() && text(*sent, QStringLiteral("code")) == code &&
        qint64(sent->value(QStringLiteral("expiresAt")).toDouble()) > QDateTime::currentMSecsSinceEpoch();
    if (!valid)
        return status(QStringLiteral("2"), QStringLiteral("验证码错误或已失效"));
    if (newValue.isEmpty())
        return status(QStringLiteral("2"), QStringLiteral("新账号不能为空"));
    // The user's own record is excluded, so entering the current value again is not reported as
    // taken. Uniqueness is needed because the login routes search by phone or e-mail and take the
    // first match.
    if (service.store().findIf(Users, [&](const QJsonObject &u) {
            return text(u, kind) == newValue && text(u, QStringLiteral("allUserId")) != allUserId;
        }))
        return status(QStringLiteral("2"), QStringLiteral("该账号已被使用"));
    // Uses up the code only once all checks have passed. The row behind sent goes with it, so
    // nothing after this may read that pointer.
    service.store().removeIf(ChangeCodes, [&](const QJsonObject &c) {
        return text(c, QStringLiteral("allUserId")) == allUserId && text(c, QStringLiteral("kind")) == kind;
    });
    // The login routes read the same key, so the new value works for the next login at once.
    user->insert(kind, newValue);
    return status(QStringLiteral("3"), kind == QLatin1String("phone") ? QStringLiteral("手机号码修改成功")
                                                                      : QStringLiteral("邮箱修改成功"));
}

// The keys that an update copies from the request. The defaults in getUserPrivacyConfig list the
// same four and have to be kept in step.
const QStringList PrivacyFlags{QStringLiteral("allowAll"), QStringLiteral("allowOffice"),
                               QStringLiteral("allowTeam"), QStringLiteral("allowNone")};

// Registers the phone and e-mail changes, each as a pair of routes that share sendChangeCode() and
// changeContact(), and the privacy settings. The sending route has to be called before the
// changing one, which finds no code otherwise.
void installSecurity(DevService &service)
{
    service.route(QStringLiteral("accountController"), QStringLiteral("sendCodeForChangePhone"),
                  [&service](const Request &request) {
                      return sendChangeCode(service, request, QStringLiteral("phone"));
                  });
    service.route(QStringLiteral("accountController"), QStringLiteral("sendCodeForChangeEmail"),
                  [&service](const Request &request) {
                      return sendChangeCode(service, request, QStringLiteral("email"));
                  });
    service.route(QStringLiteral("accountController"), QStringLiteral("changePhone"),
                  [&service](const Request &request) {
                      return changeContact(service, request, QStringLiteral("phone"),
                                           QStringLiteral("oldPhone"), QStringLiteral("newPhone"));
                  });
    service.route(QStringLiteral("accountController"), QStringLiteral("changeEmail"),
                  [&service](const Request &request) {
                      return changeContact(service, request, QStringLiteral("email"),
                                           QStringLiteral("oldEmail"), QStringLiteral("newEmail"));
                  });

    // Who may find the user; a user who never chose is found by the own office and team.
    service.route(
        QStringLiteral("userPrivacyConfigController"), QStringLiteral("getUserPrivacyConfig"),
        [&service](const Request &request) {
            const QString allUserId = request.field(QStringLiteral("allUserId"));
            const QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"), allUserId);
            if (!user)
                return DevService::json({{QStringLiteral("result"), false}});
            QJsonObject bean = user->value(QStringLiteral("privacy")).toObject();
            // Defaults are used only while nothing is stored. They are not written to the user
            // record, so reading the settings does not count as choosing them.
            if (bean.isEmpty())
                bean = {{QStringLiteral("allowAll"), QStringLiteral("0")},
                        {QStringLiteral("allowOffice"), QStringLiteral("1")},
                        {QStringLiteral("allowTeam"), QStringLiteral("1")},
                        {QStringLiteral("allowNone"), QStringLiteral("0")}};
            // The id is added to the copy for the reply and does not become part of the stored
            // settings.
            bean.insert(QStringLiteral("allUserId"), allUserId);
            return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("bean"), bean}});
        });
    service.route(QStringLiteral("userPrivacyConfigController"), QStringLiteral("updateUserPrivacyConfig"),
                  [&service](const Request &request) {
                      QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"),
                                                               request.field(QStringLiteral("allUserId")));
                      // This route answers result as the text true or false, while
                      // getUserPrivacyConfig sends a JSON boolean; a client has to read each in
                      // its own type.
                      if (!user)
                          return DevService::json({{QStringLiteral("result"), QStringLiteral("false")}});
                      QJsonObject privacy;
                      // Builds a new object with all four flags, so the earlier settings are
                      // replaced as a whole and not merged. As the keys are then present, whatever
                      // their values, the defaults above no longer apply to this user.
                      for (const QString &flag : PrivacyFlags)
                          privacy.insert(flag, request.field(flag));
                      user->insert(QStringLiteral("privacy"), privacy);
                      return DevService::json({{QStringLiteral("result"), QStringLiteral("true")}});
                  });
}

// Registers the upload route and publishes the pictures of the users already in the table. The
// loop runs once, so users must be in the store before install() is called; pictures uploaded
// later are served by modifyUserHead().
void installHeads(DevService &service)
{
    service.route(QStringLiteral("allUserController"), QStringLiteral("modifyUserHead"),
                  [&service](const Request &request) { return modifyUserHead(service, request); });
    const QVector<QJsonObject> &users = service.store().table(Users);
    for (const QJsonObject &user : users) {
        const QString head = text(user, QStringLiteral("head"));
        // Seeded pictures come from the Qt resources compiled into the program and are published
        // under the same path that headUrl() builds.
        QFile file(QStringLiteral(":/devservice/heads/") + head);
        // A user without a picture is skipped before any file is opened, and a resource that
        // cannot be opened is passed over without a message.
        if (!head.isEmpty() && file.open(QIODevice::ReadOnly))
            service.serveFile(QStringLiteral("/devservice/heads/") + head, file.readAll());
    }
}

} // namespace accountRoutes
} // namespace

// Call it after the tables are filled, because installHeads() reads the users at once while the
// other handlers look them up per request. The service must outlive its routes, which hold a
// reference to it.
void AccountRoutes::install(DevService &service)
{
    using namespace accountRoutes;
    installLogin(service);
    installLawyerData(service);
    installHeads(service);
    installSecurity(service);
}

// Builds the address from the file name in the record on each call, so a changed head or base
// address shows in the next reply. Without a picture it gives an empty string, not the address of
// the bare folder.
QString AccountRoutes::headUrl(DevService &service, const QJsonObject &user)
{
    using namespace accountRoutes;
    const QString head = text(user, QStringLiteral("head"));
    return head.isEmpty() ? QString() : service.baseUrl() + QStringLiteral("/devservice/heads/") + head;
}

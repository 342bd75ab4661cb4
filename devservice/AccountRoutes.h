#pragma once

#include <QString>

class DevService;
class QJsonObject;

// The account controllers of the development service: password, phone-code
// and WeChat login, log-out, the registered-lawyer showcase and the
// lawyer's own data. Verification codes are written to the service log,
// since no text message is sent.
class AccountRoutes final
{
public:
    static void install(DevService &service);
    // The address of the user's head picture, empty when the user has none.
    static QString headUrl(DevService &service, const QJsonObject &user);
    // A user as lists and pickers show a lawyer.
    static QJsonObject lawyerInfo(DevService &service, const QJsonObject &user);
    // A person the service knows: a user of the application or a lawyer of
    // another office (who has no login here). Null when unknown or empty.
    static const QJsonObject *findPerson(DevService &service, const QString &allUserId);
    static const QJsonObject *findPersonByAccount(DevService &service, const QString &memberAccount);
    // The lawyers of other offices, seeded so that their lists have pages.
    static const QString OtherLawyers;

    static constexpr int CodeLifetimeMs = 5 * 60 * 1000;
};

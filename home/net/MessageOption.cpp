/*
 * Sends the dashboard's requests and turns their replies into signals. Each request method posts
 * its arguments as name and text pairs, together with a MessageNet::Action number. That number
 * comes back to handleReply as actionId and selects both the JSON reader and the signal. Nothing
 * is stored between request and reply, so a slot learns only what the reply itself contains.
 */
#include "home/net/MessageOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/LogMask.h"

#include <QDebug>

namespace {

const QString MsgController = QStringLiteral("msgController");
const QString AgendaController = QStringLiteral("userAgendaRemindController");

} // namespace

MessageOption::MessageOption(QObject *parent) : NetworkOption(parent) {}

void MessageOption::getIndexCount(const QString &allUserId)
{
    post(MsgController, QStringLiteral("getIndexCount"), {{QStringLiteral("allUserId"), allUserId}},
         MessageNet::getIndexCount);
}

// The status travels as decimal text, so 4 is sent as "4". The signal for the reply carries only
// the days and not the status asked for.
void MessageOption::getAgendaIndex(const QString &allUserId, int status)
{
    post(AgendaController, QStringLiteral("getAgendaIndex"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("status"), QString::number(status)}},
         MessageNet::getAgendaIndex);
}

void MessageOption::updateAgendaFinish(const QString &allUserId, const QString &id, int finish)
{
    post(AgendaController, QStringLiteral("updateAgendaFinish"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("id"), id},
          {QStringLiteral("finish"), QString::number(finish)}},
         MessageNet::updateAgendaFinish);
}

void MessageOption::getDynamicModule(const QString &allUserId, const QString &dynamicId)
{
    post(MsgController, QStringLiteral("getDynamicModule"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("dynamicId"), dynamicId}},
         MessageNet::getDynamicModule);
}

void MessageOption::getLawArticlesInfo(const QString &allUserId)
{
    post(MsgController, QStringLiteral("getLawArticlesInfo"), {{QStringLiteral("allUserId"), allUserId}},
         MessageNet::getLawArticlesInfo);
}

void MessageOption::updateLawArticlesShow(const QString &allUserId, int lawArticles)
{
    post(MsgController, QStringLiteral("updateLawArticlesShow"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("lawArticles"), QString::number(lawArticles)}},
         MessageNet::updateLawArticlesShow);
}

void MessageOption::getModuleStatus(const QString &allUserId, const QString &moduleId, const QString &module)
{
    post(MsgController, QStringLiteral("getModuleStatus"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("moduleId"), moduleId},
          {QStringLiteral("module"), module}},
         MessageNet::getModuleStatus);
}

// Emits at most one signal per reply. Except for getAgendaIndex, the signal is emitted whatever
// root holds, so a reply with missing keys reaches the slots as a record of default values.
void MessageOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const QJsonObject root = JsonRules::parseDocument(body).object;
    switch (actionId) {
    case MessageNet::getIndexCount:
        emit signalGetIndexCount(parseCountReply(root));
        break;
    // An empty "list" still emits and hands over no days, while a reply without the key emits
    // nothing, so listeners keep what they show.
    case MessageNet::getAgendaIndex:
        if (root.contains(QLatin1String("list"))) {
            QVector<MessageNet::HomePageScheduleList> days;
            parseHomePageScheduleList(JsonRules::array(root, "list"), days);
            emit signalGetAgendaIndex(days);
        }
        break;
    case MessageNet::updateAgendaFinish:
        emit signalUpdateAgendaFinish(isResultTrue(root));
        break;
    case MessageNet::getDynamicModule:
        emit signalGetDynamicModule(parseDynamicResult(root));
        break;
    case MessageNet::getLawArticlesInfo:
        emit signalGetLawArticlesInfo(parseLawArticlesInfoList(root));
        break;
    case MessageNet::updateLawArticlesShow:
        emit signalUpdateLawArticlesShow(isResultTrue(root));
        break;
    case MessageNet::getModuleStatus:
        qCDebug(lcNet).noquote() << "MessageNet::Action::getModuleStatus == " << LogMask::body(body);
        // The two arguments come from different levels of the reply: the flag from root itself,
        // the record from the nested "data" object.
        emit signalGetModuleStatus(JsonRules::flag(root, "result"),
                                   parseModuleStatusInfo(JsonRules::object(root, "data")));
        break;
    // A number outside MessageNet::Action is dropped without a signal.
    default:
        break;
    }
}

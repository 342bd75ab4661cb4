#pragma once

#include "home/net/MessageNet.h"
#include "network/net/NetworkOption.h"

// The client of the home dashboard's controllers ("msgController" and the
// dashboard's part of "userAgendaRemindController"). Every user makes its own
// and connects only the signals it needs; each request answers with the
// signal of the same name.
class MessageOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(MessageOption)

public:
    explicit MessageOption(QObject *parent);

    void getIndexCount(const QString &allUserId);
    // status: 1 pending, 2 expired, 3 completed, 4 the schedule list.
    void getAgendaIndex(const QString &allUserId, int status);
    void updateAgendaFinish(const QString &allUserId, const QString &id, int finish);
    void getDynamicModule(const QString &allUserId, const QString &dynamicId);
    void getLawArticlesInfo(const QString &allUserId);
    // lawArticles: 0 lets the daily article open after login, 1 stops it.
    void updateLawArticlesShow(const QString &allUserId, int lawArticles);
    // module: "lawCase", "workRecord", "agenda" or "task".
    void getModuleStatus(const QString &allUserId, const QString &moduleId, const QString &module);

signals:
    void signalGetIndexCount(MessageNet::CountReply reply);
    // Only for a reply that carries "list".
    void signalGetAgendaIndex(QVector<MessageNet::HomePageScheduleList> days);
    void signalUpdateAgendaFinish(bool result);
    void signalGetDynamicModule(MessageNet::DynamicResult result);
    void signalGetLawArticlesInfo(MessageNet::LawArticlesInfoList reply);
    void signalUpdateLawArticlesShow(bool result);
    // ret: the reply's "result" as a JSON boolean; info: its "data".
    void signalGetModuleStatus(bool ret, MessageNet::ModuleStatusInfo info);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;
};

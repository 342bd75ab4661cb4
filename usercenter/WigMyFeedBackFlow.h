#pragma once

#include "network/net/UserFeedbackNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigMyFeedBackFlow;
}

// One processing step of the user's own opinion on the timeline: date and
// time, done or not, what was done, how long it took and, on the first step,
// the handler with a way to chat with him.
class WigMyFeedBackFlow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyFeedBackFlow)

public:
    explicit WigMyFeedBackFlow(QWidget *parent);
    ~WigMyFeedBackFlow() override;

    void setFlowInfo(const UserFeedbackNet::FeedBackReply &reply);
    // Shows the handler's row.
    void setWorkPersonnel(const UserFeedbackNet::WorkPersonnel &worker);

signals:
    // id: the handler's IM account.
    void signalChatWithWorker(QString id, QString name);

public slots:
    void setHeadPixmap(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The handler's name is elided again to the room the new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showWorkerName();

    std::unique_ptr<Ui::WigMyFeedBackFlow> ui;
    UserFeedbackNet::WorkPersonnel m_worker;
    QString m_content;
};

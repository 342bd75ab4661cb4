#pragma once

#include "home/net/MessageNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigHome;
}

class WigChatWidget;
class WigIntegral;

// The dashboard, first page of the home stack: the tool row, the case
// counters with the motto, the schedule tabs and the latest dynamics, and a
// customer-service chat that slides in over the page. It asks nothing of the
// service itself: the stack hands it the counters, and every click becomes a
// signal.
class WigHome final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigHome)

public:
    explicit WigHome(QWidget *parent);
    ~WigHome() override;

    void setMessage(const MessageNet::CountReply &reply);

signals:
    // 0 received this month, 1 in progress, 2 closed this month.
    void signalGoCase(int page);
    void signalGoScheduleHome();
    void signalGotoCustomerService();
    void signalGoContact();
    void signalGocal(int page);
    void signalGetDynamicModule(QString dynamicId);

public slots:
    void slotBtCourt();
    void slotBtContact();
    void slotBtToolWeb();
    void slotBtcal();
    void slotHomePage();
    void on_btn_wdtd_clicked();
    void on_btn_integral_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openCustomerService();

    std::unique_ptr<Ui::WigHome> ui;
    WigChatWidget *m_chat = nullptr;
    WigIntegral *m_integral = nullptr;
};

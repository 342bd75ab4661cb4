#pragma once

#include <QWidget>

class QTimer;
class WigModifyPrice;

namespace Ui {
class WigOrderOperating;
}

// The action bar of the order detail page: a tip line and the buttons to
// grab, confirm the service, accept the client's quote, change the price,
// accept or reject. Each action is confirmed first and then signalled; the
// page sends the request. An open order can be grabbed only ten seconds
// after it is shown.
class WigOrderOperating final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderOperating)

public:
    static constexpr int kGrabCountdown = 10;

    explicit WigOrderOperating(QWidget *parent);
    ~WigOrderOperating() override;

    void showQuoteButtons();
    void hideQuoteButtons();
    void showConfirmService();
    void hideConfirmService();
    void showOrderNow();
    void hideOrderNow();
    void showReject();
    void hideReject();
    void hideGrab();
    void showWord(const QString &word);
    void hideWord();
    void setPriceAndType(int price, int serviceType);
    void startGrabCountdown();
    // Hides the frames, and the whole bar, that show nothing.
    void updateFrames();
    QString serviceTypeName() const;

signals:
    void signalOrderNow();
    void signalOrderReject();
    void signalGradOrder();
    void signalModifyPrice(int price, QString description);
    void signalConfirmService();

public slots:
    void on_pushButton_confirm_service_clicked();
    void on_pushButton_order_now_clicked();
    void on_pushButton_order_reject_clicked();
    void OnConfirmModifyPrice(int price, QString description);
    void on_pushButton_order_grad_clicked();
    void OnTimerOut();
    void on_pushButton_confirm_quotation_clicked();
    void on_pushButton_modify_price_clicked();

private:
    bool confirm(const QString &text);
    void showGrabText();

    Ui::WigOrderOperating *ui;
    WigModifyPrice *m_modifyPrice;
    QTimer *m_countdownTimer;
    QString m_grabText;
    int m_countdown = kGrabCountdown;
    int m_price = 0;
    int m_serviceType = 0;
};

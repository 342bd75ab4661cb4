#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QStringList>
#include <QWidget>

class MessageBox;
class SelvardOption;
class WigAnswerProcess;
class WigEditAppraiseItem;
class WigEvaluatedItem;
class WigLawyerAnswers;
class WigOrderMsg;
class WigOrderOperating;

// The body of the order detail page: the order card, the action bar, the
// answers and the answer editor. It decides which actions the order allows,
// sends them and re-reads the order after each, so what it shows is always
// the service's state of the order.
class WigOrderBase final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderBase)

public:
    explicit WigOrderBase(QWidget *parent);

    void setOrderInfo(const SelvardNet::orderInfo &info);
    const SelvardNet::orderInfo &orderInfo() const { return m_info; }

private slots:
    void OnGradOrder();
    void OnOrderNow();
    void OnOrderReject();
    void OnModifyPrice(int price, QString description);
    void OnConfirmService();
    void OnAnswer(QString text, QStringList files);
    void OnRobbingOrder(bool result);
    void OnAddServiceReply(bool result, const SelvardNet::ReplyInfo &info);
    void OnUpdateAcceptService(bool result);
    void OnLawyerAcceptStatus(bool result);
    void OnNetConfirmService(bool result);
    void OnOrderInfo(bool result, const SelvardNet::orderInfo &info);
    void OnEvaluatedItemClicked();
    void slotUpdateOrderMsg(QString id);

private:
    void applyOrderButtons();
    // Accept, reject or name a price, by the order's model; false when the
    // model has no such request.
    bool answerOrder(const QString &option, bool accept, int price);
    void showProgress();
    void reread();
    void onActionDone(bool result);
    bool isContractOrder() const;

    WigOrderMsg *m_card;
    WigAnswerProcess *m_answers;
    WigLawyerAnswers *m_editor;
    WigOrderOperating *m_actions;
    SelvardOption *m_option;
    MessageBox *m_grabbedNotice;
    SelvardNet::orderInfo m_info;
    WigEvaluatedItem *m_evaluated;
    WigEditAppraiseItem *m_appraise;
    int m_price = 0;
    QWidget *m_page;
};

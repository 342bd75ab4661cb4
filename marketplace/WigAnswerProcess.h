#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

namespace Ui {
class WigAnswerProcess;
}

// The answers exchanged on an order ("解答过程"), and the lawyer's own quote
// where it differs from the order's price.
class WigAnswerProcess final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAnswerProcess)

public:
    explicit WigAnswerProcess(QWidget *parent);
    ~WigAnswerProcess() override;

    void clear();
    void setReplies(const QVector<SelvardNet::ReplyInfo> &replies);
    void addReply(const SelvardNet::ReplyInfo &reply);
    void showQuote(int price);
    void hideQuote();

private:
    Ui::WigAnswerProcess *ui;
};

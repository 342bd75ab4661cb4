#pragma once

#include "service/net/ServiceDefine.h"

#include <QWidget>

namespace Ui {
class WigServiceLawyerReply;
}

// One lawyer's part of a consultation: head image, name, office, the won
// badge and his answers with the client's follow-ups, in order.
class WigServiceLawyerReply final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceLawyerReply)

public:
    explicit WigServiceLawyerReply(QWidget *parent = nullptr);
    ~WigServiceLawyerReply() override;

    void setReplyBean(const ServiceDefine::ReplyBean &bean);
    void appendReply(const ServiceDefine::Reply &reply);
    QString lawyerId() const { return m_lawyerId; }

public slots:
    void OnIamgeFinish(QString path);

private:
    QString m_lawyerId;
    Ui::WigServiceLawyerReply *ui;
};

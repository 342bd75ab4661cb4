#pragma once

#include "marketplace/net/SelvardNet.h"
#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

namespace ServiceDefine {
struct Reply;
}

namespace Ui {
class WigAnswerOne;
}

// One answer bubble of a marketplace order or an online consultation: the
// text and its time, coloured by who wrote it, the lawyer's or the client's
// icon, and the attachments as read-only chips. Filled once, when built.
class WigAnswerOne final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAnswerOne)

public:
    WigAnswerOne(QWidget *parent, const ServiceDefine::Reply &reply);
    WigAnswerOne(QWidget *parent, const SelvardNet::ReplyInfo &reply);
    ~WigAnswerOne() override;

private:
    void fill(bool lawyer, const QString &content, const QString &time,
              const QVector<Network::AllFileModel> &files);

    Ui::WigAnswerOne *ui;
};

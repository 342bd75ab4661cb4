#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

// One answer bubble of an order or a consultation: the text and its time,
// coloured by who wrote it, and its attachments.
class WigAnswerOne final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAnswerOne)

public:
    WigAnswerOne(QWidget *parent, const SelvardNet::ReplyInfo &reply);
};

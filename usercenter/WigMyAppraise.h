#pragma once

#include "network/net/UserFeedbackNet.h"

#include <QWidget>

#include <memory>

class WigAdviserStarClass;

namespace Ui {
class WigMyAppraise;
}

// The user's own rating of a processed opinion, under its card: the user's
// picture and name, the stars, the text and when it was given.
class WigMyAppraise final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyAppraise)

public:
    explicit WigMyAppraise(QWidget *parent);
    ~WigMyAppraise() override;

    void setAppraiseInfo(const UserFeedbackNet::FeedBackPraise &praise);

public slots:
    void setHeadPixmap(QString imageStr);

private:
    std::unique_ptr<Ui::WigMyAppraise> ui;
    WigAdviserStarClass *m_stars = nullptr;
};

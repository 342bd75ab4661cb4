#pragma once

#include "common/CommonDialog.h"
#include "marketplace/net/SelvardNet.h"
#include "marketplace/net/SelvardProfileNet.h"

#include <QString>

#include <memory>

class SelvardOption;
class WigAdviserStarClass;
class WigOrderMsg;

namespace Ui {
class WigEditAppraiseItem;
}

// The client's appraisal of one order, with the order, and the lawyer's
// answer or an editor to write it (an appraisal is answered once). Opens
// when the detail has arrived.
class WigEditAppraiseItem final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditAppraiseItem)

public:
    explicit WigEditAppraiseItem(QWidget *parent);
    ~WigEditAppraiseItem() override;

    // The order's appraisal; appraiseId may be empty (the detail names it).
    void loadAppraise(const QString &serviceId, const QString &appraiseId);
    QString serviceId() const { return m_serviceId; }
    QString appraiseId() const { return m_appraiseId; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotPraiseDetailInfo(bool result, const SelvardNet::AppraiseInfo &info,
                              const SelvardNet::ServiceDetail &order);
    void slotLawyerReplyPraise(bool result);
    void on_pushButton_reply_clicked();

private:
    void showReplied(bool replied);

    std::unique_ptr<Ui::WigEditAppraiseItem> ui;
    SelvardOption *m_option;
    WigOrderMsg *m_order;
    WigAdviserStarClass *m_stars;
    QString m_serviceId;
    QString m_appraiseId;
};

#pragma once

#include "common/CommonDialog.h"

class QLabel;

// The client's appraisal of one order, with the lawyer's reply.
class WigEditAppraiseItem final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditAppraiseItem)

public:
    explicit WigEditAppraiseItem(QWidget *parent);

    void loadAppraise(const QString &serviceId, const QString &appraiseId);
    QString serviceId() const { return m_serviceId; }
    QString appraiseId() const { return m_appraiseId; }

private:
    QLabel *m_detail;
    QString m_serviceId;
    QString m_appraiseId;
};

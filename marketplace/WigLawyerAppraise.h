#pragma once

#include <QWidget>

// The clients' appraisals of the lawyer, answered from the work bench.
class WigLawyerAppraise final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerAppraise)

public:
    explicit WigLawyerAppraise(QWidget *parent);

signals:
    void signalFanhui();
};

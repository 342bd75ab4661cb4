#pragma once

#include "common/CommonDialog.h"

#include <memory>

class WigServiceUserCenter;

namespace Ui {
class WigLawyerAuthentication;
}

// "添加律师执业证": the certificate form in a dialog, shown when the
// certificate check fails. It relays the form's result.
class WigLawyerAuthentication final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerAuthentication)

public:
    explicit WigLawyerAuthentication(QWidget *parent = nullptr);
    ~WigLawyerAuthentication() override;

    WigServiceUserCenter *form() const { return m_form; }

signals:
    void signalCertificationResult(QString result, QString msg);

public slots:
    void slotCertificationResult(QString result, QString msg);

private:
    std::unique_ptr<Ui::WigLawyerAuthentication> ui;
    WigServiceUserCenter *m_form;
};

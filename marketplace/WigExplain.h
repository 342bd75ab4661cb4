#pragma once

#include "common/CommonDialog.h"

class SelvardOption;

namespace Ui {
class WigExplainForm;
}

// The marketplace's explanation of the lawyer's service for one kind of
// order, fetched anew each time the dialog opens.
class WigExplain final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigExplain)

public:
    explicit WigExplain(QWidget *parent);
    ~WigExplain() override;

    void setServiceType(int serviceType) { m_serviceType = serviceType; }
    int serviceType() const { return m_serviceType; }

public slots:
    void OnExplain(bool result, const QString &explain);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::WigExplainForm *ui;
    SelvardOption *m_option;
    int m_serviceType = 0;
};

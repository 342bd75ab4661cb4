#pragma once

#include "service/net/ServiceDefine.h"

#include <QWidget>

namespace Ui {
class WigServiceItem;
}

// One consultation card of a list: the client, the area, the first line of
// the question, the number of answers (library only), the fee and the time.
class WigServiceItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceItem)

public:
    // mode 0: the consultation library, 1: the lawyer's own answers.
    WigServiceItem(QWidget *parent, int mode);
    ~WigServiceItem() override;

    void setAdvisory(const ServiceDefine::PersonAdvisory &advisory);
    ServiceDefine::PersonAdvisory advisory() const { return m_advisory; }

public slots:
    void OnIamgeFinish(QString path);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void elideContent();

    ServiceDefine::PersonAdvisory m_advisory;
    int m_mode;
    Ui::WigServiceItem *ui;
};

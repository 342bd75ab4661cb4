#pragma once

#include "home/net/MessageNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigHomePageDynamic;
}

// One entry of the dashboard's latest dynamics; a double click asks where it
// leads.
class WigHomePageDynamic final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigHomePageDynamic)

public:
    explicit WigHomePageDynamic(QWidget *parent);
    ~WigHomePageDynamic() override;

    void setDynamicInfo(const MessageNet::DynamicInfo &info);

signals:
    void signalGetDynamicModule(QString dynamicId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEntered(bool entered);

    std::unique_ptr<Ui::WigHomePageDynamic> ui;
    QString m_dynamicId;
};

#pragma once

#include <QWidget>

// The settings of the lawyer's personal home page.
class WigPersonalHomePageSet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPersonalHomePageSet)

public:
    explicit WigPersonalHomePageSet(QWidget *parent);

signals:
    void signalFanhui();
};

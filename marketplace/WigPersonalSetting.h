#pragma once

#include <QWidget>

class QButtonGroup;
class WigLawyerArticle;
class WigPriceSet;

namespace Ui {
class WigPersonalSetting;
}

// The lawyer's personal settings, slid over the work bench: a column of
// page buttons beside the page stack, and a back button. The article page
// is here; the price, service and expertise pages join it as they are built.
class WigPersonalSetting final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPersonalSetting)

public:
    explicit WigPersonalSetting(QWidget *parent);
    ~WigPersonalSetting() override;

    WigPriceSet *pricePage() const { return m_prices; }

signals:
    void signalFanhui();

private:
    Ui::WigPersonalSetting *ui;
    QButtonGroup *m_pages;
    WigLawyerArticle *m_articles;
    WigPriceSet *m_prices;
};

#pragma once

#include <QWidget>

class QButtonGroup;
class WigLawyerAdvisoryType;
class WigLawyerArticle;
class WigPriceSet;
class WigProfessionalServices;

namespace Ui {
class WigPersonalSetting;
}

// The lawyer's personal settings, slid over the work bench: a column of page
// buttons (prices, professional services, articles, areas of expertise)
// beside the page stack, and a back button.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::WigPersonalSetting *ui;
    QButtonGroup *m_pages;
    WigPriceSet *m_prices;
    WigProfessionalServices *m_services;
    WigLawyerArticle *m_articles;
    WigLawyerAdvisoryType *m_expertise;
};

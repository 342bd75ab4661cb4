#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

class SelvardOption;
class WigContractAdvisBench;
class WigOrderDetails;
class WigOrderflow;
class WigPersonalHomePageSet;
class WigSelvardBench;
class WigSelvardSquare;

namespace Ui {
class WigSelvard;
}

// The marketplace shell: the tabs 抢单广场 and 我的工作台 with their unread
// counts, and the panels that slide over it (order detail, order flow,
// advisory-unit bench, home-page settings). It decides on which page an
// order opens.
class WigSelvard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSelvard)

public:
    explicit WigSelvard(QWidget *parent);
    ~WigSelvard() override;

    // What another module asked for (Common::ShowSelvardPage values).
    void gotoPage(const QString &serviceId, int page);
    // The workbench tab with every panel hidden.
    void showWorkbench();
    void setLawyerGrade(int grade);

    WigSelvardBench *workbench() const { return m_workbench; }
    WigSelvardSquare *square() const { return m_square; }

public slots:
    void slotFanhui();
    void on_toolButton_qdgc_clicked();
    void on_toolButton_wdgzt_clicked();
    void slotShowSquareInfo(QString orderId, bool bOrderMsg);
    void slotOrderInfo(bool result, const SelvardNet::orderInfo &info);
    void slotShowAdvisBench(QString advisId, QString packageOrderId);
    void slotAdviserPackageOrderIndex(bool result, const SelvardNet::AdvisoryUnitInfo &info);
    void slotUnReadNum(bool result, const SelvardNet::unReadNumInfo &info);
    void slotUpdateOrderUnRead();
    void slotShowPersonalHomePage();
    void slotUploadContract();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    WigSelvardSquare *ensureSquare();
    template <class Panel> Panel *ensurePanel(Panel *&panel);
    void slideIn(QWidget *panel);
    QList<QWidget *> panels() const;

    Ui::WigSelvard *ui;
    SelvardOption *m_option;
    WigSelvardSquare *m_square = nullptr;
    WigSelvardBench *m_workbench;
    WigOrderDetails *m_orderDetails = nullptr;
    WigOrderflow *m_orderFlow = nullptr;
    WigContractAdvisBench *m_advisBench = nullptr;
    WigPersonalHomePageSet *m_homePageSet = nullptr;
    QString m_packageOrderId;
    bool m_bOrderMsg = false;
};

#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QWidget>

#include <memory>

class ListPager;
class RowWidgetView;
class SelvardOption;
class WigEditAppraiseItem;

namespace Ui {
class WigLawyerAppraise;
}

// The clients' appraisals of the lawyer, all or by whether he answered them,
// one page after the other as the list is scrolled. A row opens the
// appraisal's detail, where it is answered.
class WigLawyerAppraise final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerAppraise)

public:
    explicit WigLawyerAppraise(QWidget *parent);
    ~WigLawyerAppraise() override;

    RowWidgetView *list() const;
    WigEditAppraiseItem *detailDialog() const { return m_detail; }
    int currentPage() const;

signals:
    void signalFanhui();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotLawyerAppraise(bool result, const SelvardNet::AppraiseList &reply);
    void on_comboBox_currentIndexChanged(int index);
    void slotEditAppraise(const QString &serviceId, const QString &id);
    void on_pushButton_fanhui_clicked();

private:
    // From page 1 with the current filter; earlier replies are dropped.
    void reload();

    std::unique_ptr<Ui::WigLawyerAppraise> ui;
    SelvardOption *m_option;
    WigEditAppraiseItem *m_detail;
    ListPager *m_pager;
};

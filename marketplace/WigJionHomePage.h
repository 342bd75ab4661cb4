#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class SelvardOption;
class WigContractPutAway;
class WigFillInfomation;
class WigFinishedPage;
class WigJionUploadContract;
class WigPriceSet;

namespace Ui {
class WigJionHomePage;
}

// The join wizard of a lawyer who has not joined the marketplace: contract
// samples, profile, prices, then the application's outcome, from which the
// application can be withdrawn.
class WigJionHomePage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigJionHomePage)

public:
    explicit WigJionHomePage(QWidget *parent);
    ~WigJionHomePage() override;

    // 0 not applied and 4 withdrawn: the first step; 2 under review and 3
    // rejected (with the opinion): the outcome.
    void setLawyerStatus(int status, const QString &opinion);
    int step() const { return m_step; }
    WigJionUploadContract *uploadPage() const { return m_uploadPage; }
    WigFinishedPage *finishedPage() const { return m_finishedPage; }
    WigContractPutAway *listingForm() const { return m_listingForm; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotHomePage();
    void setStep(int step);
    void on_pushButton_jionPrev_clicked();
    void on_pushButton_jionNext_clicked();
    void slotShowContractPutAway(const QString &id);
    void on_pushButton_recall_clicked();
    void slotUpdateLawyerStatus(bool result);
    void slotUpdateFillInfoSuccess(bool flag);

private:
    // The wizard's first step with its buttons as at the start.
    void showFirstStep();

    std::unique_ptr<Ui::WigJionHomePage> ui;
    SelvardOption *m_option;
    WigJionUploadContract *m_uploadPage;
    WigFillInfomation *m_profilePage;
    WigPriceSet *m_pricePage;
    WigFinishedPage *m_finishedPage;
    WigContractPutAway *m_listingForm;
    int m_step = 0;
};

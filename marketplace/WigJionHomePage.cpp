/*
 * Drives a four-page stack in which the page index is the step number. A page change in the stack
 * reaches setStep through currentChanged, which updates m_step, the step labels and, on the last
 * step, the buttons. Next saves the profile or the prices before moving on; the profile page
 * answers by signal, the price page by return value. Withdrawing goes through m_option and returns
 * to the first step only when the reply reports success. The listing form lies outside the stack
 * and slides over it.
 */
#include "marketplace/WigJionHomePage.h"
#include "ui_WigJionHomePage.h"

#include "common/Global.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "marketplace/WigContractPutAway.h"
#include "marketplace/WigFillInfomation.h"
#include "marketplace/WigFinishedPage.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigPriceSet.h"
#include "marketplace/net/SelvardOption.h"

#include <QLabel>

namespace {

// The values are page indexes in the stack, so the constructor must add the pages in this order.
enum JoinStep
{
    StepUpload = 0,
    StepProfile = 1,
    StepPrices = 2,
    StepFinished = 3
};

constexpr int kJoinNotApplied = 0;
constexpr int kJoinWithdrawn = 4;
constexpr int kJoinSlideMs = 500;

} // namespace

WigJionHomePage::WigJionHomePage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigJionHomePage>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    connect(m_option, &SelvardOption::signalUpdateLawyerStatus, this,
            &WigJionHomePage::slotUpdateLawyerStatus);
    ui->verticalLayout->setSpacing(scaleByDpi(16));
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &WigJionHomePage::setStep);

    m_uploadPage = new WigJionUploadContract(ui->stackedWidget, false);
    m_profilePage = new WigFillInfomation(ui->stackedWidget, false);
    m_pricePage = new WigPriceSet(ui->stackedWidget, false);
    m_finishedPage = new WigFinishedPage(ui->stackedWidget);
    for (QWidget *page : {static_cast<QWidget *>(m_uploadPage), static_cast<QWidget *>(m_profilePage),
                          static_cast<QWidget *>(m_pricePage), static_cast<QWidget *>(m_finishedPage)})
        ui->stackedWidget->addWidget(page);
    connect(m_uploadPage, &WigJionUploadContract::signalPutawayContract, this,
            &WigJionHomePage::slotShowContractPutAway);
    ui->pushButton_jionPrev->hide();
    ui->pushButton_recall->hide();

    // A child of the wizard, not a page of the stack, so opening it leaves the current step as it
    // is.
    m_listingForm = new WigContractPutAway(this);
    connect(m_listingForm, &WigContractPutAway::signalFanhui, this, &WigJionHomePage::slotHomePage);
    connect(m_listingForm, &WigContractPutAway::signalUpdateContractList, m_uploadPage,
            &WigJionUploadContract::updatContractList);
    // Without an explicit hide, Qt would show this child together with the wizard.
    m_listingForm->hide();
    connect(m_profilePage, &WigFillInfomation::siganlUpdateFillInfoSuccess, this,
            &WigJionHomePage::slotUpdateFillInfoSuccess);
}

WigJionHomePage::~WigJionHomePage() = default;

// With step 2, i / 2 + 1 runs 1, 1, 2, 2, 3, 3 over the six labels, so the first two pairs are
// checked and the last is not. Buttons are touched only for the outcome; on leaving it,
// showFirstStep has to restore them.
void WigJionHomePage::setStep(int step)
{
    QLabel *const later[] = {ui->label_Step2,     ui->label_JionTwo, ui->label_Step3,
                             ui->label_jionThree, ui->label_Step4,   ui->label_jionFour};
    // Each step lights its own number and name and those before it.
    for (int i = 0; i < 6; ++i)
        later[i]->setProperty("checked", i / 2 + 1 <= step);
    if (step == StepFinished) {
        ui->pushButton_jionPrev->hide();
        ui->pushButton_jionNext->hide();
        ui->pushButton_recall->show();
    }
    m_step = step;
    // The style sheet does not re-evaluate a changed dynamic property by itself, so each label is
    // repolished.
    for (QLabel *label : later)
        repolishWidget(label);
}

void WigJionHomePage::on_pushButton_jionNext_clicked()
{
    QWidget *current = ui->stackedWidget->currentWidget();
    if (current == m_profilePage) {
        // The prices follow once the profile is saved.
        m_profilePage->validateAndSave(true);
        return;
    }
    if (current == m_pricePage) {
        // A failed check keeps the wizard on the prices and submits nothing.
        if (!m_pricePage->validateAndSave())
            return;
        m_finishedPage->submitApplication();
        m_finishedPage->setStatus(1, QString());
    }
    const int next = m_step + 1;
    if (next < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(next);
    // m_step is already the new step here: setCurrentIndex emits currentChanged, and so runs
    // setStep, before it returns.
    if (m_step == ui->stackedWidget->count() - 1) {
        ui->pushButton_jionNext->hide();
        ui->pushButton_jionPrev->hide();
    } else {
        ui->pushButton_jionPrev->show();
    }
}

void WigJionHomePage::on_pushButton_jionPrev_clicked()
{
    if (m_step > 0)
        ui->stackedWidget->setCurrentIndex(m_step - 1);
    if (m_step == StepUpload)
        ui->pushButton_jionPrev->hide();
    ui->pushButton_jionNext->show();
}

void WigJionHomePage::slotUpdateFillInfoSuccess(bool)
{
    ui->stackedWidget->setCurrentWidget(m_pricePage);
}

void WigJionHomePage::setLawyerStatus(int status, const QString &opinion)
{
    if (status == kJoinNotApplied || status == kJoinWithdrawn) {
        showFirstStep();
        return;
    }
    // Called directly because currentChanged is not emitted when the outcome page is already
    // current.
    setStep(StepFinished);
    // Statuses run one ahead of the outcome pages: 2 gives page 1 (under review), 3 gives page 2
    // (not passed).
    m_finishedPage->setStatus(status - 1, opinion);
    ui->stackedWidget->setCurrentWidget(m_finishedPage);
}

void WigJionHomePage::showFirstStep()
{
    ui->stackedWidget->setCurrentWidget(m_uploadPage);
    ui->pushButton_jionPrev->hide();
    ui->pushButton_jionNext->show();
    ui->pushButton_recall->hide();
    setStep(StepUpload);
}

void WigJionHomePage::on_pushButton_recall_clicked()
{
    m_option->updateLawyerStatus(kJoinWithdrawn);
}

// Hears only this page's own m_option, so the reply to submitApplication, sent through the
// finished page's object, never shows a withdrawal tip.
void WigJionHomePage::slotUpdateLawyerStatus(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("撤回失败"));
        return;
    }
    Global::showInfoTip(tr("撤回成功"));
    showFirstStep();
}

void WigJionHomePage::slotShowContractPutAway(const QString &id)
{
    m_listingForm->loadContract(id);
    SlidePanel::slideIn(m_listingForm, this, kJoinSlideMs);
}

// Slides out whichever panel emitted the signal; called directly, sender() is null and nothing
// happens.
void WigJionHomePage::slotHomePage()
{
    auto *panel = qobject_cast<QWidget *>(sender());
    if (panel)
        SlidePanel::slideOut(panel, this, kJoinSlideMs);
}

void WigJionHomePage::resizeEvent(QResizeEvent *event)
{
    // Shown: it keeps covering the wizard; slid out: it stays beside it.
    if (m_listingForm->isVisible())
        m_listingForm->setGeometry(rect());
    else
        m_listingForm->setGeometry(SlidePanel::outside(this));
    QWidget::resizeEvent(event);
}

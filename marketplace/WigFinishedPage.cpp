/*
 * Shows one outcome page of a stacked widget and sends the status that puts the application under
 * review.
 */
#include "marketplace/WigFinishedPage.h"
#include "ui_WigFinishedPage.h"

#include "marketplace/net/SelvardOption.h"

namespace {

constexpr int kJoinUnderReview = 2;

} // namespace

WigFinishedPage::WigFinishedPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigFinishedPage>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
}

WigFinishedPage::~WigFinishedPage() = default;

void WigFinishedPage::setStatus(int index, const QString &opinion)
{
    // The opinion is written before the range check, so an index with no page changes the text but
    // not the page shown.
    ui->label_7->setText(tr("审核不通过：") + opinion);
    if (index >= 0 && index < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(index);
}

int WigFinishedPage::currentStatusIndex() const
{
    return ui->stackedWidget->currentIndex();
}

void WigFinishedPage::submitApplication()
{
    m_option->updateLawyerStatus(kJoinUnderReview);
}

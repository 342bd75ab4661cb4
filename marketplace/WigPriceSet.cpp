/*
 * Loads four consultation prices into line edits whenever the page is shown and sends them back
 * once they pass their minimums. Requests go through m_option and the answers return by signal:
 * slotLawyerServicePrice fills the fields, slotUpdateServicePrice reports whether saving worked.
 * Both the save button and outside callers go through validateAndSave.
 */
#include "marketplace/WigPriceSet.h"
#include "ui_WigPriceSet.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "marketplace/net/SelvardOption.h"

#include <QEvent>
#include <QIntValidator>

namespace {

constexpr int kPriceSideMargin = 40;
constexpr int kHighestPrice = 99999;

// One row of the check in validateAndSave: the field, its lowest accepted price, and the UTF-8
// text shown when the price is below it.
struct PriceMinimum
{
    QLineEdit *edit;
    int minimum;
    const char *message;
};

} // namespace

WigPriceSet::WigPriceSet(QWidget *parent, bool standalone)
    : QWidget(parent), ui(std::make_unique<Ui::WigPriceSet>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    ui->pushButton_save->setVisible(standalone);
    layout()->setContentsMargins(scaleByDpi(kPriceSideMargin), 0, scaleByDpi(kPriceSideMargin), 0);
    // The range starts at 0, not at the minimums, which differ per field. Typing 30 for
    // lineEdit_twzx is therefore accepted here and refused only on saving, where 30 is below 50.
    auto *validator = new QIntValidator(0, kHighestPrice, this);
    for (QLineEdit *edit : {ui->lineEdit_twzx, ui->lineEdit_dhzx, ui->lineEdit_yjls, ui->lineEdit_spzx}) {
        edit->setValidator(validator);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    connect(m_option, &SelvardOption::signalLawyerServicePrice, this, &WigPriceSet::slotLawyerServicePrice);
    connect(m_option, &SelvardOption::signalUpdateServicePrice, this, &WigPriceSet::slotUpdateServicePrice);
    // The widget filters its own events, so eventFilter sees its Show event.
    installEventFilter(this);
}

WigPriceSet::~WigPriceSet() = default;

bool WigPriceSet::eventFilter(QObject *watched, QEvent *event)
{
    // The reply replaces the text of all four fields, including edits that were not saved.
    if (watched == this && event->type() == QEvent::Show)
        m_option->lawyerServicePrice();
    return QWidget::eventFilter(watched, event);
}

void WigPriceSet::slotLawyerServicePrice(bool result, const SelvardNet::ServicePrice &prices)
{
    // On failure the fields keep what they show.
    if (!result)
        return;
    ui->lineEdit_twzx->setText(QString::number(prices.hetongAdvisoryPrice));
    ui->lineEdit_dhzx->setText(QString::number(prices.hetongPhonePrice));
    ui->lineEdit_yjls->setText(QString::number(prices.hetongMeetPrice));
    ui->lineEdit_spzx->setText(QString::number(prices.videoAdvisoryPrice));
}

bool WigPriceSet::validateAndSave()
{
    const PriceMinimum checks[] = {{ui->lineEdit_twzx, 50, "图文咨询价格不能低于50元"},
                                   {ui->lineEdit_spzx, 100, "视频咨询价格不能低于100元"},
                                   {ui->lineEdit_dhzx, 100, "电话咨询价格不能低于100元"},
                                   {ui->lineEdit_yjls, 200, "约见律师价格不能低于200元"}};
    for (const PriceMinimum &check : checks) {
        // Empty text converts to 0 and so fails each minimum. The first failing row ends the
        // check, so one tip appears at a time and nothing is sent.
        if (check.edit->text().toInt() < check.minimum) {
            Global::showErrorTip(QString::fromUtf8(check.message));
            return false;
        }
    }
    SelvardNet::ServicePrice prices;
    prices.hetongPhonePrice = ui->lineEdit_dhzx->text().toInt();
    prices.hetongAdvisoryPrice = ui->lineEdit_twzx->text().toInt();
    prices.hetongMeetPrice = ui->lineEdit_yjls->text().toInt();
    prices.videoAdvisoryPrice = ui->lineEdit_spzx->text().toInt();
    m_option->updateServicePrice(prices);
    return true;
}

void WigPriceSet::slotUpdateServicePrice(bool result)
{
    if (result)
        Global::showInfoTip(QStringLiteral("价格更新成功"));
    else
        Global::showErrorTip(QStringLiteral("价格更新失败"));
}

void WigPriceSet::on_pushButton_save_clicked()
{
    // The result is not needed: a refusal has already shown its tip, and the outcome of a save
    // arrives in slotUpdateServicePrice.
    validateAndSave();
}

#include "marketplace/WigExplain.h"

#include "common/ServiceRichText.h"
#include "common/UiUtils.h"
#include "marketplace/net/SelvardOption.h"
#include "ui_WigExplain.h"

WigExplain::WigExplain(QWidget *parent)
    : CommonDialog(QStringLiteral("律师服务说明"), parent), ui(new Ui::WigExplainForm),
      m_option(new SelvardOption(this))
{
    setObjectName(QStringLiteral("WigExplain"));
    setupForm(*ui);
    // The service writes the explanation as rich text, to be read formatted;
    // a click on a link in it opens nothing.
    ui->label_explain->setTextFormat(Qt::RichText);
    ui->label_explain->setTextInteractionFlags(Qt::NoTextInteraction);
    connect(m_option, &SelvardOption::signalExplain, this, &WigExplain::OnExplain);
}

WigExplain::~WigExplain()
{
    delete ui;
}

void WigExplain::OnExplain(bool result, const QString &explain)
{
    if (!result)
        return;
    ui->label_explain->clear();
    ui->label_explain->setText(
        serviceRichText(scaleStyleSheetPx(currentLogicalDpi(), explain), ui->label_explain->font()));
}

void WigExplain::showEvent(QShowEvent *event)
{
    m_option->explain(m_serviceType);
    CommonDialog::showEvent(event);
}

/*
 * Draws one stage link and lets its sharing be switched. setStageLink copies the link and turns
 * its fields into dynamic properties; a style sheet sees such a change only after a repolish, so
 * each setProperty is followed by one. A click on the share button changes the copy and sends the
 * request at once, while the widgets change only on a successful reply.
 */
#include "case/WigPhases.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "ui_WigPhases.h"

WigPhases::WigPhases(bool isAdvisoryUnitCase, QWidget *parent)
    : QWidget(parent), ui(new Ui::WigPhases), m_isAdvisoryUnitCase(isAdvisoryUnitCase),
      m_option(new LawCaseOption(this))
{
    ui->setupUi(this);
    setFixedHeight(scaleByDpi(46));
    ui->pushButton_shareStageLink->hide();
    connect(m_option, &LawCaseOption::signalUpdateShareLawCaseFlowStageLink, this,
            &WigPhases::slotUpdateShareLawCaseFlowStageLink);
}

WigPhases::~WigPhases()
{
    delete ui;
}

void WigPhases::setStageLink(const LawCaseNet::StageLink &link)
{
    // updateShareButton reads m_link, so the copy must be stored first.
    m_link = link;
    updateShareButton();
    elideLabelText(ui->label_stageLinkName, link.name);
    ui->label_stageLinkName->setProperty("finish", link.status != 0);
    ui->label_stageLinkShareFlag->setProperty("shared", link.share != 0);
    repolishWidget(ui->label_stageLinkShareFlag);
    repolishLabels();
}

void WigPhases::setChecked(bool checked)
{
    ui->label_stageLinkName->setProperty("checked", checked);
    ui->label_stageLinkIcon->setProperty("checked", checked);
    ui->frame_stageLink->setProperty("checked", checked);
    repolishLabels();
}

void WigPhases::repolishLabels()
{
    repolishWidget(ui->label_stageLinkName);
    repolishWidget(ui->label_stageLinkIcon);
    repolishWidget(ui->frame_stageLink);
}

void WigPhases::updateShareButton()
{
    const bool shared = m_link.share != 0;
    ui->pushButton_shareStageLink->setToolTip(shared ? QStringLiteral("取消分享") : QStringLiteral("分享"));
    ui->pushButton_shareStageLink->setProperty("shared", shared);
    repolishWidget(ui->pushButton_shareStageLink);
}

void WigPhases::enterEvent(QEvent *event)
{
    // The constructor hides the button and only this line shows it, so outside an advisory unit's
    // case it never appears.
    if (m_isAdvisoryUnitCase)
        ui->pushButton_shareStageLink->show();
    QWidget::enterEvent(event);
}

void WigPhases::leaveEvent(QEvent *event)
{
    if (m_isAdvisoryUnitCase)
        ui->pushButton_shareStageLink->hide();
    QWidget::leaveEvent(event);
}

void WigPhases::on_pushButton_shareStageLink_clicked()
{
    // The old value is kept because the reply brings only a result and a message. A share of 0
    // becomes 1, any other value becomes 0.
    m_shareBeforeClick = m_link.share;
    m_link.share = m_link.share == 0 ? 1 : 0;
    m_option->updateShareLawCaseFlowStageLink(Global::instance()->userInfo().allUserId, m_link.share,
                                              m_link.stageLinkId);
}

void WigPhases::slotUpdateShareLawCaseFlowStageLink(bool result, QString msg)
{
    if (!result) {
        Global::showErrorTip(msg);
        // The widgets still show the old state, so putting the number back is enough.
        m_link.share = m_shareBeforeClick;
        return;
    }
    Global::showInfoTip(msg);
    ui->label_stageLinkShareFlag->setProperty("shared", m_link.share != 0);
    repolishWidget(ui->label_stageLinkShareFlag);
    updateShareButton();
}

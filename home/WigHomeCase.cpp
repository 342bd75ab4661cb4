/*
 * Shows one of three case sets in a single embedded case list, with a caption that repeats the
 * matching counter. Tab clicks and outside callers meet in updateData, which checks the tab, sets
 * the list's filter and rebuilds the caption. The counters are only stored by setCaseCounts, so it
 * has to run before updateData for the caption to show them.
 */
#include "home/WigHomeCase.h"
#include "ui_WigHomeCase.h"

#include "case/WigCaseManager.h"
#include "common/UiUtils.h"

#include <QButtonGroup>
#include <QDate>

WigHomeCase::WigHomeCase(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigHomeCase>()), m_tabs(new QButtonGroup(this))
{
    ui->setupUi(this);
    ui->horizontalLayout->setSpacing(scaleByDpi(11));
    m_tabs->addButton(ui->toolButton_newCase, 0);
    m_tabs->addButton(ui->toolButton_inCase, 1);
    m_tabs->addButton(ui->toolButton_endCase, 2);
    m_tabs->setExclusive(true);
    connect(m_tabs, &QButtonGroup::idClicked, this, &WigHomeCase::slotBtnClicked);
    m_cases = new WigCaseManager(ui->page, true);
    ui->verticalLayout_widget->addWidget(m_cases);
    ui->stackedWidget->setCurrentIndex(0);
}

WigHomeCase::~WigHomeCase() = default;

void WigHomeCase::setCaseCounts(const MessageNet::CountReply &counts)
{
    m_monthNewCaseCnt = counts.monthNewCaseCnt;
    m_doingCaseCnt = counts.doingCaseCnt;
    m_monthDoneCaseCnt = counts.monthDoneCaseCnt;
}

void WigHomeCase::updateData(int index, bool bRequest)
{
    const QDate today = QDate::currentDate();
    // The year and month prefix suits the two monthly sets: in March 2024 with 5 new cases the
    // caption reads "2024年3月 本月新收案件共 5 个".
    QString caption = QStringLiteral("%1年%2月 ").arg(today.year()).arg(today.month());
    switch (index) {
    case 0:
        ui->toolButton_newCase->setChecked(true);
        m_cases->filterCaseList(QString(), QStringLiteral("newCase"), bRequest);
        caption += QStringLiteral("本月新收案件共 %1 个").arg(m_monthNewCaseCnt);
        break;
    case 1:
        ui->toolButton_inCase->setChecked(true);
        m_cases->filterCaseList(QStringLiteral("2101"), QString(), bRequest);
        // Assigned rather than appended, because the cases in progress are not tied to the current
        // month.
        caption = QStringLiteral("在办案件共 %1 个").arg(m_doingCaseCnt);
        break;
    case 2:
        ui->toolButton_endCase->setChecked(true);
        m_cases->filterCaseList(QString(), QStringLiteral("monthDoneCase"), bRequest);
        caption += QStringLiteral("本月结案共 %1 个").arg(m_monthDoneCaseCnt);
        break;
    // Another index leaves the tabs and the filter alone, and the caption shows just the year and
    // month.
    default:
        break;
    }
    ui->label_text->setText(caption);
}

void WigHomeCase::slotBtnClicked(int index)
{
    updateData(index, true);
}

void WigHomeCase::on_pushButton_fanhui_clicked()
{
    emit signalGoHome();
}

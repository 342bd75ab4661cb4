/*
 * Switches between the consultation list and the lawyer's video centre, and lays the detail panel
 * over both. The square and the lawyer's own consultations share one list widget, reloaded with
 * type 0 or 1 and the filter's finish code. A clicked card hands its record to the detail panel,
 * which asks for the full consultation while it slides in and slides out again on its back signal.
 */
#include "service/WigVideoAdvisoryHome.h"

#include "common/EmptyNotice.h"
#include "common/SlidePanel.h"
#include "service/WigVideoAdvisoryDetail.h"
#include "service/WigVideoAdvisoryList.h"
#include "service/WigVideoMyCenter.h"
#include "ui_WigVideoAdvisoryHome.h"

#include <QButtonGroup>
#include <QListView>

namespace {

// The filter lists "全部", "进行中", "已结束"; the service counts 0 all,
// 1 finished, 2 in progress.
int videoFinishCode(int filterIndex)
{
    // The two orders differ: index 1 becomes 2 and index 2 becomes 1. Index 0, and the -1 of a
    // combo box without a choice, ask for all.
    switch (filterIndex) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

} // namespace

WigVideoAdvisoryHome::WigVideoAdvisoryHome(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigVideoAdvisoryHome)
{
    ui->setupUi(this);
    ui->comboBox->setView(new QListView(ui->comboBox));
    auto *tabs = new QButtonGroup(this);
    tabs->setExclusive(true);
    for (QAbstractButton *tab :
         {ui->toolButton_videoSquare, ui->toolButton_my_videoAdvisory, ui->toolButton_videoMyCenter})
        tabs->addButton(tab);
    m_list = new WigVideoAdvisoryList(this);
    ui->stackedWidget->addWidget(m_list);
    ui->stackedWidget->setCurrentWidget(m_list);
    // Nothing is loaded until a tab or a filter is chosen.
    EmptyNotice::show(m_list, QStringLiteral("选择“咨询广场”或“我的咨询”查看视频咨询"));
    connect(m_list, &WigVideoAdvisoryList::SigGotoVideoAdvisoryDetail, this,
            &WigVideoAdvisoryHome::OnGotoVideoAdvisoryDetail);
    // No layout holds the panel. It is created after the stacked widget, so it lies above it, and
    // resizeEvent gives it its size.
    m_detail = new WigVideoAdvisoryDetail(this);
    connect(m_detail, &WigVideoAdvisoryDetail::signalDetailFanhui, this,
            &WigVideoAdvisoryHome::OnDetailFanhui);
    // Without this the panel would appear together with the page.
    m_detail->hide();
}

WigVideoAdvisoryHome::~WigVideoAdvisoryHome()
{
    delete ui;
}

void WigVideoAdvisoryHome::showList(int type)
{
    // The video centre's tab hides the filter, so both list tabs bring it back.
    ui->comboBox->show();
    ui->stackedWidget->setCurrentWidget(m_list);
    EmptyNotice::hide(m_list);
    m_list->reloadList(type, videoFinishCode(ui->comboBox->currentIndex()));
}

void WigVideoAdvisoryHome::on_toolButton_videoSquare_clicked()
{
    showList(0);
}

void WigVideoAdvisoryHome::on_toolButton_my_videoAdvisory_clicked()
{
    showList(1);
}

void WigVideoAdvisoryHome::on_toolButton_videoMyCenter_clicked()
{
    ui->comboBox->hide();
    // Made at the first click and then reused, so its profile is not requested before the tab is
    // opened.
    if (!m_myCenter) {
        m_myCenter = new WigVideoMyCenter(this);
        ui->stackedWidget->addWidget(m_myCenter);
    }
    ui->stackedWidget->setCurrentWidget(m_myCenter);
}

// Before any tab was clicked the filter loads the lawyer's own consultations.
void WigVideoAdvisoryHome::on_comboBox_currentIndexChanged(int index)
{
    EmptyNotice::hide(m_list);
    m_list->reloadList(ui->toolButton_videoSquare->isChecked() ? 0 : 1, videoFinishCode(index));
}

void WigVideoAdvisoryHome::OnGotoVideoAdvisoryDetail(PaidVideoDefine::videoAdvisoryInfo info)
{
    // Asked for before the slide, since the request empties the panel; the previous consultation
    // would otherwise slide in.
    m_detail->requestAdvisoryDetail(info);
    SlidePanel::slideIn(m_detail, this);
}

void WigVideoAdvisoryHome::OnDetailFanhui()
{
    // sender() is null when the slot is called directly rather than by a signal, and then nothing
    // slides.
    auto *panel = qobject_cast<QWidget *>(sender());
    if (!panel)
        return;
    SlidePanel::slideOut(panel, this);
}

void WigVideoAdvisoryHome::resizeEvent(QResizeEvent *event)
{
    m_detail->setGeometry(rect());
    QWidget::resizeEvent(event);
}

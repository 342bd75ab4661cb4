/*
 * Switches a stacked widget between the consultation pages as the tabs are clicked. The library,
 * the own answers and the user center are built up front, while the video page and the reminder
 * dialog are built on first use and then kept. A detail asked for by id goes out through this
 * page's own request object, and its answer comes back as a signal that opens it over the library.
 */
#include "service/WigServiceHome.h"

#include "common/Global.h"
#include "service/DlgReminderSet.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigServiceUserCenter.h"
#include "service/WigVideoAdvisoryHome.h"
#include "service/net/ServiceOption.h"
#include "ui_WigServiceHome.h"

#include <QButtonGroup>

WigServiceHome::WigServiceHome(QWidget *parent) : QWidget(parent), ui(new Ui::WigServiceHome)
{
    ui->setupUi(this);
    m_option = new ServiceOption(this);
    connect(m_option, &ServiceOption::signalAdvisoryInfoDetail, this, &WigServiceHome::OnAdvisoryInfoDetail);
    m_library = new WigConsultingLibrary(this, 0);
    m_myAnswers = new WigConsultingLibrary(this, 1);
    m_userCenter = new WigServiceUserCenter(this);
    ui->stackedWidget->addWidget(m_library);
    ui->stackedWidget->addWidget(m_myAnswers);
    ui->stackedWidget->addWidget(m_userCenter);
    // The group only keeps a single tab checked; the page itself is changed by the click slots.
    auto *tabs = new QButtonGroup(this);
    tabs->setExclusive(true);
    for (QAbstractButton *tab :
         {ui->toolButton_zxk, ui->toolButton_wdjd, ui->toolButton_yhzx, ui->toolButton_spzx})
        tabs->addButton(tab);
}

WigServiceHome::~WigServiceHome()
{
    delete ui;
}

void WigServiceHome::showConsultingLibrary()
{
    ui->toolButton_zxk->setChecked(true);
    // setChecked() does not emit clicked(), so the slot is called by hand to switch the page and
    // reload it.
    on_toolButton_zxk_clicked();
}

void WigServiceHome::requestAdvisoryDetail(const QString &id)
{
    m_option->advisoryInfoDetail(Global::instance()->userInfo().bindAllUserId, id);
}

// The asked-for consultation opens over the library, which comes to the
// front with its tab checked, whatever page was shown before.
void WigServiceHome::OnAdvisoryInfoDetail(ServiceDefine::AdvisoryDetails info)
{
    ui->toolButton_zxk->setChecked(true);
    // The page is switched directly rather than through the tab's slot, which would also reload
    // the library.
    ui->stackedWidget->setCurrentWidget(m_library);
    m_library->slotShowServiceDetail(info);
}

void WigServiceHome::on_toolButton_zxk_clicked()
{
    ui->stackedWidget->setCurrentWidget(m_library);
    m_library->reload();
}

void WigServiceHome::on_toolButton_wdjd_clicked()
{
    ui->stackedWidget->setCurrentWidget(m_myAnswers);
    m_myAnswers->reload();
}

void WigServiceHome::on_toolButton_yhzx_clicked()
{
    ui->stackedWidget->setCurrentWidget(m_userCenter);
}

void WigServiceHome::on_toolButton_spzx_clicked()
{
    // Until the first click here videoHome() returns null.
    if (!m_videoHome) {
        m_videoHome = new WigVideoAdvisoryHome(this);
        ui->stackedWidget->addWidget(m_videoHome);
    }
    ui->stackedWidget->setCurrentWidget(m_videoHome);
}

void WigServiceHome::on_pushButton_service_set_clicked()
{
    if (!m_reminderSet)
        m_reminderSet = new DlgReminderSet(this);
    m_reminderSet->show();
}

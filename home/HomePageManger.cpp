/*
 * Switches the home module between its pages and ties the dashboard to the service and the hub.
 * When the dashboard appears, a counter request goes out through m_option; the reply is stored in
 * m_counts and passed to the dashboard, and the case page is given the stored copy when it opens.
 * The id of a dynamic takes a similar round trip: it comes back as a module name and a module id,
 * which select the navigation signal to emit.
 */
#include "home/HomePageManger.h"
#include "ui_HomePageManger.h"

#include "common/Global.h"
#include "contacts/WigContactsManager.h"
#include "home/WigHome.h"
#include "home/WigHomeCal.h"
#include "home/WigHomeCase.h"
#include "home/net/MessageOption.h"

#include <QEvent>

namespace {

// The address book as a page of its own, not the picker.
constexpr int BrowseMode = 0;

QString currentUserId()
{
    // Read at each request, so that the request carries the user the hub holds at that moment.
    return Global::instance()->userInfo().allUserId;
}

} // namespace

HomePageManger::HomePageManger(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::HomePageManger>()), m_option(new MessageOption(this))
{
    ui->setupUi(this);
    connect(m_option, &MessageOption::signalGetIndexCount, this, &HomePageManger::slotGetIndexCount);
    connect(m_option, &MessageOption::signalGetDynamicModule, this,
            &HomePageManger::slotGetDynamicModuleReply);

    m_home = new WigHome(this);
    // Installed before the dashboard joins the stack, so that its first Show event is caught as
    // well.
    m_home->installEventFilter(this);
    connect(m_home, &WigHome::signalGoCase, this, &HomePageManger::slotGoCase);
    connect(m_home, &WigHome::signalGoScheduleHome, this, &HomePageManger::signalGoScheduleHome);
    connect(m_home, &WigHome::signalGocal, this, &HomePageManger::slotGocal);
    connect(m_home, &WigHome::signalGoContact, this, &HomePageManger::slotGoContact);
    connect(m_home, &WigHome::signalGetDynamicModule, this, &HomePageManger::slotGetDynamicModule);
    ui->stackedWidget->addWidget(m_home);
    // slotGoHome relies on index 0 being the dashboard. Later pages are appended in the order they
    // are first opened, so their index varies and they are selected by pointer.
    ui->stackedWidget->setCurrentIndex(0);

    Global *hub = Global::instance();
    connect(this, &HomePageManger::signalGotoCase, hub, &Global::signalGotoCase);
    connect(this, &HomePageManger::signalGotoSchedule, hub, &Global::signalGotoSchedule);
    connect(this, &HomePageManger::signalGotoWorkRecord, hub, &Global::signalGotoWorkRecord);
    connect(this, &HomePageManger::signalGotoAdvisoryUnit, hub, &Global::signalGotoAdvisoryUnit);
}

HomePageManger::~HomePageManger() = default;

void HomePageManger::setCurrentIndex(int index)
{
    // QStackedWidget ignores an index that has no page, as with a page that has not been opened
    // yet.
    ui->stackedWidget->setCurrentIndex(index);
}

void HomePageManger::slotGoCase(int page)
{
    // The connection is made together with the page: outside this branch each visit would add
    // another one, and slotGoHome would run several times for one signal.
    if (!m_cases) {
        m_cases = new WigHomeCase(this);
        connect(m_cases, &WigHomeCase::signalGoHome, this, &HomePageManger::slotGoHome);
        ui->stackedWidget->addWidget(m_cases);
    }
    // Handed over on each visit, because a newer reply may have replaced m_counts since the page
    // was made.
    m_cases->setCaseCounts(m_counts);
    m_cases->updateData(page, false);
    ui->stackedWidget->setCurrentWidget(m_cases);
}

void HomePageManger::slotGocal(int page)
{
    if (!m_calculators) {
        m_calculators = new WigHomeCal(this);
        connect(m_calculators, &WigHomeCal::signalGoHome, this, &HomePageManger::slotGoHome);
        ui->stackedWidget->addWidget(m_calculators);
    }
    m_calculators->slotBtnClicked(page);
    ui->stackedWidget->setCurrentWidget(m_calculators);
}

void HomePageManger::slotGoHome()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void HomePageManger::slotGoContact()
{
    if (!m_contacts) {
        m_contacts = new WigContactsManager(this, BrowseMode);
        ui->stackedWidget->addWidget(m_contacts);
    }
    ui->stackedWidget->setCurrentWidget(m_contacts);
}

void HomePageManger::slotGetIndexCount(MessageNet::CountReply reply)
{
    m_counts = reply;
    m_home->setMessage(m_counts);
}

void HomePageManger::slotGetDynamicModule(QString dynamicId)
{
    m_option->getDynamicModule(currentUserId(), dynamicId);
}

void HomePageManger::slotGetDynamicModuleReply(MessageNet::DynamicResult result)
{
    // With a status other than 1 the message is shown and no navigation follows. A module name
    // that the chain below does not list is ignored.
    if (result.status != 1) {
        Global::showErrorTip(result.msg);
        return;
    }
    if (result.module == QLatin1String("lawCase"))
        emit signalGotoCase(result.moduleId, Common::CasePageDetails);
    else if (result.module == QLatin1String("workRecord"))
        emit signalGotoWorkRecord(result.moduleId);
    else if (result.module == QLatin1String("agenda"))
        emit signalGotoSchedule(result.moduleId);
    else if (result.module == QLatin1String("task"))
        emit Global::instance()->signalGotoTeamTask(result.moduleId, Common::TaskMsgPageTask, 0);
    else if (result.module == QLatin1String("lawUnit"))
        emit signalGotoAdvisoryUnit(result.moduleId);
}

bool HomePageManger::eventFilter(QObject *watched, QEvent *event)
{
    // Show also arrives when the stack returns from another page, so the counters are renewed on
    // the way back. The event is not swallowed and still reaches the dashboard.
    if (watched == m_home && event->type() == QEvent::Show)
        m_option->getIndexCount(currentUserId());
    return QWidget::eventFilter(watched, event);
}

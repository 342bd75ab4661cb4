#include "app/WorkWidget.h"
#include "ui_WorkWidget.h"

#include "advisory/AdvisoryUnitManager.h"
#include "case/WigCaseManager.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "contacts/WigAskFriend.h"
#include "document/WigRepository.h"
#include "home/DlgArticlesOfLaw.h"
#include "home/HomePageManger.h"
#include "im/WigMsgTaskManager.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/SelvardManager.h"
#include "marketplace/WigEditLawyerArticle.h"
#include "marketplace/WigEditProfessional.h"
#include "network/net/ImageThread.h"
#include "network/net/LogMask.h"
#include "network/net/ServerSetting.h"
#include "schedule/WigScheduleManager.h"
#include "service/LawyerLiceseVerify.h"
#include "service/WigServiceHome.h"
#include "transfer/DlgTransferFile.h"
#include "usercenter/DlgModifyHeader.h"
#include "usercenter/DlgUserCenter.h"
#include "usercenter/WigFeedBack.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>

WorkWidget::WorkWidget(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WorkWidget>())
{
    ui->setupUi(this);

    Global *hub = Global::instance();
    connect(hub, &Global::signalGotoCase, this, &WorkWidget::slotGlobelGotoCase);
    connect(hub, &Global::signalGotoSchedule, this, &WorkWidget::slotGotoSchedule);
    connect(hub, &Global::signalGotoTeamTask, this, &WorkWidget::slotGotoTeamTask);
    connect(hub, &Global::signalGotoCustomerService, this, &WorkWidget::slotGotoCustomerService);
    connect(hub, &Global::signalGotoWorkRecord, this, &WorkWidget::slotGotoWorkRecord);
    connect(hub, &Global::signalGotoAdvisoryUnit, this, &WorkWidget::slotGotoAdvisoryUnit);
    connect(hub, &Global::signalGotoServiceDetails, this, &WorkWidget::slotGotoServiceDetails);
    connect(hub, &Global::signalGotoServiceIndex, this, &WorkWidget::slotGotoServiceIndex);
    connect(hub, &Global::signalGotoSelvard, this, &WorkWidget::slotGotoSelvard);
    connect(hub, &Global::signalGotoLawyerArticle, this, &WorkWidget::slotGotoLawyerArticle);
    connect(hub, &Global::signalGotoProfessional, this, &WorkWidget::slotGotoProfessional);
    connect(hub, &Global::signalShowTranferFileDlg, this, &WorkWidget::slotShowTranferFileDlg);
    connect(SelvardGlobal::instance(), &SelvardGlobal::signalModifyHeader, this,
            &WorkWidget::slotModifyHeader);

    // Conversation answers and events come from IM library threads; the
    // automatic connections queue them onto this thread.
    m_convQuery = new IMServerObject(this);
    connect(m_convQuery, &IMServerObject::signalGetConvList, this, &WorkWidget::slotGetConvList);
    connect(ImServer::instance(), &ImServer::signalConvUpdate, this, &WorkWidget::slotConvUpdate);
    m_convQuery->getConvList();

    m_licenseVerify = new LawyerLiceseVerify(this);
    connect(m_licenseVerify, &LawyerLiceseVerify::signalCheckLawyerLiceseRet, this,
            &WorkWidget::slotCheckLawyerLiceseRet);

    installEventFilter(this);
    ui->lb_name->installEventFilter(this);
    ui->label_header_image->installEventFilter(this);
    ui->frame_header->installEventFilter(this);

    m_homePage = new HomePageManger(this);
    connect(m_homePage, &HomePageManger::signalGoScheduleHome, this, &WorkWidget::slotGoScheduleHome);
    connect(m_homePage, &HomePageManger::signalToolGoTeam, this, &WorkWidget::on_rabtn_team_clicked);
    ui->stackedWidget->addWidget(m_homePage);

    connect(hub, &Global::signalModifyHead, this, &WorkWidget::slotUpdateHead);
    connect(hub, &Global::signalModifyName, this, &WorkWidget::slotUpdateName);

    m_transferDlg = new DlgTransferFile(this);
    m_transferDlg->hide();
    connect(m_transferDlg, &DlgTransferFile::signalTransFileProgress, this,
            &WorkWidget::slotTransFileProgress);

    // The unread count sits at the right end of the messages button.
    m_unreadBadge = new QLabel(ui->rabtn_team);
    m_unreadBadge->setObjectName(QStringLiteral("label_msgallCount"));
    m_unreadBadge->setAlignment(Qt::AlignCenter);
    auto *badgeLayout = new QHBoxLayout(ui->rabtn_team);
    badgeLayout->setContentsMargins(0, 0, 5, 0);
    badgeLayout->addStretch();
    badgeLayout->addWidget(m_unreadBadge);
    m_unreadBadge->hide();

    ui->horizontalLayout_margin->setContentsMargins(scaleByDpi(22), scaleByDpi(14), scaleByDpi(20),
                                                    scaleByDpi(20));
}

WorkWidget::~WorkWidget() = default;

void WorkWidget::openMessagesPage(const QString &convId)
{
    slotGotoTeamTask(convId, Common::TaskMsgPageMessages, 0);
}

WigCaseManager *WorkWidget::ensureCaseManager()
{
    if (!m_caseManager) {
        m_caseManager = new WigCaseManager(this, false);
        ui->stackedWidget->addWidget(m_caseManager);
        m_caseManager->setCaseManage(QStringLiteral("1"));
    }
    return m_caseManager;
}

WigScheduleManager *WorkWidget::ensureScheduleManager()
{
    if (!m_scheduleManager) {
        m_scheduleManager = new WigScheduleManager(this);
        connect(m_homePage, &HomePageManger::signalUpDateSchedule, m_scheduleManager,
                &WigScheduleManager::slotUpDateScheduleToWidget);
        ui->stackedWidget->addWidget(m_scheduleManager);
    }
    return m_scheduleManager;
}

WigMsgTaskManager *WorkWidget::ensureMsgTaskManager()
{
    if (!m_msgTaskManager) {
        m_msgTaskManager = new WigMsgTaskManager(this);
        ui->stackedWidget->addWidget(m_msgTaskManager);
    }
    return m_msgTaskManager;
}

WigWorkRecordManager *WorkWidget::ensureWorkRecordManager()
{
    if (!m_workRecordManager) {
        m_workRecordManager = new WigWorkRecordManager(0, this);
        ui->stackedWidget->addWidget(m_workRecordManager);
    }
    return m_workRecordManager;
}

WigRepository *WorkWidget::ensureRepository()
{
    if (!m_repository) {
        m_repository = new WigRepository(this);
        ui->stackedWidget->addWidget(m_repository);
    }
    return m_repository;
}

AdvisoryUnitManager *WorkWidget::ensureAdvisoryUnitManager()
{
    if (!m_advisoryUnitManager) {
        m_advisoryUnitManager = new AdvisoryUnitManager(this);
        ui->stackedWidget->addWidget(m_advisoryUnitManager);
    }
    return m_advisoryUnitManager;
}

WigServiceHome *WorkWidget::ensureServiceHome()
{
    if (!m_serviceHome) {
        m_serviceHome = new WigServiceHome(this);
        ui->stackedWidget->addWidget(m_serviceHome);
    }
    return m_serviceHome;
}

SelvardManager *WorkWidget::ensureSelvardManager()
{
    if (!m_selvardManager) {
        m_selvardManager = new SelvardManager(this);
        connect(m_selvardManager, &SelvardManager::signalEnterSelvard, this, &WorkWidget::slotEnterSelvard);
        ui->stackedWidget->addWidget(m_selvardManager);
    }
    return m_selvardManager;
}

void WorkWidget::showPage(QWidget *page)
{
    ui->stackedWidget->setCurrentWidget(page);
}

void WorkWidget::on_rabtn_home_clicked()
{
    Global::instance()->hideSlidPanels();
    m_homePage->setCurrentIndex(0);
    showPage(m_homePage);
}

void WorkWidget::on_rabtn_case_clicked()
{
    WigCaseManager *page = ensureCaseManager();
    Global::instance()->hideSlidPanels();
    page->gotoCaseListHomePage();
    showPage(page);
}

void WorkWidget::on_rabtn_schedule_clicked()
{
    Global::instance()->hideSlidPanels();
    WigScheduleManager *page = ensureScheduleManager();
    page->showDayView();
    showPage(page);
}

void WorkWidget::on_rabtn_team_clicked()
{
    Global::instance()->hideSlidPanels();
    WigMsgTaskManager *page = ensureMsgTaskManager();
    page->showPage(QString(), Common::TaskMsgPageMessages, 0);
    showPage(page);
}

void WorkWidget::on_rabtn_notes_clicked()
{
    Global::instance()->hideSlidPanels();
    showPage(ensureWorkRecordManager());
}

void WorkWidget::on_rabtn_repository_clicked()
{
    Global::instance()->hideSlidPanels();
    WigRepository *page = ensureRepository();
    page->setCurrentTab(0);
    showPage(page);
}

void WorkWidget::on_rabtn_fvgw_clicked()
{
    Global::instance()->hideSlidPanels();
    AdvisoryUnitManager *page = ensureAdvisoryUnitManager();
    page->showListPage(0);
    showPage(page);
}

// The consultation service and the marketplace open only after the
// certificate check has passed; see slotCheckLawyerLiceseRet.
void WorkWidget::on_rabtn_service_clicked()
{
    Global::instance()->hideSlidPanels();
    m_licenseVerify->verify();
}

void WorkWidget::on_rabtn_svd_clicked()
{
    Global::instance()->hideSlidPanels();
    m_licenseVerify->verify();
}

void WorkWidget::slotCheckLawyerLiceseRet(bool res)
{
    if (!res)
        return;
    // The answer may come after the user moved on; only the button that is
    // checked now decides what opens.
    if (ui->rabtn_svd->isChecked()) {
        ensureSelvardManager()->slotGotoStep();
    } else if (ui->rabtn_service->isChecked()) {
        WigServiceHome *page = ensureServiceHome();
        showPage(page);
        page->showConsultingLibrary();
    }
}

void WorkWidget::slotEnterSelvard(bool)
{
    if (m_selvardManager)
        showPage(m_selvardManager);
}

void WorkWidget::slotGlobelGotoCase(QString caseId, Common::ShowCasePage page)
{
    WigCaseManager *cases = ensureCaseManager();
    ui->rabtn_case->setChecked(true);
    showPage(cases);
    cases->slotCaseBaseInfo(caseId, page, false);
}

void WorkWidget::slotGotoSchedule(QString scheduleId)
{
    WigScheduleManager *page = ensureScheduleManager();
    ui->rabtn_schedule->setChecked(true);
    showPage(page);
    page->slotEditSchedule(scheduleId);
}

void WorkWidget::slotGotoTeamTask(QString id, Common::ShowTaskMsgPage page, int friendPage)
{
    WigMsgTaskManager *messages = ensureMsgTaskManager();
    ui->rabtn_team->setChecked(true);
    messages->showPage(id, page, friendPage);
    showPage(messages);
}

void WorkWidget::slotGotoCustomerService()
{
    WigMsgTaskManager *messages = ensureMsgTaskManager();
    ui->rabtn_team->setChecked(true);
    messages->openCustomerService();
    showPage(messages);
}

void WorkWidget::slotGotoWorkRecord(QString wodRecordId)
{
    WigWorkRecordManager *page = ensureWorkRecordManager();
    ui->rabtn_notes->setChecked(true);
    page->showWorkRecord(wodRecordId);
    showPage(page);
}

void WorkWidget::slotGotoAdvisoryUnit(QString advisoryUnitId)
{
    Global::instance()->hideSlidPanels();
    AdvisoryUnitManager *page = ensureAdvisoryUnitManager();
    ui->rabtn_fvgw->setChecked(true);
    showPage(page);
    // The bench names the unit from its own reply.
    page->openAdvisoryUnit(advisoryUnitId, QString());
}

void WorkWidget::slotGotoServiceDetails(QString id)
{
    WigServiceHome *page = ensureServiceHome();
    ui->rabtn_service->setChecked(true);
    showPage(page);
    page->requestAdvisoryDetail(id);
}

void WorkWidget::slotGotoServiceIndex()
{
    WigServiceHome *page = ensureServiceHome();
    ui->rabtn_service->setChecked(true);
    showPage(page);
}

void WorkWidget::slotGotoSelvard(QString serviceId, Common::ShowSelvardPage page)
{
    SelvardManager *market = ensureSelvardManager();
    if (page == Common::SelvardPageEntry) {
        // The entry page opens like the navigation button, after the check.
        Global::instance()->hideSlidPanels();
        ui->rabtn_svd->setChecked(true);
        m_licenseVerify->verify();
        return;
    }
    ui->rabtn_svd->setChecked(true);
    market->gotoPage(serviceId, page);
    showPage(market);
}

void WorkWidget::slotGotoLawyerArticle(QString articleId)
{
    if (!m_articleEditor)
        m_articleEditor = new WigEditLawyerArticle(this);
    m_articleEditor->showArticle(articleId);
    m_articleEditor->show();
}

void WorkWidget::slotGotoProfessional(QString subjectId)
{
    if (!m_professionalEditor)
        m_professionalEditor = new WigEditProfessional(this);
    m_professionalEditor->showSubject(subjectId);
    m_professionalEditor->show();
}

void WorkWidget::slotModifyHeader()
{
    if (!m_modifyHeader)
        m_modifyHeader = new DlgModifyHeader(this);
    const UserNet::UserInfo user = Global::instance()->userInfo();
    m_modifyHeader->loadHeadImage(user.headUrl, user.allUserId);
    m_modifyHeader->show();
}

void WorkWidget::slotGoScheduleHome()
{
    WigScheduleManager *page = ensureScheduleManager();
    page->showDayView();
    showPage(page);
}

void WorkWidget::slotShowTranferFileDlg()
{
    m_transferDlg->show();
    m_transferDlg->raise();
    m_transferDlg->activateWindow();
}

void WorkWidget::slotTransFileProgress(int progress)
{
    ui->pushButton_uploadHomePage->setProgress(progress);
}

void WorkWidget::on_pushButton_uploadHomePage_clicked()
{
    slotShowTranferFileDlg();
}

void WorkWidget::on_pushButton_fenxiang_clicked()
{
    if (!m_askFriend)
        m_askFriend = new WigAskFriend(this);
    m_askFriend->show();
}

void WorkWidget::on_pushButton_home_helper_clicked()
{
    QDesktopServices::openUrl(QUrl(ServerSetting::webBase() + QStringLiteral("quorbel/help")));
}

void WorkWidget::on_pushButton_feedback_clicked()
{
    if (!m_feedBack)
        m_feedBack = new WigFeedBack(this);
    m_feedBack->show();
}

void WorkWidget::showUserCenter()
{
    if (!m_userCenter) {
        m_userCenter = new DlgUserCenter(this);
        connect(m_userCenter, &DlgUserCenter::signalExit, this, &WorkWidget::signalExit);
    }
    m_userCenter->showAccountPage();
    m_userCenter->show();
}

bool WorkWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        slotUpdateName();
        slotUpdateHead();
        if (!m_shownOnce)
            runFirstShowSteps();
    } else if (watched == ui->frame_header && event->type() == QEvent::Resize) {
        // The navigation bar has its width only once laid out, after the
        // show that first named the user: the name is elided to it again.
        slotUpdateName();
    } else if ((watched == ui->label_header_image || watched == ui->lb_name) &&
               event->type() == QEvent::MouseButtonPress) {
        showUserCenter();
    }
    return QWidget::eventFilter(watched, event);
}

void WorkWidget::runFirstShowSteps()
{
    if (Global::instance()->userInfo().lawArticles == 0) {
        if (!m_articlesOfLaw)
            m_articlesOfLaw = new DlgArticlesOfLaw(this);
        m_articlesOfLaw->getLawArticlesInfo();
    }
    m_transferDlg->resumeDownloads();
    ui->rabtn_home->setChecked(true);
    on_rabtn_home_clicked();
    m_shownOnce = true;
}

void WorkWidget::slotUpdateName()
{
    // The navigation bar is narrow: a long name ends in an ellipsis, whole
    // as the tip.
    const QString name = Global::instance()->userInfo().realname;
    elideInRow(ui->frame_header, ui->lb_name, name);
    ui->lb_name->setToolTip(name);
}

void WorkWidget::slotUpdateHead()
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    qCDebug(lcApp).noquote() << "WorkWidget::updateHead = " << LogMask::address(QUrl(user.headUrl));
    const QString target =
        SafePath::joinInside(cacheDir(DIR_HEAD_IMAGE), user.allUserId + QStringLiteral(".png"));
    if (target.isEmpty())
        return;
    auto *fetch = new ImageThread(user.headUrl, target);
    connect(fetch, &ImageThread::signalIamgeFinish, this, &WorkWidget::setHeadPixmap);
    fetch->start();
}

void WorkWidget::setHeadPixmap(QString path)
{
    QLabel *head = ui->label_header_image;
    head->setFixedSize(scaledAvatarSize47());
    head->setPixmap(loadAvatarPixmap(path, head->size(), 8));
    // Hiding and showing repaints the label at once.
    head->hide();
    head->show();
    // The picture at its size takes room from the name beside it.
    slotUpdateName();
}

void WorkWidget::slotGetConvList(QVector<ImServerDefine::ConvInfo> list)
{
    qCDebug(lcApp) << "WorkWidget::slotGetConvList = " << list.size();
    int unread = 0;
    for (const ImServerDefine::ConvInfo &conv : qAsConst(list))
        unread += int(conv.conv_unread_num);
    if (unread > 0) {
        m_unreadBadge->setNum(unread);
        m_unreadBadge->show();
    } else {
        m_unreadBadge->hide();
    }
}

void WorkWidget::slotConvUpdate(TIMConvEvent, QVector<ImServerDefine::ConvInfo>)
{
    // An event names only the conversations it touched; the badge needs the
    // total, so the whole list is asked for again.
    m_convQuery->getConvList();
}

#pragma once

#include "common/CommonEnums.h"
#include "network/net/ImServerDefine.h"

#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class WorkWidget;
}

class AdvisoryUnitManager;
class DlgArticlesOfLaw;
class DlgModifyHeader;
class DlgTransferFile;
class DlgUserCenter;
class HomePageManger;
class IMServerObject;
class LawyerLiceseVerify;
class QLabel;
class SelvardManager;
class WigAskFriend;
class WigCaseManager;
class WigEditLawyerArticle;
class WigEditProfessional;
class WigFeedBack;
class WigMsgTaskManager;
class WigRepository;
class WigScheduleManager;
class WigServiceHome;
class WigWorkRecordManager;

// What a logged-in user works in: the navigation bar on the left and, on the
// right, a stack of module pages, each created the first time it is needed
// and kept until log-out. It also routes the navigation requests of Global,
// shows the unread-message count, keeps the user's head picture and name
// current, gates the consultation and marketplace modules behind the
// practising-certificate check and owns the transfer window.
class WorkWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WorkWidget)

public:
    explicit WorkWidget(QWidget *parent = nullptr);
    ~WorkWidget() override;

    // The messages tab of the messages page (the tray icon's flashing
    // conversation).
    void openMessagesPage(const QString &convId);

signals:
    void signalExit();

public slots:
    void setHeadPixmap(QString path);
    void slotGoScheduleHome();
    void slotGlobelGotoCase(QString caseId, Common::ShowCasePage page);
    void slotGotoSchedule(QString scheduleId);
    void slotGotoWorkRecord(QString wodRecordId);
    void slotGotoAdvisoryUnit(QString advisoryUnitId);
    void slotGotoTeamTask(QString id, Common::ShowTaskMsgPage page, int friendPage);
    void slotGotoCustomerService();
    void slotGotoServiceDetails(QString id);
    void slotGotoServiceIndex();
    void slotGotoSelvard(QString serviceId, Common::ShowSelvardPage page);
    void slotGotoLawyerArticle(QString articleId);
    void slotGotoProfessional(QString subjectId);
    void slotModifyHeader();
    void slotUpdateHead();
    void slotUpdateName();
    void on_pushButton_uploadHomePage_clicked();
    void on_pushButton_fenxiang_clicked();
    void on_pushButton_home_helper_clicked();
    void on_pushButton_feedback_clicked();
    void on_rabtn_home_clicked();
    void on_rabtn_case_clicked();
    void on_rabtn_schedule_clicked();
    void on_rabtn_team_clicked();
    void on_rabtn_notes_clicked();
    void on_rabtn_repository_clicked();
    void on_rabtn_fvgw_clicked();
    void on_rabtn_service_clicked();
    void slotGetConvList(QVector<ImServerDefine::ConvInfo> list);
    void slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> list);
    void on_rabtn_svd_clicked();
    void slotEnterSelvard(bool flag);
    void slotCheckLawyerLiceseRet(bool res);
    void slotShowTranferFileDlg();
    void slotTransFileProgress(int progress);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each creates its page on first use, adds it to the stack and returns it.
    WigCaseManager *ensureCaseManager();
    WigScheduleManager *ensureScheduleManager();
    WigMsgTaskManager *ensureMsgTaskManager();
    WigWorkRecordManager *ensureWorkRecordManager();
    WigRepository *ensureRepository();
    AdvisoryUnitManager *ensureAdvisoryUnitManager();
    WigServiceHome *ensureServiceHome();
    SelvardManager *ensureSelvardManager();

    void showPage(QWidget *page);
    void showUserCenter();
    void runFirstShowSteps();

    std::unique_ptr<Ui::WorkWidget> ui;
    HomePageManger *m_homePage = nullptr;
    WigCaseManager *m_caseManager = nullptr;
    WigWorkRecordManager *m_workRecordManager = nullptr;
    WigScheduleManager *m_scheduleManager = nullptr;
    WigMsgTaskManager *m_msgTaskManager = nullptr;
    WigRepository *m_repository = nullptr;
    AdvisoryUnitManager *m_advisoryUnitManager = nullptr;
    WigServiceHome *m_serviceHome = nullptr;
    SelvardManager *m_selvardManager = nullptr;
    DlgUserCenter *m_userCenter = nullptr;
    WigFeedBack *m_feedBack = nullptr;
    WigAskFriend *m_askFriend = nullptr;
    WigEditLawyerArticle *m_articleEditor = nullptr;
    WigEditProfessional *m_professionalEditor = nullptr;
    DlgModifyHeader *m_modifyHeader = nullptr;
    DlgArticlesOfLaw *m_articlesOfLaw = nullptr;
    DlgTransferFile *m_transferDlg = nullptr;
    LawyerLiceseVerify *m_licenseVerify = nullptr;
    IMServerObject *m_convQuery = nullptr;
    QLabel *m_unreadBadge = nullptr;
    bool m_shownOnce = false;
};

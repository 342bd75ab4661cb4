#pragma once

#include "common/CommonEnums.h"
#include "network/net/ImServerDefine.h"
#include "network/net/NetworkDefine.h"
#include "network/net/UserNet.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QVector>

class QMainWindow;
class QWidget;

// The application-wide hub. It keeps the logged-in user, the main window's
// geometry (whose centre anchors tips and dialogs), the document clipboard and
// the panels that slid in over the work area; it owns the one tip window, the
// one busy indicator and the one slide animation; and its signals let modules
// ask each other for navigation and announce transfers and other news without
// knowing one another.
class Global final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Global)

public:
    // Created on the first call; deleted by the main window at shutdown.
    static Global *instance();
    ~Global() override;

    UserNet::UserInfo userInfo() const;
    void setUserInfo(const UserNet::UserInfo &info);
    // The signed-in user's allUserId, which most requests carry.
    static QString currentUserId();

    void setMainWindow(QMainWindow *window);
    QMainWindow *mainWindow() const;
    // The main window's geometry and its centre in global coordinates.
    void setMainRect(const QRect &rect, const QPoint &center);
    QRect mainRect() const;
    static QPoint centerPoint();

    // One-line tips centred on the main window; nothing happens before the
    // hub exists.
    static void showInfoTip(const QString &text);
    static void showWarningTip(const QString &text);
    static void showErrorTip(const QString &text);
    // While held, a tip waits instead of showing, and the last one asked for
    // shows on release: the start-up holds them until the main window, which
    // they centre on, is on screen.
    static void holdTips();
    static void releaseTips();

    // The busy indicator with the middle of its bottom edge at anchor
    // (global coordinates).
    static void showProgress(const QPoint &anchor);
    static void hideProgress();

    // How long a side panel takes to slide in or out.
    static constexpr int slideMs = 500;
    // Slides widget from start to end (QRect values). Panels that moved right
    // or up are hidden when the slide ends: they slid out.
    void animateGeometry(QWidget *widget, const QVariant &start, const QVariant &end,
                         int durationMs = slideMs);
    // Whether a slide is under way; signalSlideFinished follows its end.
    bool isSliding() const;
    void hideSlidPanels();
    void clearSlidPanels();
    // Every panel animated since the last clear, once each, in order of first
    // animation; a panel deleted meanwhile appears as null.
    QVector<QWidget *> slidPanels() const;

    // mode: -1 nothing held, 0 copy, 1 cut.
    void setDocClipboard(const QVector<Network::CaseFile> &files, int mode, const QString &sourcePath);
    QVector<Network::CaseFile> docClipboard(int &mode, QString &sourcePath) const;
    int docClipboardMode() const;

signals:
    void signalGotoCase(QString caseId, Common::ShowCasePage page);
    void signalGotoSchedule(QString id);
    void signalGotoTeamTask(QString id, Common::ShowTaskMsgPage page, int friendPage);
    void signalGotoCustomerService();
    void signalGotoWorkRecord(QString workRecordId);
    void signalGotoAdvisoryUnit(QString id);
    void signalGotoServiceDetails(QString id);
    void signalGotoServiceIndex();
    void signalGotoSelvard(QString serviceId, Common::ShowSelvardPage page);
    // The editors of a lawyer's article and of a professional subject.
    void signalGotoLawyerArticle(QString articleId);
    void signalGotoProfessional(QString subjectId);
    void signalHetongLawyerCheckResult(bool flag, QString content);
    void signalUpdateOrderMsg(QString id);
    void signalUpdateUnReadOrder();
    void signalTransferFile(QString fileId, QString fileName, bool bDownload);
    void signalTrasferProgress(qlonglong bytesSent, qlonglong bytesTotal, QString fileId);
    void signalTransferFinished(QString fileId, bool bSucced);
    void signalShadeEffect(bool);
    void signalNewGuidRect(QPixmap, QRect rect, int direction);
    // A slide has ended and its panel lies where it stays.
    void signalSlideFinished();
    void signalMessageUnReadNum(int);
    void signalLogout();
    void signalModifyHead();
    void signalModifyName();
    void signalUpdateChatMsg(ImServerDefine::MsgC2CMsg msg, bool flag);
    void signalShowTranferFileDlg();
    void signalStopTranferFile(QString key);
    void signalFlashingIcon(bool start, QString convId);

private slots:
    void OnFinish();

private:
    Global();
    static void showTip(const QString &text, int type);

    UserNet::UserInfo m_userInfo;
    QVector<Network::CaseFile> m_clipboardFiles;
    int m_clipboardMode = -1;
    QString m_clipboardSource;
    QRect m_mainRect;
    // Guarded: panels and the main window may be deleted while listed here.
    QVector<QPointer<QWidget>> m_slidPanels;
    QRect m_animationStart;
    QRect m_animationEnd;
    QPointer<QWidget> m_animatedWidget;
    QPointer<QMainWindow> m_mainWindow;
};

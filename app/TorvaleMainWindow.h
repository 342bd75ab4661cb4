#pragma once

#include "app/MainWindow.h"

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QVector>

#include <functional>

class DlgExit;
class FileNetOption;
class QStackedWidget;
class UpdateModuleForm;
class WigNewGuidelines;
class WinLogin;
class WorkWidget;
class mainwindowtitle;
namespace FileNetDefine {
struct VersionInfo;
}

// The one top-level window: its own title bar, the login window or the
// work area, the shade under modal dialogs, the first-run guide overlay,
// the close choice and the tray.
class TorvaleMainWindow final : public MainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(TorvaleMainWindow)

public:
    // The login window is styled with startStyleSheet; the whole sheet,
    // read by readStyleSheet (which may be empty), replaces it when the work
    // area is first built: start-up neither reads nor parses the rest.
    TorvaleMainWindow(const QString &startStyleSheet, std::function<QString()> readStyleSheet,
                      QWidget *parent);
    ~TorvaleMainWindow() override;

    // For tests and the work area's owner. The guide overlay exists from
    // its first step on.
    WorkWidget *workWidget() const { return m_workWidget; }
    WinLogin *loginWindow() const { return m_login; }
    QWidget *shade() const { return m_shade; }
    int shadeCount() const { return m_shadeCount; }
    WigNewGuidelines *guideOverlay() const { return m_guide; }
    int queuedGuideSteps() const { return m_guideQueue.size(); }
    mainwindowtitle *titleBar() const { return m_title; }

public slots:
    void titleButtonClick(int status);
    void sltMessageReceived(const QString &msg);
    void slotVersion(const FileNetDefine::VersionInfo &verInfo);
    void slotMove(QPoint pos);
    void slotLogin();
    void slotLogout();
    void slotlogicalDotsPerInchChanged(double dpi);
    void hideApp();
    void closeApp();
    void slotShadeEffect(bool show);
    void slotNewGuidRect(const QPixmap &pixmap, const QRect &rect, int direction);
    void slotNewGuidClose();
    void slotShow();
    void slotSystemtrayIconShow();
    void torvaleShowNormal();
    void torvaleShowMaximized();
    void slotFlashingIcon(bool start, const QString &convId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyStyleSheet(double dpi);
    struct GuideStep
    {
        QPixmap pixmap;
        QRect rect;
        int index = 0;
    };

    void reportGeometry();
    void finishStartUp();
    DlgExit *exitDialog();
    WigNewGuidelines *guide();
    void showInFormerState();

    mainwindowtitle *m_title = nullptr;
    QStackedWidget *m_stack = nullptr;
    WinLogin *m_login = nullptr;
    WorkWidget *m_workWidget = nullptr;
    QString m_styleSheet;
    // Reads the whole sheet until the work area is first built, then empty.
    std::function<QString()> m_readStyleSheet;
    DlgExit *m_exitDialog = nullptr;
    bool m_startUpFinished = false;
    QWidget *m_shade = nullptr;
    int m_shadeCount = 0;
    WigNewGuidelines *m_guide = nullptr;
    QVector<GuideStep> m_guideQueue;
    FileNetOption *m_componentCheck = nullptr;
    UpdateModuleForm *m_updateForm = nullptr;
    QString m_flashingConv;
};

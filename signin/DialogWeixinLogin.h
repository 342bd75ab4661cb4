#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace Ui {
class DialogWeixinLogin;
}

class Bridge;
class ShadeTracker;
class WebPage;

// Sign-in by scanning a QR code with WeChat. The service's sign-in page runs
// in an embedded view (from the web-pages library, loaded on first use) and reports the outcome of the scan
// through the web-channel object "bridge": a known WeChat account logs in, a new one registers, a just-linked
// one is asked to scan again. The dialog only asks; the login form carries out the login or registration.
class DialogWeixinLogin final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogWeixinLogin)

public:
    explicit DialogWeixinLogin(QWidget *parent = nullptr);
    ~DialogWeixinLogin() override;

    // The sign-in page: the service's web site + its WeChat sign-in path.
    static QUrl signInUrl();

public slots:
    // The close button's handler: stops the page and closes the dialog. The
    // login form closes the dialog the same way once a scan has answered.
    void on_pushButton_weixinClose_clicked();

signals:
    void signalShadeEffect(bool);
    void signalWeixinLogin(QString unionid);
    void signalRegister(QString unionid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void slotGenUserSig(QString unionid, QString result);
    void slotLoadFinished(bool ok);

private:
    void loadSignInPage();

    std::unique_ptr<Ui::DialogWeixinLogin> ui;
    // Null when the web-pages library is missing.
    WebPage *m_page = nullptr;
    QPointer<Bridge> m_bridge;
    QElapsedTimer m_clock;
    ShadeTracker *m_shade = nullptr;
};

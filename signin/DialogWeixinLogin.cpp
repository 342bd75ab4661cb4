/*
 * Links the embedded sign-in page to the rest of the sign-in. The constructor places the bridge in
 * the page's web channel, each Show event loads the page anew, and the page's report comes back
 * through the bridge's signal to slotGenUserSig. That slot first checks the address being shown
 * and then turns the result code into a login, a registration or another scan. Without a page
 * factory m_page stays null, and the dialog still opens, only without a page.
 */
#include "signin/DialogWeixinLogin.h"

#include "common/FormScale.h"
#include "common/LogCategories.h"
#include "ui_DialogWeixinLogin.h"

#include "common/Global.h"
#include "common/ScreenPlacement.h"
#include "common/ShadeTracker.h"
#include "common/UiUtils.h"
#include "common/WebPageFactory.h"
#include "common/WebPages.h"
#include "network/net/ServerSetting.h"
#include "network/net/WebOrigin.h"
#include "platform/WindowFrame.h"
#include "signin/Bridge.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPointer>

namespace {

const QString SignInPath = QStringLiteral("vkq/controller/windows/wxlogin");
// Result codes the page reports: "2" emits signalWeixinLogin, "4" reloads the page and asks for
// another scan, "5" emits signalRegister. Other values do nothing.
const QString KnownAccount = QStringLiteral("2");
const QString JustLinked = QStringLiteral("4");
const QString NewAccount = QStringLiteral("5");

} // namespace

DialogWeixinLogin::DialogWeixinLogin(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogWeixinLogin>())
{
    ui->setupUi(this);
    scaleFormByDpi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame_weixinLogin, scaleByDpi(8));
    connect(this, &DialogWeixinLogin::signalShadeEffect, Global::instance(), &Global::signalShadeEffect);
    m_shade = new ShadeTracker(this, [this](bool on) { emit signalShadeEffect(on); });
    // The dialog filters its own events, so eventFilter sees Show before showEvent runs.
    installEventFilter(this);
    const int margin = scaleByDpi(11);
    ui->verticalLayout_weixinLogin->setContentsMargins(margin, margin, margin, margin);

    m_bridge = Bridge::instance();
    WebPageSetup setup;
    setup.isAllowed = &WebOrigin::isServiceSite;
    setup.channelObjects.insert(QStringLiteral("bridge"), m_bridge);
    // The QPointer turns null when the dialog is destroyed, so a load that finishes afterwards
    // does not call into a deleted object.
    setup.loadFinished = [dialog = QPointer<DialogWeixinLogin>(this)](bool ok) {
        if (dialog)
            dialog->slotLoadFinished(ok);
    };
    if (WebPageFactory *factory = WebPages::factory()) {
        m_page = factory->createPage(setup, this);
        ui->frame_artLaw->layout()->addWidget(m_page->widget());
        m_page->widget()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    m_clock.start();
    loadSignInPage();
    connect(m_bridge, &Bridge::signalGenUserSig, this, &DialogWeixinLogin::slotGenUserSig);
}

DialogWeixinLogin::~DialogWeixinLogin()
{
    m_shade->release();
    if (m_page) {
        // The view goes before the object its channel reaches.
        m_page->stop();
        delete m_page->widget();
    }
    // The bridge's destructor clears the shared pointer, so the next dialog gets a new bridge from
    // Bridge::instance(). Dialogs alive together would share one bridge, hence only one may exist
    // at a time.
    delete m_bridge;
}

QUrl DialogWeixinLogin::signInUrl()
{
    return QUrl(ServerSetting::webBase() + SignInPath);
}

void DialogWeixinLogin::loadSignInPage()
{
    if (m_page)
        m_page->load(signInUrl());
}

bool DialogWeixinLogin::eventFilter(QObject *watched, QEvent *event)
{
    // Every opening starts with a fresh QR code.
    if (watched == this && event->type() == QEvent::Show) {
        m_clock.restart();
        loadSignInPage();
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWeixinLogin::showEvent(QShowEvent *event)
{
    // Kept on the screen, like every dialog frame.
    move(centredOnScreen(size(), Global::centerPoint()));
    QDialog::showEvent(event);
}

void DialogWeixinLogin::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject the dialog on Escape; returning here keeps it open.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void DialogWeixinLogin::on_pushButton_weixinClose_clicked()
{
    if (m_page)
        m_page->stop();
    close();
}

void DialogWeixinLogin::slotLoadFinished(bool ok)
{
    Q_UNUSED(ok)
    qCDebug(lcLogin) << "runtime --> " << m_clock.elapsed() / 1000.0 << "s";
}

void DialogWeixinLogin::slotGenUserSig(QString unionid, QString result)
{
    // Only the service's own page may sign anybody in.
    const QUrl shown = m_page ? m_page->url() : QUrl();
    if (!WebOrigin::isServiceSite(shown)) {
        // The query is cut from the logged address, which keeps its parameters out of the log.
        qCDebug(lcLogin) << "DialogWeixinLogin: ignored a call from"
                         << shown.toDisplayString(QUrl::RemoveQuery);
        return;
    }
    if (result == KnownAccount) {
        emit signalWeixinLogin(unionid);
    } else if (result == JustLinked) {
        // This scan only linked the account and signed nobody in, so a new code is loaded for the
        // next one.
        loadSignInPage();
        Global::showInfoTip(QStringLiteral("绑定成功,请重新扫码登录"));
    } else if (result == NewAccount) {
        emit signalRegister(unionid);
    }
}

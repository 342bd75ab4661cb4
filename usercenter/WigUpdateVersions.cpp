/*
 * Asks the service for version information each time the page is shown and turns the answer into a
 * label text and a visible or hidden update button. The Show event starts the request through
 * m_fileNet, and the answer comes back later in slotVersion, which also stores the download
 * address. The button's click handler reads that stored address, so the button stays hidden until
 * an answer has supplied one.
 */
#include "usercenter/WigUpdateVersions.h"
#include "ui_WigUpdateVersions.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/UpdateLauncher.h"
#include "network/net/FileNetOption.h"
#include "network/net/UserNetDefine.h"

#include <QCoreApplication>
#include <QEvent>

WigUpdateVersions::WigUpdateVersions(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigUpdateVersions>()), m_fileNet(new FileNetOption(this))
{
    // setupUi also connects on_pushButton_updateVersions_clicked by its name, so renaming the
    // button or the slot breaks the click without a compile error.
    ui->setupUi(this);
    connect(m_fileNet, &FileNetOption::signalVersion, this, &WigUpdateVersions::slotVersion);
    // The widget filters its own events, which is how eventFilter gets to see its Show event.
    installEventFilter(this);
    ui->label_ver->setText(QStringLiteral("当前已经是最新版本"));
    ui->pushButton_updateVersions->hide();
}

WigUpdateVersions::~WigUpdateVersions() = default;

bool WigUpdateVersions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        m_fileNet->checkSoftwareVersion(UserNet::CLIENT_VERSION);
    return QWidget::eventFilter(watched, event);
}

void WigUpdateVersions::slotVersion(FileNetDefine::VersionInfo verInfo)
{
    qCDebug(lcApp) << "banben =" << verInfo.version;
    // Only the result "1" offers the update; any other result hides the button again, even if an
    // earlier answer had shown it.
    if (verInfo.result == QLatin1String("1")) {
        ui->label_ver->setText(QStringLiteral("请下载最新版本"));
        ui->pushButton_updateVersions->show();
        m_updateUrl = verInfo.updateUrl;
        return;
    }
    ui->label_ver->setText(QStringLiteral("当前版本：%1已经是最新版本").arg(verInfo.version));
    ui->pushButton_updateVersions->hide();
}

// Quitting for an updater that never started would leave the user with nothing.
void WigUpdateVersions::on_pushButton_updateVersions_clicked()
{
    if (!UpdateLauncher::start(m_updateUrl)) {
        Global::instance()->showErrorTip(QStringLiteral("无法启动升级程序"));
        return;
    }
    QCoreApplication::quit();
}

#include "TestEnv.h"
#include "common/Global.h"

#include <QSettings>
#include <QTest>

// The server-API layer reaches the hub from programs without widgets.
class tst_GlobalCore : public QObject
{
    Q_OBJECT

private slots:
    void hubWorksWithoutWidgets();
};

void tst_GlobalCore::hubWorksWithoutWidgets()
{
    TestEnv::Sandbox sandbox;
    Global *hub = Global::instance();
    UserNet::UserInfo info;
    info.allUserId = QStringLiteral("u-1");
    hub->setUserInfo(info);
    QCOMPARE(hub->userInfo().allUserId, QStringLiteral("u-1"));
    QCOMPARE(hub->docClipboardMode(), -1);
    QCOMPARE(QSettings().value(QStringLiteral("InstallPath")).toString(),
             QCoreApplication::applicationDirPath());

    // Tips and the busy indicator have nowhere to show: they do nothing.
    Global::showErrorTip(QStringLiteral("上传失败"));
    Global::showProgress(QPoint(10, 10));
    Global::hideProgress();
    delete hub;
}

QTEST_GUILESS_MAIN(tst_GlobalCore)
#include "tst_GlobalCore.moc"

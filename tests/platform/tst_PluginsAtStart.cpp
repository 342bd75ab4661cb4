#include "FakeService.h"
#include "platform/FontWarmUp.h"
#include "platform/PluginsAtStart.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkConfigurationManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

// The steps run as the program's start runs them, in one process: the bearer
// layer is set up once per process.
class tst_PluginsAtStart : public QObject
{
    Q_OBJECT

private slots:
    void startLeavesRequestsPicturesAndFontsWorking();
};

void tst_PluginsAtStart::startLeavesRequestsPicturesAndFontsWorking()
{
    const QStringList folders = QCoreApplication::libraryPaths();
    PluginsAtStart::leaveBearerPluginsUnloaded();
    PluginsAtStart::loadImagePluginsAside();
    FontWarmUp::readFontListAside();
    QCOMPARE(QCoreApplication::libraryPaths(), folders);

    // A font asked for while the pool fills the font list is found there.
    QFont sheetFont(QStringLiteral("WenQuanYi Micro Hei"));
    sheetFont.setPixelSize(13);
    QCOMPARE(QFontInfo(sheetFont).family(), QStringLiteral("WenQuanYi Micro Hei"));
    QVERIFY(QFontMetrics(sheetFont).horizontalAdvance(QStringLiteral("账号登录")) > 0);

    // No bearer engine: not even the generic one, which would list this
    // machine's interfaces.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QVERIFY(QNetworkConfigurationManager().allConfigurations().isEmpty());
    QT_WARNING_POP

    // Requests go out and come back as before.
    FakeService service;
    QVERIFY(service.start());
    service.onPath(QStringLiteral("/ping"), FakeService::Reply::json(R"({"result":true})"));
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(service.baseUrl() + QStringLiteral("/ping"))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray(R"({"result":true})"));
    reply->deleteLater();

    // The plugins loaded on the pool's thread read pictures on this one: the
    // login window's loading animation and the program's icon.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QImageReader animation(QStringLiteral(":/images/login/netWorkLoad.gif"));
    QVERIFY2(animation.canRead(), qPrintable(animation.errorString()));
    QVERIFY(!animation.read().isNull());
    QVERIFY(!QImage(QStringLiteral(":/images/icon/48.ico")).isNull());
    QVERIFY(QFontDatabase().families().contains(QStringLiteral("WenQuanYi Micro Hei")));
}

QTEST_MAIN(tst_PluginsAtStart)
#include "tst_PluginsAtStart.moc"

/*
 * Opens the personal home-page panel against a fake service and checks its tabs, the address it
 * hands to the system browser and its back signal. A URL handler set for the run catches that
 * address in HomePageLinks, so no browser is started, and it is taken off again before the service
 * stops.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/WigPersonalHomePageSet.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Records the links handed to the system browser.
class HomePageLinks : public QObject
{
    Q_OBJECT

public slots:
    // Called by QDesktopServices through its name, so it has to remain a slot that takes one QUrl.
    void open(const QUrl &url) { urls << url; }

public:
    QList<QUrl> urls;
};

// The personal home-page panel: its tabs, its back button and the link to the
// lawyer's public home page.
class tst_WigPersonalHomePageSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void opensOnBasicInformationAndLinksTheHomePage();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    HomePageLinks m_links;
};

void tst_WigPersonalHomePageSet::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    // Covers just the http scheme, so the marketplace root in use has to be an http address for
    // the link to land here.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_links, "open");
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_WigPersonalHomePageSet::cleanupTestCase()
{
    // The handler is process-wide while m_links dies with the test object, so it must not stay
    // registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    m_service.stop();
}

void tst_WigPersonalHomePageSet::opensOnBasicInformationAndLinksTheHomePage()
{
    WigPersonalHomePageSet panel(nullptr);
    QSignalSpy back(&panel, &WigPersonalHomePageSet::signalFanhui);
    panel.resize(640, 504);
    panel.show();
    auto *tabs = panel.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->currentIndex(), 0);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"基本信息", "顾问单位", "成功案列"}));

    panel.findChild<QPushButton *>(QStringLiteral("pushButton_lsgrzy"))->click();
    QCOMPARE(m_links.urls.size(), 1);
    // The public page names the lawyer by his marketplace id.
    QString root = ServerSetting::instance()->marketplaceRootUrl;
    // The root may end in slashes while the path starts with one; they are cut so that the
    // expected address has a single slash there.
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // b1001 is the user's bindAllUserId; a link with u1001, the allUserId, would fail here.
    QCOMPARE(m_links.urls.first().toString(),
             root + QStringLiteral("/hetong/person/law/lawyer/lawyerInfo?allUserId=b1001"));

    panel.findChild<QPushButton *>(QStringLiteral("pushButton_fanhui"))->click();
    QCOMPARE(back.size(), 1);
}

QTEST_MAIN(tst_WigPersonalHomePageSet)
#include "tst_WigPersonalHomePageSet.moc"

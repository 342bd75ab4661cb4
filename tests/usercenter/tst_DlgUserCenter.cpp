/*
 * Operates DlgUserCenter and WigUpdateVersions through their child widgets and checks pages, texts
 * and requests. The update page asks for the version when it is shown, and answerVersion() decides
 * what it hears. A stub program writes its arguments to a file, so that file tells whether and how
 * the updater was started. The hand-over tests run the event loop through quitRequestedWithin()
 * and learn from its exit code whether the application wanted to quit.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/UpdateLauncher.h"
#include "network/net/FileNetOption.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "network/net/UserNetDefine.h"
#include "usercenter/DlgUserCenter.h"
#include "usercenter/WigSafety.h"
#include "usercenter/WigUpdateVersions.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The user-centre dialog's page switching and log-out, and the software
// update page with its hand-over to the updater, against the service stand-in.
class tst_DlgUserCenter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void radioButtonsSwitchPagesAndOpeningShowsAccount();
    void exitPageLogsOut();
    void updatePageFollowsEveryCheck_data();
    void updatePageFollowsEveryCheck();
    void updateHandsOverAndQuits();
    void unstartableUpdaterKeepsTorvale();

private:
    QString pageName(DlgUserCenter &dialog) const;
    void answerVersion(const QByteArray &body);
    // Runs the event loop until the application is asked to quit or the
    // time is up; true when it was asked to quit.
    static bool quitRequestedWithin(int ms);

    FakeService m_service;
    // Holds the disk cache, the stub updater and the file the stub writes.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_DlgUserCenter::initTestCase()
{
    // Qt can queue a signal's arguments or record them in a spy only if their types are known to
    // its meta-type system, so this comes before anything else.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("uc-dialog");
    me.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(me);

    // A stub updater that writes down how it was called.
    QVERIFY(TestEnv::writeArgumentRecorder(m_dir.filePath(QStringLiteral("Update")),
                                           m_dir.filePath(QStringLiteral("updater-args"))));
}

void tst_DlgUserCenter::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Requests without a scripted answer get an empty JSON object, so a page that asks for
    // something else still receives a well-formed reply.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
    UpdateLauncher::setProgram(m_dir.filePath(QStringLiteral("Update")));
    // Tests take the presence of this file as proof that the updater ran, so one left by an
    // earlier test would mislead them.
    QFile::remove(m_dir.filePath(QStringLiteral("updater-args")));
}

QString tst_DlgUserCenter::pageName(DlgUserCenter &dialog) const
{
    return dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName();
}

// A later call takes over from an earlier one, which updatePageFollowsEveryCheck() needs to change
// the answer between two showings.
void tst_DlgUserCenter::answerVersion(const QByteArray &body)
{
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::json(body));
}

// quit() ends exec() with 0, while the guard timer ends it with 7, so the return value tells the
// two apart. The guard is local and stops on return, so it cannot end a later loop. Whatever
// should cause the quit has to be queued beforehand, because exec() blocks.
bool tst_DlgUserCenter::quitRequestedWithin(int ms)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(ms);
    return QCoreApplication::exec() == 0;
}

void tst_DlgUserCenter::radioButtonsSwitchPagesAndOpeningShowsAccount()
{
    DlgUserCenter dialog(nullptr);
    dialog.showAccountPage();
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("用户中心"));
    QCOMPARE(pageName(dialog), QStringLiteral("WigAccount"));

    // The exit button appears twice in a row: clicking a button that is already checked must leave
    // its page open.
    const QList<QPair<QString, QString>> pages{
        {"rabtn_safety", "WigSafety"}, {"rabtn_storage", "WigStorage"}, {"rabtn_update", "WigUpdateVersions"},
        {"rabtn_exit", "WigExit"},     {"rabtn_exit", "WigExit"},       {"rabtn_account", "WigAccount"}};
    for (const auto &page : pages) {
        QTest::mouseClick(dialog.findChild<QRadioButton *>(page.first), Qt::LeftButton);
        QCOMPARE(pageName(dialog), page.second);
    }

    // Closed on another page, the dialog opens again on the account page.
    dialog.findChild<QRadioButton *>("rabtn_update")->click();
    dialog.close();
    // Has to reset both the page and the checked radio button; otherwise the button of the update
    // page would stay marked beside the account page.
    dialog.showAccountPage();
    dialog.show();
    QCOMPARE(pageName(dialog), QStringLiteral("WigAccount"));
    QVERIFY(dialog.findChild<QRadioButton *>("rabtn_account")->isChecked());

    // The account page's "取消" closes the dialog.
    dialog.findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    QVERIFY(!dialog.isVisible());

    // So does a phone or e-mail change that went through.
    dialog.show();
    // Sent by hand in place of a real change, so only the link from the page to the dialog is
    // tested and no request is needed.
    emit dialog.findChild<WigSafety *>()->signalCloseDlg();
    QVERIFY(!dialog.isVisible());
}

void tst_DlgUserCenter::exitPageLogsOut()
{
    DlgUserCenter dialog(nullptr);
    dialog.show();
    QSignalSpy exits(&dialog, &DlgUserCenter::signalExit);
    dialog.findChild<QRadioButton *>("rabtn_exit")->click();
    QCOMPARE(dialog.findChild<QLabel *>("label_exitExe")->text(), QStringLiteral("是否退出当前账号?"));
    dialog.findChild<QPushButton *>("pushButton_exit")->click();
    // The dialog itself just announces the log-out, exactly once for each click.
    QCOMPARE(exits.count(), 1);
}

void tst_DlgUserCenter::updatePageFollowsEveryCheck_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offered");

    const QByteArray offer =
        R"({"result":"1","bean":{"version":"1.0.0.42","updateUrl":"https://u.example/t.7z"}})";
    QTest::newRow("newer") << QByteArray(R"({"result":"0","bean":{"version":"1.0.0.41"}})") << offer
                           << "请下载最新版本" << true;
    // The offer from the first check must be withdrawn: the button has to disappear again, not
    // merely the text change.
    QTest::newRow("offered, then current")
        << offer << QByteArray(R"({"result":"0","bean":{"version":"1.0.0.50"}})")
        << "当前版本：1.0.0.50已经是最新版本" << false;
    // Without a bean there is neither a version nor an address, so nothing is offered although the
    // result begins with 1. The text is the usual sentence with an empty version in the middle.
    QTest::newRow("no bean") << offer << QByteArray(R"({"result":"1 "})") << "当前版本：已经是最新版本"
                             << false;
}

void tst_DlgUserCenter::updatePageFollowsEveryCheck()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, text);
    QFETCH(bool, offered);

    WigUpdateVersions page(nullptr);
    auto *label = page.findChild<QLabel *>("label_ver");
    auto *button = page.findChild<QPushButton *>("pushButton_updateVersions");
    // The page has not been shown yet, so this is its state before any answer. isHidden() is used
    // because isVisible() would be false for every child of a page that is not shown.
    QCOMPARE(label->text(), QStringLiteral("当前已经是最新版本"));
    QVERIFY(button->isHidden());

    // Every showing asks again; the latest answer decides.
    QSignalSpy answers(page.findChild<FileNetOption *>(), &FileNetOption::signalVersion);
    for (const QByteArray &body : {first, second}) {
        answerVersion(body);
        m_service.clearRequests();
        // show() on a visible widget causes no new show event, so without hiding first the second
        // round would send no check.
        page.hide();
        page.show();
        QVERIFY(answers.wait(TestEnv::waitMs));
        const auto checks = m_service.requestsFor("softwareVersionController", "checkSoftwareVersion");
        // The requests were cleared just before, so this proves one check per showing, neither
        // none nor a repeated one.
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().field("version"), UserNet::CLIENT_VERSION);
        QCOMPARE(checks.first().field("clientType"), QStringLiteral("windows_new"));
    }
    QCOMPARE(label->text(), text);
    QCOMPARE(!button->isHidden(), offered);
}

void tst_DlgUserCenter::updateHandsOverAndQuits()
{
    // Plain http is accepted for this loopback address, while unstartableUpdaterKeepsTorvale()
    // expects it to be refused for another host.
    answerVersion(R"({"result":"1","bean":{"version":"1.0.0.42","updateUrl":"http://127.0.0.1:9/t.7z"}})");
    WigUpdateVersions page(nullptr);
    page.show();
    auto *button = page.findChild<QPushButton *>("pushButton_updateVersions");
    QTRY_VERIFY(!button->isHidden());
    QCOMPARE(button->text(), QStringLiteral("更新"));

    // Queued so that the click happens inside the loop started on the next line. A direct click
    // would ask to quit before any loop is running, and the request would be lost.
    QTimer::singleShot(0, button, &QPushButton::click);
    QVERIFY(quitRequestedWithin(10000));
    // The stub is a process of its own and may write its file only after this application has been
    // asked to quit.
    QTRY_VERIFY(QFile::exists(m_dir.filePath("updater-args")));
    QFile args(m_dir.filePath("updater-args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QString programDir = QCoreApplication::applicationDirPath();
    // The updater takes its arguments by position: the download folder, the program folder, then
    // the address. Both folders end in a slash.
    QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
             (QStringList{programDir + "/TempData/", programDir + "/", "http://127.0.0.1:9/t.7z"}));
}

void tst_DlgUserCenter::unstartableUpdaterKeepsTorvale()
{
    // The two cases differ in one cause each: here the program exists but the address is plain
    // http, below the address is https but the program does not exist.
    const QByteArray refused = R"({"result":"1","bean":{"updateUrl":"http://updates.example/t.7z"}})";
    const QByteArray fine = R"({"result":"1","bean":{"updateUrl":"https://updates.example/t.7z"}})";
    // An address the updater would refuse, and an updater that is missing.
    for (const auto &[body, program] : {std::make_pair(refused, m_dir.filePath("Update")),
                                        std::make_pair(fine, m_dir.filePath("missing/Update"))}) {
        UpdateLauncher::setProgram(program);
        // Both rounds expect the same message, so the one from the first round would otherwise
        // satisfy the second.
        TipProbe::clearTip();
        answerVersion(body);
        WigUpdateVersions page(nullptr);
        page.show();
        auto *button = page.findChild<QPushButton *>("pushButton_updateVersions");
        // The button is offered even for an address that will be refused; the refusal comes only
        // with the click.
        QTRY_VERIFY(!button->isHidden());
        QTimer::singleShot(0, button, &QPushButton::click);
        // The guard timer has to end the loop: after a failed start the application must keep
        // running and tell the user.
        QVERIFY(!quitRequestedWithin(500));
        QCOMPARE(TipProbe::lastTip(), QStringLiteral("无法启动升级程序"));
        QVERIFY(!QFile::exists(m_dir.filePath("updater-args")));
    }
}

QTEST_MAIN(tst_DlgUserCenter)
#include "tst_DlgUserCenter.moc"

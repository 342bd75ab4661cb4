/*
 * Drives the colleague invitation dialog through its real child widgets and checks both what it
 * shows and what it sends. A local fake service answers the requests and records them, so a test
 * clicks a button, waits for the tip and then reads the recorded fields. The service, scratch
 * folder and sandbox are shared by all tests, while routes, requests and the last tip are wiped
 * before each one. Widgets are looked up by object name, so renaming one in the form breaks these
 * tests.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "contacts/WigAskFriend.h"
#include "contacts/WigAskFriendInfo.h"
#include "contacts/WigAskFriendItem.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The colleague invitations: the e-mail list, its checks and request, and the
// invitation text to copy.
class tst_WigAskFriend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showsTwoTabsAndOneEmptyRow();
    void mailChecks_data();
    void mailChecks();
    void rowsAddRemoveAndReset();
    void copyPutsThreeLines();

private:
    static WigAskFriendInfo *mailList(WigAskFriend &dialog);
    static QList<WigAskFriendItem *> rows(WigAskFriendInfo *list);

    FakeService m_service;
    QTemporaryDir m_dir;
    // Built in initTestCase(), once the service is running. As the last member it is also
    // destroyed first, before the folder and the service.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Runs once. The service has to be started before the clients are pointed at it, and if that check
// fails Qt Test skips the test functions.
void tst_WigAskFriend::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // The invitation request carries this id; mailChecks() compares it with u1001.
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(me);
}

// Qt Test calls this before every test function and every data row, so an answer registered for
// one row cannot serve the next. Requests without a route get an empty JSON object.
void tst_WigAskFriend::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
}

void tst_WigAskFriend::cleanupTestCase()
{
    m_service.stop();
}

// Picks the list by its mode, since the dialog may hold more than one list widget. Gives null when
// none is in e-mail mode; the tests use the result unchecked.
WigAskFriendInfo *tst_WigAskFriend::mailList(WigAskFriend &dialog)
{
    for (WigAskFriendInfo *list : dialog.findChildren<WigAskFriendInfo *>()) {
        if (list->isEmailMode())
            return list;
    }
    return nullptr;
}

QList<WigAskFriendItem *> tst_WigAskFriend::rows(WigAskFriendInfo *list)
{
    // In the list's own order.
    QList<WigAskFriendItem *> found;
    QLayout *layout = list->findChild<QLayout *>("verticalLayout_list");
    // Layout items without a widget, such as spacers, give null here and are skipped by the cast.
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *row = qobject_cast<WigAskFriendItem *>(layout->itemAt(i)->widget()))
            found << row;
    }
    return found;
}

void tst_WigAskFriend::showsTwoTabsAndOneEmptyRow()
{
    WigAskFriend dialog(nullptr);
    dialog.show();
    auto *tabs = dialog.findChild<QTabWidget *>("tabWidget");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("邮箱"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("复制链接"));
    QCOMPARE(tabs->currentIndex(), 0);
    WigAskFriendInfo *list = mailList(dialog);
    QCOMPARE(list->findChild<QLabel *>("label_sjyq")->text(), QStringLiteral("使用邮箱邀请"));
    QCOMPARE(list->findChild<QLabel *>("label_askIcon")->property("bPhone").toBool(), false);
    const auto shown = rows(list);
    QCOMPARE(shown.size(), 1);
    // A child counts as visible only while its window is shown, so this check says something only
    // because of the show() above.
    QVERIFY(!shown.first()->findChild<QPushButton *>("pushButton_askClose")->isVisible());
    QCOMPARE(shown.first()->findChild<QLabel *>("label_yqsjhm")->text(), QStringLiteral("Email"));
}

// Each data row gives the addresses to type, the tip expected and the exact JSON array sent. An
// empty mails value also tells the test to skip the refusal part.
void tst_WigAskFriend::mailChecks_data()
{
    QTest::addColumn<QStringList>("addresses"); // one row each
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("mails"); // "" when nothing is sent

    QTest::newRow("only the empty row") << QStringList{""} << "邮箱不能为空"
                                        << "";
    QTest::newRow("leading blank") << QStringList{" a@b.cn"} << "邮箱格式不正确"
                                   << "";
    QTest::newRow("one letter after the dot") << QStringList{"a@b.c"} << "邮箱格式不正确"
                                              << "";
    // Three addresses need three rows. The empty one in the middle is left out of the request
    // without spoiling it, unlike a form with nothing but an empty row.
    QTest::newRow("two around an empty row") << QStringList{"a@b.cn", "", "c@d.com"} << "邀请成功"
                                             << R"(["a@b.cn","c@d.com"])";
}

void tst_WigAskFriend::mailChecks()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, tip);
    QFETCH(QString, mails);
    m_service.onAction("allUserController", "inviteSendEmail",
                       FakeService::Reply::json(R"({"result":true})"));
    WigAskFriend dialog(nullptr);
    dialog.show();
    WigAskFriendInfo *list = mailList(dialog);
    // Counting starts at 1 because a new dialog already has one row: three addresses take two
    // clicks.
    for (int i = 1; i < addresses.size(); ++i)
        list->findChild<QPushButton *>("pushButton_askFriendAdd")->click();
    QTRY_COMPARE(rows(list).size(), addresses.size());
    for (int i = 0; i < addresses.size(); ++i)
        rows(list).at(i)->findChild<QLineEdit *>("lineEdit")->setText(addresses.at(i));
    list->findChild<QPushButton *>("pushButton_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    // The tip has already appeared here, so a request sent in spite of a failed check would
    // normally be recorded by now.
    const auto sent = m_service.requestsFor("allUserController", "inviteSendEmail");
    QCOMPARE(sent.size(), mails.isEmpty() ? 0 : 1);
    if (!mails.isEmpty()) {
        QCOMPARE(sent.first().field("allUserId"), QStringLiteral("u1001"));
        QCOMPARE(sent.first().field("mails"), mails);
    }

    // A refusal keeps the rows.
    if (!mails.isEmpty()) {
        // Registered again for the same action, so the second click on the same rows is answered
        // with a refusal.
        m_service.onAction("allUserController", "inviteSendEmail",
                           FakeService::Reply::json(R"({"result":false})"));
        TipProbe::clearTip();
        list->findChild<QPushButton *>("pushButton_ok")->click();
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("邀请失败"));
        // Three rows are on screen, but entries() leaves out the empty one and gives two
        // addresses.
        QCOMPARE(list->entries(), (QStringList{"a@b.cn", "c@d.com"}));
    }
}

// Fills three rows with r0, r1 and r2, removes the middle one and expects r0 and r2 in order.
// Closing and showing the dialog must then bring back a single empty row.
void tst_WigAskFriend::rowsAddRemoveAndReset()
{
    WigAskFriend dialog(nullptr);
    dialog.show();
    WigAskFriendInfo *list = mailList(dialog);
    auto *add = list->findChild<QPushButton *>("pushButton_askFriendAdd");
    add->click();
    add->click();
    QTRY_COMPARE(rows(list).size(), 3);
    for (int i = 0; i < 3; ++i)
        rows(list).at(i)->findChild<QLineEdit *>("lineEdit")->setText(QStringLiteral("r%1@b.cn").arg(i));
    // The close button is hidden while there is one row, so the test waits for it to appear before
    // clicking.
    QTRY_VERIFY(rows(list).at(1)->findChild<QPushButton *>("pushButton_askClose")->isVisible());
    rows(list).at(1)->findChild<QPushButton *>("pushButton_askClose")->click();
    QTRY_COMPARE(rows(list).size(), 2);
    QCOMPARE(list->entries(), (QStringList{"r0@b.cn", "r2@b.cn"}));

    // Leaves the first tab on purpose; otherwise the check for index 0 after reopening would prove
    // nothing.
    dialog.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    dialog.close();
    dialog.show();
    QCOMPARE(dialog.findChild<QTabWidget *>("tabWidget")->currentIndex(), 0);
    QTRY_COMPARE(rows(list).size(), 1);
    QVERIFY(list->entries().isEmpty());
}

void tst_WigAskFriend::copyPutsThreeLines()
{
    WigAskFriend dialog(nullptr);
    dialog.show();
    dialog.findChild<QPushButton *>("pushButton_copy")->click();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // Exactly three parts also means no newline at the end, which would add a fourth, empty part.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("这是律师专属的云端办公案协作平台")));
    QCOMPARE(lines.at(1), QStringLiteral("请点击下面的链接进行下载注册"));
    QCOMPARE(lines.at(2), WigAskFriend::downloadAddress());
    QVERIFY(lines.at(2).endsWith(QStringLiteral("/quorbel/download")));
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("复制成功"));
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_WigAskFriend)
#include "tst_WigAskFriend.moc"

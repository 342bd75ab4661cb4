/*
 * Checks that the general settings page shows what QSettings holds and writes a choice back at the
 * click, or in the case of a folder once it has been picked. Each test starts from empty settings,
 * so what the page then shows are its defaults. The folder picker is modal and holds up the click
 * that opens it, so answerPicker() has to queue the answer before that click. Two tests also look
 * beyond the settings, at the record of received files under the data folder and at the flashing
 * of the tray icon.
 */
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/SystemTrayIcon.h"
#include "im/ChatListModel.h"
#include "im/ChatReceivedFiles.h"
#include "network/net/UserNet.h"
#include "usercenter/WigStorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The general settings page and the settings it writes.
class tst_WigStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshSettingsShowTheDefaults();
    void closeActionIsWrittenAtOnce_data();
    void closeActionIsWrittenAtOnce();
    void pickedFolderIsStoredAndShownAgain();
    void cancelledPickerChangesNothing();
    void aNewDataFolderCountsReceivedFilesFromNow();
    void pushSwitchStopsTheTrayFlashing();

private:
    static QCheckBox *box(WigStorage &page, const char *name) { return page.findChild<QCheckBox *>(name); }
    // Answers the folder picker with folder, or cancels it when folder is empty.
    static void answerPicker(const QString &folder);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    QTemporaryDir m_dir;
};

void tst_WigStorage::initTestCase()
{
    registerMetaTypes();
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    Global::instance(); // the tip window
}

void tst_WigStorage::init()
{
    // Erases all keys of the application's default settings. initTestCase() has created the
    // sandbox by then.
    QSettings().clear();
    TipProbe::clearTip();
}

void tst_WigStorage::answerPicker(const QString &folder)
{
    // A timer of 0 ms fires as soon as an event loop runs, here the one of the dialog that the
    // following click opens. The folder is captured by value because the lambda outlives this
    // call.
    QTimer::singleShot(0, [folder] {
        // Finds the picker only if it is Qt's own dialog; a native one is not a widget.
        auto *picker = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        QCOMPARE(picker->windowTitle(), QStringLiteral("选择文件或文件夹"));
        if (folder.isEmpty()) {
            picker->reject();
            return;
        }
        picker->setDirectory(folder);
        picker->selectFile(folder);
        // accept() is protected in QFileDialog, but as a slot it can be called by name.
        QMetaObject::invokeMethod(picker, "accept");
    });
}

void tst_WigStorage::freshSettingsShowTheDefaults()
{
    // KEY_DIR_CUSTOMER stays unset, and that is what marks the folder as not picked by the user.
    QSettings().setValue(KEY_FILE_DIR, QStringLiteral("/somewhere/else"));
    WigStorage page(nullptr);
    QVERIFY(box(page, "cbo_word")->isChecked());
    QVERIFY(box(page, "cbo_tip")->isChecked());
    QVERIFY(box(page, "cbo_notify")->isChecked());
    QVERIFY(!page.findChild<QPushButton *>("btn_dirselect")->isEnabled());
    QCOMPARE(page.findChild<QLabel *>("label_defaultDir")->text(), defaultFileDir());
    // A folder the user never picked is replaced by the default.
    QCOMPARE(QSettings().value(KEY_FILE_DIR).toString(), defaultFileDir());
}

void tst_WigStorage::closeActionIsWrittenAtOnce_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("written");
    QTest::newRow("exit") << "select"
                          << "cbo_tip"
                          << "cbo_exit"
                          << "exit";
    QTest::newRow("tray") << "exit"
                          << "cbo_exit"
                          << "cbo_pallet"
                          << "tray";
    QTest::newRow("ask again") << "tray"
                               << "cbo_pallet"
                               << "cbo_tip"
                               << "select";
    // Clicking the box that is already checked still writes, so "whatever" is replaced by
    // "select". The writing must depend on the click and not on a change of state.
    QTest::newRow("unknown shown as ask") << "whatever"
                                          << "cbo_tip"
                                          << "cbo_tip"
                                          << "select";
}

void tst_WigStorage::closeActionIsWrittenAtOnce()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, clicked);
    QFETCH(QString, written);
    QSettings().setValue(KEY_CHOSE_ACTION, stored);
    WigStorage page(nullptr);
    QVERIFY(box(page, qPrintable(shown))->isChecked());
    box(page, qPrintable(clicked))->click();
    QCOMPARE(QSettings().value(KEY_CHOSE_ACTION).toString(), written);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("设置已更新"));
}

void tst_WigStorage::pickedFolderIsStoredAndShownAgain()
{
    const QString folder = m_dir.filePath(QStringLiteral("案件文件"));
    QVERIFY(QDir().mkpath(folder));
    {
        WigStorage page(nullptr);
        // Choosing the custom folder only unlocks the button; the switch and the path are stored
        // together after the pick.
        box(page, "cbo_customer")->click();
        auto *select = page.findChild<QPushButton *>("btn_dirselect");
        QVERIFY(select->isEnabled());
        QVERIFY(!QSettings().value(KEY_DIR_CUSTOMER).toBool()); // nothing written before a pick
        answerPicker(folder);
        select->click();
        QCOMPARE(QSettings().value(KEY_DIR_CUSTOMER).toBool(), true);
        QCOMPARE(QSettings().value(KEY_FILE_DIR).toString(), folder);
        QCOMPARE(TipProbe::lastTip(), QStringLiteral("存储路径设置成功"));
    }
    {
        // A second page, which can know the picked folder only from the settings.
        WigStorage page(nullptr);
        QVERIFY(box(page, "cbo_customer")->isChecked());
        // The field shows the path with a closing "/", while the stored value has none. Opening
        // the page must not write the shown form back.
        QCOMPARE(page.findChild<QLineEdit *>("led_customer")->text(), folder + QLatin1Char('/'));
        QCOMPARE(QSettings().value(KEY_FILE_DIR).toString(), folder);
        // Back to the default, with its "/".
        TipProbe::clearTip();
        box(page, "cbo_word")->click();
        QCOMPARE(QSettings().value(KEY_DIR_CUSTOMER).toBool(), false);
        QCOMPARE(QSettings().value(KEY_FILE_DIR).toString(), defaultFileDir());
        // Going back to the default also empties the custom path, so the old folder is not offered
        // again.
        QCOMPARE(page.findChild<QLineEdit *>("led_customer")->text(), QString());
        QCOMPARE(TipProbe::lastTip(), QStringLiteral("存储路径设置成功"));
    }
}

void tst_WigStorage::cancelledPickerChangesNothing()
{
    WigStorage page(nullptr);
    // Read after the page is built, because its constructor may itself put the default folder into
    // the settings.
    const QString before = QSettings().value(KEY_FILE_DIR).toString();
    box(page, "cbo_customer")->click();
    answerPicker(QString());
    page.findChild<QPushButton *>("btn_dirselect")->click();
    QVERIFY(box(page, "cbo_customer")->isChecked());
    QCOMPARE(QSettings().value(KEY_FILE_DIR).toString(), before);
    // The key must be missing altogether: the box stays checked after the cancel, but a choice
    // without a folder is not stored.
    QVERIFY(!QSettings().contains(KEY_DIR_CUSTOMER));
}

namespace {

// The first-use moment in the record of received files of the signed-in
// user's folder under the data folder set now; 0 when there is none.
qint64 recordedFirstUse()
{
    // cleanPath() drops a closing "/", without which path() would return the folder itself. So
    // "x/recv/" becomes "x/recv", its path is "x", and the record is looked for there, beside the
    // folder of received files.
    QFile record(QFileInfo(QDir::cleanPath(ChatListModel::chatRecvDir())).path() +
                 QStringLiteral("/chatRecvFiles.json"));
    if (!record.open(QIODevice::ReadOnly))
        return 0;
    // JSON numbers are read as doubles, which hold seconds since the epoch exactly. A missing key
    // gives 0, the same as a missing file.
    return qint64(
        QJsonDocument::fromJson(record.readAll()).object().value(QStringLiteral("firstUse")).toDouble());
}

} // namespace

// Each data folder the user changes to keeps the moment from which the
// files received into it are known by their messages, as at sign-in.
void tst_WigStorage::aNewDataFolderCountsReceivedFilesFromNow()
{
    UserNet::UserInfo user;
    user.realname = QStringLiteral("陈律师");
    Global::instance()->setUserInfo(user);
    ChatReceivedFiles::forgetLoaded();
    const QString folder = m_dir.filePath(QStringLiteral("新数据"));
    QVERIFY(QDir().mkpath(folder));
    WigStorage page(nullptr);
    box(page, "cbo_customer")->click();
    // Taken before the pick and in whole seconds, like the record. A moment not earlier than this
    // was written by the pick, and a missing record, being 0, fails the comparison.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    answerPicker(folder);
    page.findChild<QPushButton *>("btn_dirselect")->click();
    QCOMPARE(QSettings().value(KEY_FILE_DIR).toString(), folder);
    QVERIFY(recordedFirstUse() >= before);

    // Back to the default folder, which had none.
    QSettings().setValue(KEY_FILE_DIR, defaultFileDir());
    // The setting was changed past the page, so the lookup already goes to the default folder
    // while the page still shows the picked one. The 0 proves that the record found below comes
    // from the click.
    QCOMPARE(recordedFirstUse(), 0);
    box(page, "cbo_word")->click();
    QVERIFY(recordedFirstUse() >= before);
    QVERIFY(recordedFirstUse() <= QDateTime::currentSecsSinceEpoch());
    // Global lives on after this test, so the user is taken out again for the tests that follow.
    Global::instance()->setUserInfo(UserNet::UserInfo());
}

void tst_WigStorage::pushSwitchStopsTheTrayFlashing()
{
    SystemTrayIcon *tray = SystemTrayIcon::instance();
    // The tray icon is one shared object, so the test sets its own starting state instead of
    // relying on what ran before.
    tray->setMsgPush(true);
    tray->setFlashing(true);
    QVERIFY(tray->flashTimerActive());

    WigStorage page(nullptr);
    box(page, "cbo_notify")->click();
    // Switching the messages off must stop a flashing that is already under way, not just prevent
    // the next one.
    QVERIFY(!tray->flashTimerActive());
    QCOMPARE(QSettings().value(KEY_MSG_PUSH).toBool(), false);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("设置已更新"));
    tray->setFlashing(true);
    // While the switch is off, a new call to flash must not start the timer.
    QVERIFY(!tray->flashTimerActive());

    box(page, "cbo_notify")->click();
    QCOMPARE(QSettings().value(KEY_MSG_PUSH).toBool(), true);
    tray->setFlashing(true);
    QVERIFY(tray->flashTimerActive());
    // Leaves the shared icon at rest, with no timer running.
    tray->setFlashing(false);
}

QTEST_MAIN(tst_WigStorage)
#include "tst_WigStorage.moc"

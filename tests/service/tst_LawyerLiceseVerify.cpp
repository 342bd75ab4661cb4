/*
 * Runs the lawyer certificate check end to end: LawyerLiceseVerify sends the user's certificate
 * number, and the result code in the reply decides whether the module opens, a code dialog or
 * certificate form appears, or only a tip is shown. The tests steer this by changing the route for
 * one action between steps, and read the outcome from dialogs, the last tip, recorded requests and
 * the signal that opens the module. The user record and the last tip are shared by the whole
 * process, so init() resets both and builds a new checker on a new work area. Since replies come
 * in asynchronously, checks that something did not happen first wait for proof that the answer was
 * handled.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/CodeCountdown.h"
#include "common/Global.h"
#include "im/ChatListModel.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "service/DlgVerificationCode.h"
#include "service/LawyerLiceseVerify.h"
#include "service/WigLawyerAuthentication.h"
#include "service/WigPicItem.h"
#include "service/WigServiceUserCenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Picks the file in the file chooser the next time one opens, or cancels
// it when path is empty.
void pickFile(const QString &path)
{
    // Call this before the click that opens the chooser. A blocking chooser holds up the caller,
    // but its own event loop still fires this zero timer.
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // QVERIFY returns only from this lambda, so a missing chooser is recorded as a failure
        // while the test function itself carries on.
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(path).absolutePath());
        // Looks up the name field inside Qt's own file dialog, so the chooser must not be the
        // native one. That dialog splits quoted text into names, and the quotes keep the whole
        // name together as one file.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"'));
        // Called by name because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Both stored photos use this one address, and its last part, front.png, is the file name expected
// for the fetched copy.
const QString kCertificatePhotoPath = QStringLiteral("/sfj/upload/license/front.png");

QByteArray checkAnswer(const QString &result)
{
    // arg() fills both places at once: 4 gives result "4" with the message 提示4, and an empty
    // result leaves the bare 提示. The message thus tells which answer a tip came from.
    return QStringLiteral(R"({"result":"%1","msg":"提示%1"})").arg(result).toUtf8();
}

} // namespace

// The certificate check with its account linking and certificate form,
// against the service stand-in.
class tst_LawyerLiceseVerify : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void checkResults_data();
    void checkResults();
    void linkByPhoneThenEmailUsesOneDialog();
    void passedCheckRefreshesTheUserRecord_data();
    void passedCheckRefreshesTheUserRecord();
    void aFailedCheckShowsNothing();
    void codeDialogCountsDownAndLinks();
    void certificateFormLoadsRemovesAndSaves();
    void certificateAcceptedInsideTheDialogOpensTheModule();

private:
    // Counts what verify() sends as well as what the certificate form sends on saving, since both
    // use the same action.
    QVector<FakeService::Request> checks() const;
    static UserNet::UserInfo me();

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Owned here and rebuilt for every test. The plain pointer below gets a new object in each
    // init() and must not be used once the work area has been reset.
    std::unique_ptr<QWidget> m_workArea;
    LawyerLiceseVerify *m_verify = nullptr;
};

UserNet::UserInfo tst_LawyerLiceseVerify::me()
{
    // These values come back in the checks: the number is sent by verify(), phone and e-mail fill
    // the code dialog, and the old address and office show whether a reply replaced them.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1003");
    user.bindAllUserId = QStringLiteral("b1003");
    user.realname = QStringLiteral("王浩然");
    user.phone = QStringLiteral("13800000003");
    user.email = QStringLiteral("wang@example.com");
    user.lawyerLicense = QStringLiteral("L-1003");
    user.address = QStringLiteral("旧地址");
    user.allOfficeName = QStringLiteral("旧所");
    return user;
}

void tst_LawyerLiceseVerify::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // Shortens the countdown for the tests: 60 counts at 10 ms take about 0.6 seconds, well inside
    // the five seconds a QTRY macro waits by default.
    CodeCountdown::setStepMs(10);
}

void tst_LawyerLiceseVerify::init()
{
    // A passed check can rewrite this shared record, so every test starts again from the same
    // user.
    Global::instance()->setUserInfo(me());
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Tests wait for a tip to appear, and one left over from the test before would end that wait
    // too early.
    TipProbe::clearTip();
    m_workArea = std::make_unique<QWidget>();
    m_verify = new LawyerLiceseVerify(m_workArea.get());
}

void tst_LawyerLiceseVerify::cleanup()
{
    m_workArea.reset();
}

void tst_LawyerLiceseVerify::cleanupTestCase()
{
    m_service.stop();
}

QVector<FakeService::Request> tst_LawyerLiceseVerify::checks() const
{
    return m_service.requestsFor(QStringLiteral("allUserController"), QStringLiteral("checkLawyerLicense"));
}

void tst_LawyerLiceseVerify::checkResults_data()
{
    // One row per kind of answer: the result code, then the four things that may follow from it.
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("certificateDialog");
    QTest::addColumn<bool>("codeDialog");
    QTest::addColumn<QString>("tip");

    QTest::newRow("passed") << "1" << true << false << false << "";
    QTest::newRow("refused") << "4" << false << false << false << "提示4";
    // The reply carries 提示5, yet no tip is expected: for 5 and 6 the code dialog takes the place
    // of the message.
    QTest::newRow("link the phone") << "5" << false << false << true << "";
    QTest::newRow("link the e-mail") << "6" << false << false << true << "";
    QTest::newRow("no certificate") << "2" << false << true << false << "提示2";
    // An empty result is treated like 2, opening the certificate dialog and showing the message as
    // well.
    QTest::newRow("no result") << "" << false << true << false << "提示";
}

void tst_LawyerLiceseVerify::checkResults()
{
    QFETCH(QString, result);
    QFETCH(bool, passes);
    QFETCH(bool, certificateDialog);
    QFETCH(bool, codeDialog);
    QFETCH(QString, tip);
    m_service.onAction("allUserController", "checkLawyerLicense",
                       FakeService::Reply::json(checkAnswer(result)));
    // Both spies are set up before verify(), so no early signal is missed.
    QSignalSpy opened(m_verify, &LawyerLiceseVerify::signalCheckLawyerLiceseRet);
    // The request layer reports a transfer finished once its reply is handled.
    QSignalSpy answered(Global::instance(), &Global::signalTransferFinished);
    m_verify->verify();
    QTRY_COMPARE(checks().size(), 1);
    QCOMPARE(checks().first().field("lawyerLicense"), QStringLiteral("L-1003"));
    // verify() sends no photo changes, so the list of removed files is an empty array and not a
    // missing field.
    QCOMPARE(checks().first().field("delFileIdList"), QStringLiteral("[]"));
    if (passes) {
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toBool(), true);
        // A pass is followed by a request for the user's own record, which
        // passedCheckRefreshesTheUserRecord() examines.
        QTRY_COMPARE(m_service.requestsFor("allUserController", "getLawyerInfo").size(), 1);
        QCOMPARE(m_service.requestsFor("allUserController", "getLawyerInfo").first().field("allUserId"),
                 QStringLiteral("u1003"));
    } else {
        // Any visible effect ends the wait. The tip is part of the condition because a refusal
        // opens no dialog.
        QTRY_VERIFY(m_verify->certificateDialog()->isVisible() || m_verify->codeDialog()->isVisible() ||
                    !TipProbe::lastTip().isEmpty());
        // A count of zero means something only once the reply has been handled, so this wait has
        // to come before the comparison.
        QTRY_VERIFY(!answered.isEmpty());
        QCOMPARE(opened.size(), 0);
    }
    QCOMPARE(m_verify->certificateDialog()->isVisible(), certificateDialog);
    QCOMPARE(m_verify->codeDialog()->isVisible(), codeDialog);
    QCOMPARE(TipProbe::lastTip(), tip);
    m_verify->certificateDialog()->close();
    m_verify->codeDialog()->close();
}

void tst_LawyerLiceseVerify::linkByPhoneThenEmailUsesOneDialog()
{
    DlgVerificationCode *dialog = m_verify->codeDialog();
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("5")));
    m_verify->verify();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel *>("label_type")->text(), QStringLiteral("电话号码:"));
    QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("13800000003"));
    // Registering the action again replaces its answer, so the next check is told to link by
    // e-mail.
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("6")));
    m_verify->verify();
    // The dialog is still open from the first answer, so its visibility says nothing about the
    // second; the changed label does.
    QTRY_COMPARE(dialog->findChild<QLabel *>("label_type")->text(), QStringLiteral("邮箱:"));
    QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("wang@example.com"));
    // findChildren() searches all levels, so another code dialog created below the work area for
    // the second answer would raise the count to two.
    QCOMPARE(m_workArea->findChildren<DlgVerificationCode *>().size(), 1); // the form's own
    dialog->close();
}

void tst_LawyerLiceseVerify::passedCheckRefreshesTheUserRecord_data()
{
    // The reply to the record request, then the values the user should have afterwards.
    QTest::addColumn<QByteArray>("lawyerInfo");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("realname");

    // The id matches the signed-in user, so the fields are taken over; officeName from the reply
    // ends up in allOfficeName.
    QTest::newRow("own record") << QByteArray(
                                       R"({"allUserId":"u1003","address":"新地址","realname":"王浩然律师",
                                                  "lawyerLicense":"L-9","allOfficeId":"o9","officeName":"新所",
                                                  "headUrl":"http://h/9.png"})")
                                << "新地址"
                                << "新所"
                                << "王浩然律师";
    // Valid JSON but for u1 instead of u1003, so nothing may change.
    QTest::newRow("another user's") << QByteArray(R"({"allUserId":"u1","address":"别处"})") << "旧地址"
                                    << "旧所"
                                    << "王浩然";
    // A reply that cannot be parsed must leave the record as it was and not empty it.
    QTest::newRow("not JSON") << QByteArray("<html>") << "旧地址"
                              << "旧所"
                              << "王浩然";
}

void tst_LawyerLiceseVerify::passedCheckRefreshesTheUserRecord()
{
    QFETCH(QByteArray, lawyerInfo);
    QFETCH(QString, address);
    QFETCH(QString, office);
    QFETCH(QString, realname);
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("1")));
    m_service.onAction("allUserController", "getLawyerInfo", FakeService::Reply::json(lawyerInfo));
    QSignalSpy answered(Global::instance(), &Global::signalTransferFinished);
    m_verify->verify();
    // This shows only that the request has reached the service; its reply may still be on the way.
    QTRY_COMPARE(m_service.requestsFor("allUserController", "getLawyerInfo").size(), 1);
    // Both answers handled: the check's and the record's.
    QTRY_VERIFY(answered.size() >= 2);
    const UserNet::UserInfo user = Global::instance()->userInfo();
    QCOMPARE(user.address, address);
    QCOMPARE(user.allOfficeName, office);
    QCOMPARE(user.realname, realname);
    // The reply has no phone, and a missing field must not wipe the stored one.
    QCOMPARE(user.phone, QStringLiteral("13800000003"));
    // A new name is a new folder: files received into it count from now on.
    if (realname != QStringLiteral("王浩然"))
        QVERIFY(QFile::exists(QFileInfo(QDir::cleanPath(ChatListModel::chatRecvDir())).path() +
                              QStringLiteral("/chatRecvFiles.json")));
}

void tst_LawyerLiceseVerify::aFailedCheckShowsNothing()
{
    QSignalSpy opened(m_verify, &LawyerLiceseVerify::signalCheckLawyerLiceseRet);
    // The body is valid JSON without a result. Handled as an answer, it could open the certificate
    // dialog like an empty result does, so the HTTP status has to decide first.
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json("{}", 502));
    m_verify->verify();
    // The network tip is the one expected effect, and waiting for it also shows that the failure
    // has been handled before the dialogs are checked.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("网络错误"));
    QVERIFY(!m_verify->certificateDialog()->isVisible());
    QVERIFY(!m_verify->codeDialog()->isVisible());
    QCOMPARE(opened.size(), 0);
}

void tst_LawyerLiceseVerify::codeDialogCountsDownAndLinks()
{
    DlgVerificationCode *dialog = m_verify->codeDialog();
    QSignalSpy opened(m_verify, &LawyerLiceseVerify::signalCheckLawyerLiceseRet);
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("5")));
    m_service.onAction("accountController", "sendCodeByRelationAccount",
                       FakeService::Reply::json(R"({"status":"3","msg":"验证码已发送"})"));
    m_verify->verify();
    QTRY_VERIFY(dialog->isVisible());

    auto *get = dialog->findChild<QPushButton *>("pushButton");
    // Declared before the timer whose handler writes to it, so the timer is destroyed first if a
    // failed check leaves the function early.
    QStringList shown;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        // Stores a text only when it differs from the last one, which leaves the sequence of
        // labels and not hundreds of repeats.
        if (shown.isEmpty() || shown.last() != get->text())
            shown << get->text();
    });
    // At 20 ms per count and a probe every 2 ms, each number is sampled several times, so the last
    // ones are not missed. The whole countdown still takes only about 1.2 seconds.
    CodeCountdown::setStepMs(20);
    get->click();
    // The label changes during the click itself, before any reply to the code request.
    QCOMPARE(get->text(), QStringLiteral("60"));
    QVERIFY(!get->isEnabled());
    probe.start(2);
    // Closing the dialog does not stop the wait.
    dialog->close();
    QTRY_VERIFY(get->isEnabled());
    probe.stop();
    QCOMPARE(get->text(), QStringLiteral("获取"));
    // The countdown has to show 1 and then go straight back to the button's normal text, without a
    // 0 in between.
    QVERIFY(shown.contains(QStringLiteral("1")));
    QVERIFY(!shown.contains(QStringLiteral("0")));
    // The step is a static setting, so it is put back for the tests that follow.
    CodeCountdown::setStepMs(10);
    const FakeService::Request asked =
        m_service.requestsFor("accountController", "sendCodeByRelationAccount").first();
    // Type 1 goes with the phone number here, as the dialog was opened by result 5.
    QCOMPARE(asked.field("type"), QStringLiteral("1"));
    QCOMPARE(asked.field("account"), QStringLiteral("13800000003"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("验证码已发送"));

    // A wrong code keeps the dialog; the right one links and opens the module.
    m_verify->verify();
    QTRY_VERIFY(dialog->isVisible());
    dialog->findChild<QLineEdit *>("lineEdit_2")->setText("0000");
    // Here the result is a JSON boolean, unlike the text codes of the certificate check.
    m_service.onAction("allUserController", "bindingAccountByCode",
                       FakeService::Reply::json(R"({"result":false,"msg":"验证码错误"})"));
    dialog->findChild<QPushButton *>("pushButton_2")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("验证码错误"));
    QVERIFY(dialog->isVisible());
    // The tip has been shown, so the refusal was handled and the module must still be closed.
    QCOMPARE(opened.size(), 0);
    m_service.onAction("allUserController", "bindingAccountByCode",
                       FakeService::Reply::json(R"({"result":true,"msg":"关联成功"})"));
    dialog->findChild<QLineEdit *>("lineEdit_2")->setText("123456");
    dialog->findChild<QPushButton *>("pushButton_2")->click();
    QTRY_COMPARE(opened.size(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("关联成功"));
    // Two codes were sent, and last() picks the accepted one.
    const FakeService::Request bound =
        m_service.requestsFor("allUserController", "bindingAccountByCode").last();
    QCOMPARE(bound.field("code"), QStringLiteral("123456"));
    QCOMPARE(bound.field("type"), QStringLiteral("1"));
    // Linking ends like a passed check, with one request for the user's record.
    QTRY_COMPARE(m_service.requestsFor("allUserController", "getLawyerInfo").size(), 1);
}

void tst_LawyerLiceseVerify::certificateFormLoadsRemovesAndSaves()
{
    // The bytes are no image on purpose: the items must appear, and the file must be fetched, even
    // if no picture can be drawn.
    m_service.serveFile(kCertificatePhotoPath, QByteArray("not a picture"));
    // In the raw string the double backslashes reach the JSON parser, which turns them into single
    // ones, so the first path is a Windows path. Both entries get the same address through %1.
    const QByteArray stored = QStringLiteral(R"({"result":true,"lawyerLicense":"L-7","fileList":[
        {"allFileId":"f1","name":"front.png","url":"%1","path":"D:\\photos\\front.png"},
        {"allFileId":"f2","name":"inner.png","url":"%1","path":"/x/inner.png"}]})")
                                  .arg(m_service.url(kCertificatePhotoPath))
                                  .toUtf8();
    m_service.onAction("allUserController", "getLawyerLicense", FakeService::Reply::json(stored));
    // Result 3 neither passes nor asks for linking, so the form stays in use after saving and only
    // shows the message.
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("3")));
    WigServiceUserCenter form(nullptr);
    form.show();
    QTRY_COMPARE(form.findChildren<WigPicItem *>().size(), 2);
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_lawyerIDNum")->text(), QStringLiteral("L-7"));

    // Remove a stored photo, add a local one and remove it again, add another.
    QFile photo(m_dir.filePath(QStringLiteral("证件.png")));
    QVERIFY(photo.open(QIODevice::WriteOnly));
    // The pixels are left unset, as only a valid PNG file is needed.
    QImage(8, 8, QImage::Format_RGB32).save(&photo, "PNG");
    photo.close();
    // Removes f1, the only removal the service has to hear about. The counts go from 2 to 1, back
    // to 2 with the local photo, to 1 when that is removed, and to 2 with the picked one.
    form.findChildren<WigPicItem *>().first()->findChild<QPushButton *>("pushButton_picClose")->click();
    form.addPicture(photo.fileName(), QString(), photo.fileName(), QString(), true);
    QTRY_COMPARE(form.findChildren<WigPicItem *>().size(), 2);
    // Loops over a list of pointers taken beforehand, so removing an item does not disturb the
    // loop.
    for (WigPicItem *item : form.findChildren<WigPicItem *>()) {
        if (item->isLocal())
            item->findChild<QPushButton *>("pushButton_picClose")->click();
    }
    // Armed before the click, which opens the chooser.
    pickFile(photo.fileName());
    form.findChild<QPushButton *>("pushButton_uploadZjz")->click();
    QTRY_COMPARE(form.findChildren<WigPicItem *>().size(), 2);
    form.findChild<QLineEdit *>("lineEdit_lawyerIDNum")->setText("L-8");
    form.findChild<QPushButton *>("pushButton_save")->click();
    QTRY_COMPARE(checks().size(), 1);
    FakeService::Request saved = checks().first();
    // Only the stored photo is listed. The local one that was added and removed again was never
    // known to the service and must not appear.
    QCOMPARE(saved.field("delFileIdList"), QStringLiteral("[\"f1\"]"));
    QCOMPARE(saved.field("lawyerLicense"), QStringLiteral("L-8"));
    // The picked file is the last part of the form data, and its name has to arrive with its
    // non-ASCII characters intact.
    QCOMPARE(saved.parts.last().name, QStringLiteral("uploaded_file"));
    QCOMPARE(saved.parts.last().fileName, QStringLiteral("证件.png"));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("提示3"));

    // A new showing reloads: the removed photo is back, and no longer removed.
    form.hide();
    form.show();
    // Two requests in all, one for each showing.
    QTRY_COMPARE(m_service.requestsFor("allUserController", "getLawyerLicense").size(), 2);
    QTRY_COMPARE(form.findChildren<WigPicItem *>().size(), 2);
    form.findChild<QPushButton *>("pushButton_save")->click();
    QTRY_COMPARE(checks().size(), 2);
    // The removal was sent with the first save; repeating it after the reload would delete a photo
    // the form is showing again.
    QCOMPARE(checks().last().field("delFileIdList"), QStringLiteral("[]"));

    // A stored photo opens from its fetched copy, never from the service's path.
    WigPicItem *item = form.findChildren<WigPicItem *>().first();
    // The copy is fetched in the background, so the path may not point to a file straight away.
    QTRY_VERIFY(QFileInfo(item->localPath()).isFile());
    QVERIFY(item->localPath().endsWith(QStringLiteral("/TempData/headImage/front.png")));

    // Linking asked by the check opens the form's own code dialog.
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("6")));
    form.findChild<QPushButton *>("pushButton_save")->click();
    // Looked up below the form, which was created without a checker, so no dialog of
    // LawyerLiceseVerify can be meant.
    auto *code = form.findChild<DlgVerificationCode *>();
    QTRY_VERIFY(code->isVisible());
    QCOMPARE(code->findChild<QLabel *>("label_type")->text(), QStringLiteral("邮箱:"));
    code->close();
}

void tst_LawyerLiceseVerify::certificateAcceptedInsideTheDialogOpensTheModule()
{
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("2")));
    // No number and no files, so the form starts out blank.
    m_service.onAction("allUserController", "getLawyerLicense",
                       FakeService::Reply::json(R"({"result":true})"));
    QSignalSpy opened(m_verify, &LawyerLiceseVerify::signalCheckLawyerLiceseRet);
    m_verify->verify();
    WigLawyerAuthentication *dialog = m_verify->certificateDialog();
    QTRY_VERIFY(dialog->isVisible());
    QTRY_COMPARE(m_service.requestsFor("allUserController", "getLawyerLicense").size(), 1);
    // Switched only after the dialog is up: the first check had to answer 2, and the save from
    // inside the form is to pass.
    m_service.onAction("allUserController", "checkLawyerLicense", FakeService::Reply::json(checkAnswer("1")));
    dialog->findChild<QLineEdit *>("lineEdit_lawyerIDNum")->setText("L-3");
    dialog->findChild<QPushButton *>("pushButton_save")->click();
    // The pass is detected by the form but has to come out of the checker's own signal, and only
    // once.
    QTRY_COMPARE(opened.size(), 1);
    QVERIFY(!dialog->isVisible());
    // The first request carried L-1003 from the user record; the last one has to carry the number
    // typed into the form.
    QCOMPARE(checks().last().field("lawyerLicense"), QStringLiteral("L-3"));
}

QTEST_MAIN(tst_LawyerLiceseVerify)
#include "tst_LawyerLiceseVerify.moc"

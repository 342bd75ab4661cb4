/*
 * Runs the work-record export dialog against a fake service while a recorder takes the place of
 * the desktop's file opening. init() gives each test clean routes, an empty request log and a new
 * dialog; exportTo() then arms an answer for the save dialog and clicks the export button. The
 * service replies with a file address, the dialog downloads that file to the chosen path, and the
 * resulting open lands in m_urls. The service, the folder and the recorder are shared, so a test
 * that starts a download waits for its end before returning.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/WigCaseExportRecord.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString Flow = QStringLiteral("lawCaseFlowController");

// Answers the save dialog once it is up: with the given path, or cancelled.
// The timer lives with the dialog under test, so it never answers a later test.
void answerSaveDialog(QObject *owner, const QString &path)
{
    auto *timer = new QTimer(owner);
    // The timer keeps ticking after the answer, so this flag limits it to one. It sits behind a
    // shared pointer because the lambda holds its captures as const copies.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [path, answered] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog || *answered)
            return;
        *answered = true;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Relies on Qt's own widget file dialog, whose name field carries this object name.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own checks still run.
        static_cast<QDialog *>(dialog)->accept();
    });
    timer->start(20);
}

} // namespace

// QDesktopServices finds its handler by method name, so openUrl must remain a slot taking a QUrl
// and match the name given in initTestCase().
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened << url; }
};

// The work-record export against the fake service: the scope it sends, a
// cancelled save, the download into the chosen file and its opening.
class tst_WigCaseExportRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void scopeIsSent_data();
    void scopeIsSent();
    void cancelledSaveSendsNothing();
    void downloadedFileIsOpened();
    void missingAddressShowsAnError();
    void proposedFileIsTheCaseName();

private:
    void exportTo(const QString &path);

    FakeService m_service;
    // Lives for the whole run and holds the exported files, so tests need distinct file names.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<WigCaseExportRecord> m_dialog;
    UrlRecorder m_urls;
};

void tst_WigCaseExportRecord::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(user);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "openUrl");
}

void tst_WigCaseExportRecord::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_urls.opened.clear();
    TipProbe::clearTip();
    m_service.serveFile(QStringLiteral("/exports/r.xls"), QByteArray("sheet"));
    m_service.onAction(
        Flow, QStringLiteral("redordExcel"),
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"result", m_service.url(QStringLiteral("/exports/r.xls"))}})
                .toJson()));
    m_dialog = std::make_unique<WigCaseExportRecord>(nullptr);
    m_dialog->setCaseInfo(QStringLiteral("c7"), QStringLiteral("张三诉李四"));
}

void tst_WigCaseExportRecord::cleanupTestCase()
{
    // The dialog goes first, while the service and the URL handler it uses still exist.
    m_dialog.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

void tst_WigCaseExportRecord::exportTo(const QString &path)
{
    // Armed before the click, so it is already ticking if click() does not return while the save
    // dialog is open.
    answerSaveDialog(m_dialog.get(), path);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButton_exportRecordCase"))->click();
}

void tst_WigCaseExportRecord::scopeIsSent_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("status");
    // An empty radio name means no click, which tests the state the dialog starts in.
    QTest::newRow("default") << QString() << "2";
    QTest::newRow("finished") << "radioButton_finished"
                              << "1";
    QTest::newRow("unfinished") << "radioButton_unFinished"
                                << "0";
    QTest::newRow("all again") << "radioButton_all"
                               << "2";
}

void tst_WigCaseExportRecord::scopeIsSent()
{
    QFETCH(QString, radio);
    QFETCH(QString, status);
    if (!radio.isEmpty())
        m_dialog->findChild<QRadioButton *>(radio)->click();
    // A file of its own per row: an earlier row's download must not make the
    // save dialog ask whether to replace it.
    exportTo(m_dir.filePath(QStringLiteral("%1.xls").arg(QString::fromLatin1(QTest::currentDataTag()))));
    QVERIFY(m_service.waitForRequests(1));
    // Looked up by action because the download may already be logged too. value(0) gives an empty
    // request if none matches, so the comparisons fail instead of crashing.
    const FakeService::Request request = m_service.requestsFor(Flow, QStringLiteral("redordExcel")).value(0);
    QCOMPARE(request.field("status"), status);
    QCOMPARE(request.field("lawCaseId"), QString("c7"));
    QCOMPARE(request.field("allUserId"), QString("u1"));
    // The export ends with the file fetched and opened: let it, or its fetch
    // arrives during the next test.
    QTRY_COMPARE(m_urls.opened.size(), 1);
}

void tst_WigCaseExportRecord::cancelledSaveSendsNothing()
{
    exportTo(QString());
    // Nothing signals that a request was not sent, so the test leaves time for a stray one before
    // counting.
    TestEnv::settle(200);
    QCOMPARE(m_service.requestCount(), 0);
}

void tst_WigCaseExportRecord::downloadedFileIsOpened()
{
    const QString path = m_dir.filePath(QStringLiteral("记录.xls"));
    exportTo(path);
    QTRY_COMPARE(m_urls.opened.size(), 1);
    QCOMPARE(m_urls.opened.first(), QUrl::fromLocalFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("sheet"));
}

void tst_WigCaseExportRecord::missingAddressShowsAnError()
{
    m_service.onAction(Flow, QStringLiteral("redordExcel"), FakeService::Reply::json("{}"));
    const QString path = m_dir.filePath(QStringLiteral("missing.xls"));
    exportTo(path);
    QTRY_COMPARE(TipProbe::lastTip(), QString("导出记录失败"));
    // The extra wait gives a wrongly started download time to show up in the checks below.
    TestEnv::settle();
    // No download was started, so nothing was written to the chosen file.
    QVERIFY(m_urls.opened.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void tst_WigCaseExportRecord::proposedFileIsTheCaseName()
{
    QCOMPARE(m_dialog->proposedPath(), QDir::homePath() + "/张三诉李四_工作记录.xls");
    // Only the part after the last slash survives: "../../etc/x" becomes "x", which keeps the
    // proposal in the home folder.
    m_dialog->setCaseInfo(QStringLiteral("c8"), QStringLiteral("../../etc/x"));
    QCOMPARE(m_dialog->proposedPath(), QDir::homePath() + "/x_工作记录.xls");
}

QTEST_MAIN(tst_WigCaseExportRecord)
#include "tst_WigCaseExportRecord.moc"

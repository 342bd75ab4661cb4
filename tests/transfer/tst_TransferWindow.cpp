/*
 * Drives a DlgTransferFile through the signals of Global and reads the result back from its child
 * widgets, which are found by object name. Tests that need a row mostly emit signalTransferFile
 * and then send progress or the end of the transfer under the same key; the resume test starts
 * from a stored record instead and downloads from the fake service. Each test gets a new window,
 * but the sandbox, the service and the record store live for the whole run, so records made by one
 * test are still there in later ones.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "transfer/DlgTransferFile.h"
#include "transfer/DownloadButton.h"
#include "transfer/WidTransferFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using Report = QPair<qint64, qint64>; // bytes done, bytes expected

class tst_TransferWindow : public QObject
{
    Q_OBJECT

public slots:
    // Has to stay a slot, because QDesktopServices calls it by name through the meta-object
    // system. It is public because Qt Test treats private slots as test functions.
    void recordUrl(const QUrl &url) { m_openedUrls.append(url); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void oneRowPerKeyNewestOnTop();
    void unknownSizeKeepsBusyBar();
    void reportsOfOtherKeysOrWithoutBytesAreIgnored();
    void overallProgress_data();
    void overallProgress();
    void removingRowsStopsTransfersAndResetsIndicator();
    void shownName_data();
    void shownName();
    void finishedRowShowsOutcome_data();
    void finishedRowShowsOutcome();
    void restartedKeyStartsItsRowAgain();
    void folderAndFileOpenAsLocalUrls();
    void resumeContinuesPartialDownloadAndCopiesIt();
    void finishedDownloadIsNotCopiedOntoItself();
    void indicatorPictures();

private:
    // Looked up on each call rather than kept, since init() replaces the window before every test.
    QTableWidget *table() const { return m_dlg->findChild<QTableWidget *>(QStringLiteral("tableWidget")); }
    // Row 0 is the newest transfer. The result is null when the cell holds no WidTransferFile, and
    // the tests use it unchecked, so they must have made the row first.
    WidTransferFile *rowAt(int row) const
    {
        return qobject_cast<WidTransferFile *>(table()->cellWidget(row, 0));
    }
    // Finds a child of the row by both type and object name. Renaming a widget in the form, or
    // asking for the wrong type, gives a null pointer here and no compile error.
    template <class T> static T *part(WidTransferFile *row, const char *name)
    {
        return row->findChild<T *>(QLatin1String(name));
    }
    // A file of size bytes in the sandbox; returns its path.
    QString makeFile(const QString &relativePath, qint64 size) const;
    QString recordDownload(const QString &fileId, const QString &localPath,
                           const QString &copyToPath = QString(), const QString &url = QString()) const;

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    // Exists only between init() and cleanup(). Being declared after the sandbox and the service,
    // it would also be destroyed before them.
    std::unique_ptr<DlgTransferFile> m_dlg;
    QList<QUrl> m_openedUrls;
};

void tst_TransferWindow::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    FileUpDownLoadDataBase::setDirectory(m_sandbox->root());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("transfer-user");
    user.realname = QStringLiteral("王律师");
    Global::instance()->setUserInfo(user);
    // From here on, file URLs opened through QDesktopServices reach recordUrl() and start no
    // desktop program. The slot is given as text, so a wrong name shows up only at run time.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "recordUrl");
}

void tst_TransferWindow::init()
{
    m_dlg = std::make_unique<DlgTransferFile>();
    m_openedUrls.clear();
}

// Global outlives the window, so a window left alive would go on receiving the signals of the next
// test. Destroying it drops its connections.
void tst_TransferWindow::cleanup()
{
    m_dlg.reset();
}

void tst_TransferWindow::cleanupTestCase()
{
    // The handler refers to this object, so it is taken out before the object goes away.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    delete FileUpDownLoadDataBase::instance();
}

// Creates the parent folders as needed and fills the file with 'x'. The path is returned even when
// the file could not be opened, so a failure shows only in the caller's later checks. The size
// passes through int and must fit in it.
QString tst_TransferWindow::makeFile(const QString &relativePath, qint64 size) const
{
    const QString path = m_sandbox->root() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(int(size), 'x'));
    return path;
}

// Records a download and returns its key. The other ids come from fileId: "F55" gives "all-F55"
// and "md5-F55", the latter being plain text and not a digest of any content. The two closing
// zeros leave the record without byte counts, which matters to the resume test: its offset of 1000
// cannot come from here.
QString tst_TransferWindow::recordDownload(const QString &fileId, const QString &localPath,
                                           const QString &copyToPath, const QString &url) const
{
    return FileUpDownLoadDataBase::instance()->addRecord(fileId, QStringLiteral("all-") + fileId,
                                                         QStringLiteral("md5-") + fileId, true, localPath,
                                                         copyToPath, url, 0, 0);
}

void tst_TransferWindow::oneRowPerKeyNewestOnTop()
{
    Global *hub = Global::instance();
    emit hub->signalTransferFile(QStringLiteral("101"), QStringLiteral("/tmp/a.txt"), false);
    QVERIFY(table()->isHidden() == false);
    // Announcing a key that already has a row must reuse that row, so the count stays at one.
    emit hub->signalTransferFile(QStringLiteral("101"), QStringLiteral("/tmp/a.txt"), false);
    QCOMPARE(table()->rowCount(), 1);

    emit hub->signalTransferFile(QStringLiteral("102"), QStringLiteral("/tmp/b.txt"), true);
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(rowAt(0)->key(), QStringLiteral("102"));
    QCOMPARE(rowAt(1)->key(), QStringLiteral("101"));
    // The table does not have to follow the height of a cell widget by itself; a lower row would
    // cut the widget off.
    QVERIFY(table()->rowHeight(0) >= rowAt(0)->minimumHeight());
}

void tst_TransferWindow::unknownSizeKeepsBusyBar()
{
    Global *hub = Global::instance();
    emit hub->signalTransferFile(QStringLiteral("201"), QStringLiteral("/tmp/big.iso"), true);
    WidTransferFile *row = rowAt(0);
    auto *bar = part<QProgressBar>(row, "progressBar");

    // A total of -1 means the size is not known. QProgressBar shows its busy animation when
    // minimum and maximum are both 0, which is what the next two checks look for.
    emit hub->signalTrasferProgress(4096, -1, QStringLiteral("201"));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(part<QLabel>(row, "label_scsd")->text(), QStringLiteral("未知文件大小"));
    QVERIFY(part<QLabel>(row, "label_uploadSpeed")->text().isEmpty());

    // Once a row has gone busy, a later report with a real total does not give it a percentage:
    // the maximum stays 0. The byte count still moves on, from 4096 to 8192.
    emit hub->signalTrasferProgress(8192, 10000, QStringLiteral("201"));
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(row->bytesSent(), 8192);
}

void tst_TransferWindow::reportsOfOtherKeysOrWithoutBytesAreIgnored()
{
    Global *hub = Global::instance();
    emit hub->signalTransferFile(QStringLiteral("301"), QStringLiteral("/tmp/c.txt"), false);
    // The spy starts after the row was made, so it counts only what the three reports below cause.
    QSignalSpy overall(m_dlg.get(), &DlgTransferFile::signalTransFileProgress);

    // The key is right but both figures are zero, so the row must go on waiting. The next two
    // signals carry a key that has no row and must not reach the row of 301.
    emit hub->signalTrasferProgress(0, 0, QStringLiteral("301"));
    emit hub->signalTrasferProgress(50, 100, QStringLiteral("399"));
    emit hub->signalTransferFinished(QStringLiteral("399"), true);

    QCOMPARE(rowAt(0)->bytesSent(), 0);
    QCOMPARE(rowAt(0)->bytesTotal(), 0);
    QVERIFY(!rowAt(0)->isFinished());
    QCOMPARE(part<QLabel>(rowAt(0), "label_size")->text(), QStringLiteral("等待上传..."));
    QCOMPARE(overall.count(), 0);
}

// The overall figure is the bytes done in all rows divided by the bytes expected in all rows, not
// the mean of the rows' percentages.
void tst_TransferWindow::overallProgress_data()
{
    QTest::addColumn<QVector<Report>>("reports");
    QTest::addColumn<int>("expected"); // -1: no figure was reported

    // (150 + 0) of (300 + 300) is 25 percent. The second report has no bytes done but does have a
    // total, so it counts, unlike a report of 0 of 0.
    QTest::newRow("half of one, none of the other") << QVector<Report>{{150, 300}, {0, 300}} << 25;
    // (100 + 50) of (100 + 200) is 50 percent. Leaving out the finished row would give 50 of 200,
    // which is 25.
    QTest::newRow("a finished row still counts") << QVector<Report>{{100, 100}, {50, 200}} << 50;
    QTest::newRow("everything done") << QVector<Report>{{300, 300}, {10, 10}} << 100;
    QTest::newRow("unknown size gives no figure") << QVector<Report>{{500, -1}} << -1;
    // With -1 added in as it stands, 510 bytes of 9 would be far above 100 percent, so nothing may
    // be reported.
    QTest::newRow("sums beyond 100 give no figure") << QVector<Report>{{500, -1}, {10, 10}} << -1;
}

void tst_TransferWindow::overallProgress()
{
    // The alias Report is needed here: the comma inside QPair<qint64, qint64> would split the
    // macro's argument list.
    QFETCH(QVector<Report>, reports);
    QFETCH(int, expected);
    Global *hub = Global::instance();
    QSignalSpy overall(m_dlg.get(), &DlgTransferFile::signalTransFileProgress);

    // Each report gets a row of its own, with keys 400, 401 and so on. Rows are added one by one,
    // so figures sent along the way cover only the rows present by then.
    for (int i = 0; i < reports.size(); ++i) {
        const QString key = QString::number(400 + i);
        emit hub->signalTransferFile(key, QStringLiteral("/tmp/f%1").arg(i), true);
        emit hub->signalTrasferProgress(reports[i].first, reports[i].second, key);
    }
    // For -1 no signal at all may have been sent, not even after the first report. Otherwise only
    // the last figure counts, as the earlier ones were worked out from fewer rows.
    if (expected < 0) {
        QCOMPARE(overall.count(), 0);
    } else {
        QVERIFY(!overall.isEmpty());
        QCOMPARE(overall.last().at(0).toInt(), expected);
    }
}

void tst_TransferWindow::removingRowsStopsTransfersAndResetsIndicator()
{
    Global *hub = Global::instance();
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    DownloadButton indicator;
    // This signal is the indicator's only link to the window, so both the new figure and the reset
    // after the last removal have to arrive through it.
    connect(m_dlg.get(), &DlgTransferFile::signalTransFileProgress, &indicator, &DownloadButton::setProgress);
    QSignalSpy stops(hub, &Global::signalStopTranferFile);

    // Real records are needed because deleting a row must also delete its record. The key returned
    // by the store is the record id as text, which is why toInt() can turn it back below.
    const QString first = store->addRecord(QString(), QString(), QString(), false, QStringLiteral("/tmp/u1"),
                                           QString(), QStringLiteral("form"), 0, 0);
    const QString second = store->addRecord(QString(), QString(), QString(), false, QStringLiteral("/tmp/u2"),
                                            QString(), QStringLiteral("form"), 0, 0);
    QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
    emit hub->signalTransferFile(first, QStringLiteral("/tmp/u1"), false);
    emit hub->signalTrasferProgress(150, 300, first);
    emit hub->signalTransferFile(second, QStringLiteral("/tmp/u2"), false);
    emit hub->signalTrasferProgress(300, 300, second);
    QVERIFY(indicator.isActive());
    // (150 + 300) of (300 + 300) is 75 percent.
    QCOMPARE(indicator.progress(), 75);

    // Row 0 is the second upload, the newest. One click has to announce the stop with that key,
    // delete the record and take the row away; the remaining 150 of 300 then gives 50 percent. A
    // finished byte count does not spare the transfer from the stop signal.
    part<QPushButton>(rowAt(0), "pushButton_transfferDelete")->click();
    QCOMPARE(stops.count(), 1);
    QCOMPARE(stops.last().at(0).toString(), second);
    // A record that is gone comes back with an empty id.
    QVERIFY(store->recordById(second.toInt()).id.isEmpty());
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(rowAt(0)->key(), first);
    QCOMPARE(indicator.progress(), 50); // the figure of what is left

    part<QPushButton>(rowAt(0), "pushButton_transfferDelete")->click();
    QCOMPARE(stops.last().at(0).toString(), first);
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(table()->isHidden());
    QVERIFY(!indicator.isActive());
}

void tst_TransferWindow::shownName_data()
{
    QTest::addColumn<QString>("fileId"); // empty: an upload
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");

    QTest::newRow("upload keeps underscores") << QString() << "my_file_name_v2.txt"
                                              << "my_file_name_v2.txt";
    // The name loses "F9_" because it begins with the file id of the record and an underscore.
    // Later underscores stay, so cutting at the last one would be wrong.
    QTest::newRow("download loses its id prefix") << "F9"
                                                  << "F9_report_v2.pdf"
                                                  << "report_v2.pdf";
    // The id counts only at the very start of the name; here it stands after "copy_" and nothing
    // is cut.
    QTest::newRow("id elsewhere in the name stays") << "F10"
                                                    << "copy_F10_x.pdf"
                                                    << "copy_F10_x.pdf";
}

void tst_TransferWindow::shownName()
{
    QFETCH(QString, fileId);
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    const QString path = QStringLiteral("/tmp/names/") + fileName;
    // The signal carries just key, path and direction. A download row can therefore learn its file
    // id only from the record behind the key, so the record must exist before the signal is sent.
    const QString key = fileId.isEmpty() ? QStringLiteral("501") : recordDownload(fileId, path);

    emit Global::instance()->signalTransferFile(key, path, !fileId.isEmpty());
    auto *name = part<QLabel>(rowAt(0), "label_name");
    QCOMPARE(name->text(), shown);
    QCOMPARE(name->toolTip(), shown);
}

// The wording depends on the direction as well as the result. The finish signal carries no
// direction, so the row has to remember the one it was started with.
void tst_TransferWindow::finishedRowShowsOutcome_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("download done") << true << true << "恭喜你,下载成功!";
    QTest::newRow("download failed") << true << false << "下载失败!";
    QTest::newRow("upload done") << false << true << "恭喜你,上传成功!";
    QTest::newRow("upload failed") << false << false << "上传失败!";
}

void tst_TransferWindow::finishedRowShowsOutcome()
{
    QFETCH(bool, download);
    QFETCH(bool, succeeded);
    QFETCH(QString, outcome);
    Global *hub = Global::instance();
    const QString path = makeFile(QStringLiteral("done/result.bin"), 4096);

    emit hub->signalTransferFile(QStringLiteral("601"), path, download);
    WidTransferFile *row = rowAt(0);
    emit hub->signalTrasferProgress(2048, 4096, QStringLiteral("601"));
    QCOMPARE(part<QProgressBar>(row, "progressBar")->value(), 50);
    QCOMPARE(part<QLabel>(row, "label_size")->text(), formatByteSize(2048));
    QCOMPARE(part<QLabel>(row, "label_totalSize")->text(), formatByteSize(4096));

    // Only 2048 of 4096 bytes were reported before the end. Afterwards the size label shows the
    // full 4096, while the speed is still worked out from the 2048 reported, and the outcome takes
    // the place of the total. This holds for failed transfers too.
    emit hub->signalTransferFinished(QStringLiteral("601"), succeeded);
    QVERIFY(row->isFinished());
    QCOMPARE(part<QLabel>(row, "label_totalSize")->text(), outcome);
    QVERIFY(part<QProgressBar>(row, "progressBar")->isHidden());
    auto *icon = part<QLabel>(row, "label_uploadIcon");
    QVERIFY(!icon->isHidden());
    QCOMPARE(icon->property("bSucced").toBool(), succeeded);
    // Finished within the second it started: the bytes themselves per second.
    QCOMPARE(part<QLabel>(row, "label_uploadSpeed")->text(), formatByteSize(2048) + QStringLiteral("/s"));
    QCOMPARE(part<QLabel>(row, "label_size")->text(), formatByteSize(4096));
    QCOMPARE(row->height(), scaleByDpi(76));
    // The widget has its lower height at once, but the table row may follow only after the event
    // loop has run, hence the retry.
    QTRY_COMPARE(table()->rowHeight(0), scaleByDpi(76)); // no gap under a finished row
}

void tst_TransferWindow::restartedKeyStartsItsRowAgain()
{
    Global *hub = Global::instance();
    emit hub->signalTransferFile(QStringLiteral("701"), QStringLiteral("/tmp/again.doc"), true);
    emit hub->signalTrasferProgress(10, 10, QStringLiteral("701"));
    emit hub->signalTransferFinished(QStringLiteral("701"), true);
    QVERIFY(rowAt(0)->isFinished());
    // The height expected of a running row: 127, or the widget's minimum height if that is larger.
    const int runningHeight = qMax(127, rowAt(0)->minimumHeight());
    // Waits until the finished row has shrunk. Without this the equal height checked after the
    // restart could be left over from the first run and prove nothing.
    QTRY_VERIFY(table()->rowHeight(0) < runningHeight);

    emit hub->signalTransferFile(QStringLiteral("701"), QStringLiteral("/tmp/again.doc"), true);
    QCOMPARE(table()->rowCount(), 1);
    // Fetched again after the restart, so the test does not depend on the same widget being
    // reused.
    WidTransferFile *row = rowAt(0);
    QVERIFY(!row->isFinished());
    QVERIFY(!part<QProgressBar>(row, "progressBar")->isHidden());
    QVERIFY(part<QLabel>(row, "label_uploadIcon")->isHidden());
    QCOMPARE(table()->rowHeight(0), runningHeight);
    emit hub->signalTrasferProgress(5, 20, QStringLiteral("701"));
    QCOMPARE(part<QProgressBar>(row, "progressBar")->value(), 25);
}

void tst_TransferWindow::folderAndFileOpenAsLocalUrls()
{
    Global *hub = Global::instance();
    // The space, '#' and '%' all matter in a URL. Parsed as URL text the path would end at '#', so
    // the row has to build the address with QUrl::fromLocalFile or an equivalent.
    const QString path = makeFile(QStringLiteral("案件 #1/结案报告 100%.pdf"), 10);
    emit hub->signalTransferFile(QStringLiteral("801"), path, true);
    WidTransferFile *row = rowAt(0);

    part<QPushButton>(row, "pushButton_transfferFolder")->click();
    QCOMPARE(m_openedUrls.size(), 1);
    QCOMPARE(m_openedUrls.at(0), QUrl::fromLocalFile(QFileInfo(path).path()));
    QCOMPARE(m_openedUrls.at(0).toLocalFile(), QFileInfo(path).path());

    // A finished row opens its file on a double click.
    QTest::mouseDClick(row, Qt::LeftButton);
    // The row is still running, so the double click must open nothing and the count stays at 1.
    QCOMPARE(m_openedUrls.size(), 1);
    emit hub->signalTransferFinished(QStringLiteral("801"), true);
    QTest::mouseDClick(row, Qt::LeftButton);
    QCOMPARE(m_openedUrls.size(), 2);
    QCOMPARE(m_openedUrls.at(1).toLocalFile(), path);

    // A folder that is gone opens nothing.
    emit hub->signalTransferFile(QStringLiteral("802"), QStringLiteral("/no/such/folder/x.txt"), true);
    part<QPushButton>(rowAt(0), "pushButton_transfferFolder")->click();
    QCOMPARE(m_openedUrls.size(), 2);
}

void tst_TransferWindow::resumeContinuesPartialDownloadAndCopiesIt()
{
    QByteArray content;
    // The letters repeat every 26 bytes, and 1000 is 38 * 26 + 12, so the byte at offset 1000 is
    // 'm'. Data appended from the wrong place, such as 'a' from the start of the file, fails the
    // comparison below.
    for (int i = 0; i < 40000; ++i)
        content.append(char('a' + i % 26));
    m_service.serveFile(QStringLiteral("/files/dossier.pdf"), content);
    const QString local = m_sandbox->fileDir() + QStringLiteral("resume/F55_dossier.pdf");
    const QString copy = m_sandbox->fileDir() + QStringLiteral("resume/copies/卷宗.pdf");
    // Creates "resume" on the way to "resume/copies", so the partial file has its folder too.
    QDir().mkpath(QFileInfo(copy).path());
    {
        QFile partial(local);
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write(content.left(1000));
    }
    {
        // The target already exists. QFile::copy does not overwrite, so the old file has to be
        // replaced deliberately.
        QFile stale(copy);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("old copy");
    }
    const QString key = recordDownload(QStringLiteral("F55"), local, copy,
                                       m_service.url(QStringLiteral("/files/dossier.pdf")));
    QVERIFY(!key.isEmpty());
    m_service.clearRequests();

    m_dlg->resumeDownloads();
    // Rows of earlier tests name files outside the download folder: they
    // are listed as failed below the resumed one.
    QCOMPARE(rowAt(0)->key(), key);
    // The row shows the name the copy will have, not the stored name with its id prefix.
    QCOMPARE(part<QLabel>(rowAt(0), "label_name")->text(), QStringLiteral("卷宗.pdf"));
    for (int row = 1; row < table()->rowCount(); ++row)
        QVERIFY(rowAt(row)->isFinished());

    QTRY_VERIFY(rowAt(0)->isFinished());
    // The record gives 0 bytes done, so the offset must come from the 1000 bytes on disk. Offsets
    // count from zero, which makes this the first byte still lacking.
    QCOMPARE(m_service.lastRequest().range, QByteArray("bytes=1000-"));
    QFile downloaded(local);
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QCOMPARE(downloaded.readAll(), content);
    // The copy to the chosen place is made by a worker after the download ends.
    const auto copied = [&copy] {
        QFile file(copy);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_COMPARE(copied(), content);
    // A completed download must leave the list of unfinished ones, or it would be resumed again.
    // Only this key is checked, as the store also holds records of other tests.
    const QVector<FileUpDownInfo> underway = FileUpDownLoadDataBase::instance()->underwayDownloads();
    QVERIFY(std::none_of(underway.begin(), underway.end(),
                         [&key](const FileUpDownInfo &row) { return row.id == key; }));
}

void tst_TransferWindow::finishedDownloadIsNotCopiedOntoItself()
{
    const QString path = makeFile(QStringLiteral("self/one.txt"), 321);
    // Source and copy target are the same path. Replacing an existing target by deleting it first
    // would here destroy the download itself, so the file must keep its 321 bytes.
    const QString key = recordDownload(QStringLiteral("F66"), path, path);
    m_dlg->slotDownloadFinished(path, QString(), key);
    QCOMPARE(QFileInfo(path).size(), 321);
}

void tst_TransferWindow::indicatorPictures()
{
    DownloadButton button;
    button.resize(button.size());
    const QImage idle = button.grab().toImage();
    // Zero percent is an active state with a picture of its own; only a negative value, used
    // below, switches the indicator off.
    button.setProgress(0);
    QVERIFY(button.isActive());
    const QImage zero = button.grab().toImage();
    button.setProgress(42);
    const QImage busy = button.grab().toImage();
    QVERIFY(zero != idle);
    QVERIFY(busy != zero); // the percentage is drawn
    button.setProgress(-1);
    QVERIFY(!button.isActive());
    // Compared pixel by pixel with the first picture, so no trace of the percentage may remain.
    QCOMPARE(button.grab().toImage(), idle);
}

QTEST_MAIN(tst_TransferWindow)
#include "tst_TransferWindow.moc"

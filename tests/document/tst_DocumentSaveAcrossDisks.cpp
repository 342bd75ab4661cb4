#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "document/WigDocumentInfo.h"
#include "network/net/NetworkOption.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace {

// Large enough that copying it on the GUI thread stalls the window for
// hundreds of milliseconds; sparse, so the build's disk writes none of it.
constexpr qint64 kSavedBytes = 384 * 1024 * 1024;
// The longest the window may go without a timer tick while a document is saved.
#ifdef QT_NO_DEBUG
constexpr qint64 kLongestGapMs = 100;
#else
constexpr qint64 kLongestGapMs = 200; // unoptimized code, on a machine shared with builds
#endif

dev_t deviceOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
}

// Ticks every 10 ms on the GUI thread and keeps the longest time between two ticks.
class GapRecorder final
{
public:
    GapRecorder()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return qMax(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

// A saved document is downloaded into the cache folder and then moved to the
// folder the user chose; when that folder lies on another file system, the
// move is a copy of the whole file, which must not hold up the window.
class tst_DocumentSaveAcrossDisks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void largeDocumentGoesToAnotherDiskWhileTheWindowRuns();
    void targetThatCannotBeWrittenIsReported();

private:
    QString cachedDownload(qint64 size);

    FakeService m_service;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_DocumentSaveAcrossDisks::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_DocumentSaveAcrossDisks::cleanupTestCase()
{
    m_service.stop();
}

QString tst_DocumentSaveAcrossDisks::cachedDownload(qint64 size)
{
    const QString path = cacheDir(QStringLiteral("download/")) + QStringLiteral("save-test-起诉状.docx");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return QString();
    return path;
}

void tst_DocumentSaveAcrossDisks::largeDocumentGoesToAnotherDiskWhileTheWindowRuns()
{
    QTemporaryDir other(QStringLiteral("/dev/shm/torvale-save-XXXXXX"));
    if (!other.isValid())
        QSKIP("no /dev/shm to save to");
    const QString cached = cachedDownload(kSavedBytes);
    QVERIFY(!cached.isEmpty());
    if (deviceOf(cached) == deviceOf(other.path())) {
        QFile::remove(cached);
        QSKIP("the cache folder and /dev/shm share a file system");
    }
    const QString target = other.filePath(QStringLiteral("起诉状.docx"));
    WigDocumentInfo widget(0, nullptr);
    TipProbe::clearTip();

    QElapsedTimer saving;
    saving.start();
    GapRecorder gaps;
    widget.slotDownloadFinished(cached, QStringLiteral("1,") + target);
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("下载完成"));
    const qint64 longest = gaps.longestMs();
    // A busy machine may hold any thread for a while, the longer the slower
    // it saves; a save that held the window would hold it about all along.
    const qint64 allowedMs = std::max(kLongestGapMs, saving.elapsed() / 4);

    QCOMPARE(QFileInfo(target).size(), kSavedBytes);
    QVERIFY(!QFile::exists(cached));
    QVERIFY2(longest < allowedMs,
             qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longest)));
}

void tst_DocumentSaveAcrossDisks::targetThatCannotBeWrittenIsReported()
{
    QTemporaryDir other(QStringLiteral("/dev/shm/torvale-save-XXXXXX"));
    if (!other.isValid())
        QSKIP("no /dev/shm to save to");
    const QString cached = cachedDownload(4096);
    QVERIFY(!cached.isEmpty());
    WigDocumentInfo widget(0, nullptr);
    TipProbe::clearTip();

    widget.slotDownloadFinished(cached,
                                QStringLiteral("1,") + other.filePath(QStringLiteral("missing/起诉状.docx")));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("保存失败"));
    // The cached copy goes once nothing can be saved from it.
    QTRY_VERIFY(!QFile::exists(cached));
    QTRY_COMPARE(QDir(cacheDir(QStringLiteral("download/"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
}

QTEST_MAIN(tst_DocumentSaveAcrossDisks)
#include "tst_DocumentSaveAcrossDisks.moc"

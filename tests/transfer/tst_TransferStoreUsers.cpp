#include "FakeService.h"
#include "TestEnv.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "transfer/DlgTransferFile.h"
#include "transfer/WidTransferFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Reports whether anything opened, created or changed a file in a folder
// tree while it was watched.
class FolderWatch final
{
public:
    explicit FolderWatch(const QString &root) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        QStringList folders{root};
        QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders.append(it.next());
        for (const QString &folder : folders)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                              IN_OPEN | IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE);
    }
    ~FolderWatch() { close(m_fd); }
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    bool valid() const { return m_fd >= 0; }
    // The names the events so far were about.
    QStringList touched() const
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char *p = buffer; p < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                names.append(event->len ? QFile::decodeName(event->name) : QStringLiteral("(folder)"));
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd;
};

// One system user of the machine: a home folder with the settings, the
// application data and the data folder ("fileDir") in it.
struct SystemUser
{
    QTemporaryDir home;
    QString fileDir() const { return home.path() + QStringLiteral("/TorvaleData/"); }
    QString ownFile(const QString &name) const
    {
        return fileDir() + QStringLiteral("张律师/otherFile/") + name;
    }
};

QByteArray contentOf(char seed)
{
    QByteArray content;
    for (int i = 0; i < 30000; ++i)
        content.append(char(seed + i % 23));
    return content;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Two system users share one installation and sign in to the same account.
// Each one's unfinished downloads resume in that user's own folder only; a
// recorded download outside the current download folder is not resumed.
class tst_TransferStoreUsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachUserResumesOnlyInsideTheirOwnFolder();

private:
    // Becomes user: the home folder, the settings and a store opened afresh.
    void signInAs(const SystemUser &user);
    QString recordPartial(const QString &fileId, const QString &path, const QByteArray &content);
    WidTransferFile *rowOf(const DlgTransferFile &window, const QString &key) const;

    FakeService m_service;
    SystemUser m_first;
    SystemUser m_second;
    QTemporaryDir m_cache;
};

void tst_TransferStoreUsers::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvale"));
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_cache.path());
    m_service.serveFile(QStringLiteral("/files/first.pdf"), contentOf('a'));
    m_service.serveFile(QStringLiteral("/files/second.pdf"), contentOf('A'));
    UserNet::UserInfo account;
    account.allUserId = QStringLiteral("u-shared");
    account.realname = QStringLiteral("张律师");
    Global::instance()->setUserInfo(account);
}

void tst_TransferStoreUsers::cleanupTestCase()
{
    FileUpDownLoadDataBase::destroyInstance();
}

void tst_TransferStoreUsers::signInAs(const SystemUser &user)
{
    FileUpDownLoadDataBase::destroyInstance();
    qputenv("HOME", QFile::encodeName(user.home.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       user.home.path() + QStringLiteral("/.config"));
    QSettings settings;
    settings.setValue(QStringLiteral("fileDir"), user.fileDir());
    settings.sync();
}

QString tst_TransferStoreUsers::recordPartial(const QString &fileId, const QString &path,
                                              const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile partial(path);
    if (!partial.open(QIODevice::WriteOnly) || partial.write(content.left(1000)) != 1000)
        return QString();
    partial.close();
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    return FileUpDownLoadDataBase::instance()->addRecord(
        fileId, QStringLiteral("all-") + fileId, md5, true, path, QString(),
        m_service.url(QStringLiteral("/files/") + QFileInfo(path).fileName()), 1000, content.size());
}

WidTransferFile *tst_TransferStoreUsers::rowOf(const DlgTransferFile &window, const QString &key) const
{
    const auto *table = window.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    for (int row = 0; row < table->rowCount(); ++row) {
        auto *item = qobject_cast<WidTransferFile *>(table->cellWidget(row, 0));
        if (item && item->key() == key)
            return item;
    }
    return nullptr;
}

void tst_TransferStoreUsers::eachUserResumesOnlyInsideTheirOwnFolder()
{
    const QString firstFile = m_first.ownFile(QStringLiteral("first.pdf"));
    const QString secondFile = m_second.ownFile(QStringLiteral("second.pdf"));

    // Each user left a download unfinished in their own data folder.
    signInAs(m_first);
    const QString firstKey = recordPartial(QStringLiteral("f1"), firstFile, contentOf('a'));
    QVERIFY(!firstKey.isEmpty());
    const QString firstStore = FileUpDownLoadDataBase::databasePath();
    QVERIFY(firstStore.startsWith(m_first.home.path()));

    signInAs(m_second);
    const QString secondKey = recordPartial(QStringLiteral("f2"), secondFile, contentOf('A'));
    QVERIFY(!secondKey.isEmpty());
    QVERIFY(FileUpDownLoadDataBase::databasePath() != firstStore);
    QVERIFY(FileUpDownLoadDataBase::databasePath().startsWith(m_second.home.path()));
    // As a store shared by both would hold it: a row of the same account
    // naming the first user's file.
    const QString foreignKey = FileUpDownLoadDataBase::instance()->addRecord(
        QStringLiteral("f1"), QStringLiteral("all-f1"), QString(), true, firstFile, QString(),
        m_service.url(QStringLiteral("/files/first.pdf")), 1000, 0);
    QVERIFY(!foreignKey.isEmpty());

    // The second user signs in: their download completes, nothing under the
    // first user's home is touched, and the foreign row ends as failed.
    signInAs(m_second);
    {
        FolderWatch watch(m_first.home.path());
        QVERIFY(watch.valid());
        m_service.clearRequests();
        DlgTransferFile window;
        window.resumeDownloads();
        WidTransferFile *own = rowOf(window, secondKey);
        QVERIFY(own);
        QTRY_VERIFY(own->isFinished());
        QCOMPARE(readAll(secondFile), contentOf('A'));
        WidTransferFile *foreign = rowOf(window, foreignKey);
        QVERIFY(foreign);
        QVERIFY(foreign->isFinished());
        QCOMPARE(foreign->findChild<QLabel *>(QStringLiteral("label_totalSize"))->text(),
                 QStringLiteral("下载失败!"));
        QCOMPARE(m_service.requestCount(), 1);
        QCOMPARE(m_service.lastRequest().path, QStringLiteral("/files/second.pdf"));
        QCOMPARE(watch.touched(), QStringList());
        // The first user's partial file is kept as it was.
        QCOMPARE(readAll(firstFile), contentOf('a').left(1000));
        QVERIFY(FileUpDownLoadDataBase::instance()->underwayDownloads().isEmpty());
    }

    // The first user signs in on their side and finishes their own.
    signInAs(m_first);
    {
        FolderWatch watch(m_second.home.path());
        QVERIFY(watch.valid());
        m_service.clearRequests();
        DlgTransferFile window;
        window.resumeDownloads();
        WidTransferFile *own = rowOf(window, firstKey);
        QVERIFY(own);
        QTRY_VERIFY(own->isFinished());
        QCOMPARE(readAll(firstFile), contentOf('a'));
        QCOMPARE(m_service.requestCount(), 1);
        QCOMPARE(m_service.lastRequest().range, QByteArray("bytes=1000-"));
        QCOMPARE(watch.touched(), QStringList());
    }
}

QTEST_MAIN(tst_TransferStoreUsers)
#include "tst_TransferStoreUsers.moc"

#include "TestTimeouts.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The program itself, started twice: the second start hands over to the first
// and ends before it builds anything of its own. Each start gets a private
// home, settings folder and temporary folder (where the single-instance
// channel lives), so no other Torvale on the machine takes part.
class tst_SecondStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void secondStartLeavesSettingsAlone();
    void programLoadsNeitherWebEngineNorMultimedia();

private:
    QProcess *startProgram();
    QString settingsFile() const;

    QTemporaryDir m_dir;
    QProcess *m_first = nullptr;
};

void tst_SecondStart::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    QVERIFY(m_dir.isValid());
    QVERIFY(QFileInfo::exists(QStringLiteral(TORVALE_PROGRAM)));
    for (const char *folder : {"home", "config", "tmp"})
        QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(folder)));
}

void tst_SecondStart::cleanup()
{
    if (m_first) {
        m_first->kill();
        m_first->waitForFinished();
        delete m_first;
        m_first = nullptr;
    }
}

QProcess *tst_SecondStart::startProgram()
{
    auto *program = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program->setProcessEnvironment(env);
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program->setWorkingDirectory(m_dir.path());
    program->start(QStringLiteral(TORVALE_PROGRAM), QStringList());
    return program;
}

QString tst_SecondStart::settingsFile() const
{
    return m_dir.filePath(QStringLiteral("config/Torvale/Torvale.conf"));
}

void tst_SecondStart::secondStartLeavesSettingsAlone()
{
    m_first = startProgram();
    QVERIFY(m_first->waitForStarted());
    // The first instance writes its settings once its start-up runs.
    QTRY_VERIFY(QFileInfo::exists(settingsFile()));
    // With no service on its address its window follows at once; give it
    // time to settle so that only the second start could write now.
    TestEnv::settle(1000);
    // Any write from here on moves the time stamp away from this one.
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QByteArray before = [this] {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    std::unique_ptr<QProcess> second(startProgram());
    QVERIFY(second->waitForFinished(TestEnv::waitMs));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    QCOMPARE(QFileInfo(settingsFile()).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The first instance still runs.
    QCOMPARE(m_first->state(), QProcess::Running);
}

void tst_SecondStart::programLoadsNeitherWebEngineNorMultimedia()
{
    // Neither the program nor the torvale library loads the web engine or
    // Qt Multimedia with its sound stack at start; the web pages and media
    // plugins bring them.
    for (const QString &program : {QStringLiteral(TORVALE_PROGRAM), QStringLiteral(TORVALE_LIBRARY)}) {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {program});
        QVERIFY(ldd.waitForFinished(10000));
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY(libraries.contains(QLatin1String("Qt5Widgets")));
        for (const char *absent : {"webengine", "Qt5Multimedia", "libpulse", "libsndfile"})
            QVERIFY2(!libraries.contains(QLatin1String(absent), Qt::CaseInsensitive),
                     qPrintable(program + QLatin1String(": ") + QLatin1String(absent)));
    }
}

QTEST_GUILESS_MAIN(tst_SecondStart)

#include "tst_SecondStart.moc"

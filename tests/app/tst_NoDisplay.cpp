#include "TestTimeouts.h"

#include "TestChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// The program started where it cannot open its X display: it says which in
// a line of its own and ends with a failure, not with Qt's abort.
class tst_NoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saysWhichDisplayIsMissing_data();
    void saysWhichDisplayIsMissing();

private:
    QTemporaryDir m_dir;
};

namespace {

// A display number no X server on this machine has taken.
QByteArray freeDisplay()
{
    for (int number = 9000;; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(number);
        if (!QFileInfo::exists(socket) && !QFileInfo::exists(lock))
            return ':' + QByteArray::number(number);
    }
}

} // namespace

void tst_NoDisplay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFileInfo::exists(QStringLiteral(TORVALE_PROGRAM)));
    for (const char *folder : {"home", "config", "tmp"})
        QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(folder)));
}

void tst_NoDisplay::saysWhichDisplayIsMissing_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("named");

    QTest::newRow("DISPLAY unset") << QByteArray() << QByteArray("DISPLAY is not set");
    const QByteArray nobody = freeDisplay();
    QTest::newRow("a display nobody serves") << nobody << nobody;
}

void tst_NoDisplay::saysWhichDisplayIsMissing()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, named);

    TestChildProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    // Qt's own choice of platform, which is X.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(m_dir.path());
    program.start(QStringLiteral(TORVALE_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForFinished(TestEnv::waitMs));

    const QByteArray said = program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() != 0, said.constData());
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.startsWith("Torvale: "), said.constData());
    QVERIFY2(said.contains(named), said.constData());
}

QTEST_GUILESS_MAIN(tst_NoDisplay)

#include "tst_NoDisplay.moc"

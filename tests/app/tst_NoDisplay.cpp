/*
 * Runs two programs as child processes under three display conditions and checks how each one ends
 * and what it writes to standard error. The data rows cross the program names with the Display
 * values, and the test body turns each value into a DISPLAY string or leaves the variable out.
 * That same string is later looked for in the message, so what the child was given and what it
 * reports are compared directly.
 */
#include "TestTimeouts.h"

#include "DisplayStandIn.h"
#include "TestChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Torvale or the updater started where it cannot open its X display: it
// says which in a line of its own and ends with a failure, not with Qt's
// abort.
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

enum class Display
{
    Unset,
    Unserved,
    // The display answers each connection's set-up, then drops it: the
    // client library reports the connection made, and only a request
    // answered shows it gone.
    DroppedAfterSetUp,
};

// A display number no X server on this machine has taken.
QByteArray freeDisplay()
{
    // Either file marks a number as taken: with /tmp/.X9000-lock present and nothing for 9001, the
    // result is ":9001".
    for (int number = 9000;; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(number);
        if (!QFileInfo::exists(socket) && !QFileInfo::exists(lock))
            return ':' + QByteArray::number(number);
    }
}

} // namespace

// Needed for a test data column of this type, and placed at global scope because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(Display)

void tst_NoDisplay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFileInfo::exists(QStringLiteral(TORVALE_PROGRAM)));
    QVERIFY(QFileInfo::exists(QStringLiteral(UPDATE_PROGRAM)));
    // The child gets these folders as HOME, XDG_CONFIG_HOME and TMPDIR, so they must exist before
    // it starts.
    for (const char *folder : {"home", "config", "tmp"})
        QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(folder)));
}

void tst_NoDisplay::saysWhichDisplayIsMissing_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<Display>("display");

    for (const char *program : {"Torvale", "Update"}) {
        QTest::addRow("%s, DISPLAY unset", program) << QString::fromLatin1(program) << Display::Unset;
        QTest::addRow("%s, a display nobody serves", program)
            << QString::fromLatin1(program) << Display::Unserved;
        QTest::addRow("%s, a display that drops its clients", program)
            << QString::fromLatin1(program) << Display::DroppedAfterSetUp;
    }
}

void tst_NoDisplay::saysWhichDisplayIsMissing()
{
    QFETCH(QString, program);
    QFETCH(Display, display);

    // Declared before the child process object, so it is destroyed after it and the display stays
    // up as long as the child may use it.
    std::unique_ptr<DisplayStandIn> standIn;
    // Stays empty for Unset, which both keeps DISPLAY out of the environment and selects the
    // "DISPLAY is not set" text below.
    QByteArray name;
    if (display == Display::Unserved)
        name = freeDisplay();
    if (display == Display::DroppedAfterSetUp) {
        standIn = std::make_unique<DisplayStandIn>(9600, DisplayStandIn::Drop::AfterSetUp, -1);
        QVERIFY(standIn->listening());
        name = standIn->display();
    }

    TestChildProcess started;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    // Qt's own choice of platform, which is X.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The inherited environment may name a real display, so it goes in every row before a test
    // name is put in.
    env.remove(QStringLiteral("DISPLAY"));
    if (!name.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(name));
    started.setProcessEnvironment(env);
    started.setWorkingDirectory(m_dir.path());
    started.start(program == QLatin1String("Torvale") ? QStringLiteral(TORVALE_PROGRAM)
                                                      : QStringLiteral(UPDATE_PROGRAM),
                  QStringList());
    QVERIFY(started.waitForStarted());
    QVERIFY(started.waitForFinished(TestEnv::waitMs));

    const QByteArray said = started.readAllStandardError();
    // An abort ends the process by a signal, which QProcess reports as CrashExit.
    QCOMPARE(started.exitStatus(), QProcess::NormalExit);
    QVERIFY2(started.exitCode() == 1, said.constData());
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.startsWith(program.toLatin1() + ": "), said.constData());
    QVERIFY2(said.contains(name.isEmpty() ? QByteArray("DISPLAY is not set") : name), said.constData());
    if (standIn)
        QVERIFY(standIn->dropped() > 0);
}

QTEST_GUILESS_MAIN(tst_NoDisplay)

#include "tst_NoDisplay.moc"

#include "../devservice/DevServiceProcess.h"
#include "TestChildProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The program itself, logged in against the development service and quit:
// the web pages it shows after a login (the daily article) must be gone
// before the web engine releases its profile, or the program crashes on its
// way out and the user's last settings may not be written. Loading the
// engine warns about nothing.
class tst_QuitAfterLogin_web : public QObject
{
    Q_OBJECT

private slots:
    void quitsCleanlyAfterALogin();
};

void tst_QuitAfterLogin_web::quitsCleanlyAfterALogin()
{
    DevServiceProcess service;
    QVERIFY2(service.start(), qPrintable(service.errorString()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *folder : {"home", "config", "data", "tmp", "out"})
        QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
    // The screenshot tour's driver logs in; the program quits when its steps end.
    QFile steps(dir.filePath(QStringLiteral("quit.steps")));
    QVERIFY(steps.open(QIODevice::WriteOnly));
    steps.write("await led_name\n"
                "module all\n"
                "click pushButton_zhdl\n"
                "type led_name 13800000001\n"
                "type led_password torvale123\n"
                "click btn_login\n"
                "await rabtn_case\n"
                "wait 2500\n");
    steps.close();

    TestChildProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("TORVALE_TOUR_SERVICE"), service.baseUrl());
    env.insert(QStringLiteral("TORVALE_IM_WORLD"),
               QStringLiteral(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"));
    env.insert(QStringLiteral("TORVALE_TOUR"), steps.fileName());
    env.insert(QStringLiteral("TORVALE_TOUR_OUT"), dir.filePath(QStringLiteral("out")));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(TORVALE_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForFinished(120000));
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(!errors.contains("WebEnginePage still not deleted"), errors.constData());
    // The daily article brings the web engine in after the application
    // object exists; neither it nor the start asks for a shared GL context
    // aloud.
    for (const char *warning : {"AA_ShareOpenGLContexts", "Cannot create platform OpenGL context"})
        QVERIFY2(!errors.contains(warning), errors.constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_QuitAfterLogin_web)

#include "tst_QuitAfterLogin_web.moc"

// bench_startup: Torvale's start-up, with the service refusing, up to the
// login window; prints "<ms since BENCH_LAUNCH_NS> <RSS KiB>" once the
// window is shown.
#include "BenchMemory.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "network/net/ServerSetting.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    // The same start as app/main.cpp, with its own single-instance channel
    // and a service address nobody listens on.
    QtSingleApplication::prepareProcess();
    const QString refused = qEnvironmentVariable("BENCH_SERVICE");
    ServerSetting::useBases(refused, refused, refused, refused);

    QtSingleApplication app(QStringLiteral("bench-startup"), argc, argv);
    if (app.isRunning())
        return 1;
    app.start();
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&app] {
        if (app.mainWindow() && app.mainWindow()->isVisible()) {
            std::printf("%.1f %lld\n", BenchMemory::msSinceLaunch(),
                        static_cast<long long>(BenchMemory::statusKiB("VmRSS:")));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    poll->start(0);
    return app.exec();
}

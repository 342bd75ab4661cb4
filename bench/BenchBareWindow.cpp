// bench_bare_window: a bare Qt Widgets window showing one line of text (any
// real window draws text, which costs the font set-up); prints "<ms since
// BENCH_LAUNCH_NS> <RSS KiB>" once it is shown.
#include "BenchMemory.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("账号登录"), &window));
    window.resize(931, 579);
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        if (window.isVisible())
            std::printf("%.1f %lld\n", BenchMemory::msSinceLaunch(),
                        static_cast<long long>(BenchMemory::statusKiB("VmRSS:")));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

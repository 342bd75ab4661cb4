// bench_download URL TARGET: downloads URL into TARGET through the request
// layer and prints "<milliseconds> <peak growth KiB>".
#include "BenchMemory.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

// Returns 2 for a wrong argument count, 1 when the transfer reports failure and 0 on success; the
// figures are printed in both of the latter cases.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_download URL TARGET\n");
        return 2;
    }
    // Declared before option, so the directory holding the database and the cache is removed only
    // after option is destroyed.
    QTemporaryDir store;
    FileUpDownLoadDataBase::setDirectory(store.path());
    NetworkOption::setDiskCacheDirectory(store.filePath(QStringLiteral("cache")));
    FileNetOption option(nullptr);
    // Called after the directory is set and before the baseline is read, which keeps any first-use
    // set-up out of the figures.
    FileUpDownLoadDataBase::instance();

    bool ok = false;
    QObject::connect(&option, &NetworkOption::signalTransferFinished, &app,
                     [&ok](const QString &, bool success) {
                         ok = success;
                         QCoreApplication::quit();
                     });
    // VmHWM is the peak resident size, so the baseline is read right after the reset: 50000 KiB
    // then and 58000 at the end print 8000.
    BenchMemory::resetPeak();
    const qint64 baseline = BenchMemory::statusKiB("VmHWM:");
    QElapsedTimer clock;
    clock.start();
    option.downloadFile(QStringLiteral("bench"), QStringLiteral("bench"), QString::fromLocal8Bit(argv[1]),
                        QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath(), QString());
    app.exec();
    const qint64 ms = clock.elapsed();
    std::printf("%lld %lld\n", static_cast<long long>(ms),
                static_cast<long long>(BenchMemory::statusKiB("VmHWM:") - baseline));
    return ok ? 0 : 1;
}

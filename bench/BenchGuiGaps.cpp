// bench_gui_gaps URL OTHER_FOLDER: how long the GUI thread goes without a tick
// of a 10 ms timer while a large document goes through the program's own code:
// downloaded from URL, downloaded again over its copy, hashed, uploaded to
// URL's server and saved into OTHER_FOLDER (meant to lie on another file
// system). Prints "<phase> <longest gap in ms>" for each phase, to the
// microsecond (a gap judged against its goal in whole milliseconds would let
// 100.9 ms pass a goal of 100); exits 1 when a phase fails.
#include "app/MetaTypes.h"
#include "common/FileWork.h"
#include "common/Global.h"
#include "document/WigDocumentInfo.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>

namespace {

// Runs start, which calls its argument once the phase is over, and returns
// the longest time in ms between two ticks of a 10 ms timer meanwhile; -1
// when the phase failed or took over five minutes.
double longestGap(const std::function<void(const std::function<void(bool)> &)> &start)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 longestNs = 0;
    bool ok = false;
    QTimer ticks;
    // A coarse timer may tick half a millisecond off on purpose.
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestNs = qMax(longestNs, clock.nsecsElapsed());
        clock.restart();
    });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    clock.start();
    ticks.start();
    start([&](bool success) {
        ok = success;
        longestNs = qMax(longestNs, clock.nsecsElapsed());
        loop.quit();
    });
    loop.exec();
    return ok ? double(longestNs) / 1e6 : -1;
}

// A recorded transfer through option ends with its finished signal.
std::function<void(const std::function<void(bool)> &)> transfer(FileNetOption &option,
                                                                const std::function<void()> &send)
{
    return [&option, send](const std::function<void(bool)> &done) {
        auto *connection = new QMetaObject::Connection;
        *connection = QObject::connect(&option, &NetworkOption::signalTransferFinished,
                                       [connection, done](const QString &, bool success) {
                                           QObject::disconnect(*connection);
                                           delete connection;
                                           done(success);
                                       });
        send();
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_gui_gaps URL OTHER_FOLDER\n");
        return 2;
    }
    registerMetaTypes();
    const QUrl url(QString::fromLocal8Bit(argv[1]));
    const QString base = url.adjusted(QUrl::RemovePath).toString();
    ServerSetting::useBases(base, base, base, base);
    QTemporaryDir data;
    FileUpDownLoadDataBase::setDirectory(data.path());
    NetworkOption::setDiskCacheDirectory(data.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("bench");
    user.realname = QStringLiteral("bench");
    Global::instance()->setUserInfo(user);

    FileNetOption option(nullptr);
    const QString copy = data.filePath(QStringLiteral("document.bin"));
    const auto download = transfer(option, [&] {
        option.downloadFile(QStringLiteral("bench"), QStringLiteral("bench"), url.toString(), copy,
                            QString());
    });
    WigDocumentInfo browser(0, nullptr);
    const QString saved = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("document.bin"));

    struct Phase
    {
        const char *name;
        std::function<void(const std::function<void(bool)> &)> start;
    };
    const Phase phases[] = {
        {"download", download},
        {"download-again", download},
        {"hash",
         [&](const std::function<void(bool)> &done) {
             FileWork::md5(&app, copy, [done](const QByteArray &md5) { done(!md5.isEmpty()); });
         }},
        {"upload", transfer(option,
                            [&] {
                                option.fileUpload(user.allUserId, QStringLiteral("1"), QString(),
                                                  QStringLiteral("0"), QStringLiteral("lawCaseDocs"), {copy},
                                                  QStringLiteral("1"));
                            })},
        // The browser moves the finished download to the folder the user chose.
        {"save",
         [&](const std::function<void(bool)> &done) {
             const qint64 size = QFileInfo(copy).size();
             auto *poll = new QTimer(&app);
             QObject::connect(poll, &QTimer::timeout, [poll, saved, size, done] {
                 if (QFileInfo(saved).size() != size)
                     return;
                 poll->deleteLater();
                 done(true);
             });
             poll->start(5);
             browser.slotDownloadFinished(copy, QStringLiteral("1,") + saved);
         }},
    };
    int failed = 0;
    for (const Phase &phase : phases) {
        const double gap = longestGap(phase.start);
        std::printf("%s %.3f\n", phase.name, gap);
        std::fflush(stdout);
        failed |= gap < 0;
    }
    QFile::remove(saved);
    return failed;
}

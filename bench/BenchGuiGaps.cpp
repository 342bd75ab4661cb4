// bench_gui_gaps URL OTHER_FOLDER: how long the GUI thread goes without a tick
// of a 10 ms timer while a large document goes through the program's own code:
// downloaded from URL, downloaded again over its copy, hashed, uploaded to
// URL's server, sent in a chat and saved into OTHER_FOLDER (meant to lie on
// another file system). Prints "<phase> <longest gap in ms>" for each phase,
// to the microsecond (a gap judged against its goal in whole milliseconds
// would let 100.9 ms pass a goal of 100), and for the chat the growth of the
// process's peak memory in KiB after the gap; exits 1 when a phase fails.
#include "BenchMemory.h"
#include "app/MetaTypes.h"
#include "common/FileWork.h"
#include "common/Global.h"
#include "document/WigDocumentInfo.h"
#include "im/ChatListModel.h"
#include "im/WigChatWidget.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>

namespace {

// A phase that opens a dialog first measures from the moment it is gone:
// making and closing the dialog is not the phase's work. Set while a phase
// runs.
std::function<void()> measureFromHere;

// Runs start, which calls its argument once the phase is over, and returns
// the longest time in ms between two ticks of a 10 ms timer meanwhile; -1
// when the phase failed or took over five minutes.
double longestGap(const std::function<void(const std::function<void(bool)> &)> &start)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 longestNs = 0;
    bool ok = false;
    measureFromHere = [&] {
        longestNs = 0;
        clock.restart();
    };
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
    measureFromHere = nullptr;
    return ok ? double(longestNs) / 1e6 : -1;
}

// Signs in to the IM library; false when it refuses.
bool signInToChat(const QString &account)
{
    ImServer::instance();
    IMServerObject login;
    bool signedIn = false;
    QEventLoop loop;
    QObject::connect(&login, &IMServerObject::signalLogin, [&](bool success) {
        signedIn = success;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    login.login(account, QStringLiteral("bench"));
    loop.exec();
    return signedIn;
}

// Sends path from the chat pane as a user does, through its attachment
// dialog; done once the library confirmed it and its row shows.
void sendInChat(WigChatWidget &pane, const QString &path, const std::function<void(bool)> &done)
{
    auto *model =
        qobject_cast<ChatListModel *>(pane.findChild<QListView *>(QStringLiteral("ChatListView"))->model());
    auto *poll = new QTimer(&pane);
    QObject::connect(poll, &QTimer::timeout, [poll, model, done] {
        for (int row = 0; row < model->rowCount(); ++row) {
            const modelInfo &info = model->rowAt(row);
            if (info.msgElem.elem_type == 4 && info.msgStatus == 2) {
                poll->deleteLater();
                done(true);
                return;
            }
        }
    });
    poll->start(5);
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(dialog, "accept");
    });
    pane.findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    // The dialog is gone (its folder model's thread stopped on the way out):
    // what follows is the send's own.
    measureFromHere();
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
    if (!signInToChat(QStringLiteral("bench"))) {
        std::fprintf(stderr, "bench_gui_gaps: the IM library refused the sign-in\n");
        return 1;
    }
    WigChatWidget chat;
    chat.resize(515, 521);
    chat.show();
    ImServerDefine::ConvInfo peer;
    peer.conv_id = QStringLiteral("bench_peer");
    peer.conv_type = 1;
    peer.conv_name = QStringLiteral("bench peer");
    chat.setConvInfo(peer);
    qint64 chatGrowthKiB = -1;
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
        {"chat-send",
         [&](const std::function<void(bool)> &done) {
             BenchMemory::resetPeak();
             const qint64 before = BenchMemory::statusKiB("VmRSS:");
             sendInChat(chat, copy, [&, done, before](bool success) {
                 chatGrowthKiB = BenchMemory::statusKiB("VmHWM:") - before;
                 done(success);
             });
         }},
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
        if (qstrcmp(phase.name, "chat-send") == 0)
            std::printf("%s %.3f %lld\n", phase.name, gap, chatGrowthKiB);
        else
            std::printf("%s %.3f\n", phase.name, gap);
        std::fflush(stdout);
        failed |= gap < 0;
    }
    QFile::remove(saved);
    return failed;
}

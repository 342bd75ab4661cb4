#include "FolderContents.h"
#include "ImDelivered.h"
#include "SolidPng.h"
#include "StallProbe.h"
#include "common/Global.h"
#include "common/OpenedPictures.h"
#include "common/SafePath.h"
#include "devservice/core/FakeService.h"
#include "im/ChatFolders.h"
#include "im/ChatListDelegate.h"
#include "im/ChatListModel.h"
#include "im/ChatReceivedFiles.h"
#include "im/DlgEmojiPanel.h"
#include "im/EmojiTables.h"
#include "im/WigChatWidget.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/ScreenCapture.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TipProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <json/json.h>

#include <memory>
#include <sstream>

namespace Control = ImSdkTestControl;

namespace {

// kUser is both the account that logs in and the one in the user info. Messages from kPeer are
// therefore the other side's, and messages sent through the pane are one's own.
const QString kUser = QStringLiteral("lawyer_zhang");
const QString kPeer = QStringLiteral("lawyer_li");

// Parse errors are not reported: the result is ignored and no error text is asked for. A broken
// text shows up only when the caller compares the fields.
Json::Value parse(const std::string &text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::istringstream stream(text);
    Json::parseFromStream(builder, stream, &value, nullptr);
    return value;
}

// A message of one element from sender, as the library stores it.
std::string messageOf(const QString &sender, qint64 time, const Json::Value &elem)
{
    Json::Value message(Json::objectValue);
    message["message_sender"] = sender.toStdString();
    // The cast picks the 64-bit constructor of Json::Value, so the time is stored as an integer of
    // full width.
    message["message_client_time"] = Json::Int64(time);
    message["message_elem_array"].append(elem);
    return Json::FastWriter().write(message);
}

// Element type 0 is text; sendText() expects the same type from the pane.
std::string textMessage(const QString &sender, qint64 time, const QString &text)
{
    Json::Value elem(Json::objectValue);
    elem["elem_type"] = 0;
    elem["text_elem_content"] = text.toStdString();
    return messageOf(sender, time, elem);
}

// The first element of every message handed to the library to send.
QVector<Json::Value> sentElements()
{
    // The message is the third argument of the send call. init() resets the record before each
    // function and data row, and nothing clears it in between, so counts taken from here add up
    // within a test: sendFiles() sees 4 elements and later 5.
    QVector<Json::Value> elems;
    for (const auto &call : Control::callsTo("TIMMsgSendNewMsg"))
        elems << parse(call.arguments.at(2))["message_elem_array"][0];
    return elems;
}

// Picks files in the attachment dialog the next time it opens.
void pickFiles(const QStringList &paths)
{
    // Call this before the click that opens the dialog. The click does not return until the dialog
    // is closed, so the answer has to come from a timer that fires inside the dialog's own event
    // loop.
    QTimer::singleShot(0, [paths] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // A failed check leaves only this lambda. The test function runs on, already marked as
        // failed.
        QVERIFY(dialog);
        // Only names go into the name box, so the folder is set here, from the first path. All
        // paths of one call must lie in the same folder.
        dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
        // Several files are given as quoted names with blanks between them, such as "x.png"
        // "x.JPG"; the quotes keep a name with a blank in one piece.
        QStringList quoted;
        for (const QString &path : paths)
            quoted << QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(quoted.join(QLatin1Char(' ')));
        // accept() is protected in QFileDialog, so it is called by name through the meta object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Element type 1 is a picture. The thumb id names the bytes that the test has put into the library
// with storeFile().
std::string pictureMessage(const QString &sender, qint64 time, const QString &thumbId)
{
    Json::Value elem(Json::objectValue);
    elem["elem_type"] = 1;
    elem["image_elem_thumb_id"] = thumbId.toStdString();
    return messageOf(sender, time, elem);
}

// Element type 4 is a file. The name is what the sender called it and may repeat; the file id is
// what tells two files apart and what the library finds the bytes by.
std::string fileMessage(const QString &sender, qint64 time, const QString &name, const QString &fileId,
                        int size)
{
    Json::Value elem(Json::objectValue);
    elem["elem_type"] = 4;
    elem["file_elem_file_name"] = name.toStdString();
    elem["file_elem_file_id"] = fileId.toStdString();
    elem["file_elem_file_size"] = size;
    return messageOf(sender, time, elem);
}

// A file of size bytes that costs no disk: sparse, with a mark at its
// start, middle and end, so that a copy cut short or rewritten differs.
void writeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
    // Each mark is its own offset in hexadecimal, filled up to 8 characters. For 256 MiB these are
    // "0#######" at the start, "8000000#" in the middle and "ffffff8#" 8 bytes before the end, so
    // a block that lands in the wrong place differs too. Offsets below 4 GiB fit without being
    // cut.
    for (const qint64 at : {qint64(0), size / 2, size - 8}) {
        QVERIFY(file.seek(at));
        QCOMPARE(file.write(QByteArray::number(at, 16).leftJustified(8, '#', true)), 8);
    }
}

// Whether two files hold the same bytes, read a block at a time.
bool sameContent(const QString &one, const QString &other)
{
    QFile a(one);
    QFile b(other);
    // Files that cannot be opened count as different, and so do files of different sizes, which
    // spares reading them.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    // Blocks of 1 MiB keep the memory small: two files of 256 MiB take 256 rounds and are never
    // held whole.
    while (!a.atEnd()) {
        if (a.read(1 << 20) != b.read(1 << 20))
            return false;
    }
    return true;
}

// The file is closed when the function ends, so the bytes are on disk before the caller uses the
// path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Stands in for the capture window: the scripted picture goes to the
// clipboard, then the scripted exit code follows.
class FakeCapture final : public ScreenCapture
{
public:
    FakeCapture(int exitCode, const QImage &picture) : m_exitCode(exitCode), m_picture(picture) {}
    void start() override
    {
        ++starts;
        // The picture has to be on the clipboard before finished() is emitted, because that is
        // where the pane looks for it. A null picture leaves the clipboard as it was.
        if (!m_picture.isNull())
            QApplication::clipboard()->setImage(m_picture);
        // finished() comes from the event loop, after start() has returned. With this object as
        // the timer's context, nothing is emitted if it is deleted first.
        QTimer::singleShot(0, this, [this] { emit finished(m_exitCode); });
    }
    // Lets a test tell a capture that was refused, with 0 starts, from one that ran and brought
    // nothing.
    int starts = 0;

private:
    int m_exitCode;
    QImage m_picture;
};

} // namespace

// The sandbox, the fake service and the user info are set up once and shared by all functions;
// init() and cleanup() renew the rest around each function and each data row. A function that
// changes the user info, as noRealnameWritesNothing() does, has to put it back itself.
class tst_WigChatWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPageAndMoreRow_data();
    void firstPageAndMoreRow();
    void olderPageKeepsRowsInPlace();
    void picturesArrivingLaterKeepTheNewestRowShown();
    void newMessages_data();
    void newMessages();
    void hiddenPaneReportsReadOnShow();
    void deleteAndRevokeWaitForTheLibrary();
    void sendText_data();
    void sendText();
    void sendFiles();
    void sendFailureShowsNothing();
    void largeFileKeepsTheWindowAnswering();
    void fileSizeBound_data();
    void fileSizeBound();
    void videoProbe_data();
    void videoProbe();
    void screenshot_data();
    void screenshot();
    void noRealnameWritesNothing();
    void modesAndTitleButtons();
    void pictureAndSoundClicks();
    void openedPictureLeavesReceivedFilesAlone();
    void withoutTheMediaLibrary();

private:
    void logIn();
    // A conversation with the peer of count messages, ten seconds apart.
    void seedChat(int count);
    std::unique_ptr<WigChatWidget> openChat(int count);
    ChatListModel *modelOf(WigChatWidget &pane);
    QListView *viewOf(WigChatWidget &pane);
    QTextEdit *editOf(WigChatWidget &pane);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
};

void tst_WigChatWidget::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    // The real name is also the name of the user's folder: sendFiles() expects the send folder at
    // 张明远/chatSend below the sandbox's file folder.
    user.realname = QStringLiteral("张明远");
    user.memberAccount = kUser;
    Global::instance()->setUserInfo(user);
}

void tst_WigChatWidget::init()
{
    Control::reset();
    // Each function starts as a new run would, with the user's folder (sent
    // and received files) as a first run leaves it.
    QDir(QFileInfo(QDir::cleanPath(chatSendDir())).path()).removeRecursively();
    // What the program remembers of received files goes together with the folder just removed;
    // otherwise a pane could take files of an earlier function for downloaded.
    ChatReceivedFiles::forgetLoaded();
    m_service.clearRoutes();
    // newMessages() waits for the first request and then reads the last one, so requests of
    // earlier functions must not be counted.
    m_service.clearRequests();
    TipProbe::clearTip();
    QApplication::clipboard()->clear();
}

void tst_WigChatWidget::cleanup()
{
    // The panes belong to the test functions and are gone by now. Calls still under way are waited
    // for before the singleton that receives their answers is deleted.
    QVERIFY(Control::waitForIdle(TestEnv::waitMs));
    delete ImServer::instance();
}

void tst_WigChatWidget::logIn()
{
    ImServer::instance();
    IMServerObject login;
    QSignalSpy spy(&login, &IMServerObject::signalLogin);
    login.login(kUser, QStringLiteral("sig"));
    // The login is answered later, through the event loop. Returning before the answer would let a
    // pane ask for messages without a logged-in user.
    QVERIFY(spy.wait(TestEnv::waitMs));
}

void tst_WigChatWidget::seedChat(int count)
{
    // The times lie in the past and the newest message is 110 seconds old whatever the count. For
    // 30 messages they run from 400 to 110 seconds ago, close enough together to share one time
    // row.
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 10 * count - 100;
    for (int i = 0; i < count; ++i) {
        QVERIFY(!Control::addMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                                     textMessage(kPeer, start + 10 * i, QStringLiteral("消息 %1").arg(i)))
                     .empty());
    }
}

std::unique_ptr<WigChatWidget> tst_WigChatWidget::openChat(int count)
{
    // The messages are stored before the login, so the pane finds them when setConvInfo() asks for
    // the first page. That page may still be on its way when the pane is returned: callers first
    // poll for count + 1 rows, the messages and their time row.
    seedChat(count);
    logIn();
    auto pane = std::make_unique<WigChatWidget>();
    // A fixed size, so that the scroll positions and the row places some tests compare do not
    // depend on the screen.
    pane->resize(515, 521);
    pane->show();
    ImServerDefine::ConvInfo conv;
    conv.conv_id = kPeer;
    conv.conv_type = 1;
    conv.conv_name = QStringLiteral("李思涵");
    pane->setConvInfo(conv);
    return pane;
}

ChatListModel *tst_WigChatWidget::modelOf(WigChatWidget &pane)
{
    // The pointer belongs to the pane and is gone with it; openedPictureLeavesReceivedFilesAlone()
    // fetches it again for its second pane.
    return qobject_cast<ChatListModel *>(viewOf(pane)->model());
}

QListView *tst_WigChatWidget::viewOf(WigChatWidget &pane)
{
    return pane.findChild<QListView *>(QStringLiteral("ChatListView"));
}

QTextEdit *tst_WigChatWidget::editOf(WigChatWidget &pane)
{
    return pane.findChild<QTextEdit *>(QStringLiteral("ChatWidgetTextEdit"));
}

void tst_WigChatWidget::firstPageAndMoreRow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("more");
    // A page is 30 messages. A full page means there may be older ones and gets the more row; 29
    // is one short, so the history is known to end there.
    QTest::newRow("thirty") << 30 << true;
    QTest::newRow("twenty-nine") << 29 << false;
}

void tst_WigChatWidget::firstPageAndMoreRow()
{
    QFETCH(int, count);
    QFETCH(bool, more);
    auto pane = openChat(count);
    ChatListModel *model = modelOf(*pane);
    // One time row, one row per message, and the more row for a full page.
    QTRY_COMPARE(model->rowCount(), count + 1 + (more ? 1 : 0));
    // The row count alone could be right with the wrong rows: 30 messages give 32 rows and 29 give
    // 30.
    QCOMPARE(model->firstRowIsMore(), more);
    const auto calls = Control::callsTo("TIMMsgGetMsgList");
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(QString::fromStdString(calls[0].arguments.at(0)), kPeer);
    const Json::Value param = parse(calls[0].arguments.at(2));
    // The first request names no message to continue from: the object is there but empty, and the
    // library begins with the newest.
    QVERIFY(param["msg_getmsglist_param_last_msg"].isObject());
    QVERIFY(param["msg_getmsglist_param_last_msg"].empty());
    QCOMPARE(param["msg_getmsglist_param_count"].asInt(), 30);
    // The first page shows its newest rows.
    QScrollBar *bar = viewOf(*pane)->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());

    // The wheel at the top asks for more only under a more row.
    bar->setValue(0);
    // An angle of 120 is one notch of the wheel, upwards. The event goes straight to the scroll
    // bar, which already stands at its top.
    QWheelEvent wheel(QPointF(2, 2), bar->mapToGlobal(QPoint(2, 2)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    // No wait is needed, since the call is recorded while the wheel event is handled: 2 calls with
    // a more row, still 1 without.
    QCOMPARE(Control::callsTo("TIMMsgGetMsgList").size(), size_t(more ? 2 : 1));
}

void tst_WigChatWidget::olderPageKeepsRowsInPlace()
{
    // 45 messages make one full page of 30 and a second of 15.
    auto pane = openChat(45);
    ChatListModel *model = modelOf(*pane);
    QListView *view = viewOf(*pane);
    QTRY_VERIFY(model->firstRowIsMore());
    QScrollBar *bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // A third of the way down, so that the view stands neither at its top nor at its bottom, where
    // it would follow new messages.
    bar->setValue(bar->maximum() / 3);
    const int rowsBefore = model->rowCount();
    // The row at the top of the viewport and where it stands.
    const QModelIndex topIndex = view->indexAt(QPoint(10, 10));
    // The row is remembered by its message id, because the older page is inserted above it and
    // shifts the row numbers.
    const uint64_t topId = topIndex.data(ChatListDelegate::kRowRole).value<modelInfo>().msgId;
    const int topY = view->visualRect(topIndex).top();
    // Row 0 is the more row and row 1 the time row, so row 2 holds the oldest message loaded so
    // far.
    const uint64_t oldestId = model->index(2).data(ChatListDelegate::kRowRole).value<modelInfo>().msgId;

    emit static_cast<ChatListDelegate *>(view->itemDelegate())->SigMoreMsg();
    QTRY_VERIFY(model->rowCount() > rowsBefore);
    // The second page brings 15 messages, fewer than the 30 asked for, so the more row goes.
    QVERIFY(!model->firstRowIsMore());
    const auto calls = Control::callsTo("TIMMsgGetMsgList");
    QCOMPARE(calls.size(), size_t(2));
    const Json::Value anchor = parse(calls[1].arguments.at(2))["msg_getmsglist_param_last_msg"];
    // The next page continues from the oldest message on show. Another anchor would repeat
    // messages or leave a gap.
    QCOMPARE(anchor["message_unique_id"].asUInt64(), oldestId);

    // Finds the remembered row at its new number. It has to stand at the same height to the pixel,
    // or the reader would see the text jump.
    int row = 0;
    while (model->index(row).data(ChatListDelegate::kRowRole).value<modelInfo>().msgId != topId)
        ++row;
    QCOMPARE(view->visualRect(model->index(row)).top(), topY);

    // A new message lands at the bottom; a reader up in the history stays
    // where he is.
    Control::receiveMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                            textMessage(kPeer, QDateTime::currentSecsSinceEpoch(), QStringLiteral("新消息")));
    // Still the count without the new message, which reaches the model only when events are
    // processed in the next line.
    const int rowsAfterPage = model->rowCount();
    QTRY_VERIFY(model->rowCount() > rowsAfterPage);
    QCOMPARE(model->index(model->rowCount() - 1)
                 .data(ChatListDelegate::kRowRole)
                 .value<modelInfo>()
                 .msgElem.text_elem_content,
             QStringLiteral("新消息"));
    // A view that stays put gives nothing to poll for, so a late scroll gets 50 ms to show itself.
    TestEnv::settle(50);
    QCOMPARE(view->visualRect(model->index(row)).top(), topY);
    QVERIFY(bar->value() < bar->maximum());

    // At the bottom, the view follows the next one.
    bar->setValue(bar->maximum());
    const int rowsBefore2 = model->rowCount();
    const int maxBefore = bar->maximum();
    Control::receiveMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                            textMessage(kPeer, QDateTime::currentSecsSinceEpoch(), QStringLiteral("又一条")));
    QTRY_VERIFY(model->rowCount() > rowsBefore2);
    // The view lays the new row out after the model has it, so the range has to grow before the
    // position can be compared with it.
    QTRY_VERIFY(bar->maximum() > maxBefore);
    QCOMPARE(bar->value(), bar->maximum());
}

void tst_WigChatWidget::picturesArrivingLaterKeepTheNewestRowShown()
{
    // Twenty texts, then two pictures as the newest messages; their files
    // arrive after the page is shown, and each grows its row.
    seedChat(20);
    // At 200 by 150 the picture is much taller than a line of text, so a row that has taken it in
    // is more than 150 high.
    const QByteArray png = solidPng(Qt::darkGreen, QSize(200, 150));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const char *id : {"pic-a", "pic-b"}) {
        Json::Value message(Json::objectValue);
        message["message_sender"] = kPeer.toStdString();
        message["message_client_time"] = Json::Int64(now);
        Json::Value elem(Json::objectValue);
        elem["elem_type"] = 1;
        elem["image_elem_thumb_id"] = std::string(id) + ".png";
        elem["image_elem_orig_url"] = "http://127.0.0.1:1/" + std::string(id);
        message["message_elem_array"].append(elem);
        QVERIFY(!Control::addMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                                     Json::FastWriter().write(message))
                     .empty());
        Control::storeFile(std::string(id) + ".png", png.toStdString());
    }
    // Each line scripts one download, in turn. The delays of 300 and 600 let the page be shown and
    // scrolled to its end before either picture is there.
    Control::scriptResult("TIMMsgDownloadElemToPath", 0, 300);
    Control::scriptResult("TIMMsgDownloadElemToPath", 0, 600);
    logIn();
    auto pane = std::make_unique<WigChatWidget>();
    pane->resize(515, 521);
    pane->show();
    ImServerDefine::ConvInfo conv;
    conv.conv_id = kPeer;
    conv.conv_type = 1;
    pane->setConvInfo(conv);

    ChatListModel *model = modelOf(*pane);
    QListView *view = viewOf(*pane);
    QScrollBar *bar = view->verticalScrollBar();
    // Time rows, twenty texts and the two pictures.
    QTRY_VERIFY(model->rowCount() >= 22);
    QCOMPARE(bar->value(), bar->maximum());
    // Plain indexes stay right only while no row is inserted or removed, and none is from here on:
    // the pictures only change rows that exist.
    const QModelIndex newest = model->index(model->rowCount() - 1);
    const QModelIndex before = model->index(model->rowCount() - 2);
    QCOMPARE(newest.data(ChatListDelegate::kRowRole).value<modelInfo>().msgElem.elem_type, 1);
    QCOMPARE(before.data(ChatListDelegate::kRowRole).value<modelInfo>().msgElem.elem_type, 1);
    QTRY_VERIFY(!newest.data(ChatListDelegate::kRowRole).value<modelInfo>().imagePixmap.isNull());
    // Not polled for: when the newest row has its picture, the one above must already have its
    // own.
    QVERIFY(!before.data(ChatListDelegate::kRowRole).value<modelInfo>().imagePixmap.isNull());
    // Both rows are as tall as their pictures, and the newest ends at the
    // bottom of the view.
    QTRY_VERIFY(view->visualRect(newest).height() > 150);
    QVERIFY(view->visualRect(before).height() > 150);
    QCOMPARE(bar->value(), bar->maximum());
    // bottom() is the last pixel inside the rectangle, so a row that ends flush with a viewport of
    // height h ends at h - 1.
    QCOMPARE(view->visualRect(newest).bottom(), view->viewport()->height() - 1);
}

void tst_WigChatWidget::newMessages_data()
{
    QTest::addColumn<int>("convType");
    QTest::addColumn<QString>("convId");
    QTest::addColumn<QString>("msgFlag");
    QTest::addColumn<bool>("flashes");

    // Only a group has a notify flag, so the first row leaves it empty. In a group AcceptNotNotify
    // keeps the icon still, while a one-to-one message makes it flash without asking.
    QTest::newRow("other one-to-one") << 1 << "lawyer_wang"
                                      << "" << true;
    QTest::newRow("group, notify") << 2 << "@TGS#team1"
                                   << "AcceptAndNotify" << true;
    QTest::newRow("group, silent") << 2 << "@TGS#team1"
                                   << "AcceptNotNotify" << false;
}

void tst_WigChatWidget::newMessages()
{
    QFETCH(int, convType);
    QFETCH(QString, convId);
    QFETCH(QString, msgFlag);
    QFETCH(bool, flashes);
    // The pane learns a group's notify flag from the service, so the answer has to be scripted
    // before the message arrives.
    m_service.onAction(QStringLiteral("teamOrgGroupController"), QStringLiteral("getTeamDetail"),
                       FakeService::Reply::json(QStringLiteral(R"({"teamInfo":{"groupId":"%1"},
                           "memberBean":{"msgFlag":"%2"}})")
                                                    .arg(convId, msgFlag)
                                                    .toUtf8()));
    // The library has to know the group before a message can come in for it.
    if (convType == 2) {
        QVERIFY(Control::setGroup(
            QStringLiteral(R"({"group_detial_info_group_id":"%1"})").arg(convId).toStdString()));
    }
    auto pane = openChat(3);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 4);
    QSignalSpy flash(Global::instance(), &Global::signalFlashingIcon);

    Control::receiveMessage(kUser.toStdString(), convType, convId.toStdString(),
                            textMessage(QStringLiteral("lawyer_wang"), QDateTime::currentSecsSinceEpoch(),
                                        QStringLiteral("别处的消息")));
    // For a group the decision follows the service's answer, so the request is awaited first. A
    // one-to-one message causes none, and waiting for one would fail.
    if (convType == 2)
        QVERIFY(m_service.waitForRequests(1));
    QVERIFY(Control::waitForIdle());
    if (flashes) {
        QTRY_COMPARE(flash.size(), 1);
        QCOMPARE(flash.first().at(0).toBool(), true);
        QCOMPARE(flash.first().at(1).toString(), convId);
    } else {
        // A flash that must not come cannot be polled for, so the events get time to settle before
        // the count.
        TestEnv::settle();
        QCOMPARE(flash.size(), 0);
    }
    if (convType == 2) {
        const auto request = m_service.lastRequest();
        QCOMPARE(request.field(QStringLiteral("allUserId")), QStringLiteral("u1001"));
        // fields() returns every value sent under the name, so this also checks that groupId is
        // sent just once.
        QCOMPARE(request.fields(QStringLiteral("groupId")), QStringList{convId});
    }
    // The message belongs to another conversation: the open one keeps its 3 messages and its time
    // row.
    QCOMPARE(model->rowCount(), 4);
}

void tst_WigChatWidget::hiddenPaneReportsReadOnShow()
{
    auto pane = openChat(2);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 3);
    pane->hide();
    Control::receiveMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                            textMessage(kPeer, QDateTime::currentSecsSinceEpoch(), QStringLiteral("在吗")));
    QTRY_COMPARE(model->rowCount(), 4);
    QVERIFY(Control::waitForIdle());
    // The message is in the list, but nobody has seen it, so the peer must not be told that it was
    // read.
    QCOMPARE(Control::callsTo("TIMMsgReportReaded").size(), size_t(0));
    pane->show();
    // Read without waiting: showing the pane makes the report before show() returns.
    const auto reports = Control::callsTo("TIMMsgReportReaded");
    QCOMPARE(reports.size(), size_t(1));
    QCOMPARE(QString::fromStdString(reports[0].arguments.at(0)), kPeer);

    // While shown, a message is reported read at once.
    Control::receiveMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                            textMessage(kPeer, QDateTime::currentSecsSinceEpoch(), QStringLiteral("收到")));
    QTRY_COMPARE(model->rowCount(), 5);
    // The record has not been cleared, so 2 means one report from show() and one for this message.
    QCOMPARE(Control::callsTo("TIMMsgReportReaded").size(), size_t(2));
}

void tst_WigChatWidget::deleteAndRevokeWaitForTheLibrary()
{
    auto pane = openChat(3);
    ChatListModel *model = modelOf(*pane);
    auto *delegate = static_cast<ChatListDelegate *>(viewOf(*pane)->itemDelegate());
    QTRY_COMPARE(model->rowCount(), 4);
    // Row 0 is the time row and rows 1 to 3 are the messages, so row 3 is the newest.
    const uint64_t last = model->index(3).data(ChatListDelegate::kRowRole).value<modelInfo>().msgId;
    QSignalSpy updated(pane.get(), &WigChatWidget::signalUpdateConv);

    Control::scriptResult("TIMMsgDelete", 0, 300);
    emit delegate->SigDeleteMsg(last);
    // The answer is held back by 300, so right after the request the row must still be there. It
    // goes when the library confirms, and only then is the conversation list told to refresh.
    QCOMPARE(model->rowCount(), 4);
    QTRY_COMPARE(model->rowCount(), 3);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.first().first().toString(), kPeer);

    // A refused delete leaves the rows.
    const uint64_t middle = model->index(2).data(ChatListDelegate::kRowRole).value<modelInfo>().msgId;
    // Any result other than 0 is a refusal. The counts below stay at 3 rows and 1 signal.
    Control::scriptResult("TIMMsgDelete", 6014);
    emit delegate->SigDeleteMsg(middle);
    QVERIFY(imDelivered());
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(updated.size(), 1);

    // The revoke notice, not the request, changes the row of one's own message.
    editOf(*pane)->insertPlainText(QStringLiteral("撤回我"));
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_send"))->click();
    QTRY_COMPARE(model->rowCount(), 4);
    // One's own message has just been added at the end of the list.
    const int own = model->rowCount() - 1;
    const uint64_t ownId = model->index(own).data(ChatListDelegate::kRowRole).value<modelInfo>().msgId;
    Control::scriptResult("TIMMsgRevoke", 0, 300);
    emit delegate->SigRevokeMsg(ownId);
    // The status is still 2 right after the request. It turns to 6, with the text in the middle of
    // the chat, when the notice arrives.
    QCOMPARE(model->index(own).data(ChatListDelegate::kRowRole).value<modelInfo>().msgStatus, 2);
    QTRY_COMPARE(model->index(own).data(ChatListDelegate::kRowRole).value<modelInfo>().msgStatus, 6);
    QCOMPARE(model->index(own).data(ChatListDelegate::kRowRole).value<modelInfo>().centerText,
             QStringLiteral("你撤回了一条消息"));
}

void tst_WigChatWidget::sendText_data()
{
    QTest::addColumn<QStringList>("parts"); // "emoji:" + token inserts through the panel's signal
    QTest::addColumn<QString>("sent");      // empty: nothing sent

    QTest::newRow("emoji and text") << QStringList{"emoji:[微笑]", "你好"} << "[微笑]你好";
    QTest::newRow("two emoji") << QStringList{"emoji:[OK]", "emoji:[OK]"} << "[OK][OK]";
    // A newline inside the text is sent as a blank: "a\nb" goes out as "a b".
    QTest::newRow("two lines") << QStringList{"a\nb"} << "a b";
    QTest::newRow("at sign") << QStringList{"@王浩然 明天见"} << "@王浩然 明天见";
    // Text of nothing but blanks and newlines counts as empty and is refused with a tip.
    QTest::newRow("blanks only") << QStringList{"  \n \n"} << "";
}

void tst_WigChatWidget::sendText()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, sent);
    auto pane = openChat(1);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 2);
    QTextEdit *edit = editOf(*pane);
    for (const QString &part : parts) {
        if (part.startsWith(QLatin1String("emoji:"))) {
            pane->findChild<QPushButton *>(QStringLiteral("pushButton_emoji"))->click();
            auto *panel = pane->findChild<DlgEmojiPanel *>();
            QVERIFY(panel && panel->isVisible());
            auto *table = panel->findChild<QTableView *>(QStringLiteral("tableView_emojiPanel"));
            // mid(6) takes "emoji:" off the part and leaves the token. The panel shows six emoji
            // to a row, so number 14 sits at row 2, column 2 (14 / 6 and 14 % 6).
            const int number = emojiNameList.indexOf(part.mid(6));
            const QModelIndex cell = table->model()->index(number / 6, number % 6);
            // The cell has to be scrolled into view, or its rectangle would lie outside the
            // viewport and the click would miss it.
            table->scrollTo(cell);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
            // One pick closes the panel, so each emoji part opens it again with the button.
            QVERIFY(!panel->isVisible());
        } else {
            edit->insertPlainText(part);
        }
    }
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_send"))->click();
    // The box is emptied even when the text was refused as blank.
    QVERIFY(edit->document()->isEmpty());
    QVERIFY(Control::waitForIdle());
    const auto elems = sentElements();
    if (sent.isEmpty()) {
        QCOMPARE(elems.size(), 0);
        QCOMPARE(TipProbe::tipText(), QStringLiteral("内容不能为空"));
        return;
    }
    QCOMPARE(elems.size(), 1);
    QCOMPARE(elems[0]["elem_type"].asInt(), 0);
    QCOMPARE(QString::fromStdString(elems[0]["text_elem_content"].asString()), sent);
    QTRY_COMPARE(model->rowCount(), 3);

    // Return in the input box sends too.
    edit->insertPlainText(QStringLiteral("再来"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(Control::waitForIdle());
    QCOMPARE(sentElements().size(), 2);
    // sentElements() still holds the first message at index 0, so the one sent by Return is at
    // index 1.
    QCOMPARE(QString::fromStdString(sentElements().at(1)["text_elem_content"].asString()),
             QStringLiteral("再来"));
}

void tst_WigChatWidget::sendFiles()
{
    // The send folder is listed whole at the end: the copies that other
    // functions sent (videos, screenshots) must not be in it.
    QVERIFY(QDir(chatSendDir()).removeRecursively());
    auto pane = openChat(1);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 2);
    QTemporaryDir pick;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(pick.filePath("x.png"), "PNG"));
    QVERIFY(picture.save(pick.filePath("x.JPG"), "JPG"));
    QVERIFY(picture.save(pick.filePath("y.jpeg"), "JPG"));
    writeFile(pick.filePath("notes.txt"), "证据目录");

    // The four names cover the choice by ending: x.png and y.jpeg go as pictures, while x.JPG, in
    // capitals, and notes.txt go as files.
    pickFiles({pick.filePath("x.png"), pick.filePath("x.JPG"), pick.filePath("y.jpeg"),
               pick.filePath("notes.txt")});
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    QTRY_COMPARE(sentElements().size(), 4);
    const QString sendDir = chatSendDir();
    QCOMPARE(QDir::cleanPath(sendDir),
             QDir::cleanPath(m_sandbox->fileDir() + QStringLiteral("张明远/chatSend")));
    QCOMPARE(QDir::cleanPath(chatFileRootDir()), QDir::cleanPath(m_sandbox->fileDir()));
    // Filed by name, so the test does not depend on the order in which the four are sent.
    QMap<QString, Json::Value> byName;
    for (const Json::Value &elem : sentElements()) {
        // An element has either a picture path or a file path. The absent one reads as an empty
        // string, so joining the two gives the one that is there.
        const QString path = QString::fromStdString(elem["image_elem_orig_path"].asString()) +
                             QString::fromStdString(elem["file_elem_file_path"].asString());
        byName.insert(QFileInfo(path).fileName(), elem);
    }
    QCOMPARE(byName["x.png"]["elem_type"].asInt(), 1);
    QCOMPARE(byName["x.png"]["image_elem_format"].asInt(), 3);
    // A picture is sent from where it was picked. Files, checked below, are first copied to the
    // send folder and sent from there.
    QCOMPARE(QString::fromStdString(byName["x.png"]["image_elem_orig_path"].asString()),
             pick.filePath("x.png"));
    QCOMPARE(byName["y.jpeg"]["elem_type"].asInt(), 1);
    QCOMPARE(byName["y.jpeg"]["image_elem_format"].asInt(), 255);
    for (const QString &name : {QStringLiteral("x.JPG"), QStringLiteral("notes.txt")}) {
        QCOMPARE(byName[name]["elem_type"].asInt(), 4);
        const QString copy = QString::fromStdString(byName[name]["file_elem_file_path"].asString());
        QCOMPARE(QDir::cleanPath(copy), QDir::cleanPath(sendDir + name));
        QCOMPARE(QString::fromStdString(byName[name]["file_elem_file_name"].asString()), name);
        QCOMPARE(byName[name]["file_elem_file_size"].asInt64(), QFileInfo(pick.filePath(name)).size());
    }
    // The 2 rows from before and one for each of the 4 files.
    QTRY_COMPARE(model->rowCount(), 6);

    // A file picked in the send folder is sent as it is and kept.
    pickFiles({sendDir + "notes.txt"});
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    QTRY_COMPARE(sentElements().size(), 5);
    QFile kept(sendDir + "notes.txt");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("证据目录"));
    // The list is sorted by name. It holds only the two files: the pictures left no copy, and the
    // second sending of notes.txt made no new one.
    QCOMPARE(QDir(sendDir).entryList(QDir::Files | QDir::Hidden), (QStringList{"notes.txt", "x.JPG"}));
}

void tst_WigChatWidget::sendFailureShowsNothing()
{
    auto pane = openChat(1);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 2);
    QTextEdit *edit = editOf(*pane);

    // Nothing shows while the library has not confirmed.
    Control::scriptResult("TIMMsgSendNewMsg", 0, 400);
    edit->insertPlainText(QStringLiteral("稍等"));
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_send"))->click();
    QCOMPARE(model->rowCount(), 2);
    QTRY_COMPARE(model->rowCount(), 3);

    // The second send is refused: a tip appears and no row is added.
    Control::scriptResult("TIMMsgSendNewMsg", 7006);
    edit->insertPlainText(QStringLiteral("失败"));
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_send"))->click();
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("文件不能为空"));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(model->rowCount(), 3);
}

void tst_WigChatWidget::largeFileKeepsTheWindowAnswering()
{
    auto pane = openChat(1);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 2);
    // Picked in the send folder, the file goes out as it is: the test copies
    // nothing of its size.
    const qint64 size = qint64(256) << 20;
    const QString path = chatSendDir() + QStringLiteral("案卷.bin");
    writeSparseFile(path, size);

    pickFiles({path});
    // Measured from the moment the dialog is answered: making it is no part
    // of the send.
    qint64 before = 0;
    std::unique_ptr<StallProbe> probe;
    // Started after the timer of pickFiles() and so fired after it, once the dialog has been
    // answered. The memory peak is reset before the probe starts.
    QTimer::singleShot(0, [&] {
        before = PeakMemory::reset();
        probe = std::make_unique<StallProbe>();
    });
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    // Still null if the timer never fired, and then there is nothing to measure with.
    QVERIFY(probe);
    // A message typed while the file goes out reaches the library at once.
    QTRY_COMPARE(sentElements().size(), 1);
    editOf(*pane)->insertPlainText(QStringLiteral("卷宗已发"));
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_send"))->click();
    // The 2 rows from before, the file and the text typed meanwhile.
    QTRY_COMPARE(model->rowCount(), 4);
    const QString stall = probe->fault(1000);
    QVERIFY2(stall.isEmpty(), qPrintable(stall));
    const qint64 growth = PeakMemory::peak() - before;
    // The allowance of 64 MiB is a quarter of the file, so a send that held the file in memory as
    // a whole would exceed it.
    QVERIFY2(growth < (qint64(64) << 20), qPrintable(QStringLiteral("%1 MiB more").arg(growth >> 20)));

    // The file was sent before the text, so it has row 2 and the text has row 3.
    const ImServerDefine::MsgElemInfo &sent = model->rowAt(2).msgElem;
    QCOMPARE(sent.elem_type, 4);
    QCOMPARE(qint64(sent.file.file_elem_file_size), size);
    const QString stored =
        QString::fromStdString(Control::storedFilePath(sent.file.file_elem_file_id.toStdString()));
    QVERIFY(!stored.isEmpty());
    // The library's stored copy has to match byte for byte, not just in size.
    QVERIFY(sameContent(stored, path));
}

void tst_WigChatWidget::fileSizeBound_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sent");
    // The largest file a message holds: picked in the send folder, so that
    // nothing of it is copied.
    QTest::newRow("2 GiB less a byte") << (qint64(2) << 30) - 1 << true;
    // 2 << 30 is 2147483648, one more than a signed 32-bit number can hold; 5 << 29 in the next
    // row is 2684354560, or 2.5 GiB.
    QTest::newRow("2 GiB") << (qint64(2) << 30) << false;
    QTest::newRow("2.5 GiB") << (qint64(5) << 29) << false;
}

// A file whose size a message's size field cannot hold is refused before
// anything is copied, with a tip; nothing of it reaches the library or the list.
void tst_WigChatWidget::fileSizeBound()
{
    QFETCH(qint64, size);
    QFETCH(bool, sent);
    auto pane = openChat(1);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 2);
    QTemporaryDir elsewhere;
    const QString sendDir = chatSendDir();
    // A file to be refused lies outside the send folder, so a copy made before the refusal would
    // be found there at the end.
    const QString path = (sent ? sendDir : elsewhere.path() + QLatin1Char('/')) + QStringLiteral("案卷.zip");
    writeSparseFile(path, size);

    pickFiles({path});
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    if (sent) {
        QTRY_COMPARE(model->rowCount(), 3);
        QCOMPARE(sentElements().size(), 1);
        QCOMPARE(sentElements().at(0)["file_elem_file_size"].asInt64(), size);
        QCOMPARE(qint64(model->rowAt(2).msgElem.file.file_elem_file_size), size);
        QCOMPARE(TipProbe::lastTip(), QString());
        return;
    }
    // The refusal comes while the click is handled, so the tip is there without waiting.
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("文件过大,须小于2G"));
    QVERIFY(Control::waitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(sentElements().size(), 0);
    QCOMPARE(model->rowCount(), 2);
    // init() removed the send folder's contents, so an empty list means that this file was not
    // copied.
    QCOMPARE(QDir(sendDir).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_WigChatWidget::videoProbe_data()
{
    QTest::addColumn<qint64>("durationMs"); // -1: the player fails
    QTest::addColumn<int>("elemType");
    // The limit goes by whole seconds: 15900 ms gives 15 and is sent as a video, type 9, while
    // 16000 ms gives 16 and goes as a plain file, type 4. A player error also falls back to a
    // file, so the video is still sent.
    QTest::newRow("15.9 s") << qint64(15900) << 9;
    QTest::newRow("16 s") << qint64(16000) << 4;
    QTest::newRow("player error") << qint64(-1) << 4;
}

void tst_WigChatWidget::videoProbe()
{
    QFETCH(qint64, durationMs);
    QFETCH(int, elemType);
    // Made before the pane, so that it takes the player's place from the start and outlives the
    // pane.
    FakeMedia media;
    auto pane = openChat(1);
    QTRY_COMPARE(modelOf(*pane)->rowCount(), 2);
    QTemporaryDir pick;
    // The bytes are no real video. Nothing decodes them, because the frame and the length come
    // from the test.
    writeFile(pick.filePath("hearing.mp4"), QByteArray(4096, 'v'));

    pickFiles({pick.filePath("hearing.mp4")});
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    // The test hands over the frame and the length at once.
    QCOMPARE(media.probePath, pick.filePath("hearing.mp4"));
    QVERIFY(media.probing());
    QImage frameImage(64, 48, QImage::Format_RGB32);
    frameImage.fill(Qt::blue);
    if (durationMs < 0) {
        media.failProbe();
    } else {
        // A video needs both a frame for its cover and its length, and the probe ends when it has
        // them.
        media.presentFrame(frameImage);
        media.reportDuration(durationMs);
        // Later frames find the probe finished.
        media.presentFrame(frameImage);
    }
    QVERIFY(!media.probing());
    QTRY_COMPARE(sentElements().size(), 1);
    const Json::Value elem = sentElements().first();
    QCOMPARE(elem["elem_type"].asInt(), elemType);
    const QString sendDir = chatSendDir();
    if (elemType == 9) {
        // The length is cut to whole seconds and not rounded: 15.9 becomes 15.
        QCOMPARE(elem["video_elem_video_duration"].asInt(), 15);
        QCOMPARE(QString::fromStdString(elem["video_elem_video_path"].asString()),
                 pick.filePath("hearing.mp4"));
        QCOMPARE(QString::fromStdString(elem["video_elem_video_type"].asString()), QStringLiteral("mp4"));
        QCOMPARE(elem["video_elem_video_size"].asInt(), 4096);
        const QString cover = QString::fromStdString(elem["video_elem_image_path"].asString());
        QVERIFY(cover.startsWith(sendDir) && cover.endsWith("_conver.png"));
        // The cover is the presented frame, saved at its own size of 64 by 48.
        QCOMPARE(QImage(cover).size(), QSize(64, 48));
        QCOMPARE(elem["video_elem_image_width"].asInt(), 64);
        QCOMPARE(elem["video_elem_image_height"].asInt(), 48);
        // The message names the picked file, yet a copy is left in the send folder as well.
        QVERIFY(QFileInfo::exists(sendDir + "hearing.mp4"));
    } else {
        QCOMPARE(QDir::cleanPath(QString::fromStdString(elem["file_elem_file_path"].asString())),
                 QDir::cleanPath(sendDir + "hearing.mp4"));
    }
    QVERIFY(Control::waitForIdle());
    // Counted again when the library is idle: the extra frame must not have sent the video a
    // second time.
    QCOMPARE(sentElements().size(), 1);
}

void tst_WigChatWidget::screenshot_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("sent");
    // Both are needed, an exit code of 0 and a picture. After a cancel, a picture on the clipboard
    // is not sent.
    QTest::newRow("captured") << 0 << true << true;
    QTest::newRow("cancelled") << 1 << true << false;
    QTest::newRow("no picture") << 0 << false << false;
}

void tst_WigChatWidget::screenshot()
{
    QFETCH(int, exitCode);
    QFETCH(bool, withPicture);
    QFETCH(bool, sent);
    auto pane = openChat(1);
    QTRY_COMPARE(modelOf(*pane)->rowCount(), 2);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    auto *capture = new FakeCapture(exitCode, withPicture ? picture : QImage());
    pane->setScreenCapture(capture);
    // Text copied earlier. In the case without a picture it stays on the clipboard and must not be
    // taken for one.
    QApplication::clipboard()->setText(QStringLiteral("旧的剪贴板"));
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_screen"))->click();
    QCOMPARE(capture->starts, 1);
    const QString sendDir = chatSendDir();
    if (sent) {
        QTRY_COMPARE(sentElements().size(), 1);
        const Json::Value elem = sentElements().first();
        QCOMPARE(elem["elem_type"].asInt(), 1);
        const QString path = QString::fromStdString(elem["image_elem_orig_path"].asString());
        // The file is named by its time down to the millisecond, which keeps two captures taken
        // shortly after each other apart. The folder is escaped because a path may hold characters
        // with a meaning in a pattern.
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(sendDir) +
                                    R"(TempFile_\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2}_\d{3}\.png$)")
                     .match(path)
                     .hasMatch(),
                 qPrintable(path));
        QCOMPARE(QImage(path).size(), picture.size());
    } else {
        QVERIFY(imDelivered());
        QCOMPARE(sentElements().size(), 0);
    }
}

void tst_WigChatWidget::noRealnameWritesNothing()
{
    UserNet::UserInfo user = Global::instance()->userInfo();
    // A copy for the end of the test: the user info is shared by all functions, and init() does
    // not set it again.
    const UserNet::UserInfo saved = user;
    user.realname.clear();
    Global::instance()->setUserInfo(user);
    auto pane = openChat(1);
    QTRY_COMPARE(modelOf(*pane)->rowCount(), 2);
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    // Without a real name the user has no folder. A path built from the empty name could turn
    // relative and land in the current directory, so that is moved to an empty folder where a
    // stray file would show.
    QDir::setCurrent(work.path());
    QTemporaryDir pick;
    writeFile(pick.filePath("a.txt"), "a");

    pickFiles({pick.filePath("a.txt")});
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    QCOMPARE(TipProbe::tipText(), QStringLiteral("无法保存聊天文件"));
    // Cleared, so that the same text below can only come from the screenshot button.
    TipProbe::clearTip();
    auto *capture = new FakeCapture(0, QImage(4, 4, QImage::Format_RGB32));
    pane->setScreenCapture(capture);
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_screen"))->click();
    QCOMPARE(TipProbe::tipText(), QStringLiteral("无法保存聊天文件"));
    // The folder is checked before the capture begins, so the user does not select an area for
    // nothing.
    QCOMPARE(capture->starts, 0);
    QVERIFY(imDelivered());
    QCOMPARE(sentElements().size(), 0);
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QDir::setCurrent(previous);
    Global::instance()->setUserInfo(saved);
}

void tst_WigChatWidget::modesAndTitleButtons()
{
    logIn();
    WigChatWidget plain;
    // The second argument makes a pane for a task, which has an edit button and a marked button
    // for the persons.
    WigChatWidget task(nullptr, true);
    plain.show();
    task.show();
    auto button = [](WigChatWidget &pane, const char *name) {
        return pane.findChild<QPushButton *>(QString::fromLatin1(name));
    };
    QVERIFY(!button(plain, "pushButton_chatEdit")->isVisible());
    QVERIFY(button(task, "pushButton_chatEdit")->isVisible());
    QCOMPARE(button(task, "pushButton_chatPersons")->property("bTask").toBool(), true);
    QVERIFY(!button(plain, "pushButton_fanhui")->isVisible());

    ImServerDefine::ConvInfo group;
    group.conv_id = QStringLiteral("@TGS#task1");
    group.conv_type = 2;
    task.setConvInfo(group);
    // The flag brings up the button for going back, which is hidden without it.
    task.setFlag(QStringLiteral("singalGroup"));
    QVERIFY(button(task, "pushButton_fanhui")->isVisible());
    QVERIFY(button(task, "pushButton_chatPersons")->isVisible());
    QCOMPARE(task.findChild<QFrame *>(QStringLiteral("frame_chatTitle"))->property("flag").toString(),
             QStringLiteral("singalGroup"));
    QSignalSpy edit(&task, &WigChatWidget::signalEditInfo);
    QSignalSpy back(&task, &WigChatWidget::signalFanhui);
    QSignalSpy persons(&task, &WigChatWidget::signalChatWidgetInfo);
    button(task, "pushButton_chatEdit")->click();
    button(task, "pushButton_fanhui")->click();
    button(task, "pushButton_chatPersons")->click();
    QCOMPARE(edit.size(), 1);
    // The edit signal carries the id of the conversation, so the receiver knows which group to
    // edit.
    QCOMPARE(edit.first().first().toString(), QStringLiteral("@TGS#task1"));
    QCOMPARE(back.size(), 1);
    QCOMPARE(persons.size(), 1);
    task.setConvName(QStringLiteral("新名字"));
    QCOMPARE(task.convInfo().conv_name, QStringLiteral("新名字"));
}

// Records the files handed to the desktop.
class OpenedFiles final : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to be a slot, because QDesktopServices calls the handler by its name, given as "open".
    void open(const QUrl &url) { urls << url; }
};

void tst_WigChatWidget::pictureAndSoundClicks()
{
    FakeMedia media;
    auto pane = openChat(2);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 3);
    auto *delegate = static_cast<ChatListDelegate *>(viewOf(*pane)->itemDelegate());
    OpenedFiles opened;
    // From here on file addresses go to the recorder and no program is started. The handler is
    // taken out again before the recorder goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    QTemporaryDir dir;
    QImage picture(5, 5, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The name has no ending, as for a picture kept under its id, so the format has to be given.
    QVERIFY(picture.save(dir.filePath("thumb-1"), "PNG"));
    writeFile(dir.filePath("fake.png"), "#!/bin/sh\necho not a picture\n");

    // Three clicks but one opened file: the script that is only named as a picture and the missing
    // file are both turned away.
    emit delegate->SigClickImage(dir.filePath("thumb-1"));
    emit delegate->SigClickImage(dir.filePath("fake.png"));
    emit delegate->SigClickImage(dir.filePath("missing.png"));
    // The picture kept under its id goes to the desktop named for its format,
    // through a link of the program's own.
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(OpenedPictures::folder() + "/thumb-1.png")});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // A sound plays from the receive folder and animates until it ends.
    modelInfo sound = model->index(2).data(ChatListDelegate::kRowRole).value<modelInfo>();
    // A copy of the newest row turned into a voice message. It keeps that row's message id, which
    // is why the playing state shows up in row 2.
    sound.msgElem.elem_type = 2;
    sound.msgElem.sound.sound_elem_file_id = QStringLiteral("voice-1");
    emit delegate->SigClickSound(sound);
    QVERIFY(model->index(2).data(ChatListDelegate::kRowRole).value<modelInfo>().soundPlaying);
    QCOMPARE(QDir::cleanPath(media.soundPath), QDir::cleanPath(ChatListModel::chatRecvDir() + "/voice-1"));
    media.endSound();
    QVERIFY(!model->index(2).data(ChatListDelegate::kRowRole).value<modelInfo>().soundPlaying);
}

// The peer's picture "abc" is opened; then the peer sends a file "abc.png"
// and another, different file named as whatever the opening made (that same
// name). Both arrive whole beside the picture, each row opens its own, the
// picture stays as it was and still opens, and after a restart each row
// still has its own file and nothing of the opening is left anywhere.
void tst_WigChatWidget::openedPictureLeavesReceivedFilesAlone()
{
    const QByteArray png = solidPng(Qt::darkBlue, QSize(40, 30));
    // A receive folder that holds only what this test receives.
    QVERIFY(QDir(ChatListModel::chatRecvDir()).removeRecursively());
    Control::storeFile("abc", png.toStdString());
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY(!Control::addMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                                 pictureMessage(kPeer, now - 60, "abc"))
                 .empty());
    auto pane = openChat(1);
    ChatListModel *model = modelOf(*pane);
    auto *delegate = static_cast<ChatListDelegate *>(viewOf(*pane)->itemDelegate());
    // The picture's row (id "") or the row of a file by its id.
    const auto rowOf = [&model](const QString &fileId) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const modelInfo info = model->index(row).data(ChatListDelegate::kRowRole).value<modelInfo>();
            if ((fileId.isEmpty() && info.msgElem.elem_type == 1) ||
                (info.msgElem.elem_type == 4 && info.msgElem.file.file_elem_file_id == fileId))
                return info;
        }
        return modelInfo();
    };
    const QString recv = ChatListModel::chatRecvDir();
    const QString picture = ChatListModel::chatRecvPath("abc");
    QTRY_VERIFY(!rowOf(QString()).imagePixmap.isNull());
    QCOMPARE(rowOf(QString()).imagePath, picture);
    QCOMPARE(fileBytes(picture), png);

    OpenedFiles opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    emit delegate->SigClickImage(picture);
    QCOMPARE(opened.urls.size(), 1);
    const QString madeByOpening = opened.urls.first().toLocalFile();
    // Opening made something outside the receive folder that resolves to the picture itself.
    // Inside the folder it could take the name of a file that the peer sends later.
    QVERIFY2(!SafePath::isInside(recv, madeByOpening), qPrintable(madeByOpening));
    QCOMPARE(QFileInfo(madeByOpening).canonicalFilePath(), QFileInfo(picture).canonicalFilePath());
    QCOMPARE(folderEntries(recv), QStringList{"abc file"});

    // The peer's files, each downloaded and opened when the user asks.
    const QStringList names{QStringLiteral("abc.png"), QFileInfo(madeByOpening).fileName()};
    // Both files are called abc.png, so the second collides with the first as well as with the
    // name used for opening.
    QCOMPARE(names.at(1), names.at(0));
    QVector<QByteArray> sent;
    QStringList stored;
    for (int i = 0; i < names.size(); ++i) {
        // The number in the text and the different lengths make the two contents distinct, so a
        // mix-up or an overwrite shows.
        sent << QByteArray("the peer's own file ") + QByteArray::number(i) + QByteArray(3000 + i, 'p');
        const QString fileId = QStringLiteral("peer-file-%1").arg(i);
        Control::storeFile(fileId.toStdString(), sent.at(i).toStdString());
        Control::receiveMessage(kUser.toStdString(), 1, kPeer.toStdString(),
                                fileMessage(kPeer, now + i, names.at(i), fileId, sent.at(i).size()));
        QTRY_VERIFY(rowOf(fileId).msgId != 0);
        QVERIFY(!rowOf(fileId).fileDownloaded);
        opened.urls.clear();
        // The row downloads the file first and opens it when it has arrived, so the opened address
        // is polled for.
        emit delegate->SigDownFile(rowOf(fileId).msgId, OpenFile);
        QTRY_COMPARE(opened.urls.size(), 1);
        QVERIFY(imDelivered());
        QVERIFY(rowOf(fileId).fileDownloaded);
        stored << rowOf(fileId).filePath;
        QCOMPARE(QFileInfo(opened.urls.first().toLocalFile()).absoluteFilePath(),
                 QFileInfo(stored.at(i)).absoluteFilePath());
        QVERIFY(SafePath::isInside(recv, stored.at(i)));
        // The row has the file itself and no link, so what is opened does not depend on the
        // opening's own folder.
        QVERIFY(!QFileInfo(stored.at(i)).isSymLink());
        QCOMPARE(fileBytes(picture), png);
    }
    // Both arrived whole, each in its own place.
    QVERIFY(stored.at(0) != stored.at(1));
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(fileBytes(stored.at(i)), sent.at(i));
    // The picture still opens, as itself.
    opened.urls.clear();
    emit delegate->SigClickImage(picture);
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(QFileInfo(opened.urls.first().toLocalFile()).canonicalFilePath(),
             QFileInfo(picture).canonicalFilePath());
    QCOMPARE(fileBytes(opened.urls.first().toLocalFile()), png);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // A restart: new objects, and the start-up's clean-up.
    pane.reset();
    OpenedPictures::removeAll();
    // The receive folder may hold the picture and the two files under the names they were stored
    // by, and nothing else.
    QStringList expected{"abc file"};
    for (const QString &path : qAsConst(stored))
        expected << QFileInfo(path).fileName() + QStringLiteral(" file");
    expected.sort();
    QCOMPARE(folderEntries(recv), expected);
    QVERIFY(!QFileInfo::exists(OpenedPictures::folder()));
    QVERIFY(!QFileInfo(madeByOpening).isSymLink());
    auto again = std::make_unique<WigChatWidget>();
    again->resize(515, 521);
    again->show();
    ImServerDefine::ConvInfo conv;
    conv.conv_id = kPeer;
    conv.conv_type = 1;
    again->setConvInfo(conv);
    model = modelOf(*again);
    QTRY_VERIFY(!rowOf(QString()).imagePixmap.isNull());
    // Each row still opens its own file when clicked.
    QListView *view = viewOf(*again);
    delegate = static_cast<ChatListDelegate *>(view->itemDelegate());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    for (int i = 0; i < names.size(); ++i) {
        const QString fileId = QStringLiteral("peer-file-%1").arg(i);
        // Nothing is downloaded again: the new pane finds out that the files are there and where
        // each one is.
        QTRY_VERIFY(rowOf(fileId).fileDownloaded);
        QCOMPARE(rowOf(fileId).filePath, stored.at(i));
        // Searches from the bottom, where the newest messages are, for the row with the file's
        // message id.
        int row = model->rowCount() - 1;
        while (row > 0 && rowOf(fileId).msgId !=
                              model->index(row).data(ChatListDelegate::kRowRole).value<modelInfo>().msgId)
            --row;
        view->scrollTo(model->index(row));
        // Only the bubble takes the click, not the whole row. The row is scrolled into view first,
        // since the rectangle is in viewport coordinates.
        const QRect bubble = delegate->activeRect(view->visualRect(model->index(row)), rowOf(fileId));
        opened.urls.clear();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, bubble.center());
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(fileBytes(opened.urls.first().toLocalFile()), sent.at(i));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(fileBytes(picture), png);
}

void tst_WigChatWidget::withoutTheMediaLibrary()
{
    // No media library lies beside the test program: a video goes as a file
    // and a voice message stays silent, each with a warning.
    auto pane = openChat(2);
    ChatListModel *model = modelOf(*pane);
    QTRY_COMPARE(model->rowCount(), 3);
    const QRegularExpression warning(QStringLiteral("^Media: cannot load .*libtorvale_media\\.so"));
    // The message has to be announced before it is written. Each announcement covers one message
    // and the test fails if it does not come, so this is done again before the video is picked.
    QTest::ignoreMessage(QtWarningMsg, warning);
    modelInfo sound = model->index(2).data(ChatListDelegate::kRowRole).value<modelInfo>();
    sound.msgElem.elem_type = 2;
    sound.msgElem.sound.sound_elem_file_id = QStringLiteral("voice-1");
    emit static_cast<ChatListDelegate *>(viewOf(*pane)->itemDelegate())->SigClickSound(sound);
    // Without a player no end of the sound would ever be reported, so the row must not start to
    // animate.
    QVERIFY(!model->index(2).data(ChatListDelegate::kRowRole).value<modelInfo>().soundPlaying);

    QTemporaryDir pick;
    writeFile(pick.filePath("hearing.mp4"), QByteArray(4096, 'v'));
    pickFiles({pick.filePath("hearing.mp4")});
    QTest::ignoreMessage(QtWarningMsg, warning);
    pane->findChild<QPushButton *>(QStringLiteral("pushButton_chatAddFile"))->click();
    QTRY_COMPARE(sentElements().size(), 1);
    // Without the library there is neither a cover nor a length, so the video goes as type 4, a
    // plain file.
    QCOMPARE(sentElements().first()["elem_type"].asInt(), 4);
}

// The tests need a full QApplication for widgets, clipboard and dialogs, and QTEST_MAIN makes one
// here. The included moc file holds the meta objects of both classes above that carry Q_OBJECT.
QTEST_MAIN(tst_WigChatWidget)
#include "tst_WigChatWidget.moc"

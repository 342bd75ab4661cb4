/*
 * Feeds messages to a chat list model and reads its rows back, with a controllable messaging
 * library behind it that stores files and logs calls. Messages go in through addNewMsg, addHistory
 * or slotUploadProgress. Downloads start on arrival for pictures and through OnDownFile for files,
 * finish later in the event loop, and show in the row, in the receive folder and in the recorder
 * of opened URLs. Which message owns which file is kept in a JSON record beside the receive folder
 * and also in memory, so a test that plays a restart makes a new model and calls forgetLoaded.
 * Tests that need downloads call logIn first, and whatever should look left over from before the
 * sign-in is written ahead of that call.
 */
#include "ImDelivered.h"
#include "OutsideLink.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "im/ChatListModel.h"
#include "im/ChatReceivedFiles.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TipProbe.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <json/json.h>

#include <memory>
#include <sstream>

namespace Control = ImSdkTestControl;
using ImServerDefine::MsgC2CMsg;
using ImServerDefine::MsgElemInfo;

namespace {

// Becomes part of the receive folder's path, so it has to be set before chatRecvDir() is asked for
// a location.
const QString kRealname = QStringLiteral("陈律师");

MsgElemInfo textElem(const QString &text)
{
    MsgElemInfo elem;
    elem.elem_type = 0;
    elem.text_elem_content = text;
    return elem;
}

// The thumbnail id is both the key in the library's store and the name of the local copy; the URL
// is passed along with the download request.
MsgElemInfo imageElem(const QString &thumbId, const QString &origUrl)
{
    MsgElemInfo elem;
    elem.elem_type = 1;
    elem.image.image_elem_thumb_id = thumbId;
    elem.image.image_elem_orig_url = origUrl;
    return elem;
}

// Describes a file as a peer would send it. The fields that matter to the tests are the name,
// which is only a wish for the local name, the id, which finds the bytes in the store, and the
// size, which helps recognise an older copy.
MsgElemInfo fileElem(const QString &name, const QString &fileId, int size)
{
    MsgElemInfo elem;
    elem.elem_type = 4;
    elem.file.file_elem_file_name = name;
    elem.file.file_elem_file_id = fileId;
    elem.file.file_elem_url = QStringLiteral("torvale-im://store/") + fileId;
    elem.file.file_elem_file_size = size;
    // A path on the sender's machine. In a received message it must not turn up as the row's own
    // path; for a message sent from here it is the real location, and sendingAFile puts one in.
    elem.file.file_elem_file_path = QStringLiteral("/home/peer/") + name;
    return elem;
}

// The status defaults to 2, a delivered message; the tests also use 1 while sending, 3 for failed
// and 6 for revoked. The server time is left unset, and tests that depend on it fill it in
// themselves.
MsgC2CMsg message(uint64_t id, uint64_t time, const QVector<MsgElemInfo> &elems, bool self = false,
                  uint32_t status = 2)
{
    MsgC2CMsg msg;
    msg.message_unique_id = id;
    msg.message_client_time = time;
    msg.message_elem_array = elems;
    msg.message_is_from_self = self;
    msg.message_status = status;
    // The conversation stays the same whoever the sender is, so own and peer messages land in one
    // chat.
    msg.message_conv_id = QStringLiteral("lawyer_li");
    msg.message_conv_type = 1;
    msg.message_sender_profile.user_profile_identifier =
        self ? QStringLiteral("lawyer_zhang") : QStringLiteral("lawyer_li");
    msg.message_sender_profile.user_profile_nick_name =
        self ? QStringLiteral("张明远") : QStringLiteral("张三");
    return msg;
}

// Returns a copy taken at the moment of the call, so a test has to ask again after the model has
// changed.
modelInfo rowAt(const ChatListModel &model, int row)
{
    return model.data(model.index(row), Qt::UserRole + 1).value<modelInfo>();
}

// Ordinary messages give an empty string, so one comparison checks the number of rows, their order
// and which of them are notices.
QStringList centerTexts(const ChatListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.rowCount(); ++i)
        texts << rowAt(model, i).centerText;
    return texts;
}

// Real encoded image data, because the model has to decode what it downloads before the row gets a
// pixmap.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The receive folder's path ends in a slash. cleanPath drops it, so that path() yields the parent
// folder and not the receive folder itself.
QString recordPath()
{
    return QFileInfo(QDir::cleanPath(ChatListModel::chatRecvDir())).path() +
           QStringLiteral("/chatRecvFiles.json");
}

// A file that cannot be opened gives the same empty array as an empty one, so it is compared with
// contents that are not empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file as an earlier run left it: its bytes, written secsAgo seconds ago.
bool writeFile(const QString &path, const QByteArray &bytes, qint64 secsAgo = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // Comes after the flush, because bytes still in the buffer would be written later and give the
    // file a new modification time.
    return file.setFileTime(QDateTime::currentDateTime().addSecs(-secsAgo),
                            QFileDevice::FileModificationTime);
}

// Goes back by calendar days and not by 86400 seconds each, so the clock time stays right across a
// change to or from summer time.
qint64 todayAt(int hour, int minute, int daysBack = 0)
{
    return QDateTime(QDate::currentDate().addDays(-daysBack), QTime(hour, minute)).toSecsSinceEpoch();
}

} // namespace

// Records what the model hands to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Grows for as long as the recorder lives; init empties it so that each test counts from zero.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, given as a string in initTestCase, so it has to
    // stay a slot taking one QUrl.
    void openUrl(const QUrl &url) { opened << url; }
};

// init and cleanup surround each test and each data row, so every one starts with an empty user
// folder and without a model or a login. The sandbox and the URL recorder last for the whole run.
class tst_ChatListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void historyPageOldestFirstWithOneTimeRow();
    void formatMsgTime_data();
    void formatMsgTime();
    void newMessageTimeRows_data();
    void newMessageTimeRows();
    void noticesAndFailedMessages();
    void revokeTurnsTheMessageIntoANotice();
    void soundFrames();
    void moreItem();
    void peerPictureDownloads();
    void peerFileDownloadsOnDemand_data();
    void peerFileDownloadsOnDemand();
    void sameNameFilesKeepTheirOwnCopies();
    void filesKeptUnderTheirNamesBefore_data();
    void filesKeptUnderTheirNamesBefore();
    void aFileArrivingBeforeTheChatIsShownIsItsOwn();
    void anOlderMessageNeverTakesANameGivenToAnother();
    void namesTakenStayTakenWhenTheRecordCannotBeWritten();
    void failedDownloadChangesNothing();
    void linkInTheReceiveFolderIsNoDownloadedFile();
    void linkInTheRecordsPlaceGivesWay_data();
    void linkInTheRecordsPlaceGivesWay();
    void sendingAFile();
    void messageElementsStayOneGroup();
    void withoutRealnameNothingIsDownloaded();
    void seededWorldFillsEveryRowKind();

private:
    // A model watched by Qt's model tester for the whole test.
    ChatListModel *newModel();
    void logIn();

    // Made once and kept, so all tests share one sandbox and init has to empty the user's folder
    // in between.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<ChatListModel> m_model;
    // Declared after the model it watches and therefore destroyed before it. Tests that replace
    // the model have to reset this one first.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<IMServerObject> m_login;
    UrlRecorder m_urls;
};

void tst_ChatListModel::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Anything opened as a file URL from now on goes to the recorder, so no program is started and
    // the tests can see what would have been opened.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "openUrl");
}

// The order matters: the real name is set before chatRecvDir() is used, since the folder to remove
// depends on it.
void tst_ChatListModel::init()
{
    Control::reset();
    UserNet::UserInfo user;
    user.realname = kRealname;
    Global::instance()->setUserInfo(user);
    m_urls.opened.clear();
    // The user's folder: received files and the record of where each lies.
    QDir(QFileInfo(QDir::cleanPath(ChatListModel::chatRecvDir())).path()).removeRecursively();
    // The record is held in memory too; with the file removed but not this, names given out by the
    // last test would still count as taken.
    ChatReceivedFiles::forgetLoaded();
    TipProbe::clearTip();
}

// Works from the outside in: the tester watches the model, so it goes before the model does, and
// the server object goes last.
void tst_ChatListModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    m_login.reset();
    delete ImServer::instance();
}

ChatListModel *tst_ChatListModel::newModel()
{
    // The assignment deletes the previous model at once, which is why callers making a second one
    // drop the tester beforehand.
    m_model = std::make_unique<ChatListModel>();
    // Checks the model's signals and indexes on every change and reports a violation as a failure
    // of the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    return m_model.get();
}

// A failed check in here marks the test as failed but returns only from this helper; the calling
// test carries on.
void tst_ChatListModel::logIn()
{
    // As the sign-in does once the user record is stored.
    ChatReceivedFiles::recordFirstUse();
    m_login = std::make_unique<IMServerObject>();
    // Set up before the login is asked for, so that the answer cannot slip past it.
    QSignalSpy spy(m_login.get(), &IMServerObject::signalLogin);
    m_login->login(QStringLiteral("lawyer_zhang"), QStringLiteral("sig"));
    QVERIFY(spy.wait(TestEnv::waitMs));
    QCOMPARE(spy.first().first().toBool(), true);
}

void tst_ChatListModel::historyPageOldestFirstWithOneTimeRow()
{
    ChatListModel *model = newModel();
    // Ten days back, so both the page and the older message added later lie well away from today.
    const uint64_t oldest = uint64_t(todayAt(9, 5, 10));
    QVector<MsgC2CMsg> page;
    // Newest first, as the library delivers a page; all within 299 s of the oldest.
    for (int i = 29; i >= 0; --i)
        page << message(100 + i, oldest + uint64_t(i * 10) + (i == 29 ? 9 : 0),
                        {textElem(QString::number(i))});
    model->addHistory(page);

    // Thirty messages and a single time row: the spread of at most 299 seconds stays below the 300
    // that would bring another.
    QCOMPARE(model->rowCount(), 31);
    QCOMPARE(rowAt(*model, 0).centerText, ChatListModel::formatMsgTime(oldest));
    // A time row belongs to no message, so its id is 0.
    QCOMPARE(rowAt(*model, 0).msgId, uint64_t(0));
    for (int i = 0; i < 30; ++i) {
        // The page came newest first, so finding text i in row i + 1 shows that the model turned
        // it round.
        const modelInfo row = rowAt(*model, i + 1);
        QCOMPARE(row.msgElem.text_elem_content, QString::number(i));
        QVERIFY(row.centerText.isEmpty());
        QCOMPARE(row.senderName, QStringLiteral("张三"));
    }

    // An older page goes before, again opening with its oldest message's time.
    model->addMoreRow();
    QVERIFY(model->firstRowIsMore());
    model->removeMoreRow();
    model->addHistory({message(60, oldest - 1000, {textElem(QStringLiteral("older"))})});
    // The 31 rows from before, the older message and its time row. The first page keeps its own
    // time row, which moves from row 0 to row 2.
    QCOMPARE(model->rowCount(), 33);
    QCOMPARE(rowAt(*model, 0).centerText, ChatListModel::formatMsgTime(oldest - 1000));
    QCOMPARE(rowAt(*model, 1).msgElem.text_elem_content, QStringLiteral("older"));
    QCOMPARE(rowAt(*model, 2).centerText, ChatListModel::formatMsgTime(oldest));
}

void tst_ChatListModel::formatMsgTime_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("expected");

    QTest::newRow("today") << todayAt(9, 5) << QStringLiteral("09:05");
    // The start of the day still counts as today, and both parts keep their leading zero.
    QTest::newRow("midnight") << todayAt(0, 0) << QStringLiteral("00:00");
    // What counts is the calendar day and not the hours passed: a message from 23:59 is
    // yesterday's even a few minutes later.
    QTest::newRow("yesterday") << todayAt(23, 59, 1) << QStringLiteral("昨天 23:59");
    // The weekday is Chinese whatever the system's language.
    const QDateTime threeDays(QDate::currentDate().addDays(-3), QTime(14, 30));
    const QStringList weekdays{QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                               QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                               QStringLiteral("星期日")};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, one more than the list index.
    QTest::newRow("three days ago") << threeDays.toSecsSinceEpoch()
                                    << weekdays.at(threeDays.date().dayOfWeek() - 1) +
                                           QStringLiteral(" 14:30");
    const QDateTime tenDays(QDate::currentDate().addDays(-10), QTime(8, 1));
    // The digits and the colon in the pattern are no format letters, so toString copies them as
    // they stand and only the date is filled in.
    QTest::newRow("ten days ago") << tenDays.toSecsSinceEpoch()
                                  << tenDays.toString(QStringLiteral("yyyy年MM月dd日 08:01"));
}

void tst_ChatListModel::formatMsgTime()
{
    QFETCH(qint64, time);
    QFETCH(QString, expected);
    QCOMPARE(ChatListModel::formatMsgTime(uint64_t(time)), expected);
}

void tst_ChatListModel::newMessageTimeRows_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("timeRow");

    // The boundary from both sides: a gap of 299 seconds shares the time row, 300 opens a new one.
    QTest::newRow("299 s later") << 299 << false;
    QTest::newRow("300 s later") << 300 << true;
    // A message older than the reference gets a time row of its own, however small the step back.
    QTest::newRow("earlier than the reference") << -1 << true;
}

void tst_ChatListModel::newMessageTimeRows()
{
    QFETCH(int, offset);
    QFETCH(bool, timeRow);

    ChatListModel *model = newModel();
    const uint64_t reference = 1800000000;
    model->addHistory({message(1, reference, {textElem(QStringLiteral("a"))})});
    // The time row and the first message, whose time is the reference for the next one.
    QCOMPARE(model->rowCount(), 2);

    const uint64_t time = uint64_t(qint64(reference) + offset);
    model->addNewMsg(message(2, time, {textElem(QStringLiteral("b"))}));
    const QString fullTime =
        QDateTime::fromSecsSinceEpoch(qint64(time)).toString(QStringLiteral("yyyy年MM月dd日 hh:mm"));
    // Four rows when the second message brings a time row along, three when it does not.
    QCOMPARE(model->rowCount(), timeRow ? 4 : 3);
    if (timeRow)
        QCOMPARE(rowAt(*model, 2).centerText, fullTime);
    QCOMPARE(rowAt(*model, model->rowCount() - 1).msgElem.text_elem_content, QStringLiteral("b"));
}

void tst_ChatListModel::noticesAndFailedMessages()
{
    ChatListModel *model = newModel();
    const uint64_t t = 1800000000;
    MsgElemInfo tips;
    tips.elem_type = 5;
    // One tip element with two texts has to become two rows.
    tips.groupTips.texts = QStringList{QStringLiteral("张三加入了群聊"), QStringLiteral("李四加入了群聊")};
    model->addHistory({
        message(5, t + 40, {textElem(QStringLiteral("失败"))}, true, 3),
        message(4, t + 30, {tips}),
        message(3, t + 20, {textElem(QStringLiteral("x")), imageElem(QString(), QString())}, false, 6),
        message(2, t + 10, {textElem(QStringLiteral("y"))}, true, 6),
        message(1, t, {textElem(QStringLiteral("z"))}),
    });
    // From oldest to newest: the time row, message 1 with no centred text, a notice each for the
    // revoked messages 2 and 3, then the two tips. Message 3 has two elements but gives one
    // notice, and the failed message 5 gives no row.
    QCOMPARE(centerTexts(*model),
             QStringList({ChatListModel::formatMsgTime(t), QString(), QStringLiteral("你撤回了一条消息"),
                          QStringLiteral("张三撤回了一条消息"), QStringLiteral("张三加入了群聊"),
                          QStringLiteral("李四加入了群聊")}));
}

void tst_ChatListModel::revokeTurnsTheMessageIntoANotice()
{
    ChatListModel *model = newModel();
    model->addHistory(
        {message(8, 1800000100, {textElem(QStringLiteral("mine"))}, true),
         message(7, 1800000000, {textElem(QStringLiteral("a")), textElem(QStringLiteral("b"))})});
    // The time row, two rows for message 7 and one for message 8; 100 seconds between them bring
    // no second time row.
    QCOMPARE(model->rowCount(), 4);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    ImServerDefine::RevokeInfo info;
    info.message_locator_unique_id = 7;
    model->revokeMsg(info);
    // Message 7 had a row for each of its two elements; revoking leaves one notice in place of
    // both.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(rowAt(*model, 1).centerText, QStringLiteral("张三撤回了一条消息"));
    QCOMPARE(rowAt(*model, 1).msgStatus, 6);
    info.message_locator_unique_id = 8;
    model->revokeMsg(info);
    QCOMPARE(rowAt(*model, 2).centerText, QStringLiteral("你撤回了一条消息"));
    // An id the chat does not hold changes nothing: neither a row nor a signal is added.
    info.message_locator_unique_id = 99;
    model->revokeMsg(info);
    QCOMPARE(model->rowCount(), 3);
    // One change signal for each of the two revokes that found a message. The last names row 2,
    // where message 8 moved once a row above it was gone.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 2);
}

void tst_ChatListModel::soundFrames()
{
    ChatListModel *model = newModel();
    MsgElemInfo sound;
    sound.elem_type = 2;
    model->addNewMsg(message(3, 1800000000, {sound}));
    // The time row comes first, so the sound is the last row.
    const int row = model->rowCount() - 1;
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    model->setSoundPlaying(3, true);
    QVERIFY(rowAt(*model, row).soundPlaying);
    QList<int> frames;
    for (int i = 0; i < 4; ++i) {
        frames << rowAt(*model, row).soundFrame;
        model->advanceSound(3);
    }
    // Read before each step, so the list starts with frame 0. There are three frames, and the step
    // after 2 goes back to 0.
    QCOMPARE(frames, QList<int>({0, 1, 2, 0}));
    model->setSoundPlaying(3, false);
    QVERIFY(!rowAt(*model, row).soundPlaying);
    // Four steps leave the row at frame 1, so a 0 here shows that stopping resets it.
    QCOMPARE(rowAt(*model, row).soundFrame, 0);
    // One signal for the start, four for the steps and one for the stop.
    QCOMPARE(changed.count(), 6);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), row);
}

void tst_ChatListModel::moreItem()
{
    ChatListModel *model = newModel();
    // Without such a row at the top the call does nothing, even in an empty model.
    model->removeMoreRow();
    QVERIFY(!model->firstRowIsMore());
    QCOMPARE(model->rowCount(), 0);
    model->addMoreRow();
    QVERIFY(model->firstRowIsMore());
    model->addNewMsg(message(1, 1800000000, {textElem(QStringLiteral("x"))}));
    model->removeMoreRow();
    QVERIFY(!model->firstRowIsMore());
    // The message was added below the extra row, so removing that row leaves the time row and the
    // message.
    QCOMPARE(model->rowCount(), 2);
    model->clear();
    QCOMPARE(model->rowCount(), 0);
}

void tst_ChatListModel::peerPictureDownloads()
{
    logIn();
    Control::storeFile("thumb-1", pngBytes(600, 170).toStdString());
    ChatListModel *model = newModel();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    model->addNewMsg(message(
        11, 1800000000, {imageElem(QStringLiteral("thumb-1"), QStringLiteral("https://im.example/orig/1"))}));
    const int row = model->rowCount() - 1;
    const QString expectedPath = ChatListModel::chatRecvDir() + QStringLiteral("thumb-1");
    QCOMPARE(rowAt(*model, row).imagePath, expectedPath);
    // The path is known at once, but the picture is not: the download finishes in the event loop,
    // which has not run yet.
    QVERIFY(rowAt(*model, row).imagePixmap.isNull());

    QTRY_VERIFY(!rowAt(*model, row).imagePixmap.isNull());
    QVERIFY(changed.count() >= 1);
    // The download may touch the picture's row alone; a signal for any other row would repaint
    // something that did not change.
    for (const QList<QVariant> &change : qAsConst(changed))
        QCOMPARE(change.at(0).toModelIndex().row(), row);
    // Decoded at the size the row shows it, never at full size.
    QCOMPARE(rowAt(*model, row).imagePixmap.size(),
             QSize(600, 170).scaled(QSize(scaleByDpi(300), scaleByDpi(170)), Qt::KeepAspectRatio));
    const auto calls = Control::callsTo("TIMMsgDownloadElemToPath");
    QCOMPARE(calls.size(), size_t(1));
    // The first argument of the logged call is a JSON text naming what to fetch, and the second is
    // the path to write to.
    std::istringstream stream(calls.at(0).arguments.at(0));
    Json::Value param;
    QVERIFY(Json::parseFromStream(Json::CharReaderBuilder(), stream, &param, nullptr));
    QCOMPARE(param["msg_download_elem_param_id"].asString(), std::string("thumb-1"));
    QCOMPARE(param["msg_download_elem_param_url"].asString(), std::string("https://im.example/orig/1"));
    QCOMPARE(QString::fromStdString(calls.at(0).arguments.at(1)), expectedPath);
    QVERIFY(expectedPath.contains(kRealname + QStringLiteral("/chatRecv/")));
    // Stored without an ending, the picture opens its folder: a file's
    // content never decides what the desktop runs.
    QVERIFY(!opensDirectly(expectedPath));

    // Present on disk: the next time the picture is loaded at once.
    model->addNewMsg(message(12, 1800000001, {imageElem(QStringLiteral("thumb-1"), QString())}));
    // Nothing waits here, so the picture must have been read inside addNewMsg from the copy on
    // disk. The second message has no URL, and the number of downloads stays at one.
    QVERIFY(!rowAt(*model, model->rowCount() - 1).imagePixmap.isNull());
    QCOMPARE(Control::callsTo("TIMMsgDownloadElemToPath").size(), size_t(1));
}

void tst_ChatListModel::peerFileDownloadsOnDemand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedAs");
    QTest::addColumn<bool>("opensTheFile");

    QTest::newRow("document") << QStringLiteral("委托合同.txt") << QStringLiteral("委托合同.txt") << true;
    // Only the last part of the name is kept, so the file stays in the receive folder. Being a
    // script, it is not opened itself; its folder is.
    QTest::newRow("script outside the folder")
        << QStringLiteral("../../evil.sh") << QStringLiteral("evil.sh") << false;
}

// Follows a received file from its row, through the request, to what is opened in the end. Nothing
// may be fetched until OnDownFile is called, unlike for pictures.
void tst_ChatListModel::peerFileDownloadsOnDemand()
{
    QFETCH(QString, name);
    QFETCH(QString, storedAs);
    QFETCH(bool, opensTheFile);

    logIn();
    const QByteArray bytes(5000, 'f');
    Control::storeFile("file-9", bytes.toStdString());
    ChatListModel *model = newModel();
    model->addNewMsg(message(21, 1800000000, {fileElem(name, QStringLiteral("file-9"), bytes.size())}));
    const int row = model->rowCount() - 1;
    const QString recv = ChatListModel::chatRecvDir();
    modelInfo info = rowAt(*model, row);
    // No path is taken before the download starts.
    QCOMPARE(info.filePath, QString());
    // The row goes on showing the name as it was sent, even where the file is stored under a
    // shorter one.
    QCOMPARE(info.msgElem.file.file_elem_file_name, name);
    QVERIFY(!info.fileDownloaded);
    QCOMPARE(info.progressCurrent, 0);
    QCOMPARE(info.progressTotal, bytes.size());
    // Gives a download started too early time to show up in the log before it is found empty.
    TestEnv::settle(50);
    QVERIFY(Control::callsTo("TIMMsgDownloadElemToPath").empty());

    model->OnDownFile(21, OpenFile);
    // Opening is the last step, so once the recorder has a URL the row and the file on disk can be
    // checked without further waiting.
    QTRY_COMPARE(m_urls.opened.size(), 1);
    QVERIFY(rowAt(*model, row).fileDownloaded);
    QCOMPARE(rowAt(*model, row).filePath, recv + storedAs);
    QVERIFY(QFile::exists(recv + storedAs));
    const auto calls = Control::callsTo("TIMMsgDownloadElemToPath");
    QVERIFY(QString::fromStdString(calls.at(0).arguments.at(0)).contains(QStringLiteral("\"file-9\"")));
    const QString opened = QDir::cleanPath(m_urls.opened.first().toLocalFile());
    // chatRecvDir() ends in a slash and the opened path may not, so both sides are brought to one
    // form before they are compared.
    QCOMPARE(opened, QDir::cleanPath(opensTheFile ? recv + storedAs : recv));
    QCOMPARE(m_urls.opened.size(), 1);
}

// A peer sends a file, then a revised one under the same name, while the
// first still downloads: each arrives whole into a copy of its own, and each
// row keeps its copy in a new model (a restart).
void tst_ChatListModel::sameNameFilesKeepTheirOwnCopies()
{
    logIn();
    const QString recv = ChatListModel::chatRecvDir();
    // The two contents differ in length as well as in bytes, so a mix-up, a cut-off file or one
    // copy written over the other would all be noticed.
    const QByteArray first = QByteArray("first draft ") + QByteArray(4000, '1');
    const QByteArray second = QByteArray("revised ") + QByteArray(6000, '2');
    Control::storeFile("draft-1", first.toStdString());
    Control::storeFile("draft-2", second.toStdString());
    ChatListModel *model = newModel();
    const QString name = QStringLiteral("合同.docx");
    model->addNewMsg(message(81, 1800000000, {fileElem(name, QStringLiteral("draft-1"), first.size())}));
    model->addNewMsg(message(82, 1800000100, {fileElem(name, QStringLiteral("draft-2"), second.size())}));
    QCOMPARE(model->rowCount(), 3);
    model->OnDownFile(81, OpenFile);
    model->OnDownFile(82, OpenFile);
    // Both paths are taken before either download ends.
    QCOMPARE(rowAt(*model, 1).filePath, recv + name);
    // The number goes before the ending, which keeps the file's type recognisable.
    QCOMPARE(rowAt(*model, 2).filePath, recv + QStringLiteral("合同(1).docx"));
    QTRY_COMPARE(m_urls.opened.size(), 2);
    QVERIFY(imDelivered());
    QStringList opened;
    for (const QUrl &url : qAsConst(m_urls.opened))
        opened << QDir::cleanPath(url.toLocalFile());
    // Either download may finish first, so the order of opening is not part of the check.
    opened.sort();
    QCOMPARE(opened, (QStringList{QDir::cleanPath(recv + "合同(1).docx"), QDir::cleanPath(recv + name)}));
    for (const QByteArray &bytes : {first, second}) {
        const int row = bytes == first ? 1 : 2;
        QVERIFY(rowAt(*model, row).fileDownloaded);
        QCOMPARE(bytesOf(rowAt(*model, row).filePath), bytes);
    }

    // A new model, in the other order: each message finds its own copy.
    m_tester.reset();
    // Only the model is new here; the record stays loaded in memory, since forgetLoaded is not
    // called.
    model = newModel();
    model->addNewMsg(message(82, 1800000100, {fileElem(name, QStringLiteral("draft-2"), second.size())}));
    model->addNewMsg(message(81, 1800000000, {fileElem(name, QStringLiteral("draft-1"), first.size())}));
    QCOMPARE(rowAt(*model, 1).msgId, uint64_t(82));
    QVERIFY(rowAt(*model, 1).fileDownloaded);
    QCOMPARE(bytesOf(rowAt(*model, 1).filePath), second);
    // Message 81 is earlier than message 82, which was added before it, so it gets a time row of
    // its own and lies in row 3.
    QVERIFY(rowAt(*model, 3).fileDownloaded);
    QCOMPARE(bytesOf(rowAt(*model, 3).filePath), first);
}

void tst_ChatListModel::filesKeptUnderTheirNamesBefore_data()
{
    // Each message carries "合同.docx"; before the sign-in the receive folder
    // holds a file of that name, as earlier versions kept it.
    QTest::addColumn<QList<int>>("minutesAgo"); // negative: sent after the sign-in
    QTest::addColumn<QList<int>>("sizes");      // the sizes the messages give
    QTest::addColumn<QList<bool>>("shownAsThere");
    // The sender's clock says an hour from now; the server's time is the one given.
    QTest::addColumn<bool>("senderClockAhead");
    // What the record beside the receive folder holds before: nothing when empty.
    QTest::addColumn<QByteArray>("record");
    // How long before the sign-in the file under the name was written.
    QTest::addColumn<int>("keptMinutesAgo");

    // The test writes a file of this many bytes, so the two numbers have to be changed together.
    const int kept = 3000;
    // The plain case: sent an hour before the sign-in, of the right size, and with a file written
    // later than the message.
    QTest::newRow("an older message of the file's size")
        << QList<int>{60} << QList<int>{kept} << QList<bool>{true} << false << QByteArray() << 0;
    // By the sender's clock this message lies an hour ahead and would count as new; the server's
    // time puts it before the sign-in, and that one decides.
    QTest::newRow("sent by the server's clock before")
        << QList<int>{60} << QList<int>{kept} << QList<bool>{true} << true << QByteArray() << 0;
    // One byte more is enough: a file of another size cannot be this message's.
    QTest::newRow("an older message of another size")
        << QList<int>{60} << QList<int>{kept + 1} << QList<bool>{false} << false << QByteArray() << 0;
    // Either message could own the file and nothing tells which, so neither gets it.
    QTest::newRow("two older messages of that name")
        << QList<int>{120, 60} << QList<int>{kept, kept} << QList<bool>{false, false} << false << QByteArray()
        << 0;
    // The file was already there at the sign-in, so a message sent afterwards cannot have brought
    // it.
    QTest::newRow("a newer message of the file's size")
        << QList<int>{-60} << QList<int>{kept} << QList<bool>{false} << false << QByteArray() << 0;
    QTest::newRow("an older one, then a newer one") << QList<int>{60, -60} << QList<int>{kept, kept}
                                                    << QList<bool>{true, false} << false << QByteArray() << 0;
    // Sent while no version of the program ran: the file was there first.
    QTest::newRow("a file there a day before its message")
        << QList<int>{60} << QList<int>{kept} << QList<bool>{false} << false << QByteArray() << 25 * 60;
    // The file is 75 minutes old and the message 60, so the file came 15 minutes first, more than
    // the ten allowed for differing clocks.
    QTest::newRow("a file there a quarter of an hour before its message")
        << QList<int>{60} << QList<int>{kept} << QList<bool>{false} << false << QByteArray() << 75;
    // At 65 minutes against 60 the file is just five minutes early, which still passes as a
    // difference between clocks.
    QTest::newRow("a file written minutes before its message, by another clock")
        << QList<int>{60} << QList<int>{kept} << QList<bool>{true} << false << QByteArray() << 65;
    // Ten minutes is as far as clocks are taken to disagree.
    QTest::newRow("a file written nine minutes before its message")
        << QList<int>{60} << QList<int>{kept} << QList<bool>{true} << false << QByteArray() << 69;
    QTest::newRow("a file written eleven minutes before its message")
        << QList<int>{60} << QList<int>{kept} << QList<bool>{false} << false << QByteArray() << 71;
    // Written with its moment long ago, then broken: no moment is known.
    QTest::newRow("a record that cannot be read")
        << QList<int>{60, -60} << QList<int>{kept, kept} << QList<bool>{false, false} << false
        << QByteArray("{\"firstUse\": 1, \"files\": [broken") << 0;
    // Written while the moment was not known (a data folder chosen before it
    // was recorded there): it stays unknown, the sign-in adds none.
    QTest::newRow("a record without its moment")
        << QList<int>{60, -60} << QList<int>{kept, kept} << QList<bool>{false, false} << false
        << QByteArray("{\"files\": {}}") << 0;
}

// Files received before they were kept apart lay under their names alone.
// Such a file is still shown for its message only where it cannot be
// another's; every other message shows its file not downloaded and
// downloads it to a path of its own, leaving the old file as it was.
void tst_ChatListModel::filesKeptUnderTheirNamesBefore()
{
    QFETCH(QList<int>, minutesAgo);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<bool>, shownAsThere);
    QFETCH(bool, senderClockAhead);
    QFETCH(QByteArray, record);
    QFETCH(int, keptMinutesAgo);

    const QString recv = ChatListModel::chatRecvDir();
    if (!record.isEmpty())
        QVERIFY(writeFile(recordPath(), record));
    const QString name = QStringLiteral("合同.docx");
    const QByteArray kept(3000, 'k');
    // Written before logIn, so that the file is older than the moment of first use that the
    // sign-in records.
    QVERIFY(writeFile(recv + name, kept, keptMinutesAgo * 60));
    logIn();
    ChatListModel *model = newModel();
    ImServerDefine::ConvInfo conv;
    conv.conv_id = QStringLiteral("lawyer_li");
    model->setConvInfo(conv);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < minutesAgo.size(); ++i) {
        const QString fileId = QStringLiteral("contract-%1").arg(i);
        // Each stored file is filled with its own letter, 'a' and then 'b', while the old file is
        // all 'k', so the bytes show whose copy a path holds.
        Control::storeFile(fileId.toStdString(), QByteArray(sizes.at(i), char('a' + i)).toStdString());
        MsgC2CMsg msg = message(uint64_t(90 + i), uint64_t(now - minutesAgo.at(i) * 60),
                                {fileElem(name, fileId, sizes.at(i))});
        if (senderClockAhead) {
            // Moves the real time into the server's field and sets the sender's clock an hour
            // ahead of now.
            msg.message_server_time = msg.message_client_time;
            msg.message_client_time = uint64_t(now + 3600);
        }
        model->addNewMsg(msg);
    }

    // Time rows may stand between the messages, so the file rows are collected by their kind and
    // their number is checked before use.
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (rowAt(*model, row).msgElem.elem_type == 4)
            rows << row;
    }
    QCOMPARE(rows.size(), shownAsThere.size());
    for (int i = 0; i < rows.size(); ++i) {
        const modelInfo info = rowAt(*model, rows.at(i));
        QCOMPARE(info.fileDownloaded, shownAsThere.at(i));
        // A message that does not get the old file shows no path at all until its download begins.
        QCOMPARE(info.filePath, shownAsThere.at(i) ? recv + name : QString());
    }

    // Every other file is asked for at once: each takes a path of its own
    // before any of them arrives.
    QSet<QString> ownPaths;
    // All requests go out before the next loop waits for the first one, so the paths are given out
    // while no new file is there yet to block a name.
    for (int i = 0; i < rows.size(); ++i) {
        if (!shownAsThere.at(i))
            model->OnDownFile(rowAt(*model, rows.at(i)).msgId, OpenFolder);
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (shownAsThere.at(i))
            continue;
        QTRY_VERIFY(rowAt(*model, rows.at(i)).fileDownloaded);
        const QString own = rowAt(*model, rows.at(i)).filePath;
        QVERIFY(own != recv + name);
        QVERIFY(SafePath::isInside(recv, own));
        QVERIFY(own.endsWith(QStringLiteral(").docx")));
        ownPaths.insert(own);
    }
    QVERIFY(imDelivered());
    for (int i = 0; i < rows.size(); ++i) {
        if (!shownAsThere.at(i))
            QCOMPARE(bytesOf(rowAt(*model, rows.at(i)).filePath), QByteArray(sizes.at(i), char('a' + i)));
    }
    // A set drops duplicates, so it has as many entries as there were downloads only if no two of
    // them shared a path.
    QCOMPARE(ownPaths.size(), int(shownAsThere.count(false)));
    // The file that was there first keeps its bytes, whether it was shown for a message or passed
    // over.
    QCOMPARE(bytesOf(recv + name), kept);
    // A record that cannot be read is left for the user to mend; one without
    // its moment is written on without one.
    if (!record.isEmpty() && !QJsonDocument::fromJson(record).isObject())
        QCOMPARE(bytesOf(recordPath()), record);
    else if (!record.isEmpty())
        QVERIFY(
            !QJsonDocument::fromJson(bytesOf(recordPath())).object().contains(QStringLiteral("firstUse")));
}

// The user signs in; a peer's file arrives while the home page shows, named
// as an older file in the receive folder and of its size; the chat is opened
// later. The file is the peer's new one, then and after a restart.
void tst_ChatListModel::aFileArrivingBeforeTheChatIsShownIsItsOwn()
{
    const QString recv = ChatListModel::chatRecvDir();
    const QString name = QStringLiteral("报价.docx");
    const QByteArray older(1500, 'o');
    // Made the same size as the peer's file and two minutes old, so neither the size nor the ten
    // minutes allowed for clocks can tell the two apart.
    QVERIFY(writeFile(recv + name, older, 120));
    // Makes sure that the record read below was written by this sign-in.
    QVERIFY(!QFile::exists(recordPath()));
    const qint64 beforeSignIn = QDateTime::currentSecsSinceEpoch();
    logIn();

    // The sign-in itself recorded its moment.
    const QJsonObject record = QJsonDocument::fromJson(bytesOf(recordPath())).object();
    // JSON keeps numbers as doubles, which hold a count of seconds exactly.
    const qint64 moment = qint64(record.value(QStringLiteral("firstUse")).toDouble());
    QVERIFY(moment >= beforeSignIn);
    QVERIFY(moment <= QDateTime::currentSecsSinceEpoch());
    // The user stays on the home page for a minute: the sign-in was then.
    QJsonObject earlier = record;
    earlier.insert(QStringLiteral("firstUse"), double(moment - 60));
    QVERIFY(writeFile(recordPath(), QJsonDocument(earlier).toJson()));
    // Drops the copy in memory, so that the changed moment is read back from the file.
    ChatReceivedFiles::forgetLoaded();

    const QByteArray peers(1500, 'n');
    Control::storeFile("quote-new", peers.toStdString());
    // Sent 47 seconds before the real sign-in, which is 13 seconds after the moment now on record.
    // The old file is about 73 seconds older than the message, so only the recorded moment shows
    // that it belongs to something else.
    MsgC2CMsg msg = message(101, uint64_t(moment - 47), {fileElem(name, QStringLiteral("quote-new"), 1500)});
    msg.message_server_time = msg.message_client_time;
    // The first pass is the chat opened later in the same run, the second the chat after a
    // restart; both have to give the same answer.
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            // A restart.
            m_tester.reset();
            ChatReceivedFiles::forgetLoaded();
        }
        ChatListModel *model = newModel();
        model->addHistory({msg});
        const modelInfo row = rowAt(*model, 1);
        QVERIFY(!row.fileDownloaded);
        QCOMPARE(row.filePath, QString());
    }

    // Uses the member, because the model pointer ended with the loop while the model itself is
    // still held.
    m_model->OnDownFile(101, OpenFile);
    QTRY_VERIFY(rowAt(*m_model, 1).fileDownloaded);
    QVERIFY(imDelivered());
    const QString own = rowAt(*m_model, 1).filePath;
    // The old file keeps the plain name, so the new one is numbered.
    QCOMPARE(own, recv + QStringLiteral("报价(1).docx"));
    QCOMPARE(bytesOf(own), peers);
    QCOMPARE(bytesOf(recv + name), older);
}

// A file a newer message downloaded under its name is that message's: an
// older message of the same name and size, never downloaded, does not take it.
void tst_ChatListModel::anOlderMessageNeverTakesANameGivenToAnother()
{
    logIn();
    const QString recv = ChatListModel::chatRecvDir();
    const QString name = QStringLiteral("报价单.pdf");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray newer(2000, 'n');
    Control::storeFile("quote-newer", newer.toStdString());
    ChatListModel *model = newModel();
    // Sent a minute after the sign-in, so it has no claim to an older file and simply takes the
    // free name.
    model->addNewMsg(message(111, uint64_t(now + 60), {fileElem(name, QStringLiteral("quote-newer"), 2000)}));
    model->OnDownFile(111, OpenFolder);
    QTRY_VERIFY(rowAt(*model, 1).fileDownloaded);
    QVERIFY(imDelivered());
    QCOMPARE(rowAt(*model, 1).filePath, recv + name);

    // A restart; the older message is shown alone.
    m_tester.reset();
    ChatReceivedFiles::forgetLoaded();
    model = newModel();
    const QByteArray older(2000, 'o');
    Control::storeFile("quote-older", older.toStdString());
    // Same name, same size, sent before the sign-in, and a file on disk written after it:
    // everything but the record speaks for a match. The record gives that name to message 111.
    model->addHistory(
        {message(110, uint64_t(now - 3600), {fileElem(name, QStringLiteral("quote-older"), 2000)})});
    QVERIFY(!rowAt(*model, 1).fileDownloaded);
    QCOMPARE(rowAt(*model, 1).filePath, QString());
    model->OnDownFile(110, OpenFolder);
    QTRY_VERIFY(rowAt(*model, 1).fileDownloaded);
    QVERIFY(imDelivered());
    QCOMPARE(bytesOf(rowAt(*model, 1).filePath), older);
    // The second download went elsewhere and left the first message's file as it was.
    QCOMPARE(bytesOf(recv + name), newer);
}

// With a record that cannot be read (and so is never written over), the
// names given out are kept for the rest of the run: a second file of one
// name never gets the path of the first, though the first never arrived.
void tst_ChatListModel::namesTakenStayTakenWhenTheRecordCannotBeWritten()
{
    // Deliberately cut-off JSON, written before the sign-in so that it is what the program finds.
    const QByteArray broken("{\"files\": [broken");
    QVERIFY(writeFile(recordPath(), broken));
    logIn();
    const QString name = QStringLiteral("起诉书.pdf");
    const QByteArray second(700, 's');
    Control::storeFile("petition-2", second.toStdString());
    ChatListModel *model = newModel();
    // The first file is gone from the store: its download fails.
    model->addNewMsg(message(121, 1800000000, {fileElem(name, QStringLiteral("petition-1"), 600)}));
    model->addNewMsg(message(122, 1800000100, {fileElem(name, QStringLiteral("petition-2"), 700)}));
    model->OnDownFile(121, OpenFolder);
    model->OnDownFile(122, OpenFolder);
    // Read right after the requests: the path is taken when a download starts, whether or not the
    // file arrives later.
    const QString first = rowAt(*model, 1).filePath;
    QVERIFY(!first.isEmpty());
    QTRY_VERIFY(rowAt(*model, 2).fileDownloaded);
    QVERIFY(imDelivered());
    QVERIFY(rowAt(*model, 2).filePath != first);
    QCOMPARE(bytesOf(rowAt(*model, 2).filePath), second);
    QVERIFY(!rowAt(*model, 1).fileDownloaded);

    // Shown again in this run: each message keeps its path.
    m_tester.reset();
    // No forgetLoaded this time, because the names live in memory alone and the same run is meant
    // to go on.
    model = newModel();
    model->addNewMsg(message(121, 1800000000, {fileElem(name, QStringLiteral("petition-1"), 600)}));
    QCOMPARE(rowAt(*model, 1).filePath, first);
    QVERIFY(!rowAt(*model, 1).fileDownloaded);
    // Byte for byte as written at the start, so neither the sign-in nor the downloads wrote to it.
    QCOMPARE(bytesOf(recordPath()), broken);
}

void tst_ChatListModel::failedDownloadChangesNothing()
{
    logIn();
    ChatListModel *model = newModel();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // This picture asks for its download by itself as it is added; the file below does so through
    // OnDownFile. Together they make the two calls counted later.
    model->addNewMsg(message(31, 1800000000, {imageElem(QStringLiteral("no-such-thumb"), QString())}));
    model->addNewMsg(
        message(32, 1800000001, {fileElem(QStringLiteral("a.pdf"), QStringLiteral("gone"), 10)}));
    model->OnDownFile(32, OpenFile);
    // The file row takes its path as its download starts; the failures change nothing more.
    QCOMPARE(changed.count(), 1);
    QTRY_COMPARE(Control::callsTo("TIMMsgDownloadElemToPath").size(), size_t(2));
    QVERIFY(imDelivered());
    // Checked again after both failures were delivered, since the check above ran before either
    // could arrive.
    QCOMPARE(changed.count(), 1);
    QVERIFY(rowAt(*model, model->rowCount() - 2).imagePixmap.isNull());
    QVERIFY(!rowAt(*model, model->rowCount() - 1).fileDownloaded);
    QVERIFY(m_urls.opened.isEmpty());
    // Each request object was released on its finish report.
    QTRY_COMPARE(model->findChildren<IMServerObject *>().size(), 0);
}

void tst_ChatListModel::linkInTheReceiveFolderIsNoDownloadedFile()
{
    logIn();
    const QString recv = ChatListModel::chatRecvDir();
    // The picture "abc" and, beside it, a link named as the peer's next file.
    const QByteArray picture = pngBytes(40, 30);
    QFile pictureFile(recv + QStringLiteral("abc"));
    QVERIFY(pictureFile.open(QIODevice::WriteOnly));
    pictureFile.write(picture);
    pictureFile.close();
    // The link points at the picture. If it were followed, the file would seem to be there
    // already, and a download would be written over the picture's bytes.
    QVERIFY(QFile::link(recv + QStringLiteral("abc"), recv + QStringLiteral("abc.png")));
    const QByteArray bytes(5000, 'f');
    Control::storeFile("file-7", bytes.toStdString());
    ChatListModel *model = newModel();
    model->addNewMsg(message(41, 1800000000,
                             {fileElem(QStringLiteral("abc.png"), QStringLiteral("file-7"), bytes.size())}));
    const int row = model->rowCount() - 1;
    QVERIFY(!rowAt(*model, row).fileDownloaded);

    // The file takes the link's place; the picture stays as it was.
    model->OnDownFile(41, OpenFolder);
    QTRY_VERIFY(rowAt(*model, row).fileDownloaded);
    QVERIFY(imDelivered());
    // Three things are checked from here on: the name is a real file now, it holds the downloaded
    // bytes, and the picture behind the former link is unchanged.
    QVERIFY(!QFileInfo(recv + QStringLiteral("abc.png")).isSymLink());
    QFile file(recv + QStringLiteral("abc.png"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(pictureFile.open(QIODevice::ReadOnly));
    QCOMPARE(pictureFile.readAll(), picture);
}

void tst_ChatListModel::linkInTheRecordsPlaceGivesWay_data()
{
    // Supplies the column named dangling that the test fetches, which tells whether the link names
    // a file that exists.
    OutsideLink::addRows();
}

// Whatever put a link where the record of received files lies: the sign-in
// and a download neither read nor write what it names (nor make it); the
// record becomes a file of the program's own.
void tst_ChatListModel::linkInTheRecordsPlaceGivesWay()
{
    QFETCH(bool, dangling);
    // init removed the whole user folder, and a link cannot be made in a folder that is not there.
    QVERIFY(QDir().mkpath(QFileInfo(recordPath()).path()));
    // Shaped as a record, with an early moment and a name taken.
    const OutsideLink link(recordPath(), dangling,
                           "{\"firstUse\": 1000, \"files\": {\"1/x\": \"说明.txt\"}}");
    QVERIFY(link.made());
    const qint64 beforeSignIn = QDateTime::currentSecsSinceEpoch();
    logIn();

    const QByteArray bytes(800, 'd');
    Control::storeFile("notes-1", bytes.toStdString());
    ChatListModel *model = newModel();
    model->addNewMsg(message(
        131, 1800000000, {fileElem(QStringLiteral("说明.txt"), QStringLiteral("notes-1"), bytes.size())}));
    model->OnDownFile(131, OpenFolder);
    QTRY_VERIFY(rowAt(*model, 1).fileDownloaded);
    QVERIFY(imDelivered());
    // With the linked text read as the record, this name would be taken and the file would have
    // been given a numbered one.
    QCOMPARE(rowAt(*model, 1).filePath, ChatListModel::chatRecvDir() + QStringLiteral("说明.txt"));

    QVERIFY(link.untouched());
    QVERIFY(!QFileInfo(recordPath()).isSymLink());
    const QJsonObject record = QJsonDocument::fromJson(bytesOf(recordPath())).object();
    // The linked text gives 1000 as the moment, so a value from this sign-in shows that it was not
    // read.
    QVERIFY(qint64(record.value(QStringLiteral("firstUse")).toDouble()) >= beforeSignIn);
    // One entry, for the file just downloaded; the entry in the linked text was not carried over.
    QCOMPARE(record.value(QStringLiteral("files")).toObject().size(), 1);
}

void tst_ChatListModel::sendingAFile()
{
    ChatListModel *model = newModel();
    ImServerDefine::ConvInfo conv;
    conv.conv_id = QStringLiteral("lawyer_li");
    // Sets the conversation that progress reports are matched against; a report for another one
    // has to be ignored.
    model->setConvInfo(conv);
    QSignalSpy updateUi(model, &ChatListModel::signalUpdateUi);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    MsgElemInfo file = fileElem(QStringLiteral("起诉状.docx"), QString(), 1000);
    file.file.file_elem_file_path = m_sandbox->fileDir() + QStringLiteral("起诉状.docx");
    MsgC2CMsg sending = message(41, 1800000000, {file}, true, 1);

    MsgC2CMsg elsewhere = sending;
    elsewhere.message_conv_id = QStringLiteral("someone_else");
    model->slotUploadProgress(elsewhere, 10, 1000);
    QCOMPARE(model->rowCount(), 0);

    // The first report for an unknown message adds it as a row and sends signalUpdateUi once;
    // later reports only update that row.
    model->slotUploadProgress(sending, 10, 1000);
    QCOMPARE(updateUi.count(), 1);
    QCOMPARE(model->rowCount(), 2); // time row and the file
    const int row = 1;
    QCOMPARE(rowAt(*model, row).msgStatus, 1);

    model->slotUploadProgress(sending, 300, 1000);
    QCOMPARE(changed.count(), 1);
    // The row's numbers change with every report, but the signal is held back for a while so that
    // a fast upload does not repaint the list each time. Reading the row shows 600 although no
    // second signal came.
    model->slotUploadProgress(sending, 600, 1000);
    QCOMPARE(changed.count(), 1); // quiet for 2000 ms
    QCOMPARE(rowAt(*model, row).progressCurrent, 600);
    QCOMPARE(rowAt(*model, row).progressTotal, 1000);
    QCOMPARE(updateUi.count(), 1);

    // When the count reaches the total the sending row is taken out and the time row stays; the
    // finished message then arrives separately through addNewMsg.
    model->slotUploadProgress(sending, 1000, 1000);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(removed.count(), 1);

    MsgC2CMsg sent = sending;
    sent.message_status = 2;
    model->addNewMsg(sent);
    // The message was the reference, so a second time row comes with it.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(rowAt(*model, 2).msgStatus, 2);
    // An own file counts as present from the start, at the path it was sent from and not in the
    // receive folder.
    QVERIFY(rowAt(*model, 2).fileDownloaded);
    QCOMPARE(rowAt(*model, 2).filePath, file.file.file_elem_file_path);
}

void tst_ChatListModel::messageElementsStayOneGroup()
{
    ChatListModel *model = newModel();
    model->addNewMsg(
        message(50, 1800000000, {textElem(QStringLiteral("前")), textElem(QStringLiteral("x"))}));
    MsgC2CMsg sending =
        message(51, 1800000010, {textElem(QStringLiteral("看图")), imageElem(QString(), QString())}, true, 1);
    model->addNewMsg(sending);
    model->addNewMsg(message(52, 1800000020, {textElem(QStringLiteral("后"))}));
    // The time row, two rows for message 50, two for message 51 and one for message 52.
    QCOMPARE(model->rowCount(), 6);

    MsgC2CMsg sent = sending;
    sent.message_status = 2;
    // The same id arriving again updates the rows that are there: the count stays at 6, and both
    // elements of the message take the new status without moving to the end.
    model->addNewMsg(sent);
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(rowAt(*model, 3).msgId, uint64_t(51));
    QCOMPARE(rowAt(*model, 3).msgElem.text_elem_content, QStringLiteral("看图"));
    QCOMPARE(rowAt(*model, 3).msgStatus, 2);
    QCOMPARE(rowAt(*model, 4).msgElem.elem_type, 1);
    QCOMPARE(rowAt(*model, 4).msgStatus, 2);
    QCOMPARE(rowAt(*model, 5).msgId, uint64_t(52));

    // Takes out every row of the message, here two, and a second call for the same id finds
    // nothing and changes nothing.
    model->removeMessage(51);
    QCOMPARE(model->rowCount(), 4);
    for (int i = 0; i < model->rowCount(); ++i)
        QVERIFY(rowAt(*model, i).msgId != 51);
    model->removeMessage(51);
    QCOMPARE(model->rowCount(), 4);
}

void tst_ChatListModel::withoutRealnameNothingIsDownloaded()
{
    logIn();
    // Emptied after the sign-in, so the library is ready to download and it is the lack of a name
    // for the folder that prevents it.
    Global::instance()->setUserInfo(UserNet::UserInfo());
    ChatListModel *model = newModel();
    model->addNewMsg(message(61, 1800000000, {imageElem(QStringLiteral("thumb-x"), QString())}));
    model->addNewMsg(message(62, 1800000001, {fileElem(QStringLiteral("a.txt"), QStringLiteral("f"), 3)}));
    model->OnDownFile(62, OpenFile);
    TestEnv::settle();
    QVERIFY(Control::callsTo("TIMMsgDownloadElemToPath").empty());
    QCOMPARE(rowAt(*model, 1).imagePath, QString());
    QCOMPARE(rowAt(*model, 2).filePath, QString());
    // A path joined to an empty folder would be the bare id, which would put the file in the
    // working directory.
    QVERIFY(!QFile::exists(QStringLiteral("thumb-x")));
}

void tst_ChatListModel::seededWorldFillsEveryRowKind()
{
    // The path is put together by the compiler from adjacent string literals, so
    // TORVALE_SOURCE_DIR has to be defined as one.
    QVERIFY(Control::loadWorld(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"));
    logIn();
    ChatListModel *model = newModel();
    IMServerObject history;
    QSignalSpy pages(&history, &IMServerObject::signalGetConvMsgList);
    for (const QString &peer : {QStringLiteral("lawyer_li"), QStringLiteral("lawyer_wang")}) {
        // Each page is waited for before the next is asked for, so the one taken from the spy
        // belongs to the peer of this pass.
        history.getConvMsgList(peer, 1, Json::Value(), false);
        QVERIFY(pages.wait(TestEnv::waitMs));
        // Head pictures are fetched from the web on threads of their own; not here.
        QVector<MsgC2CMsg> page = pages.takeFirst().first().value<QVector<MsgC2CMsg>>();
        for (MsgC2CMsg &msg : page)
            msg.message_sender_profile.user_profile_face_url.clear();
        model->addHistory(page);
    }

    const QString recv = ChatListModel::chatRecvDir();
    QSet<int> kinds;
    for (int i = 0; i < model->rowCount(); ++i)
        kinds << rowAt(*model, i).msgElem.elem_type;
    // Compares the whole set, so an unexpected kind fails just as an absent one does.
    QCOMPARE(kinds, QSet<int>({0, 1, 2, 3, 4, 9}));
    // Looks the row up afresh on each call, as QTRY_VERIFY needs. Rows with a centred text are
    // skipped, since a notice may carry an element kind too, and with no match an empty row is
    // returned whose null pixmap fails the check.
    const auto rowOf = [model](int kind) {
        for (int i = 0; i < model->rowCount(); ++i) {
            if (rowAt(*model, i).msgElem.elem_type == kind && rowAt(*model, i).centerText.isEmpty())
                return rowAt(*model, i);
        }
        return modelInfo();
    };
    QVERIFY(centerTexts(*model).contains(QStringLiteral("李思涵撤回了一条消息")));
    // Picture, sound and video cover arrive by themselves; the video waits to be asked for.
    QTRY_VERIFY(!rowOf(1).imagePixmap.isNull());
    QTRY_COMPARE(rowOf(9).coverPath, recv + QStringLiteral("seed-cover"));
    QVERIFY(!rowOf(9).coverPixmap.isNull());
    // The video's path is set before the file exists, so having a path does not mean that it was
    // downloaded.
    QCOMPARE(rowOf(9).videoPath, recv + QStringLiteral("seed-video"));
    QTRY_VERIFY(QFile::exists(recv + QStringLiteral("seed-voice")));
    // Checked after the voice file has arrived, when a video requested along with the others would
    // have had its chance to appear.
    QVERIFY(!QFile::exists(recv + QStringLiteral("seed-video")));
}

QTEST_MAIN(tst_ChatListModel)
#include "tst_ChatListModel.moc"

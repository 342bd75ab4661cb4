/*
 * Feeds a real chat pane with history pages of files while the user's record of received files has
 * a chosen size. The constructor points the file folder setting at a temporary directory, fill
 * writes the record there and has it read again, and step hands the pane one page. clear opens the
 * conversation with the same peer that the messages name. The message ids run on from step to
 * step.
 */
#include "BenchReceivedFiles.h"

#include "common/Constants.h"
#include "im/ChatListModel.h"
#include "im/ChatReceivedFiles.h"
#include "im/WigChatWidget.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>

#include <json/json.h>

namespace {

const QString kPeer = QStringLiteral("peer");
constexpr int kPageMessages = 20;
// Files were first kept apart a year before the bench's messages.
constexpr qint64 kFirstUseSecsAgo = 365 * 86400;

// The id alone sets the file's name, id and size: message 7 carries file-7 of 1007 bytes.
ImServerDefine::MsgC2CMsg fileMessage(uint64_t id, uint64_t time)
{
    ImServerDefine::MsgC2CMsg msg;
    msg.message_conv_id = kPeer;
    msg.message_conv_type = 1;
    msg.message_client_time = time;
    msg.message_server_time = time;
    msg.message_status = 2;
    msg.message_unique_id = id;
    msg.message_sender_profile.user_profile_nick_name = QStringLiteral("李思涵");
    msg.message_sender_profile.user_profile_identifier = kPeer;
    ImServerDefine::MsgElemInfo elem;
    elem.elem_type = 4;
    elem.file.file_elem_file_name = QStringLiteral("证据目录第%1份.docx").arg(id);
    elem.file.file_elem_file_id = QStringLiteral("file-%1").arg(id);
    elem.file.file_elem_url = QStringLiteral("https://127.0.0.1:9/") + elem.file.file_elem_file_id;
    elem.file.file_elem_file_size = int(1000 + id);
    msg.message_elem_array << elem;
    return msg;
}

} // namespace

ReceivedFilesBench::ReceivedFilesBench()
{
    // Set before the pane is made, so that the pane does not start with another folder.
    QSettings().setValue(KEY_FILE_DIR, m_data.path());
    m_pane = std::make_unique<WigChatWidget>();
}

ReceivedFilesBench::~ReceivedFilesBench()
{
    // The pane goes first, while the folder and its setting still exist. The temporary directory
    // is a member and goes after this body.
    m_pane.reset();
    ChatReceivedFiles::forgetLoaded();
    QSettings().remove(KEY_FILE_DIR);
}

QWidget *ReceivedFilesBench::shown() const
{
    return m_pane.get();
}

void ReceivedFilesBench::clear()
{
    ImServerDefine::ConvInfo conv;
    conv.conv_id = kPeer;
    conv.conv_type = 1;
    m_pane->setConvInfo(conv);
}

void ReceivedFilesBench::fill(int count)
{
    // Files received over the years, each under a name of its own.
    QJsonObject names;
    // These ids start at 900000000 while step counts from 1, so the page's messages are not among
    // the old files.
    for (int i = 0; i < count; ++i) {
        names.insert(ChatReceivedFiles::keyOf(uint64_t(900000000 + i), QStringLiteral("old-%1").arg(i)),
                     QStringLiteral("判决书第%1号.pdf").arg(i));
    }
    QJsonObject record;
    record.insert(QStringLiteral("firstUse"), double(QDateTime::currentSecsSinceEpoch() - kFirstUseSecsAgo));
    record.insert(QStringLiteral("files"), names);
    const QString recv = ChatListModel::chatRecvDir();
    // cleanPath drops a trailing slash; without that, path() would give the receive folder itself
    // instead of its parent.
    QSaveFile file(QFileInfo(QDir::cleanPath(recv)).path() + QStringLiteral("/chatRecvFiles.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(record).toJson()) < 0 || !file.commit())
        qFatal("bench_lists: the record of received files cannot be written");
    // A new run: the sign-in reads the record.
    ChatReceivedFiles::forgetLoaded();
    ChatReceivedFiles::recordFirstUse();
}

// The first page holds ids 20 down to 1, sent from 41 to 60 minutes ago. Raising m_next gives the
// next page ids 21 to 40, so no message comes twice. The slot is called by name and directly, so
// its work is done before step returns, and a changed name or argument type stops the program at
// run time.
void ReceivedFilesBench::step()
{
    // Newest first, as the library delivers a page.
    QVector<ImServerDefine::MsgC2CMsg> page;
    const uint64_t now = uint64_t(QDateTime::currentSecsSinceEpoch());
    for (int i = kPageMessages - 1; i >= 0; --i)
        page << fileMessage(m_next + uint64_t(i), now - 3600 + uint64_t(i) * 60);
    m_next += kPageMessages;
    // As the library's answer to the pane's request arrives.
    if (!QMetaObject::invokeMethod(m_pane.get(), "slotGetConvMsgList", Qt::DirectConnection,
                                   Q_ARG(QVector<ImServerDefine::MsgC2CMsg>, page),
                                   Q_ARG(Json::Value, Json::Value())))
        qFatal("bench_lists: the chat pane takes no history page");
}

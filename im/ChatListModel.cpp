/*
 * Turns chat messages into list rows, fetches the media those rows need, and keeps the rows up to
 * date while transfers run. A message enters through addHistory (older pages, on top) or addNewMsg
 * (at the end, or in place of its shown rows); rowsOfMessage and elementRow build the rows and
 * start downloads, and insertRowList shows them. Download and upload signals return later with a
 * message id, by which the row is looked up again, because rows may have moved or gone meanwhile.
 * m_rows and m_measured run in parallel, one size entry for each row, so whatever changes the
 * length of one must change the other between the same begin and end calls. releaseSharedOldNames
 * has to follow the insertion of rows, since it searches m_rows.
 */
#include "im/ChatListModel.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "im/ChatReceivedFiles.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "network/net/ImageThread.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <QUrl>

namespace {

constexpr uint64_t kTimeRowGapSecs = 300;
constexpr int kRowSending = 1;
constexpr int kStatusSent = 2;
constexpr int kStatusRevoked = 6;
constexpr int kRowElemText = 0;
constexpr int kRowElemImage = 1;
constexpr int kRowElemSound = 2;
constexpr int kRowElemCustom = 3;
constexpr int kRowElemFile = 4;
constexpr int kElemGroupTips = 5;
constexpr int kRowElemVideo = 9;

// Marks a download that the user asked for, whose end runs the after-download action.
const char *const kOnDemandProperty = "onDemand";

const QString kVideoFailPicture = QStringLiteral(":/images/TaskMsg/videoFail.png");
const QString kFullTimeFormat = QStringLiteral("yyyy年MM月dd日 hh:mm");

QString fullTime(uint64_t t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t)).toString(kFullTimeFormat);
}

QString revokeText(bool isSelf, const QString &senderName)
{
    return isSelf ? QStringLiteral("你撤回了一条消息") : senderName + QStringLiteral("撤回了一条消息");
}

// No message id is set here, and that is how addNewMsg tells time and tips rows apart from a
// message's element rows.
modelInfo noticeRow(const QString &text)
{
    modelInfo row;
    row.centerText = text;
    return row;
}

bool isPicture(const QString &path)
{
    // The format is judged by content because media are stored under ids, whose ending says
    // nothing reliable about the type. slotDownLoadFileFinished relies on this to tell a video's
    // cover from the video itself.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return QFileInfo(path).isFile() && reader.canRead();
}

// A file that arrived: the receive folder holds files only, and a link found
// there (whatever made it) names another file.
bool isReceivedFile(const QString &path)
{
    // isFile() follows links and is true for a link to a file, so the link test has to be made
    // separately.
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink();
}

// How much earlier than a message's server time a file under its name may
// have been written and still be its download: clocks disagree, and the
// download itself ends after the message was sent.
constexpr qint64 kKeptBeforeMessageSecs = 10 * 60;

// A file under a message's name may be that message's download only when it
// has the message's size and was not there long before the message was sent.
bool keptSince(const QString &path, uint64_t sentAt, qint64 size)
{
    // For a message sent at 10:00, a file of the right size last written at 9:52 is accepted and
    // one from 9:49 is not. There is no upper limit, as a download may be made long after sending.
    const QFileInfo file(path);
    return file.size() == size &&
           file.lastModified().toSecsSinceEpoch() >= qint64(sentAt) - kKeptBeforeMessageSecs;
}

// Rows show pictures as thumbnails: decoded at most at the thumbnail's size,
// never at full size.
QPixmap loadPicture(const QString &path)
{
    return QPixmap::fromImage(readScaledImage(path, QSize(scaleByDpi(300), scaleByDpi(170))));
}

bool isWebAddress(const QString &address)
{
    // An empty or relative address has no scheme and is refused, as is a file: address.
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

ChatListModel::ChatListModel(QObject *parent) : QAbstractListModel(parent), m_notifyTimer(new QTimer(this))
{
    registerChatRowMetaTypes();
    connect(m_notifyTimer, &QTimer::timeout, this, &ChatListModel::OnTimeOut);
    connect(ImServer::instance(), &ImServer::signalUploadProgress, this, &ChatListModel::slotUploadProgress);
}

int ChatListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ChatListModel::data(const QModelIndex &index, int role) const
{
    // Every role from Qt::UserRole up yields the whole row as a modelInfo copy; display and other
    // built-in roles yield nothing, so a delegate that knows modelInfo has to do the painting.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size() || role < Qt::UserRole)
        return QVariant();
    return QVariant::fromValue(m_rows.at(index.row()));
}

const modelInfo &ChatListModel::rowAt(int row) const
{
    // The row must be in range. The reference holds only until rows are next inserted or removed.
    return m_rows.at(row);
}

QSize ChatListModel::measuredSize(int row, int width) const
{
    // A size counts for the one width it was measured at: kept for 400 and asked for at 500, it
    // gives an invalid QSize and the caller has to measure again.
    return isMeasured(row, width) ? m_measured.at(row).size : QSize();
}

bool ChatListModel::isMeasured(int row, int width) const
{
    const Measured &measured = m_measured.at(row);
    return measured.width == width && !measured.stale;
}

QSize ChatListModel::lastMeasuredSize(int row) const
{
    // Returns the last size even if it is stale or belongs to another width, so it is an estimate
    // where measuredSize would give none.
    return m_measured.at(row).size;
}

void ChatListModel::keepMeasuredSize(int row, int width, const QSize &size) const
{
    // Storing a size also ends the stale state that notifyRow set.
    m_measured[row] = Measured{width, size, false};
}

void ChatListModel::setConvInfo(const ImServerDefine::ConvInfo &conv)
{
    // The conversation is used to match uploads in slotUploadProgress. Rows of the former one stay
    // until clear() is called.
    m_conv = conv;
}

void ChatListModel::clear()
{
    // Running downloads and avatar fetches are not stopped. A download that ends afterwards finds
    // no row to update, yet one the user asked for still opens its file or folder.
    beginResetModel();
    m_rows.clear();
    m_measured.clear();
    m_oldFileNames.clear();
    m_sharedOldNames.clear();
    endResetModel();
}

// msgs holds the newest message first; walking it backwards puts the oldest on top. The page goes
// in at row 0, so a more-messages row still standing there would end up below it.
void ChatListModel::addHistory(const QVector<ImServerDefine::MsgC2CMsg> &msgs)
{
    if (msgs.isEmpty())
        return;
    // The oldest message of the page always opens with a time row.
    m_referenceMsg = msgs.last();
    QVector<modelInfo> rows;
    for (int i = msgs.size() - 1; i >= 0; --i)
        rows += rowsOfMessage(msgs.at(i), TimeStyle::History);
    insertRowList(0, rows);
    releaseSharedOldNames();
}

// Building the rows may already start downloads and move the time reference. A message that yields
// no rows changes nothing, so rows shown under its id stay as they are.
void ChatListModel::addNewMsg(const ImServerDefine::MsgC2CMsg &msg)
{
    const QVector<modelInfo> rows = rowsOfMessage(msg, TimeStyle::NewMessage);
    if (rows.isEmpty())
        return;
    const int shownAt = firstRowOf(msg.message_unique_id);
    if (shownAt < 0) {
        insertRowList(m_rows.size(), rows);
        releaseSharedOldNames();
        return;
    }
    // The message is shown already (a sending row becoming the sent one):
    // all its element rows are replaced where the first of them stood.
    QVector<modelInfo> elementRows;
    QVector<modelInfo> otherRows;
    for (const modelInfo &row : rows)
        (row.msgId == msg.message_unique_id ? elementRows : otherRows) << row;
    removeRowsOf(msg.message_unique_id);
    // shownAt is still right after the removal: it was the message's first row, so nothing above
    // it went.
    insertRowList(shownAt, elementRows);
    insertRowList(m_rows.size(), otherRows);
    releaseSharedOldNames();
}

void ChatListModel::addMoreRow()
{
    modelInfo row;
    row.isMoreItem = true;
    insertRowList(0, {row});
}

void ChatListModel::removeMoreRow()
{
    // Calling this with no such row on top changes nothing.
    if (!firstRowIsMore())
        return;
    beginRemoveRows(QModelIndex(), 0, 0);
    m_rows.removeFirst();
    m_measured.removeFirst();
    endRemoveRows();
}

bool ChatListModel::firstRowIsMore() const
{
    return !m_rows.isEmpty() && m_rows.first().isMoreItem;
}

void ChatListModel::removeMessage(uint64_t msgId)
{
    removeRowsOf(msgId);
}

void ChatListModel::revokeMsg(const ImServerDefine::RevokeInfo &info)
{
    const uint64_t msgId = info.message_locator_unique_id;
    const int at = firstRowOf(msgId);
    if (at < 0)
        return;
    // The message becomes one notice row; its element is dropped so that the
    // row is painted as the notice whatever kind it was.
    modelInfo &row = m_rows[at];
    // The text is made from the row's own sender data. The row keeps its message id, so
    // removeMessage can still find the notice.
    row.centerText = revokeText(row.isSelf, row.senderName);
    row.msgStatus = kStatusRevoked;
    row.msgElem = ImServerDefine::MsgElemInfo();
    // The row at this index is the message's first, so the removed ones lie below it and its index
    // does not shift for notifyRow.
    removeRowsOf(msgId, at);
    notifyRow(at);
}

void ChatListModel::setSoundPlaying(uint64_t msgId, bool playing)
{
    const int at = firstRowOf(msgId);
    if (at < 0)
        return;
    m_rows[at].soundPlaying = playing;
    m_rows[at].soundFrame = 0;
    notifyRow(at);
}

void ChatListModel::advanceSound(uint64_t msgId)
{
    const int at = firstRowOf(msgId);
    if (at < 0)
        return;
    int &frame = m_rows[at].soundFrame;
    // The frames run 0, 1, 2 and back to 0; setSoundPlaying puts the row at 0 whenever playing
    // starts or stops.
    frame = frame == 0 ? 1 : frame == 1 ? 2 : 0;
    notifyRow(at);
}

// Shortens the time by its distance from today's local midnight. On a Wednesday, today's 09:30
// gives the clock alone, Tuesday gives "昨天 09:30", the Thursday before up to Monday give the
// weekday's name, and last Wednesday gives the full date. 518400 seconds are six days, so a
// weekday name never means the same weekday a week ago. A time in the future counts as today.
QString ChatListModel::formatMsgTime(uint64_t t)
{
    const qint64 time = qint64(t);
    const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(time);
    const QString clock = when.toString(QStringLiteral("hh:mm"));
    if (time >= midnight)
        return clock;
    if (time >= midnight - 86400)
        return QStringLiteral("昨天 ") + clock;
    // Qt numbers Monday 1 to Sunday 7, so the remainder sends Sunday to index 0 and leaves the
    // others as they are.
    if (time >= midnight - 518400)
        return WEEKDAY_NAMES.at(when.date().dayOfWeek() % 7) + QLatin1Char(' ') + clock;
    return when.toString(kFullTimeFormat);
}

QString ChatListModel::chatRecvDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_CHAT_RECV);
}

QString ChatListModel::chatRecvPath(const QString &name)
{
    // A missing id gives an empty path, which isReceivedFile refuses, instead of a path made from
    // the folder alone.
    if (name.isEmpty())
        return QString();
    return SafePath::joinInside(chatRecvDir(), name);
}

// Yields at most one time row followed by the message's own rows in element order. A message that
// is neither being sent, sent nor revoked, or that has no elements, yields none and leaves the
// time reference alone.
QVector<modelInfo> ChatListModel::rowsOfMessage(const ImServerDefine::MsgC2CMsg &msg, TimeStyle style)
{
    QVector<modelInfo> rows;
    const int status = int(msg.message_status);
    if ((status != kRowSending && status != kStatusSent && status != kStatusRevoked) ||
        msg.message_elem_array.isEmpty())
        return rows;

    // Unsigned on purpose: a message older than the reference also gets a time row.
    const uint64_t sinceReference = msg.message_client_time - m_referenceMsg.message_client_time;
    // With the reference at 1000, a message at 1120 gets no time row, one at 1300 does, and one at
    // 990 does too because the difference wraps to a huge number. The id test covers the reference
    // message itself, whose difference is 0. Messages that open with a custom element get none, as
    // elementRow writes the time into the custom row.
    if (msg.message_elem_array.first().elem_type != kRowElemCustom &&
        (msg.message_unique_id == m_referenceMsg.message_unique_id || sinceReference >= kTimeRowGapSecs)) {
        rows << noticeRow(style == TimeStyle::History ? formatMsgTime(msg.message_client_time)
                                                      : fullTime(msg.message_client_time));
        // The reference moves only when a time row is made, so the gap is counted from the last
        // time row and not from the previous message: with messages at 0, 200 and 400 seconds, the
        // third gets a time row although each pause is just 200.
        m_referenceMsg = msg;
    }

    bool revokeShown = false;
    for (const ImServerDefine::MsgElemInfo &elem : msg.message_elem_array) {
        // Tips are tested before the revoked state, so their texts show even in a revoked message,
        // one row for each text.
        if (elem.elem_type == kElemGroupTips) {
            for (const QString &text : elem.groupTips.texts)
                rows << noticeRow(text);
        } else if (status == kStatusRevoked) {
            // One notice for the whole message, however many elements it had.
            if (!revokeShown)
                rows << noticeRow(
                    revokeText(msg.message_is_from_self, msg.message_sender_profile.user_profile_nick_name));
            revokeShown = true;
        } else {
            rows << elementRow(msg, elem);
        }
    }
    return rows;
}

// Fills one row from one element and, as a side effect, starts the downloads it lacks. The row is
// not in m_rows yet, so nothing here can hand its index to a download; the result is matched later
// by message id and path.
modelInfo ChatListModel::elementRow(const ImServerDefine::MsgC2CMsg &msg,
                                    const ImServerDefine::MsgElemInfo &elem)
{
    const ImServerDefine::MsgUserProfile &profile = msg.message_sender_profile;
    modelInfo row;
    row.msgElem = elem;
    row.senderName = profile.user_profile_nick_name;
    row.isSelf = msg.message_is_from_self;
    row.msgId = msg.message_unique_id;
    row.msgTime = msg.message_client_time;
    row.msgStatus = int(msg.message_status);
    const QString headDir = cacheDir(DIR_HEAD_IMAGE);
    // Without a cache folder or a user id headPath stays empty, and fetchAvatar then does nothing.
    if (!headDir.isEmpty() && !profile.user_profile_identifier.isEmpty())
        row.headPath =
            SafePath::joinInside(headDir, profile.user_profile_identifier + QStringLiteral(".png"));
    fetchAvatar(profile, row.headPath);

    const uint64_t msgId = msg.message_unique_id;
    switch (elem.elem_type) {
    case kRowElemImage: {
        // The full-size picture is kept under the thumbnail's id.
        row.imagePath = chatRecvPath(elem.image.image_elem_thumb_id);
        // A picture already received is decoded at once. Otherwise the pixmap is filled by
        // slotDownLoadFileFinished, which reads the same imagePath.
        if (isReceivedFile(row.imagePath))
            row.imagePixmap = loadPicture(row.imagePath);
        else
            startDownload(elem, elem.image.image_elem_thumb_id, elem.image.image_elem_orig_url, row.imagePath,
                          msgId, true);
        break;
    }
    case kRowElemSound: {
        const QString soundPath = chatRecvPath(elem.sound.sound_elem_file_id);
        // The row stores no path for the sound, so when this download ends rowOfDownload falls
        // back to the message's first row.
        if (!isReceivedFile(soundPath))
            startDownload(elem, elem.sound.sound_elem_file_id, elem.sound.sound_elem_url, soundPath, msgId,
                          true);
        break;
    }
    case kRowElemCustom:
        row.centerText = fullTime(msg.message_client_time);
        break;
    case kRowElemFile:
        // Our own file is opened from where it was sent, so it counts as present, and OnDownFile
        // passes over such rows.
        if (row.isSelf) {
            row.filePath = elem.file.file_elem_file_path;
            row.fileDownloaded = true;
        } else {
            placeReceivedFile(msg, row);
        }
        break;
    case kRowElemVideo: {
        const ImServerDefine::VideoElemInfo &video = elem.video;
        // A message still being sent was made on this machine, so its paths are local and are used
        // as they stand.
        if (row.msgStatus == kRowSending) {
            row.coverPath = video.video_elem_image_path;
            row.coverPixmap = loadPicture(row.coverPath);
            row.videoPath = video.video_elem_video_path;
            break;
        }
        // Paths written in a message name files on the sender's machine: only
        // our own messages may point at them.
        const QString coverInRecv = chatRecvPath(video.video_elem_image_id);
        if (row.isSelf && QFileInfo(video.video_elem_image_path).isFile()) {
            row.coverPath = video.video_elem_image_path;
            row.coverPixmap = loadPicture(row.coverPath);
        } else if (isPicture(coverInRecv)) {
            row.coverPath = coverInRecv;
            row.coverPixmap = loadPicture(row.coverPath);
        } else {
            // The placeholder stands in until the cover arrives. The download runs without
            // progress because progress signals carry only the message id, and the cover's figures
            // would be shown as the video's.
            row.coverPath = kVideoFailPicture;
            row.coverPixmap = QPixmap(kVideoFailPicture);
            startDownload(elem, video.video_elem_image_id, video.video_elem_image_url, coverInRecv, msgId,
                          false);
        }
        // The video itself is not fetched here. For one not at hand, videoPath says where
        // OnDownFile will put it, and rowOfDownload later recognizes the finished file by this
        // path.
        if (row.isSelf && QFileInfo(video.video_elem_video_path).isFile())
            row.videoPath = video.video_elem_video_path;
        else
            row.videoPath = chatRecvPath(video.video_elem_video_id);
        break;
    }
    case kRowElemText:
    default:
        break;
    }
    return row;
}

// Finds the file already on disk for a received file element. A path recorded in ChatReceivedFiles
// comes first; a file under the plain name is considered only when there is no record and the
// message dates from before that record was in use.
void ChatListModel::placeReceivedFile(const ImServerDefine::MsgC2CMsg &msg, modelInfo &row)
{
    // Shown under the peer's name, kept under its own safe one.
    const ImServerDefine::FileElemInfo &file = row.msgElem.file;
    const ChatReceivedFiles files = ChatReceivedFiles::load();
    const QString key = ChatReceivedFiles::keyOf(msg.message_unique_id, file.file_elem_file_id);
    row.filePath = files.pathOf(key);
    // The server's time where there is one: the sender's clock may be anything.
    const uint64_t sentAt = msg.message_server_time != 0 ? msg.message_server_time : msg.message_client_time;
    if (files.sentBeforeFirstUse(sentAt)) {
        // Files that came before were kept under their names alone: such a
        // file is this message's only while no other such message of the
        // chat carries the name, its size is the one the message gives and
        // it was not there long before the message was sent.
        const QString name = SafePath::safeFileName(file.file_elem_file_name);
        // The set holds message keys, so loading the same message again does not count twice. If
        // message A shows report.pdf and message B then comes with that name, the set grows to 2:
        // B gets no path here, and the name is noted so that releaseSharedOldNames takes the file
        // from A as well.
        QSet<QString> &sameName = m_oldFileNames[name];
        sameName.insert(key);
        if (sameName.size() == 2)
            m_sharedOldNames.insert(name);
        const QString underItsName = chatRecvPath(name);
        if (row.filePath.isEmpty() && sameName.size() == 1 && !files.isNameTaken(name) &&
            isReceivedFile(underItsName) && keptSince(underItsName, sentAt, file.file_elem_file_size))
            row.filePath = underItsName;
    }
    // An empty path counts as not downloaded.
    row.fileDownloaded = isReceivedFile(row.filePath);
    if (!row.fileDownloaded)
        row.progressTotal = file.file_elem_file_size;
}

// Has to run once the new rows are in m_rows, because the message that shares the name may be in
// the same page or have been shown long before.
void ChatListModel::releaseSharedOldNames()
{
    if (m_sharedOldNames.isEmpty())
        return;
    const ChatReceivedFiles files = ChatReceivedFiles::load();
    for (int i = 0; i < m_rows.size(); ++i) {
        modelInfo &row = m_rows[i];
        const ImServerDefine::FileElemInfo &file = row.msgElem.file;
        if (row.isSelf || row.msgElem.elem_type != kRowElemFile)
            continue;
        const QString name = SafePath::safeFileName(file.file_elem_file_name);
        // A row loses its file only if it points at the plain name and has no record making that
        // path its own; a file recorded for this message stays even when the name is shared.
        if (!m_sharedOldNames.contains(name) || row.filePath != chatRecvPath(name) ||
            files.pathOf(ChatReceivedFiles::keyOf(row.msgId, file.file_elem_file_id)) == row.filePath)
            continue;
        // Another message of the chat came with the name: which of them the
        // file under it belongs to is not known, so neither shows it.
        row.filePath.clear();
        row.fileDownloaded = false;
        row.progressCurrent = 0;
        row.progressTotal = file.file_elem_file_size;
        notifyRow(i);
    }
    m_sharedOldNames.clear();
}

void ChatListModel::fetchAvatar(const ImServerDefine::MsgUserProfile &profile, const QString &headPath)
{
    const QString &url = profile.user_profile_face_url;
    // An avatar on disk is not fetched again. The set keeps one fetch per path: twenty messages of
    // one sender in a page start a single thread, not twenty.
    if (headPath.isEmpty() || QFileInfo::exists(headPath) || m_avatarsFetching.contains(headPath) ||
        !isWebAddress(url))
        return;
    m_avatarsFetching.insert(headPath);
    auto *thread = new ImageThread(url, headPath);
    connect(thread, &ImageThread::signalIamgeFinish, this, &ChatListModel::OnIamgeFinish);
    thread->start();
}

// Returns null when there is no id or the path lies outside the receive folder. That also protects
// our own videos: their videoPath may name the original file, which a download must not overwrite.
IMServerObject *ChatListModel::startDownload(const ImServerDefine::MsgElemInfo &elem, const QString &id,
                                             const QString &url, const QString &path, uint64_t msgId,
                                             bool withProgress)
{
    // Downloads only ever write into the receive folder.
    if (id.isEmpty() || !SafePath::isInside(chatRecvDir(), path))
        return nullptr;
    // A link under the file's name goes first: the download would be written
    // through it into the file it names.
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    // The model is the parent, so a request still running goes with it; one that ends is released
    // in slotDownLoadFileFinished.
    auto *request = new IMServerObject(this);
    connect(request, &IMServerObject::signalDownLoadFileFinished, this,
            &ChatListModel::slotDownLoadFileFinished);
    if (withProgress)
        connect(request, &IMServerObject::signalDownLoadFileProgress, this,
                &ChatListModel::slotDownLoadFileProgress);
    request->downloadElem(elem, id, url, path, msgId);
    return request;
}

IMServerObject *ChatListModel::downloadReceivedFile(int at)
{
    modelInfo &row = m_rows[at];
    const ImServerDefine::FileElemInfo &file = row.msgElem.file;
    if (file.file_elem_file_id.isEmpty())
        return nullptr;
    // The file's own path, taken before the download starts: no other file
    // is given it, whether this one arrives or not.
    const QString path = ChatReceivedFiles::reserve(
        ChatReceivedFiles::keyOf(row.msgId, file.file_elem_file_id), file.file_elem_file_name);
    if (path.isEmpty())
        return nullptr;
    // The row must have the path before the download starts, since rowOfDownload matches the
    // finished file by it. A row that showed another path changes over here.
    if (row.filePath != path) {
        row.filePath = path;
        notifyRow(at);
    }
    return startDownload(row.msgElem, file.file_elem_file_id, file.file_elem_url, path, row.msgId, true);
}

void ChatListModel::OnDownFile(uint64_t msgId, FileOperateStatus status)
{
    // One wish is kept for each message, and a later request replaces it, so the latest choice
    // decides what happens when the file arrives.
    m_afterDownload[msgId] = status;
    // The loop does not stop at the first match, because a message may hold several files or
    // videos and each gets its own request.
    for (int i = 0; i < m_rows.size(); ++i) {
        const modelInfo &row = m_rows.at(i);
        if (row.msgId != msgId || msgId == 0)
            continue;
        const ImServerDefine::MsgElemInfo &elem = row.msgElem;
        IMServerObject *request = nullptr;
        if (elem.elem_type == kRowElemFile && !row.isSelf)
            request = downloadReceivedFile(i);
        else if (elem.elem_type == kRowElemVideo)
            request = startDownload(elem, elem.video.video_elem_video_id, elem.video.video_elem_video_url,
                                    row.videoPath, msgId, true);
        if (request)
            request->setProperty(kOnDemandProperty, true);
    }
}

void ChatListModel::slotDownLoadFileFinished(bool bSussed, QString path, uint64_t msgId)
{
    bool onDemand = false;
    if (QObject *request = sender()) {
        // The mark is read before the request is released. deleteLater is needed because the
        // request is still emitting this signal, and deleting it at once would pull it from under
        // its own code. It runs before the success test so that failed requests are released too.
        onDemand = request->property(kOnDemandProperty).toBool();
        request->deleteLater();
    }
    if (!bSussed)
        return;

    // No row is a normal case: it may have been removed or cleared while the download ran.
    const int at = rowOfDownload(msgId, path);
    if (at >= 0) {
        modelInfo &row = m_rows[at];
        switch (row.msgElem.elem_type) {
        case kRowElemImage:
            row.imagePixmap = loadPicture(row.imagePath);
            break;
        case kRowElemFile:
            row.fileDownloaded = true;
            break;
        case kRowElemVideo:
            // A video row has two downloads that end here, its cover and the video. A readable
            // picture is taken as the cover; any other existing file is the video, whose progress
            // is then reset.
            if (isPicture(path)) {
                row.coverPath = path;
                row.coverPixmap = loadPicture(path);
            } else if (QFileInfo::exists(path)) {
                row.progressCurrent = 0;
                row.progressTotal = 0;
            }
            break;
        default:
            break;
        }
        notifyRow(at);
    }

    // Only a download the user asked for opens anything: the media fetched
    // for display never do.
    if (!onDemand || !m_afterDownload.contains(msgId) || !QFileInfo::exists(path))
        return;
    // Any wish other than OpenFile opens the folder. This does not depend on the row, so it works
    // after the row has gone.
    if (m_afterDownload.value(msgId) == OpenFile)
        openDownloadedFile(path);
    else
        openContainingFolder(path);
}

void ChatListModel::slotDownLoadFileProgress(uint32_t currentSize, uint32_t totalSize, uint64_t msgId)
{
    const int at = rowOfTransfer(msgId);
    if (at < 0)
        return;
    modelInfo &row = m_rows[at];
    row.progressCurrent = int(currentSize);
    row.progressTotal = int(totalSize);
    if (currentSize == totalSize && row.msgElem.elem_type == kRowElemFile)
        row.fileDownloaded = true;
    // The figures are stored on every call and only the repaint is throttled, so the next repaint
    // shows the latest ones. If the last step is dropped, slotDownLoadFileFinished still repaints
    // the row after a successful download.
    notifyThrottled(at, kDownloadNotifyPauseMs);
}

void ChatListModel::slotUploadProgress(ImServerDefine::MsgC2CMsg msg, uint32_t currentSize,
                                       uint32_t totalSize)
{
    const uint64_t msgId = msg.message_unique_id;
    const int at = rowOfTransfer(msgId);
    if (at >= 0) {
        // At 100 % the sending rows go; the send result brings the sent message.
        if (currentSize == totalSize) {
            removeRowsOf(msgId);
            return;
        }
        m_rows[at].progressCurrent = int(currentSize);
        m_rows[at].progressTotal = int(totalSize);
        notifyThrottled(at, kUploadNotifyPauseMs);
        return;
    }
    // The signal comes from the shared server object, so uploads of other conversations are
    // dropped here. The size test keeps a final report, arriving when the rows are already gone,
    // from adding them again.
    if (msg.message_conv_id == m_conv.conv_id && currentSize < totalSize) {
        addNewMsg(msg);
        emit signalUpdateUi();
    }
}

void ChatListModel::OnTimeOut()
{
    // The timer repeats by default; stopping it here makes each pause end once.
    m_notifyAllowed = true;
    m_notifyTimer->stop();
}

void ChatListModel::OnIamgeFinish(QString path)
{
    // The avatar shows when its rows are painted next.
    m_avatarsFetching.remove(path);
}

// Id 0 stands for no message and never matches, so time and notice rows cannot be found by it.
int ChatListModel::firstRowOf(uint64_t msgId) const
{
    if (msgId == 0)
        return -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).msgId == msgId)
            return i;
    }
    return -1;
}

// Signals name a message, not an element, so the first file or video row of the message is taken:
// with text at row 7 and a file at row 8, the answer is 8. Without either it is the first row, and
// -1 if the message has none. The scan relies on a message's rows standing next to each other.
int ChatListModel::rowOfTransfer(uint64_t msgId) const
{
    const int first = firstRowOf(msgId);
    for (int i = first; i >= 0 && i < m_rows.size() && m_rows.at(i).msgId == msgId; ++i) {
        const int kind = m_rows.at(i).msgElem.elem_type;
        if (kind == kRowElemFile || kind == kRowElemVideo)
            return i;
    }
    return first;
}

int ChatListModel::rowOfDownload(uint64_t msgId, const QString &path) const
{
    const int first = firstRowOf(msgId);
    for (int i = first; i >= 0 && i < m_rows.size() && m_rows.at(i).msgId == msgId; ++i) {
        const modelInfo &row = m_rows.at(i);
        // The cover is compared by its download path because coverPath still names the placeholder
        // until the cover has arrived.
        if (row.imagePath == path || row.filePath == path || row.videoPath == path ||
            (row.msgElem.elem_type == kRowElemVideo &&
             chatRecvPath(row.msgElem.video.video_elem_image_id) == path))
            return i;
    }
    return first;
}

void ChatListModel::insertRowList(int position, const QVector<modelInfo> &rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), position, position + rows.size() - 1);
    if (position == m_rows.size()) {
        m_rows += rows;
    } else {
        // Blank rows are inserted first and then overwritten, which moves the rows below just
        // once.
        m_rows.insert(position, rows.size(), modelInfo());
        std::copy(rows.cbegin(), rows.cend(), m_rows.begin() + position);
    }
    // The new rows get unmeasured entries at the same place; without them later rows would answer
    // with their neighbours' sizes. It must happen before endInsertRows, which may make a view ask
    // for sizes at once.
    m_measured.insert(position, rows.size(), Measured());
    endInsertRows();
}

// Removes the message's rows from the bottom up, one announced range for each unbroken run, so
// indexes still to be visited stay right. The row at keep is spared and splits a run: with the
// message at rows 2, 3 and 6 and keep 2, it removes 6, then 3, and leaves 2. Id 0 is refused, as
// it would match rows that belong to no message.
void ChatListModel::removeRowsOf(uint64_t msgId, int keep)
{
    if (msgId == 0)
        return;
    int last = m_rows.size() - 1;
    while (last >= 0) {
        if (m_rows.at(last).msgId != msgId || last == keep) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && first - 1 != keep && m_rows.at(first - 1).msgId == msgId)
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.remove(first, last - first + 1);
        m_measured.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void ChatListModel::notifyRow(int row)
{
    // The size is marked stale before the signal goes out, because a view may ask for it while
    // handling dataChanged and would otherwise get the old one.
    m_measured[row].stale = true;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

// The first call repaints at once, and calls during the pause are dropped, not postponed: with a
// pause of 100 ms, calls at 0, 40 and 120 ms repaint at 0 and 120. The flag and timer are shared
// by all rows, so a repaint of one transfer also holds back the others.
void ChatListModel::notifyThrottled(int row, int pauseMs)
{
    if (!m_notifyAllowed)
        return;
    m_notifyAllowed = false;
    m_notifyTimer->start(pauseMs);
    notifyRow(row);
}

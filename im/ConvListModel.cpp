/*
 * Keeps the rows in one list and finds them by conversation id with a linear search, so row
 * numbers hold only until the next insert, move or removal. Records pass through makeRow, and the
 * changed rows are then announced to the views. Head pictures take a longer path: fetchHead starts
 * a download and hands back the target file path, the row stores that path as headPath, and
 * OnHeadImage later uses it to find the rows that wait for the picture. A code path that fetches a
 * picture must therefore store the returned path in the row, or the finished download reaches no
 * row.
 */
#include "im/ConvListModel.h"

#include "common/Constants.h"
#include "common/LogCategories.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "network/net/ImageThread.h"

#include <QDateTime>
#include <QDebug>
#include <QUrl>

namespace {

constexpr int kHeadSide = 42;
constexpr int kHeadRadius = 8;
constexpr int kRecvIconSide = 15;
// These two option names are also the file names of the icons that setMsgFlag loads, so a changed
// spelling needs renamed pictures too.
const QString kAcceptNotNotify = QStringLiteral("AcceptNotNotify");
const QString kDiscard = QStringLiteral("Discard");

// fillFromConvList and updateConv drop every record that fails this test: one without an id, or
// with a type other than 1 or 2.
bool isListedConv(const ImServerDefine::ConvInfo &conv)
{
    return !conv.conv_id.isEmpty() && (conv.conv_type == 1 || conv.conv_type == 2);
}

QPixmap headPicture(const QString &path)
{
    const int side = scaleByDpi(kHeadSide);
    return loadAvatarPixmap(path, QSize(side, side), kHeadRadius);
}

// The array must not be empty, because last() and first() need an element; makeRow checks this
// before calling. Only the last element decides the text, and a type without a case gives an empty
// line. Type 5 also overwrites name with the group name found in the first element; updateConv
// puts the old name back for a conversation already listed, so this reaches new rows only.
QString lastMessageText(const ImServerDefine::MsgC2CMsg &msg, QString &name)
{
    const ImServerDefine::MsgElemInfo &last = msg.message_elem_array.last();
    switch (last.elem_type) {
    case 0:
        return last.text_elem_content;
    case 1:
        return QStringLiteral("图片");
    case 2:
        return QStringLiteral("语音");
    case 3:
        return last.custom.custom_elem_desc;
    case 4:
        return QStringLiteral("文件");
    case 9:
        return QStringLiteral("视频");
    case 5:
        name = msg.message_elem_array.first().groupTips.group_tips_elem_group_name;
        return QStringLiteral("群组系统消息");
    case 8:
    case 11:
        return QStringLiteral("群组系统消息");
    default:
        return QString();
    }
}

} // namespace

ConvListModel::ConvListModel(QObject *parent) : QAbstractListModel(parent)
{
    registerConvRowMetaType();
}

// All conditions must hold together: a last message exists, its conversation type is 3, its first
// element is of type 8 and the report type is 4, 5 or 8. Report type 5 gives true, report type 6
// false. The empty-array test has to stay ahead of first().
bool ConvListModel::isGroupEndReport(const ImServerDefine::ConvInfo &conv)
{
    const ImServerDefine::MsgC2CMsg &last = conv.conv_last_msg;
    if (!conv.conv_is_has_lastmsg || last.message_elem_array.isEmpty() || last.message_conv_type != 3)
        return false;
    const ImServerDefine::MsgElemInfo &first = last.message_elem_array.first();
    const uint32_t type = first.groupReport.group_report_elem_report_type;
    return first.elem_type == 8 && (type == 4 || type == 5 || type == 8);
}

QString ConvListModel::endedGroupOf(const ImServerDefine::ConvInfo &conv)
{
    // first() may be called here because isGroupEndReport is true only for a message that has
    // elements.
    return isGroupEndReport(conv)
               ? conv.conv_last_msg.message_elem_array.first().groupReport.group_report_elem_group_id
               : QString();
}

int ConvListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ConvListModel::data(const QModelIndex &index, int role) const
{
    // Roles below Qt::UserRole end here; from there on the role is not looked at again, and the
    // whole row is wrapped in the variant.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size() || role < Qt::UserRole)
        return QVariant();
    return QVariant::fromValue(m_rows.at(index.row()));
}

// Fills only what the record itself tells: picture, head path, receive option, current mark and
// convType keep their defaults. updateConv relies on that and carries these fields over from the
// old row.
ConvModelInfo ConvListModel::makeRow(const ImServerDefine::ConvInfo &conv)
{
    ConvModelInfo row;
    row.convId = conv.conv_id;
    row.name = conv.conv_name;
    row.convInfo = conv;
    row.unReadNum = int(conv.conv_unread_num);
    const ImServerDefine::MsgC2CMsg &msg = conv.conv_last_msg;
    // Tested before the elements, so a recalled message shows its notice whatever elements it
    // still has.
    if (msg.message_status == 6) {
        row.lastMsg = msg.message_is_from_self ? QStringLiteral("你撤回了一条消息")
                                               : msg.message_sender_profile.user_profile_nick_name +
                                                     QStringLiteral("撤回了一条消息");
    } else if (!msg.message_elem_array.isEmpty()) {
        row.lastMsg = lastMessageText(msg, row.name);
    } else {
        // Without a message there is no time to show either, so both texts stay empty.
        return row;
    }
    // The client time counts seconds since 1970 and is shown in local time: a message sent today
    // at 14:05 gives "14:05", one from 3 May on any later day gives "05-03".
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(msg.message_client_time));
    row.timeText = when.toString(when.date() == QDate::currentDate() ? QStringLiteral("hh:mm")
                                                                     : QStringLiteral("MM-dd"));
    return row;
}

// Ids already listed are not looked for, so filling again without clear() adds second rows for
// them.
void ConvListModel::fillFromConvList(const QVector<ImServerDefine::ConvInfo> &convs)
{
    qCDebug(lcIm) << "conv size == " << convs.size();
    QList<ConvModelInfo> rows;
    for (const ImServerDefine::ConvInfo &conv : convs) {
        if (isListedConv(conv))
            rows << makeRow(conv);
    }
    // An insert of no rows would announce a last row before the first one, which Qt does not
    // accept. With 3 rows present and 2 new ones, the range announced below is 3 to 4.
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + rows.size() - 1);
    m_rows += rows;
    endInsertRows();
}

void ConvListModel::prependConv(const ImServerDefine::ConvInfo &conv)
{
    insertConvRow(0, makeRow(conv));
}

// Takes the row by value because headPath is filled in before the insert; OnHeadImage can match
// the row only by that path.
void ConvListModel::appendRow(ConvModelInfo row)
{
    if (!row.faceUrl.isEmpty())
        row.headPath = fetchHead(row.faceUrl, row.convId);
    insertConvRow(m_rows.size(), row);
}

void ConvListModel::updateConv(const ImServerDefine::ConvInfo &conv, bool move, int targetRow)
{
    // Row 0 is accepted even in an empty list, so that the first conversation can arrive. With 5
    // rows, 0 to 4 pass; 5 or -1 drops the whole update, not just the move, and this holds with
    // move unset too.
    if (!(targetRow == 0 || (targetRow > 0 && targetRow < m_rows.size())) || !isListedConv(conv))
        return;
    if (isGroupEndReport(conv))
        return;
    const int at = firstRowOf(conv.conv_id);
    if (at < 0) {
        insertConvRow(0, makeRow(conv));
        return;
    }
    // old refers into m_rows, so everything to be kept must be copied out before the assignment to
    // m_rows[at] overwrites it. Last message, time, unread count and convInfo come from the new
    // record.
    const ConvModelInfo &old = m_rows.at(at);
    ConvModelInfo row = makeRow(conv);
    row.name = old.name;
    row.headPixmap = old.headPixmap;
    row.headPath = old.headPath;
    row.faceUrl = old.faceUrl;
    row.isCurrent = old.isCurrent;
    row.recvOpt = old.recvOpt;
    row.recvOptIcon = old.recvOptIcon;
    row.convType = old.convType;
    m_rows[at] = row;
    // moveConvRow announces a range that includes the updated row, so notifyRow is needed only
    // when the row stays in place.
    if (move && targetRow < m_rows.size() && targetRow != at)
        moveConvRow(at, targetRow);
    else
        notifyRow(at);
}

void ConvListModel::removeConv(const QString &convId)
{
    // An unknown id removes nothing, and of several rows with the same id only the topmost goes.
    const int at = firstRowOf(convId);
    qCDebug(lcIm) << "len11 --> " << m_rows.size();
    if (at >= 0) {
        beginRemoveRows(QModelIndex(), at, at);
        m_rows.removeAt(at);
        endRemoveRows();
    }
    qCDebug(lcIm) << "len --> " << m_rows.size();
}

void ConvListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

bool ConvListModel::contains(const QString &convId) const
{
    return firstRowOf(convId) >= 0;
}

// True means that the conversation is not listed and nothing was done, which leaves it to the
// caller to add one.
bool ConvListModel::raiseExisting(const QString &convId)
{
    const int at = firstRowOf(convId);
    if (at < 0)
        return true;
    // The move comes before the signal, because a receiver that looks up row 0 must already find
    // this conversation there.
    moveConvRow(at, 0);
    emit SigItemClicked(0);
    return false;
}

void ConvListModel::moveConvToTop(const QString &convId)
{
    const int at = firstRowOf(convId);
    if (at >= 0)
        moveConvRow(at, 0);
}

ImServerDefine::ConvInfo ConvListModel::convInfoAt(int row) const
{
    return itemAt(row).convInfo;
}

// The single bounds check behind convInfoAt, nameAt, nameOfConv and unreadAt: a row out of range,
// including the -1 that firstRowOf gives for an unknown id, yields a default row with empty texts
// and zero counts.
ConvModelInfo ConvListModel::itemAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : ConvModelInfo();
}

// Returns a copy. With no row marked it is a default row with an empty convId; hasCurrent answers
// that question directly.
ConvModelInfo ConvListModel::currentItem() const
{
    for (const ConvModelInfo &row : m_rows) {
        if (row.isCurrent)
            return row;
    }
    return ConvModelInfo();
}

bool ConvListModel::hasCurrent() const
{
    for (const ConvModelInfo &row : m_rows) {
        if (row.isCurrent)
            return true;
    }
    return false;
}

QString ConvListModel::nameAt(int row) const
{
    return itemAt(row).name;
}

QString ConvListModel::nameOfConv(const QString &convId) const
{
    return itemAt(firstRowOf(convId)).name;
}

int ConvListModel::unreadAt(int row) const
{
    return itemAt(row).unReadNum;
}

int ConvListModel::unreadTotal() const
{
    int total = 0;
    for (const ConvModelInfo &row : m_rows)
        total += row.unReadNum;
    return total;
}

void ConvListModel::setUnread(int row, int count)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].unReadNum = count;
}

// Only rows whose mark changes are announced: going from the first to the third of three
// conversations repaints rows 0 and 2. An id that is not listed clears the mark everywhere.
void ConvListModel::setCurrentConv(const QString &convId)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool current = m_rows.at(i).convId == convId;
        if (m_rows.at(i).isCurrent == current)
            continue;
        m_rows[i].isCurrent = current;
        notifyRow(i);
    }
}

// A row out of range leaves the present mark alone, unlike an unknown id in setCurrentConv.
// Otherwise every row is announced, changed or not.
void ConvListModel::setCurrentRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].isCurrent = i == row;
        notifyRow(i);
    }
}

void ConvListModel::setMsgFlag(const QString &convId, const QString &option)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        ConvModelInfo &row = m_rows[i];
        if (row.convId != convId)
            continue;
        row.recvOpt = option;
        // The option name completes the resource path: "Discard" loads
        // ":/images/TaskMsg/Discard.png". The log line prints true when no picture came back.
        if (option == kAcceptNotNotify || option == kDiscard) {
            row.recvOptIcon = loadAvatarPixmap(QStringLiteral(":/images/TaskMsg/%1.png").arg(option),
                                               QSize(kRecvIconSide, kRecvIconSide), 0);
            qCDebug(lcIm) << option + QStringLiteral(" icon =") << row.recvOptIcon.isNull();
        }
        notifyRow(i);
    }
}

void ConvListModel::renameConv(const QString &name, const QString &convId)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).convId != convId)
            continue;
        m_rows[i].name = name;
        notifyRow(i);
    }
}

void ConvListModel::updateGroupInfos(const QVector<ImServerDefine::GroupsInfoResult> &groups)
{
    for (const ImServerDefine::GroupsInfoResult &group : groups) {
        // Looked up afresh for each group, since a removal in an earlier turn shifts the rows
        // below it.
        const int at = firstRowOf(group.group_detial_info_group_id);
        if (at < 0)
            continue;
        // This result code takes the row out of the list. The loop must go on right after, because
        // position at now belongs to another conversation or lies past the end.
        if (group.get_groups_info_result_code == QLatin1String("10010")) {
            beginRemoveRows(QModelIndex(), at, at);
            m_rows.removeAt(at);
            endRemoveRows();
            continue;
        }
        ConvModelInfo &row = m_rows[at];
        // The group name is taken as it comes, even when empty, whereas applyUserProfiles skips an
        // empty nick name.
        row.name = group.group_detial_info_group_name;
        if (!group.group_detial_info_face_url.isEmpty())
            row.headPath = fetchHead(group.group_detial_info_face_url, row.convId);
        notifyRow(at);
    }
}

// Profiles are matched by comparing the user identifier with convId, so they reach one-to-one
// conversations, whose id is the peer's identifier. Profiles of users without a row are passed
// over.
void ConvListModel::applyUserProfiles(const QVector<ImServerDefine::MsgUserProfile> &profiles)
{
    for (const ImServerDefine::MsgUserProfile &profile : profiles) {
        const int at = firstRowOf(profile.user_profile_identifier);
        if (at < 0)
            continue;
        ConvModelInfo &row = m_rows[at];
        // A profile without a nick name keeps the name the row was given.
        if (!profile.user_profile_nick_name.isEmpty())
            row.name = profile.user_profile_nick_name;
        if (!profile.user_profile_face_url.isEmpty())
            row.headPath = fetchHead(profile.user_profile_face_url, row.convId);
        // Shows the new name at once; a new picture follows through OnHeadImage when its download
        // ends.
        notifyRow(at);
    }
}

void ConvListModel::updateGroupFace(const QString &faceUrl, const QString &groupId)
{
    if (!faceUrl.isEmpty()) {
        const QString path = fetchHead(faceUrl, groupId);
        if (!m_rows.isEmpty() && m_rows.first().convId == groupId)
            m_rows.first().headPath = path;
        return;
    }
    // An empty URL starts no download: the row, wherever it stands, gets the picture made from an
    // empty path and is repainted now.
    const int at = firstRowOf(groupId);
    if (at < 0)
        return;
    m_rows[at].headPixmap = headPicture(QString());
    notifyRow(at);
}

// The path depends on the id alone, so a later download for the same id uses the same file, and
// the path can serve as the key that ties a download to its rows. No separator is added between
// directory and name, so the directory has to bring its own.
QString ConvListModel::headImagePath(const QString &id)
{
    const QString dir = cacheDir(DIR_HEAD_IMAGE);
    if (dir.isEmpty() || id.isEmpty())
        return QString();
    return dir + SafePath::safeFileName(id) + QStringLiteral(".png");
}

void ConvListModel::OnHeadImage(QString path)
{
    // An empty path would match every row that has no head path yet.
    if (path.isEmpty())
        return;
    // Rows are matched by path and not by a remembered number, because they may have moved or gone
    // while the download ran.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).headPath != path)
            continue;
        m_rows[i].headPixmap = headPicture(path);
        notifyRow(i);
    }
}

int ConvListModel::firstRowOf(const QString &convId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).convId == convId)
            return i;
    }
    return -1;
}

// position may equal the row count, which appends. Views learn of the new row through the begin
// and end calls, so the list may change only between them.
void ConvListModel::insertConvRow(int position, const ConvModelInfo &row)
{
    beginInsertRows(QModelIndex(), position, position);
    m_rows.insert(position, row);
    endInsertRows();
}

void ConvListModel::moveConvRow(int from, int to)
{
    // Nothing is announced for a row already in place; a caller that also changed its content must
    // call notifyRow itself.
    if (from == to)
        return;
    // Moving row 4 to 0 shifts rows 0 to 3 down by one, so rows 0 to 4 are announced. The smaller
    // number must come first in the signal, also when a row moves down.
    m_rows.move(from, to);
    // Every row between the two places now shows another conversation. The
    // lists select nothing and keep no index of a row of their own, so a
    // change of those rows is all a view needs; a move would make a list view
    // lay out every row again, however long the list.
    emit dataChanged(index(qMin(from, to)), index(qMax(from, to)));
}

void ConvListModel::notifyRow(int row)
{
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

// The path is returned even if the scheme is refused and no download starts. It is empty only when
// headImagePath has no directory or no id to work with.
QString ConvListModel::fetchHead(const QString &url, const QString &id)
{
    const QString path = headImagePath(id);
    const QString scheme = QUrl(url).scheme().toLower();
    // Only web addresses are followed, never a local file or another scheme.
    if (path.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return path;
    auto *thread = new ImageThread(url, path);
    // Connected before the start, so that a download that ends quickly is not missed.
    connect(thread, &ImageThread::signalIamgeFinish, this, &ConvListModel::OnHeadImage);
    thread->start();
    return path;
}

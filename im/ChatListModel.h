#pragma once

#include "im/ChatModelInfo.h"
#include "network/net/ImServerDefine.h"

#include <QAbstractListModel>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QVector>

#include <cstdint>

class IMServerObject;
class QTimer;

// The rows of one chat's history, oldest at the top: one row per shown
// message element, time and notice rows, and a more-messages row. It fetches
// the media the rows show into the user's chat receive folder and keeps the
// progress of uploads and downloads in the rows. Structural changes are
// announced as inserts, removals and resets; a change inside one row as
// dataChanged of that row.
class ChatListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ChatListModel)

public:
    explicit ChatListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The whole row as modelInfo for every user role (the painter reads
    // Qt::UserRole + 1); Qt's own roles, whose values views expect to be
    // texts, sizes or colours, get nothing.
    QVariant data(const QModelIndex &index, int role) const override;

    // The row itself: painters and measurers read it without a copy.
    const modelInfo &rowAt(int row) const;
    // A row's size is measured once per width and kept until the row
    // changes, so a layout of thousands of rows measures only new ones.
    QSize measuredSize(int row, int width) const;
    bool isMeasured(int row, int width) const;
    // The size last measured for the row, even after it changed.
    QSize lastMeasuredSize(int row) const;
    void keepMeasuredSize(int row, int width, const QSize &size) const;

    void setConvInfo(const ImServerDefine::ConvInfo &conv);
    void clear();
    // One page of history, newest first as the library delivers it.
    void addHistory(const QVector<ImServerDefine::MsgC2CMsg> &msgs);
    // A received, sending or sent message; its element rows replace those
    // already shown for it.
    void addNewMsg(const ImServerDefine::MsgC2CMsg &msg);
    void addMoreRow();
    void removeMoreRow();
    bool firstRowIsMore() const;
    void removeMessage(uint64_t msgId);
    void revokeMsg(const ImServerDefine::RevokeInfo &info);
    void setSoundPlaying(uint64_t msgId, bool playing);
    void advanceSound(uint64_t msgId);

    // The time text of a history time row for t (seconds since 1970).
    static QString formatMsgTime(uint64_t t);
    // The user's chat receive folder, created when missing; "" without a
    // realname, and then nothing is downloaded.
    static QString chatRecvDir();
    // The receive folder + the safe form of name: media are kept there under
    // their ids, and files received before they were kept apart lie there
    // under their names.
    static QString chatRecvPath(const QString &name);

    // Pause between two repaints of a transferring row.
    static constexpr int kDownloadNotifyPauseMs = 100;
    static constexpr int kUploadNotifyPauseMs = 2000;

signals:
    // A new upload added its row; the view resets and scrolls to the end.
    void signalUpdateUi();

public slots:
    void OnDownFile(uint64_t msgId, FileOperateStatus status);
    void slotDownLoadFileFinished(bool bSussed, QString path, uint64_t msgId);
    void slotDownLoadFileProgress(uint32_t currentSize, uint32_t totalSize, uint64_t msgId);
    void slotUploadProgress(ImServerDefine::MsgC2CMsg msg, uint32_t currentSize, uint32_t totalSize);
    void OnTimeOut();
    void OnIamgeFinish(QString path);

private:
    enum class TimeStyle
    {
        History,
        NewMessage
    };
    // The rows of one message; the time row, if any, first.
    QVector<modelInfo> rowsOfMessage(const ImServerDefine::MsgC2CMsg &msg, TimeStyle style);
    modelInfo elementRow(const ImServerDefine::MsgC2CMsg &msg, const ImServerDefine::MsgElemInfo &elem);
    // A peer's file row gets its own copy's path, or the one under its name
    // that an older message may still use.
    void placeReceivedFile(const ImServerDefine::MsgC2CMsg &msg, modelInfo &row);
    // Rows that took a file under its name give it up once a second older
    // message of the chat carries that name.
    void releaseSharedOldNames();
    // Starts the download of the peer's file of row at into its own path.
    IMServerObject *downloadReceivedFile(int at);
    void fetchAvatar(const ImServerDefine::MsgUserProfile &profile, const QString &headPath);
    // A request object of this model downloading into path (inside the
    // receive folder only); null when nothing was started.
    IMServerObject *startDownload(const ImServerDefine::MsgElemInfo &elem, const QString &id,
                                  const QString &url, const QString &path, uint64_t msgId, bool withProgress);
    int firstRowOf(uint64_t msgId) const;
    // The row of msgId that shows a transfer: its file or video row, else its first.
    int rowOfTransfer(uint64_t msgId) const;
    // The row of msgId whose file is path, else its first.
    int rowOfDownload(uint64_t msgId, const QString &path) const;
    void insertRowList(int position, const QVector<modelInfo> &rows);
    // Removes every row of msgId except the one at keep.
    void removeRowsOf(uint64_t msgId, int keep = -1);
    void notifyRow(int row);
    void notifyThrottled(int row, int pauseMs);

    struct Measured
    {
        int width = -1;
        QSize size;
        bool stale = false;
    };

    QVector<modelInfo> m_rows;
    mutable QVector<Measured> m_measured; // beside m_rows, row for row
    ImServerDefine::MsgC2CMsg m_referenceMsg;
    QTimer *m_notifyTimer;
    bool m_notifyAllowed = true;
    ImServerDefine::ConvInfo m_conv;
    QMap<uint64_t, FileOperateStatus> m_afterDownload;
    QSet<QString> m_avatarsFetching;
    // The peer's files of the shown chat sent before files were kept apart:
    // safe name → their keys.
    QHash<QString, QSet<QString>> m_oldFileNames;
    QSet<QString> m_sharedOldNames;
};

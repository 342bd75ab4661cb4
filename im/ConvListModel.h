#pragma once

#include "im/ConvModelInfo.h"
#include "network/net/ImServerDefine.h"

#include <QAbstractListModel>
#include <QList>
#include <QVector>

// The rows of a conversation list, row 0 at the top. It turns conversation
// records into rows, moves rows on request, applies names and head pictures
// as they arrive and marks the conversation open in the chat pane. Changes
// of the row set are announced as inserts, removals and resets, a change
// inside a row as dataChanged of that row, a conversation moved as
// dataChanged of every row from its old place to its new one.
class ConvListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ConvListModel)

public:
    static constexpr int kRowRole = Qt::UserRole + 1;

    explicit ConvListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The row as ConvModelInfo for every user role; Qt's own roles, whose
    // values views expect to be texts, sizes or colours, get nothing.
    QVariant data(const QModelIndex &index, int role) const override;

    // The row shown for a conversation record.
    static ConvModelInfo makeRow(const ImServerDefine::ConvInfo &conv);

    // Appends the rows of one-to-one and group conversations with an id.
    void fillFromConvList(const QVector<ImServerDefine::ConvInfo> &convs);
    void prependConv(const ImServerDefine::ConvInfo &conv);
    void appendRow(ConvModelInfo row);
    // A changed or new conversation: a new one goes to row 0; a known one
    // keeps its name, picture and receive option and, with move set, goes
    // to targetRow.
    void updateConv(const ImServerDefine::ConvInfo &conv, bool move, int targetRow);
    void removeConv(const QString &convId);
    void clear();
    bool contains(const QString &convId) const;
    // Moves the conversation to the top and asks to open it; false when found.
    bool raiseExisting(const QString &convId);
    void moveConvToTop(const QString &convId);

    ImServerDefine::ConvInfo convInfoAt(int row) const;
    ConvModelInfo itemAt(int row) const;
    ConvModelInfo currentItem() const;
    bool hasCurrent() const;
    QString nameAt(int row) const;
    QString nameOfConv(const QString &convId) const;
    int unreadAt(int row) const;
    int unreadTotal() const;
    // Changes the count without notifying: the owner repaints.
    void setUnread(int row, int count);
    void setCurrentConv(const QString &convId);
    void setCurrentRow(int row);
    void setMsgFlag(const QString &convId, const QString &option);
    void renameConv(const QString &name, const QString &convId);
    void updateGroupInfos(const QVector<ImServerDefine::GroupsInfoResult> &groups);
    void applyUserProfiles(const QVector<ImServerDefine::MsgUserProfile> &profiles);
    void updateGroupFace(const QString &faceUrl, const QString &groupId);

    // True when the conversation's last message is a system report that the
    // user left, was removed from or dissolved a group.
    static bool isGroupEndReport(const ImServerDefine::ConvInfo &conv);
    // The group such a report names; "" for any other conversation.
    static QString endedGroupOf(const ImServerDefine::ConvInfo &conv);

    // Where the head picture of a conversation or group id is kept.
    static QString headImagePath(const QString &id);

signals:
    void SigItemClicked(int currentSelectRow);

public slots:
    void OnHeadImage(QString path);

private:
    int firstRowOf(const QString &convId) const;
    void insertConvRow(int position, const ConvModelInfo &row);
    void moveConvRow(int from, int to);
    void notifyRow(int row);
    // Fetches url into the head picture of id; returns the path.
    QString fetchHead(const QString &url, const QString &id);

    // A list of pointers underneath: moving a conversation to the top moves
    // pointers, not rows.
    QList<ConvModelInfo> m_rows;
};

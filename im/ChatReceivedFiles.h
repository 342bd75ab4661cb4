#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

// Where the user's received chat files lie. A peer's file is known by its
// message's unique id and its file id, never by its name: two files a peer
// sends under one name each keep their own copy. The name of each copy in the
// receive folder is recorded in a file beside that folder when its download
// starts, so that no other file is given that name while it downloads or
// after. The record also keeps, once per user, the moment this way of keeping
// files was first used: files received before it were kept under their
// names alone, and only they may still be found that way.
class ChatReceivedFiles final
{
public:
    // The current user's record as it is on disk, made (with the first-use
    // moment) when missing. A record that cannot be read is never written
    // over: the program then keeps its names for this run only.
    static ChatReceivedFiles load();

    // The key of a peer's file element.
    static QString keyOf(uint64_t msgId, const QString &fileId);

    // The path recorded for key; "" when none.
    QString pathOf(const QString &key) const;
    // True when another file's copy was given that name in the receive folder.
    bool isNameTaken(const QString &name) const;
    // True for a message sent before the first use, by its time in seconds since 1970.
    bool sentBeforeFirstUse(uint64_t time) const;

    // key's own path: the recorded one, else a free name for name (numbered
    // before its ending when taken), recorded before it is handed out. "" when
    // there is no receive folder or no free name.
    static QString reserve(const QString &key, const QString &name);

private:
    ChatReceivedFiles() = default;
    void read();
    bool write() const;
    bool isFree(const QString &name) const;

    QString m_recvDir;
    QString m_recordPath;
    // key → the copy's name in the receive folder
    QHash<QString, QString> m_names;
    QSet<QString> m_takenNames;
    qint64 m_firstUse = 0;
    bool m_writable = false;
};

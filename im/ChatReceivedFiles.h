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
//
// Each record is read once per run and then kept in memory, written through
// whenever a path is reserved: rows never read the file.
class ChatReceivedFiles final
{
public:
    // The current user's record, read from disk on first use. A record that
    // cannot be read is never written over: the program then keeps its names
    // for this run only and knows no first-use moment.
    static ChatReceivedFiles load();
    // Makes the current user's record with the first-use moment "now" when
    // the user has none yet. Called as soon as the user (and so the user's
    // folder) is known, before any of the user's messages can arrive: at
    // sign-in and whenever the realname changes.
    static void recordFirstUse();
    // Forgets the records kept in memory, as a new run would.
    static void forgetLoaded();

    // The key of a peer's file element.
    static QString keyOf(uint64_t msgId, const QString &fileId);

    // The path recorded for key; "" when none.
    QString pathOf(const QString &key) const;
    // True when another file's copy was given that name in the receive folder.
    bool isNameTaken(const QString &name) const;
    // True for a message sent before the first use, by its time in seconds
    // since 1970; false whenever that moment is not known.
    bool sentBeforeFirstUse(uint64_t time) const;

    // key's own path: the recorded one, else a free name for name (numbered
    // before its ending when taken), recorded before it is handed out. "" when
    // there is no receive folder or no free name.
    static QString reserve(const QString &key, const QString &name);

private:
    ChatReceivedFiles() = default;
    // The record kept in memory for the current user's folder; null when
    // there is no receive folder.
    static ChatReceivedFiles *loaded();
    void read();
    bool write() const;
    bool isFree(const QString &name) const;

    QString m_recvDir;
    QString m_recordPath;
    // key → the copy's name in the receive folder
    QHash<QString, QString> m_names;
    QSet<QString> m_takenNames;
    // 0 while not known
    qint64 m_firstUse = 0;
    // A record is on disk (read whole, or written by this run).
    bool m_recorded = false;
    // The record on disk may be written over: missing, or read whole.
    bool m_writable = false;
};

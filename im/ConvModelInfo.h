#pragma once

#include "network/net/ImServerDefine.h"

#include <QMetaType>
#include <QPixmap>
#include <QString>

// One row of a conversation list: what the row shows, and the conversation
// record it was built from.
struct ConvModelInfo
{
    QString convId; // the peer's IM identifier or the group id
    QString name;
    QString lastMsg;    // one line for the last message
    QString timeText;   // "hh:mm" today, else "MM-dd"
    QPixmap headPixmap; // null until a download has finished
    QString headPath;
    QString faceUrl; // given by owners that build rows themselves
    int unReadNum = 0;
    bool isCurrent = false; // the conversation open in the chat pane
    QString recvOpt;        // "AcceptNotNotify", "Discard" or another option
    QPixmap recvOptIcon;
    int convType = 0; // owner-built rows: 1 one-to-one, 2 group; 0 otherwise
    ImServerDefine::ConvInfo convInfo;
};

Q_DECLARE_METATYPE(ConvModelInfo)

// Registers ConvModelInfo under that name. Safe to call more than once.
void registerConvRowMetaType();

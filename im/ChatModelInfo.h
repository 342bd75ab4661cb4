#pragma once

#include "network/net/ImServerDefine.h"

#include <QMetaType>
#include <QPixmap>
#include <QString>

#include <cstdint>

// One display row of a chat's history: a message element, a time or notice
// line, or the more-messages row at the top.
struct modelInfo
{
    ImServerDefine::MsgElemInfo msgElem; // default for time, notice and more-messages rows
    QString centerText;                  // time, group tip or revoke notice; a custom card's time line
    QString senderName;
    bool isSelf = false;
    uint64_t msgId = 0;   // every row of a message carries it
    uint64_t msgTime = 0; // seconds since 1970
    QString imagePath;
    QPixmap imagePixmap;
    bool soundPlaying = false;
    int soundFrame = 0; // 0, 1 or 2
    QPixmap coverPixmap;
    QString coverPath;
    QString videoPath;
    int progressCurrent = 0; // bytes of the running upload or download
    int progressTotal = 0;
    QString filePath;
    bool fileDownloaded = false;
    int msgStatus = 0; // 1 sending, 2 sent, 6 revoked
    QString headPath;
    bool isMoreItem = false;
};

// What to do when a download asked for by the user has finished.
enum FileOperateStatus
{
    OpenFile = 1,
    OpenFolder = 2
};

Q_DECLARE_METATYPE(modelInfo)
Q_DECLARE_METATYPE(FileOperateStatus)

// Registers modelInfo and FileOperateStatus under those names, and the IM
// records and scalar names their signals use, so that they travel in QVariant
// and queued signals. Safe to call more than once.
void registerChatRowMetaTypes();

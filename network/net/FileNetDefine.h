#pragma once

#include <QMetaType>
#include <QString>

class QJsonObject;

// Records of the file API (FileNetOption).
namespace FileNetDefine {

// The answer of the version check. result is "1" when a newer release exists;
// any other text, the empty one included, means the installed one is current.
struct VersionInfo
{
    QString result;
    QString clientType;
    QString content;
    QString details;
    QString title;
    QString version;
    QString url;
    QString updateUrl; // the update archive the updater downloads
};

// One folder of a batch folder upload.
struct FolderEntry
{
    QString id; // the caller's identifier of the folder
    QString parentNodeId;
    QString name;
};

// Reads "result" and, from the "bean" object, the release fields; texts only.
VersionInfo parseVersionInfo(const QJsonObject &reply);

} // namespace FileNetDefine

Q_DECLARE_METATYPE(FileNetDefine::VersionInfo)

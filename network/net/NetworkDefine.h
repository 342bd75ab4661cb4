#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// Records shared by every subsystem. Each member bears the name of the JSON
// key it is read from; the readers are in SharedReaders.h.
namespace Network {

// A flat file record: files attached to records, file lists, attachment
// widgets. A file the user added locally and has not uploaded is marked by
// isLocal.
struct AllFileModel
{
    QString name;
    QString path;
    QString wx_imageid;
    QString all_file_id;
    QString url;
    QString format;
    QString size;
    QString is_sound_file;
    QString playtime;
    QString allFileId;
    QString id;
    QString created;
    QString updated;
    QString filename;
    QString timeLength;
    bool isLocal = false;
    QString updateUserName;
};

// A folder or file node of a case, knowledge or order document tree.
struct CaseFile
{
    QString id;
    QString parentNodeId;
    QString allFileId;
    QString name;
    QString format;
    QString created;
    int size = 0;
    int num = 0;
    QString isFile;
    QString url;
    QString lawCaseId;
    QString creatname;
    QString status;
    QString unitId;
    QString allUserId;
    QString headUrl;
    QString updateUserName;
    QString lawCaseDocId;
    QString path;
    QString updated;
    int sort = 0;
    QVector<CaseFile> childrenDocList;
};

// A person as lists and pickers show it; memberAccount is the person's
// instant-messaging account.
struct LawyerInfo
{
    QString allUserId;
    QString realname;
    QString letter;
    QString elephant;
    QString headUrl;
    QString officename;
    QString memberAccount;
};

// An identifier and name pair for dictionaries and choices.
struct CommonStrPair
{
    QString id;
    QString name;
};

// A reply that carries only an outcome and a message; result 1 means success
// to the callers, and a reply without "result" reads 0.
struct CommonReply
{
    int result = 0;
    QString msg;
    QString code;
    QString res;
    QString bindAllUserId;
    QString headUrl;
};

} // namespace Network

Q_DECLARE_METATYPE(Network::AllFileModel)
Q_DECLARE_METATYPE(Network::CaseFile)
Q_DECLARE_METATYPE(Network::LawyerInfo)
Q_DECLARE_METATYPE(Network::CommonStrPair)
Q_DECLARE_METATYPE(Network::CommonReply)

#pragma once

#include <QMetaType>
#include <QString>

class QJsonObject;

// Records of the home dashboard's message requests.
namespace MessageNet {

// Whether the user may still open an item named by a notification.
struct ModuleStatusInfo
{
    QString module; // "lawCase", "workRecord", "agenda" or "task"
    QString moduleId;
    QString msg;    // why not, when status is not 1
    int status = 0; // 1: the item may be opened
};

} // namespace MessageNet

// Each key by the shared reader rules.
MessageNet::ModuleStatusInfo parseModuleStatusInfo(const QJsonObject &object);

Q_DECLARE_METATYPE(MessageNet::ModuleStatusInfo)

#pragma once

#include "network/net/ImServerDefine.h"

#include <QObject>
#include <QString>
#include <QVector>

// Carries news about groups between the IM pages: a group was deleted or
// renamed, group infos arrived. Owners emit and connect its signals directly.
class msgTaskGlobal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(msgTaskGlobal)

public:
    // Created on first use; lives until the program ends.
    static msgTaskGlobal *instance();

signals:
    void sigDeleteGroup(QString groupId);
    void sigUpdateGroupName(QString name, QString groupId);
    void sigUpdateGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groupList);

private:
    msgTaskGlobal() = default;
};

#include "team/GroupMsgFlag.h"

namespace GroupMsgFlag {

const QString AcceptAndNotify = QStringLiteral("AcceptAndNotify");
const QString AcceptNotNotify = QStringLiteral("AcceptNotNotify");
const QString Discard = QStringLiteral("Discard");

QString text(const QString &flag)
{
    if (flag == AcceptAndNotify)
        return QStringLiteral("接收并提示消息");
    if (flag == AcceptNotNotify)
        return QStringLiteral("接收消息但不提示");
    return QStringLiteral("不接收也不提示消息");
}

} // namespace GroupMsgFlag

/*
 * Enters the row types in Qt's meta-type registry, IM records first.
 */
#include "im/ChatModelInfo.h"

void registerChatRowMetaTypes()
{
    ImServerDefine::registerMetaTypes();
    qRegisterMetaType<modelInfo>("modelInfo");
    qRegisterMetaType<FileOperateStatus>("FileOperateStatus");
}

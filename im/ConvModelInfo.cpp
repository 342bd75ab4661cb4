/*
 * Lets queued signal connections carry rows as ConvModelInfo values.
 */
#include "im/ConvModelInfo.h"

void registerConvRowMetaType()
{
    qRegisterMetaType<ConvModelInfo>("ConvModelInfo");
}

/*
 * Resolves the attachment folder through cacheDir() from its shared constant.
 */
#include "marketplace/SquareOrderFiles.h"

#include "common/Constants.h"

QString buildTempDataSubdir()
{
    return cacheDir(DIR_SQUARE_ORDER_FILE);
}

#pragma once

#include <QString>

// The folder that order and answer attachments are downloaded into: the
// program folder + "/TempData/squareOrderFile/", created when missing.
QString buildTempDataSubdir();

#include "common/FileKind.h"

#include <QLatin1String>

namespace {

struct KindEnding
{
    const char *ending;
    int kind;
};

// The first matching ending decides, so the order of this table matters:
// "rmvb" must come before "rm", and the kinds are tested from 1 upwards.
const KindEnding kEndings[] = {
    // text
    {"txt", 1},
    {"ini", 1},
    // Word
    {"doc", 2},
    {"docx", 2},
    // Excel
    {"xls", 3},
    {"xlsx", 3},
    // PowerPoint
    {"ppt", 4},
    {"pptx", 4},
    // archives
    {"rar", 5},
    {"zip", 5},
    {"7z", 5},
    // PDF
    {"pdf", 6},
    // images
    {"png", 7},
    {"jpeg", 7},
    {"jpg", 7},
    {"bmp", 7},
    {"gif", 7},
    {"tif", 7},
    {"ico", 7},
    {"tiff", 7},
    {"giff", 7},
    // audio and video
    {"wmv", 8},
    {"asf", 8},
    {"AVI", 8},
    {"mov", 8},
    {"rmvb", 8},
    {"rm", 8},
    {"FLV", 8},
    {"mp4", 8},
    {"3GP", 8},
};

const int kFolderKind = 0;
const int kOtherKind = 9;

} // namespace

int getFileKind(const QString &isFile, const QString &text)
{
    if (isFile == QLatin1String("N"))
        return kFolderKind;
    for (const KindEnding &entry : kEndings) {
        if (text.endsWith(QLatin1String(entry.ending), Qt::CaseSensitive))
            return entry.kind;
    }
    return kOtherKind;
}

int fileKindOfEnding(const QString &ending)
{
    for (const KindEnding &entry : kEndings) {
        if (ending.compare(QLatin1String(entry.ending), Qt::CaseInsensitive) == 0)
            return entry.kind;
    }
    return kOtherKind;
}

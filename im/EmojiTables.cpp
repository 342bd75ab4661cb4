/*
 * Looks up the header's two emoji sets: a number gives a two-unit text, a token its picture path.
 */
#include "im/EmojiTables.h"

QString emojiCodePoint(int index)
{
    if (index < 0 || index >= kEmojiCodePointCount)
        return QString();
    // Entry 2 reads units 4 and 5.
    const QChar units[2] = {QChar(emojiCodePointTable[2 * index]), QChar(emojiCodePointTable[2 * index + 1])};
    return QString(units, 2);
}

QString emojiResourcePath(const QString &token)
{
    // The token is not looked up here; isEmojiToken tells whether it is listed.
    return QStringLiteral(":/images/emoji/") + token + QStringLiteral(".png");
}

bool isEmojiToken(const QString &text)
{
    return emojiNameList.contains(text, Qt::CaseSensitive);
}

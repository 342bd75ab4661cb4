/*
 * Holds two unrelated emoji sets. A name in emojiNameList, brackets included, serves three
 * purposes: it is the token in a chat text, the base name of the picture file and, by its place in
 * the list, a cell of the picker panel. The seventh name, number 6, opens the panel's second row.
 * Adding a name therefore calls for a picture of the same name, and after a rename isEmojiToken no
 * longer recognises texts that carry the old token. The second set is read by number through
 * emojiCodePoint. Both are inline, so all source files that include the header share one object of
 * each.
 */
#pragma once

#include <QString>
#include <QStringList>

// The picture emoji that chat texts carry as bracketed name tokens, in the
// order of the picker panel, and the Unicode emoji of the emoji pop-up.

inline const QStringList emojiNameList = {
    QStringLiteral("[鼓掌]"),   QStringLiteral("[龇牙]"),   QStringLiteral("[偷笑]"),
    QStringLiteral("[傲慢]"),   QStringLiteral("[再见]"),   QStringLiteral("[冷汗]"),
    QStringLiteral("[么么哒]"), QStringLiteral("[发呆]"),   QStringLiteral("[可怜]"),
    QStringLiteral("[可爱]"),   QStringLiteral("[右哼哼]"), QStringLiteral("[左哼哼]"),
    QStringLiteral("[吐]"),     QStringLiteral("[吓]"),     QStringLiteral("[咒骂]"),
    QStringLiteral("[嘘]"),     QStringLiteral("[困]"),     QStringLiteral("[坏笑]"),
    QStringLiteral("[大哭]"),   QStringLiteral("[委屈]"),   QStringLiteral("[害羞]"),
    QStringLiteral("[尴尬]"),   QStringLiteral("[得意]"),   QStringLiteral("[微笑]"),
    QStringLiteral("[快哭了]"), QStringLiteral("[怒]"),     QStringLiteral("[惊恐]"),
    QStringLiteral("[惊讶]"),   QStringLiteral("[憨笑]"),   QStringLiteral("[打哈欠]"),
    QStringLiteral("[抓狂]"),   QStringLiteral("[折磨]"),   QStringLiteral("[抠鼻]"),
    QStringLiteral("[撇嘴]"),   QStringLiteral("[擦汗]"),   QStringLiteral("[敲打]"),
    QStringLiteral("[晕]"),     QStringLiteral("[疑问]"),   QStringLiteral("[白眼]"),
    QStringLiteral("[睡觉]"),   QStringLiteral("[阴险]"),   QStringLiteral("[难过]"),
    QStringLiteral("[鄙视]"),   QStringLiteral("[酷]"),     QStringLiteral("[饥饿]"),
    QStringLiteral("[糗大了]"), QStringLiteral("[色]"),     QStringLiteral("[调皮]"),
    QStringLiteral("[奋斗]"),   QStringLiteral("[大兵]"),   QStringLiteral("[流汗]"),
    QStringLiteral("[流泪]"),   QStringLiteral("[闭嘴]"),   QStringLiteral("[衰]"),
    QStringLiteral("[抱抱]"),   QStringLiteral("[NO]"),     QStringLiteral("[OK]"),
    QStringLiteral("[勾引]"),   QStringLiteral("[差劲]"),   QStringLiteral("[弱]"),
    QStringLiteral("[强]"),     QStringLiteral("[抱拳]"),   QStringLiteral("[拳头]"),
    QStringLiteral("[握手]"),   QStringLiteral("[爱你]"),   QStringLiteral("[胜利]"),
    QStringLiteral("[下雨]"),   QStringLiteral("[乒乓]"),   QStringLiteral("[便便]"),
    QStringLiteral("[信封]"),   QStringLiteral("[凋谢]"),   QStringLiteral("[刀]"),
    QStringLiteral("[删除]"),   QStringLiteral("[左车头]"), QStringLiteral("[右车头]"),
    QStringLiteral("[咖啡]"),   QStringLiteral("[啤酒]"),   QStringLiteral("[多云]"),
    QStringLiteral("[太阳]"),   QStringLiteral("[奶瓶]"),   QStringLiteral("[彩带]"),
    QStringLiteral("[彩球]"),   QStringLiteral("[手枪]"),   QStringLiteral("[月亮]"),
    QStringLiteral("[棒棒糖]"), QStringLiteral("[汽车]"),   QStringLiteral("[沙发]"),
    QStringLiteral("[灯泡]"),   QStringLiteral("[炸弹]"),   QStringLiteral("[熊猫]"),
    QStringLiteral("[爆筋]"),   QStringLiteral("[爱心]"),   QStringLiteral("[心碎了]"),
    QStringLiteral("[猪头]"),   QStringLiteral("[猫咪]"),   QStringLiteral("[示爱]"),
    QStringLiteral("[玫瑰]"),   QStringLiteral("[瓢虫]"),   QStringLiteral("[皮球]"),
    QStringLiteral("[礼品袋]"), QStringLiteral("[礼物]"),   QStringLiteral("[篮球]"),
    QStringLiteral("[米饭]"),   QStringLiteral("[红双喜]"), QStringLiteral("[红灯笼]"),
    QStringLiteral("[纸巾]"),   QStringLiteral("[药]"),     QStringLiteral("[菜刀]"),
    QStringLiteral("[蛋糕]"),   QStringLiteral("[蜡烛]"),   QStringLiteral("[西瓜]"),
    QStringLiteral("[象棋]"),   QStringLiteral("[钞票]"),   QStringLiteral("[钻戒]"),
    QStringLiteral("[闪电]"),   QStringLiteral("[闹钟]"),   QStringLiteral("[雨伞]"),
    QStringLiteral("[青蛙]"),   QStringLiteral("[面条]"),   QStringLiteral("[鞭炮]"),
    QStringLiteral("[风车]"),   QStringLiteral("[飞机]"),   QStringLiteral("[香蕉]"),
    QStringLiteral("[骷髅]"),   QStringLiteral("[麦克风]"), QStringLiteral("[麻将]"),
    QStringLiteral("[车厢]"),   QStringLiteral("[献吻]"),   QStringLiteral("[挥手]"),
    QStringLiteral("[飞吻]"),   QStringLiteral("[街舞]"),   QStringLiteral("[跳绳]"),
    QStringLiteral("[跳跳]"),   QStringLiteral("[转圈]"),   QStringLiteral("[爱情]"),
    QStringLiteral("[怄火]"),   QStringLiteral("[发抖]"),   QStringLiteral("[回头]"),
    QStringLiteral("[左太极]"), QStringLiteral("[右太极]"), QStringLiteral("[激动]"),
    QStringLiteral("[磕头]")};

// The pop-up's 6 rows of 11 emoji, row by row, each as its two UTF-16 units.
inline constexpr int kEmojiCodePointCount = 66;
// Entry i occupies units 2 * i and 2 * i + 1, so the last entry, 65, ends at unit 131. With 11
// emoji to a row, entry 24 stands in row 2, column 2, both counted from 0. The array length
// follows kEmojiCodePointCount: more than 132 values do not compile, while fewer leave zeros at
// the end, which emojiCodePoint would return as null characters. A new emoji needs a higher count
// and both of its units, high surrogate first. One that takes a single unit or more than two does
// not fit this layout.
inline constexpr char16_t emojiCodePointTable[2 * kEmojiCodePointCount] = {
    0xD83D, 0xDE02, 0xD83D, 0xDE00, 0xD83D, 0xDE31, 0xD83D, 0xDE13, 0xD83D, 0xDE2D, 0xD83D, 0xDE4F,
    0xD83D, 0xDE01, 0xD83D, 0xDE03, 0xD83D, 0xDE05, 0xD83D, 0xDE06, 0xD83D, 0xDE07, 0xD83D, 0xDE09,
    0xD83D, 0xDE0A, 0xD83D, 0xDE42, 0xD83D, 0xDE0B, 0xD83D, 0xDE0C, 0xD83D, 0xDE0D, 0xD83D, 0xDE18,
    0xD83D, 0xDE17, 0xD83D, 0xDE19, 0xD83D, 0xDE1A, 0xD83D, 0xDE1C, 0xD83D, 0xDE1D, 0xD83D, 0xDE1B,
    0xD83E, 0xDD11, 0xD83E, 0xDD13, 0xD83D, 0xDE0E, 0xD83E, 0xDD17, 0xD83D, 0xDE0F, 0xD83D, 0xDE36,
    0xD83D, 0xDE11, 0xD83D, 0xDE12, 0xD83D, 0xDE44, 0xD83E, 0xDD14, 0xD83D, 0xDE33, 0xD83D, 0xDE1E,
    0xD83D, 0xDE1F, 0xD83D, 0xDE20, 0xD83D, 0xDE14, 0xD83D, 0xDE21, 0xD83D, 0xDE15, 0xD83D, 0xDE23,
    0xD83D, 0xDE16, 0xD83D, 0xDE2B, 0xD83D, 0xDE29, 0xD83D, 0xDE24, 0xD83D, 0xDE2E, 0xD83D, 0xDE28,
    0xD83D, 0xDE30, 0xD83D, 0xDE2F, 0xD83D, 0xDE26, 0xD83D, 0xDE27, 0xD83D, 0xDE22, 0xD83D, 0xDE25,
    0xD83D, 0xDE2A, 0xD83D, 0xDE35, 0xD83D, 0xDE32, 0xD83E, 0xDD10, 0xD83D, 0xDE37, 0xD83E, 0xDD12,
    0xD83E, 0xDD15, 0xD83D, 0xDE34, 0xD83D, 0xDC4F, 0xD83D, 0xDC4C, 0xD83D, 0xDCAA, 0xD83D, 0xDC4D,
};

// The two-unit text of entry index (0 to 65).
QString emojiCodePoint(int index);

// The embedded picture of a name token: ":/images/emoji/" + token + ".png".
QString emojiResourcePath(const QString &token);

// True when text is exactly one of the tokens (case-sensitive, brackets included).
bool isEmojiToken(const QString &text);

#include "common/ShownText.h"

QString shownText(const QString &text)
{
    // Far more than any line or tooltip shows.
    constexpr int kShownChars = 1000;
    if (text.size() <= kShownChars)
        return text;
    const int cut = text.at(kShownChars - 1).isHighSurrogate() ? kShownChars - 1 : kShownChars;
    return text.left(cut);
}

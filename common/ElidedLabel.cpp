/*
 * Keeps the whole text apart from the elided one that QLabel displays. The size hint is measured
 * from the whole text, and each change of text, width, font or style elides it afresh.
 */
#include "common/ElidedLabel.h"

#include "common/UiUtils.h"

#include <QEvent>
#include <QFontMetrics>

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {}

void ElidedLabel::setWholeText(const QString &text)
{
    m_whole = shownText(text);
    showElided();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int frame = margins.left() + margins.right() + 2 * margin();
    const int height = fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin();
    // Measured from the displayed text instead, a label once narrowed would not ask for its full
    // width again.
    return QSize(fontMetrics().horizontalAdvance(m_whole) + frame, qMax(height, QLabel::sizeHint().height()));
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Any width: the text is elided to it.
    return QSize(0, sizeHint().height());
}

int ElidedLabel::textWidth() const
{
    // contentsRect() already leaves out the contents margins; margin() comes off on both sides.
    return contentsRect().width() - 2 * margin();
}

void ElidedLabel::showElided()
{
    setText(elideText(m_whole, font(), textWidth()));
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    // The base class goes first, so that the elision follows its handling of the change.
    QLabel::changeEvent(event);
    // A style sheet's font changes the room the text takes.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        showElided();
        updateGeometry();
    }
}

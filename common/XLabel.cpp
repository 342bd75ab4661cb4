/*
 * Measures and paints a text of its own: lineCount() works out the wrapped lines from the text's
 * width in pixels, fitHeight() fixes the height to them, and each resize measures again.
 */
#include "common/XLabel.h"

#include "common/UiUtils.h"

#include <QFontMetrics>
#include <QPainter>

XLabel::XLabel(QWidget *parent) : QLabel(parent) {}

void XLabel::setFullText(const QString &text)
{
    m_fullText = text;
}

void XLabel::setMaxLines(int lines)
{
    m_maxLines = lines;
}

int XLabel::lineCount() const
{
    const QFontMetrics metrics(font());
    const int labelWidth = width();
    int lines = 0;
    const QStringList parts = m_fullText.split(QLatin1Char('\n'));
    // A part 250 pixels wide in a label of 100 counts 250 / 100 = 2 lines and one more for the
    // rest; an empty part counts one.
    for (const QString &part : parts) {
        const int partWidth = metrics.horizontalAdvance(part);
        // A label squeezed to no width still shows one line per text line.
        if (partWidth <= labelWidth || labelWidth <= 0)
            lines += 1;
        else
            lines += partWidth / labelWidth + (partWidth % labelWidth ? 1 : 0);
    }
    if (m_maxLines > 0 && m_maxLines < lines)
        return m_maxLines;
    return lines;
}

QString XLabel::paintedText() const
{
    if (m_maxLines == 1)
        return elideText(m_fullText, font(), width());
    return m_fullText;
}

void XLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, paintedText());
    // Passes over QLabel's painting, which would draw the label's own text as well.
    QWidget::paintEvent(event);
}

void XLabel::fitHeight()
{
    setFixedHeight(lineCount() * QFontMetrics(font()).height());
}

void XLabel::resizeEvent(QResizeEvent *event)
{
    // Fixing the height can cause another resize; with the width unchanged it comes to the same
    // height, so this ends.
    fitHeight();
    QLabel::resizeEvent(event);
}

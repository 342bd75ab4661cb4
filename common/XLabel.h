#pragma once

#include <QLabel>

// A label that paints its text wrapped at any character (Chinese text has no
// spaces to break at), or elided on one line, and fits its height to the
// number of lines. QLabel's own text is not painted.
class XLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(XLabel)

public:
    explicit XLabel(QWidget *parent = nullptr);

    // Neither setter repaints or re-measures: the next resize measures and
    // the next paint draws.
    void setFullText(const QString &text);
    // -1 or 0: no limit; 1: one elided line; n: at most n lines.
    void setMaxLines(int lines);

    // The number of lines the text takes at the label's present width.
    int lineCount() const;
    // Takes the height of those lines now rather than at the next resize
    // (a new text in a label whose width stays).
    void fitHeight();
    // The text as painted: elided when limited to one line.
    QString paintedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_fullText;
    int m_maxLines = -1;
};

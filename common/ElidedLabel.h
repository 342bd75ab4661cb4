#pragma once

#include <QLabel>

// A one-line label that shows its whole text elided to the width its layout
// gives it, and asks for the room of the whole text. The elision follows
// every new width: a row drawn from a widget filled before it had its width
// shows the same text as one filled at its width.
class ElidedLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(ElidedLabel)

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setWholeText(const QString &text);
    QString wholeText() const { return m_whole; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showElided();
    int textWidth() const;

    QString m_whole;
};

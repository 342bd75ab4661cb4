#pragma once

#include <QFrame>

// The background of a calendar cell, with the holiday mark ("休" or "班")
// in its top right corner.
class FrameDayBkg final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(FrameDayBkg)

public:
    explicit FrameDayBkg(QWidget *parent = nullptr);

    // holiday "1" paints the text orange, "2" red.
    void setMark(const QString &text, const QString &holiday);
    QString mark() const { return m_mark; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_mark;
    QString m_holiday;
    int m_markRight = 36;
};

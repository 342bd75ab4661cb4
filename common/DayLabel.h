#pragma once

#include <QLabel>

// One day cell of the date-time picker. The cells of the neighbouring months
// carry the shown year and month; only their day number is the other month's.
class DayLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(DayLabel)

public:
    // Cell kinds.
    enum Kind
    {
        PreviousMonth = 0,
        NextMonth = 1,
        Weekday = 2,
        Weekend = 3,
    };

    explicit DayLabel(QWidget *parent);

    void setDate(int year, int month, int day, int type);
    void setSelected(bool selected);
    // The cell's own style sheet from its kind and its today and selected flags.
    void updateStyle();

    int day() const { return m_day; }
    int type() const { return m_type; }
    bool isSelected() const { return m_selected; }
    bool isToday() const { return m_today; }

signals:
    void signalClicked(int day, int type);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_today = false;
    bool m_selected = false;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_type = Weekday;
};

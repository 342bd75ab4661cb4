#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace Ui {
class WigWeekChoose;
}

// The strip under the week view: ten consecutive weeks, Monday to Sunday,
// as buttons, and two buttons that page by ten weeks. A Sunday belongs to
// the week that ends on it.
class WigWeekChoose final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWeekChoose)

public:
    static constexpr int WeekCount = 10;

    explicit WigWeekChoose(QWidget *parent);
    ~WigWeekChoose() override;

    // Lays the ten weeks out from the week of that date, checks the first
    // and announces it.
    void setWeeks(int year, int month, int day);

    QString firstWeekStart() const { return m_firstStart; }
    QString firstWeekEnd() const { return m_firstEnd; }
    QPushButton *weekButton(int index) const;

signals:
    void signalWeekClicked(QString start, QString end);

public slots:
    void slotWeekClicked();
    void on_pushButton_prevWeek_clicked();
    void on_pushButton_nextWeek_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Labels the week buttons from the reference date; creates them first
    // when there are none.
    void layOutWeeks();
    void pageBy(int days);

    Ui::WigWeekChoose *ui;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    QButtonGroup *m_group;
    QString m_firstStart;
    QString m_firstEnd;
    bool m_firstShow = false;
};

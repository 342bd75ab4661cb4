#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class WigWeekLabel;
}

// The day cell of a week row: the day of month over the weekday name. It
// lights up with its row's summary cell.
class WigWeekLabel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWeekLabel)

public:
    explicit WigWeekLabel(QWidget *parent);
    ~WigWeekLabel() override;

    void setDate(const QString &date);
    void setWeekName(const QString &name);
    QString date() const { return m_date; }

signals:
    void signalMouseHover(bool hover);

public slots:
    void slotMouseHover(bool hover);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Ui::WigWeekLabel *ui;
    QString m_date;
};

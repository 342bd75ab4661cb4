#pragma once

#include <QDialog>

#include <memory>

class DateTimeCalendar;
namespace Ui {
class DlgWorkRecordTimeQuantum;
}

// The pop-up under the work-record list's bar in which the first and the
// last day of the listed period are picked. It holds the two days the list
// requests read and tells the list whenever one of them changes. A click
// outside it and its two date pickers closes it; the days stay.
class DlgWorkRecordTimeQuantum final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgWorkRecordTimeQuantum)

public:
    explicit DlgWorkRecordTimeQuantum(QWidget *parent);
    ~DlgWorkRecordTimeQuantum() override;

    // "yyyy-MM-dd", or "" while that end of the period is open.
    QString startDate() const;
    QString endDate() const;
    DateTimeCalendar *startPicker() const { return m_startPicker; }
    DateTimeCalendar *endPicker() const { return m_endPicker; }

signals:
    void signalUpdateWorkRecord();

public slots:
    void on_dateTimeButton_start_clicked();
    void on_dateTimeButton_end_clicked();
    void slotDateTimeStart(QString dateTime);
    void slotDateTimeEnd(QString dateTime);
    void on_pushButton_removeStart_clicked();
    void on_pushButton_removeEnd_clicked();
    void on_lineEdit_workRecodrBegin_textChanged(QString);
    void on_lineEdit_workRecordEnd_textChanged(QString);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::DlgWorkRecordTimeQuantum> ui;
    DateTimeCalendar *m_startPicker;
    DateTimeCalendar *m_endPicker;
};

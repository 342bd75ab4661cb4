#pragma once

#include <QDialog>

namespace Ui {
class DlgManhourProgress;
}

// The working-time pop-up of a stage link: hours and minutes, "保存" hands
// them on by signalTime. It closes when it loses activation (a click outside
// it), without a signal.
class DlgManhourProgress final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgManhourProgress)

public:
    explicit DlgManhourProgress(QWidget *parent);
    ~DlgManhourProgress() override;

    void setTime(int hours, int minutes);

signals:
    void signalTime(int hour, int min);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_saveTime_clicked();

private:
    Ui::DlgManhourProgress *ui;
};

#pragma once

#include <QDialog>
#include <QPoint>

class DialogTitle;
class QSettings;

namespace Ui {
class DlgExit;
}

// Asks what closing the main window should do: quit or hide in the tray,
// optionally remembering the answer.
class DlgExit final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgExit)

public:
    explicit DlgExit(QWidget *parent = nullptr);
    ~DlgExit() override;

signals:
    void signalHideAqq();
    void signalExitAqq();

public slots:
    void slotMove(QPoint pos);

private slots:
    void on_pushButton_immediateQuie_clicked();
    void on_pushButton_minTray_clicked();
    void on_pushButton_cancle_clicked();

private:
    Ui::DlgExit *ui;
    QSettings *m_settings = nullptr;
    DialogTitle *m_title = nullptr;
};

#pragma once

#include <QDialog>

class QMovie;

namespace Ui {
class DlgProgress;
}

// The animated busy indicator. Global owns the one instance; modules go
// through Global::showProgress and Global::hideProgress.
class DlgProgress final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgProgress)

public:
    explicit DlgProgress(QWidget *parent = nullptr);
    ~DlgProgress() override;

    void start();
    void stop();

private:
    Ui::DlgProgress *ui;
    QMovie *m_movie;
};

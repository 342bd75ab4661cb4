#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WigExit;
}

// The user centre's log-out page: one question and the "退出" button.
class WigExit final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigExit)

public:
    explicit WigExit(QWidget *parent);
    ~WigExit() override;

signals:
    void signalExit();

private slots:
    void on_pushButton_exit_clicked();

private:
    std::unique_ptr<Ui::WigExit> ui;
};

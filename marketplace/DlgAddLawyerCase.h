#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <memory>

namespace Ui {
class DlgAddLawyerCase;
}

// Asks for a success case of the lawyer's home page: its name and year.
class DlgAddLawyerCase final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddLawyerCase)

public:
    explicit DlgAddLawyerCase(QWidget *parent);
    ~DlgAddLawyerCase() override;

    QString title() const;
    QString year() const;

private slots:
    void slotMove(QPoint pos);
    void on_pushButton_cancle_clicked();
    void on_pushButton_Ok_clicked();
    void slotlogicalDotsPerInchChanged(double dpi);

private:
    std::unique_ptr<Ui::DlgAddLawyerCase> ui;
};

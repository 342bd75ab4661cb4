#pragma once

#include <QDialog>

class DialogTitle;

namespace Ui {
class InputDialog;
}

// A one-line text input with OK and cancel, for naming and renaming. Run it
// with exec(); on Accepted read text().
class InputDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(InputDialog)

public:
    InputDialog(const QString &title, const QString &placeholder, QWidget *parent = nullptr);
    // The same, sized for the given logical DPI instead of the screen's.
    InputDialog(const QString &title, const QString &placeholder, QWidget *parent, double dpi);
    ~InputDialog() override;

    void setMaxLength(int length);
    QString text() const;

private slots:
    void slotMove(QPoint pos);
    void on_pushButton_cancle_clicked();
    void on_pushButton_Ok_clicked();

private:
    Ui::InputDialog *ui;
    DialogTitle *m_title;
};

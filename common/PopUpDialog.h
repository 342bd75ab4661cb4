#pragma once

#include <QDialog>

// A frameless pop-up with a painted shadow border around a white body.
class PopUpDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PopUpDialog)

public:
    explicit PopUpDialog(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/*
 * Frameless pop-up that takes hours and minutes, emits them on saving and closes itself when
 * another window becomes active.
 */
#include "case/DlgManhourProgress.h"

#include "platform/WindowFrame.h"
#include "ui_DlgManhourProgress.h"

#include <QEvent>

DlgManhourProgress::DlgManhourProgress(QWidget *parent) : QDialog(parent), ui(new Ui::DlgManhourProgress)
{
    ui->setupUi(this);
    // The dialog filters its own events, which is how eventFilter sees its activation change.
    installEventFilter(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this);
}

DlgManhourProgress::~DlgManhourProgress()
{
    delete ui;
}

void DlgManhourProgress::setTime(int hours, int minutes)
{
    ui->spinBox_hour->setValue(hours);
    ui->spinBox_minute->setValue(minutes);
}

void DlgManhourProgress::on_pushButton_saveTime_clicked()
{
    emit signalTime(ui->spinBox_hour->value(), ui->spinBox_minute->value());
    accept();
}

bool DlgManhourProgress::eventFilter(QObject *watched, QEvent *event)
{
    // ActivationChange comes on gaining activation as well as on losing it, so isActiveWindow must
    // tell the two apart; otherwise the pop-up would close as it opens.
    if (watched == this && event->type() == QEvent::ActivationChange && !isActiveWindow())
        close();
    return QDialog::eventFilter(watched, event);
}

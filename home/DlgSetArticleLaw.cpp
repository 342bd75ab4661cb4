/*
 * A small frameless pop-up that reports its check box as 1 or 0 through a signal when confirmed,
 * and stores nothing itself.
 */
#include "home/DlgSetArticleLaw.h"
#include "ui_DlgSetArticleLaw.h"

#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QEvent>

DlgSetArticleLaw::DlgSetArticleLaw(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgSetArticleLaw>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame, 10);
    setFixedSize(scaleByDpi(160), scaleByDpi(80));
    installEventFilter(this);
}

DlgSetArticleLaw::~DlgSetArticleLaw() = default;

void DlgSetArticleLaw::on_pushButton_ok_small_clicked()
{
    emit signalUpdateArticle(ui->checkBox->isChecked() ? 1 : 0);
    close();
}

bool DlgSetArticleLaw::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog filters its own events. The active-window test lets the change that activates the
    // pop-up pass, and isVisible() ignores changes while it is hidden.
    if (watched == this && event->type() == QEvent::ActivationChange && isVisible() &&
        QApplication::activeWindow() != this)
        close();
    return QDialog::eventFilter(watched, event);
}

/*
 * Builds the exit dialog and reports the choice by signal; it neither quits nor hides anything
 * itself. Both choices store the answer if the box is ticked, emit, then accept.
 */
#include "app/DlgExit.h"
#include "ui_DlgExit.h"

#include "common/Constants.h"
#include "common/DialogTitle.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QSettings>

DlgExit::DlgExit(QWidget *parent) : QDialog(parent), ui(new Ui::DlgExit)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    WindowFrame::useTranslucency(this, ui->frame_border, scaleByDpi(6));

    m_settings = new QSettings(this);
    m_title = new DialogTitle(this);
    m_title->setTitle(QStringLiteral("退出程序"));
    ui->horizontalLayout_toolBar->addWidget(m_title);
    // Closing from the title bar, like cancelling, emits neither choice and stores nothing.
    connect(m_title, &DialogTitle::signalCloseClicked, this, &QDialog::close);
    connect(m_title, &DialogTitle::signalMove, this, &DlgExit::slotMove);

    ui->horizontalLayout_check->setContentsMargins(scaleByDpi(30), scaleByDpi(10), 0, scaleByDpi(10));
    setFixedSize(scaleByDpi(340), scaleByDpi(140));
}

DlgExit::~DlgExit()
{
    // The form object is no QObject child, so it needs its own delete; the settings and title have
    // this dialog as parent.
    delete ui;
}

void DlgExit::slotMove(QPoint pos)
{
    move(pos);
}

void DlgExit::on_pushButton_immediateQuie_clicked()
{
    // Stored before the signal, so the answer is already set when a receiver starts to quit.
    if (ui->checkBox->isChecked())
        m_settings->setValue(KEY_CHOSE_ACTION, CHOSE_ACTION_EXIT);
    emit signalExitAqq();
    accept();
}

void DlgExit::on_pushButton_minTray_clicked()
{
    if (ui->checkBox->isChecked())
        m_settings->setValue(KEY_CHOSE_ACTION, CHOSE_ACTION_TRAY);
    emit signalHideAqq();
    accept();
}

void DlgExit::on_pushButton_cancle_clicked()
{
    close();
}

/*
 * Turns mouse releases on two labels into add and delete signals; the row itself neither creates
 * nor removes rows, it only reports the click.
 */
#include "case/WigTelePhone.h"

#include "ui_WigTelePhone.h"

#include <QEvent>

WigTelePhone::WigTelePhone(QWidget *parent) : QWidget(parent), ui(new Ui::WigTelePhone)
{
    ui->setupUi(this);
    ui->label_addCommon->installEventFilter(this);
    ui->label_deleteCommon->installEventFilter(this);
    // A new row starts with the delete label; the first row needs a setFirst(true) call.
    setFirst(false);
}

WigTelePhone::~WigTelePhone()
{
    delete ui;
}

QString WigTelePhone::text() const
{
    return ui->lineEdit_telePhone->text();
}

void WigTelePhone::setText(const QString &text)
{
    ui->lineEdit_telePhone->setText(text);
}

void WigTelePhone::setFirst(bool first)
{
    ui->label_addCommon->setVisible(first);
    ui->label_deleteCommon->setVisible(!first);
}

bool WigTelePhone::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_addCommon)
            emit signalAddTelePhone();
        else if (watched == ui->label_deleteCommon)
            emit signalDeleteTelePhone();
    }
    // The base filter returns false, so the labels still receive the release themselves.
    return QWidget::eventFilter(watched, event);
}

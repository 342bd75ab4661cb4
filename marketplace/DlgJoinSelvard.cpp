/*
 * Fills the common dialog frame with its own form and leaves two ways out: the close button closes
 * it, the join button accepts it.
 */
#include "marketplace/DlgJoinSelvard.h"

#include "common/FormSlots.h"
#include "common/Global.h"
#include "ui_DlgJoinSelvard.h"

DlgJoinSelvard::DlgJoinSelvard(QWidget *parent) : CommonDialog2(parent), ui(new Ui::DlgJoinSelvard)
{
    auto *content = new QWidget(this);
    ui->setupUi(content);
    setContentWidget(content);
    // Must follow setupUi, which creates the buttons the slots are connected to.
    connectFormSlotsByName(this);
}

DlgJoinSelvard::~DlgJoinSelvard()
{
    delete ui;
}

void DlgJoinSelvard::on_pushButton_articlesClose_clicked()
{
    close();
}

void DlgJoinSelvard::on_pushButton_mowJoin_clicked()
{
    emit Global::instance()->signalShadeEffect(false);
    accept();
}

/*
 * Places a text and a ready-made file widget in one form; the files widget must not be null, as it
 * is reparented unconditionally.
 */
#include "marketplace/WigQuestionSupp.h"

#include "ui_WigQuestionSupp.h"

WigQuestionSupp::WigQuestionSupp(QWidget *parent, QWidget *files, const QString &text)
    : QWidget(parent), ui(new Ui::WigQuestionSupp)
{
    ui->setupUi(this);
    ui->label_msg_supp_content->setText(text);
    files->setParent(ui->frame_supp_filelist);
    ui->gridLayout_file_list_supp->addWidget(files);
}

WigQuestionSupp::~WigQuestionSupp()
{
    delete ui;
}

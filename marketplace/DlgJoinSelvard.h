/*
 * Declares the join dialog, which owns its form through a raw pointer; with copying disabled, only
 * one destructor frees it.
 */
#pragma once

#include "common/CommonDialog2.h"

namespace Ui {
class DlgJoinSelvard;
}

// The invitation to join the marketplace.
class DlgJoinSelvard final : public CommonDialog2
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgJoinSelvard)

public:
    explicit DlgJoinSelvard(QWidget *parent);
    ~DlgJoinSelvard() override;

private slots:
    void on_pushButton_articlesClose_clicked();
    void on_pushButton_mowJoin_clicked();

private:
    Ui::DlgJoinSelvard *ui;
};

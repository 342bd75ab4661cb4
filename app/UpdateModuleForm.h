#pragma once

#include "common/CommonDialog.h"

namespace Ui {
class UpdateModuleForm;
}

// The notice shown when the service reports updated components. The main
// program installs nothing itself, so the notice can always be dismissed.
class UpdateModuleForm final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(UpdateModuleForm)

public:
    explicit UpdateModuleForm(QWidget *parent);
    ~UpdateModuleForm() override;

private:
    Ui::UpdateModuleForm *ui;
};

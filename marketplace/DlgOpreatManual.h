#pragma once

#include "common/CommonDialog.h"
#include "marketplace/net/SelvardOrderNet.h"

#include <QVector>

#include <memory>

namespace Ui {
class DlgOpreatManual;
}

// "操作指南": the operation guide of a stage link, one entry per guide with
// its text and files.
class DlgOpreatManual final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgOpreatManual)

public:
    explicit DlgOpreatManual(QWidget *parent);
    ~DlgOpreatManual() override;

    // Replaces the entries; the caller shows the dialog.
    void setManuals(const QVector<SelvardOrderNet::FlowManualInfo> &manuals);

private:
    std::unique_ptr<Ui::DlgOpreatManual> ui;
};

#pragma once

#include "advisory/net/AdvisoryUnitNet.h"

#include <QWidget>

#include <memory>

class AdvisoryUnitOption;
class DlgEditAdvisoryUnit;
class WidAddFile;
namespace Ui {
class WigAdvisoryUnitBaseInfo;
}

// The master data of one unit, read only, with its licence files; when
// modifiable, "修改详情" opens the unit form on the unit shown.
class WigAdvisoryUnitBaseInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAdvisoryUnitBaseInfo)

public:
    WigAdvisoryUnitBaseInfo(QWidget *parent, bool modifiable);
    ~WigAdvisoryUnitBaseInfo() override;

    // Asks for the unit; the one shown stays until it arrives, and "修改详情"
    // waits for it.
    void setAdvisoryUnitId(const QString &advisoryUnitId);

    DlgEditAdvisoryUnit *unitForm() const { return m_unitForm; }
    WidAddFile *files() const { return m_files; }

signals:
    void signalFanhui();
    void signalModifyAdvisUnitInfo(AdvisoryUnitNet::AdvisoryUnit unit);

public slots:
    void slotGetAdvisoryUnitInfo(AdvisoryUnitNet::AdvisoryUnit info);
    void on_pushButton_modofyUnitInfo_clicked();
    void slotUpdateAdvistoryUnit();

private:
    std::unique_ptr<Ui::WigAdvisoryUnitBaseInfo> ui;
    AdvisoryUnitOption *m_option;
    DlgEditAdvisoryUnit *m_unitForm = nullptr;
    WidAddFile *m_files;
    AdvisoryUnitNet::AdvisoryUnit m_unit;
    QString m_advisoryUnitId;
};

#pragma once

#include "service/net/ServiceDefine.h"

#include <QWidget>

class WigServiceDetails;
class WigServiceList;

namespace Ui {
class WigConsultingLibrary;
}

// A consultation list page with its filters and the detail panel that
// slides in over it. Mode 0 is the consultation library (local or national,
// open or ended); mode 1 the lawyer's own answers (in progress or ended, all
// or won).
class WigConsultingLibrary final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigConsultingLibrary)

public:
    WigConsultingLibrary(QWidget *parent, int mode);
    ~WigConsultingLibrary() override;

    // The page's first filter again, from page 1, with the panel hidden.
    void reload();
    WigServiceDetails *detailPanel() const { return m_details; }

public slots:
    void on_toolButton_bdzx_clicked();
    void on_toolButton_qgzx_clicked();
    void OnComboBoxCurrentIndexChange(int index);
    void slotShowServiceDetail(ServiceDefine::AdvisoryDetails info);
    void slotFanhui();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The filters the title bar shows now, sent from page 1.
    void searchFirstTab();

    WigServiceList *m_list;
    WigServiceDetails *m_details;
    int m_mode;
    Ui::WigConsultingLibrary *ui;
};

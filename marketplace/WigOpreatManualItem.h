#pragma once

#include "marketplace/net/SelvardOrderNet.h"

#include <QWidget>

class WidAddFile;

namespace Ui {
class WigOpreatManualItem;
}

// One operation guide: its text and, when it has any, its files as
// read-only chips that open or download themselves.
class WigOpreatManualItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOpreatManualItem)

public:
    explicit WigOpreatManualItem(QWidget *parent);
    ~WigOpreatManualItem() override;

    void setManual(const SelvardOrderNet::FlowManualInfo &manual);

private:
    Ui::WigOpreatManualItem *ui;
    WidAddFile *m_files;
};

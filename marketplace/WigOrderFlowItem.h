#pragma once

#include "marketplace/net/SelvardOrderNet.h"

#include <QWidget>

namespace Ui {
class WigOrderFlowItem;
}

// One stage link in an order's flow list: its position mark and its name,
// struck through once finished; the selected entry is highlighted.
class WigOrderFlowItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderFlowItem)

public:
    explicit WigOrderFlowItem(QWidget *parent);
    ~WigOrderFlowItem() override;

    // position counts from 1.
    void setStageLinkInfo(const SelvardOrderNet::OrderFlowInfo &info, int position);
    void setChecked(bool checked);
    void setStatus(int status);
    SelvardOrderNet::OrderFlowInfo stageLinkInfo() const { return m_info; }

private:
    QString positionMark(bool highlighted) const;
    void repolish();

    Ui::WigOrderFlowItem *ui;
    SelvardOrderNet::OrderFlowInfo m_info;
    int m_position = 0;
};

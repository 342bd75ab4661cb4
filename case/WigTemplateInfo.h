#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigTemplateInfo;
}

// Read-only panel of a flow template: name, type, publisher, creation time
// and description, shown as the record holds them.
class WigTemplateInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTemplateInfo)

public:
    explicit WigTemplateInfo(QWidget *parent);
    ~WigTemplateInfo() override;

    void setTemplet(const LawCaseNet::TempletInfoDetail &templet);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The names elided to the labels' widths, each whole as its tip.
    void showNames();

    std::unique_ptr<Ui::WigTemplateInfo> ui;
    LawCaseNet::TempletInfoDetail m_templet;
};

#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WidgetTemplateLibrary;
}

// One card of the template library: name, date and publisher with "预览",
// "应用" and, on the user's own templates, "删除", which shows only under
// the pointer. The custom card has no template and offers only "应用".
class WidgetTemplateLibrary final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidgetTemplateLibrary)

public:
    explicit WidgetTemplateLibrary(QWidget *parent);
    ~WidgetTemplateLibrary() override;

    void setTemplet(const LawCaseNet::TempletInfoDetail &templet);
    void setTempletLabelsVisible(bool visible);
    LawCaseNet::TempletInfoDetail templet() const { return m_templet; }

signals:
    void signalPreviewTemplet(QString templetId);
    void signalApplyTemplet(QString templetId);
    void signalDeleteTemplet(QString templetId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The names elided to the labels' widths, each whole as its tip.
    void showNames();

    std::unique_ptr<Ui::WidgetTemplateLibrary> ui;
    LawCaseNet::TempletInfoDetail m_templet;
};

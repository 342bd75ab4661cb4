#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

class WigEditTemplalteInfo;
class WigShowList;
class WigStageLinkPreview;
namespace Ui {
class wigImportWidget;
}

// Another case's flow shown as a template: the user may describe it, tick
// "同时保存到模板库" and take it over with "立即使用".
class wigImportWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(wigImportWidget)

public:
    explicit wigImportWidget(QWidget *parent);
    ~wigImportWidget() override;

    // Shows the case's stages as template stages and starts a fresh description.
    void setCaseStages(const QVector<LawCaseNet::Stage> &stages);
    WigEditTemplalteInfo *infoEditor() const { return m_info; }
    WigShowList *stageTree() const { return m_showList; }

signals:
    void signalReturn();
    void signalAplyTemplate(LawCaseNet::TempletInfoDetail stuTemplate, bool bSave);

public slots:
    void slotShowFirstPage();
    void slotPreviewTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean link);
    void on_pushButton_aply_clicked();

private:
    std::unique_ptr<Ui::wigImportWidget> ui;
    WigEditTemplalteInfo *m_info;
    WigShowList *m_showList;
    WigStageLinkPreview *m_linkPreview;
};

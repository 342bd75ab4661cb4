#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QDialog>

#include <memory>

class WigShowList;
class WigStageLinkPreview;
class WigTemplateInfo;
namespace Ui {
class WigTempaltePreview;
}

// The library's preview of one template: its info beside its stage tree; a
// click on a link shows that link read-only on a second page, "立即使用"
// asks the library to apply the template.
class WigTempaltePreview final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTempaltePreview)

public:
    explicit WigTempaltePreview(QWidget *parent);
    ~WigTempaltePreview() override;

    void setTemplet(const LawCaseNet::TempletInfoDetail &templet);
    LawCaseNet::TempletInfoDetail templet() const { return m_templet; }
    WigShowList *stageTree() const { return m_showList; }
    WigStageLinkPreview *linkPage() const { return m_linkPreview; }

signals:
    void signalReturn();
    void signalAplyTemplate(QString templateId);

public slots:
    void slotShowFirstPage();
    void slotPreviewTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean link);
    void on_pushButton_apply_clicked();

private:
    std::unique_ptr<Ui::WigTempaltePreview> ui;
    WigTemplateInfo *m_info;
    WigShowList *m_showList;
    WigStageLinkPreview *m_linkPreview;
    LawCaseNet::TempletInfoDetail m_templet;
};

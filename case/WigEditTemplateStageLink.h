#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigEditTemplateStageLink;
}

// One link row of a template stage: its name is typed here, the rest of the
// link is edited on the link page.
class WigEditTemplateStageLink final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditTemplateStageLink)

public:
    explicit WigEditTemplateStageLink(QWidget *parent);
    ~WigEditTemplateStageLink() override;

    LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink() const { return m_link; }
    void setStageLink(const LawCaseNet::LawCaseFlowTempletStageLinkBean &link);

signals:
    void signalDeleteStageLink();
    void signalModifyStagLink();

public slots:
    void on_lineEdit_linkName_textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigEditTemplateStageLink> ui;
    LawCaseNet::LawCaseFlowTempletStageLinkBean m_link;
};

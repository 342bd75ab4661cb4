#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class DlgAddPerson;
namespace Ui {
class WigStageLinkPreview;
}

// One template stage link: name, members, whole hours and content. Read-only
// where a template is only looked at; editable where a template is written,
// and then "立即使用" hands the edited link back.
class WigStageLinkPreview final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigStageLinkPreview)

public:
    // The working-time pop-up allows the same span, so no link loses hours here.
    static constexpr int MaxHours = 1000;

    explicit WigStageLinkPreview(QWidget *parent);
    ~WigStageLinkPreview() override;

    void setStageLink(const LawCaseNet::LawCaseFlowTempletStageLinkBean &link, bool editable);
    LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink() const { return m_link; }
    DlgAddPerson *personPicker() const { return m_addPerson; }

signals:
    void signalReturn();
    void signalEditStageLinkFinish(LawCaseNet::LawCaseFlowTempletStageLinkBean link);

public slots:
    void on_pushButton_return_clicked();
    void on_pushButton_reply_clicked();
    void on_pushButton_addmember_clicked();
    void slotAddPerson(QVector<Network::LawyerInfo> person);

private:
    void showMembers();

    std::unique_ptr<Ui::WigStageLinkPreview> ui;
    DlgAddPerson *m_addPerson;
    LawCaseNet::LawCaseFlowTempletStageLinkBean m_link;
    bool m_editable = false;
};

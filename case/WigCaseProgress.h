/*
 * Declares a widget that joins a case's stage list, the panel for one link and the template and
 * export dialogs around a single request object. The owner sets the case id and name, then shows
 * the widget; reply slots fill the board from there. The getters expose its parts and current
 * state.
 */
#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"

#include <QWidget>

class CaseStageListWidget;
class DlgSaveTemplate;
class DlgTemplateLibrary;
class LawCaseOption;
class WigCaseExportRecord;
class WigCaseSingleProgress;
class WigStageLinkInfo;
namespace Ui {
class WigCaseProgress;
}

// The progress tab of a case: its stages with their link chips at the left,
// the selected link's detail at the right. It reloads the flow every time it
// is shown and changes its widgets only when the service has answered.
class WigCaseProgress final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseProgress)

public:
    explicit WigCaseProgress(QWidget *parent);
    ~WigCaseProgress() override;

    // bNewCase: the case was just created; the template library opens.
    void setLawCaseId(const QString &lawCaseId, bool bNewCase);
    // To be called before the stages arrive, as each entry takes the advisory flag when it is
    // made.
    void setCaseName(const QString &caseName, bool isAdvisoryUnitCase);

    QString lawCaseId() const { return m_lawCaseId; }
    QString caseName() const { return m_caseName; }
    bool advisoryCase() const { return m_isAdvisoryUnitCase; }
    // How often the template library was opened for this board.
    int templateRequests() const;
    // A copy of the last non-empty flow reply, with the stages added or deleted since.
    QVector<LawCaseNet::Stage> stageList() const { return m_stageList; }
    // Default-constructed until the first detail reply.
    LawCaseNet::CaseStageLinkDetail currentLinkDetail() const { return m_currentLinkDetail; }
    CaseStageListWidget *stageListWidget() const { return m_stageListWidget; }
    WigStageLinkInfo *linkPanel() const { return m_panel; }
    DlgTemplateLibrary *templateLibrary() const { return m_templateLibrary; }
    // Null until the user first saves a template.
    DlgSaveTemplate *saveTemplateDialog() const { return m_saveTemplate; }
    WigCaseExportRecord *exportDialog() const { return m_exportRecord; }

signals:
    // Emitted when the mouse is released on the return label.
    void signalReturn();

public slots:
    void slotGetLawCaseFlowStage(QVector<LawCaseNet::Stage> reply);
    void slotGetLawCaseMember(LawCaseNet::Members reply);
    void slotGetLawCaseFlowStageLinkDetails(LawCaseNet::CaseStageLinkDetail reply);
    void slotAddLawCaseFlowStage(LawCaseNet::RenameAndAddStageReply reply);
    void slotAddLawCaseFlowStageLinkRecord(LawCaseNet::AddStageLinkReply reply);
    // Does nothing for an empty id or a link other than the one in the panel.
    void slotUpDateStageLink(QString stageLinkId, bool updateSatus);
    void OnUpdateStageLinkData();
    void slotDeleteStageLink(LawCaseNet::StageLink stageLink);
    void slotClickedStageLink(LawCaseNet::StageLink stageLink);
    void slotDeleteStage(QString stageId);
    // row is the entry's own number, which must match its place in the list.
    void slotHeightChange(int row, QSize size);
    void slotClearChecked();
    void slotUpdateStageSort();
    void slotAplyTemplateSucceed(bool bSucceed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // setupUi connects these slots by name: on_, the object's name in the form, then the signal.
    // Renaming a button or a slot breaks the link without a compile error.
    void on_pushButton_addCaseCourse_clicked();
    void on_pushButton_templateLibrary_clicked();
    void on_pushButton_saveLibrary_clicked();
    void on_pushButton_caseStegeMore_clicked();

private:
    QString allUserId() const;
    void load();
    void appendStageEntry(const LawCaseNet::Stage &stage);
    void refreshStageLinkChip(const LawCaseNet::StageLink &link);
    WigCaseSingleProgress *entryOfStage(const QString &stageId, int *row = nullptr) const;

    // Deleted in the destructor; the widgets below are Qt children and go with their parent.
    Ui::WigCaseProgress *ui;
    LawCaseOption *m_option;
    QVector<LawCaseNet::Stage> m_stageList;
    QString m_lawCaseId;
    QString m_caseName;
    LawCaseNet::CaseStageLinkDetail m_currentLinkDetail;
    CaseStageListWidget *m_stageListWidget;
    DlgTemplateLibrary *m_templateLibrary;
    DlgSaveTemplate *m_saveTemplate = nullptr;
    WigStageLinkInfo *m_panel;
    // Set when a link's detail is fetched again after a change, and cleared by the reply that
    // refreshes the chip.
    bool m_refreshChipOnDetail = false;
    WigCaseExportRecord *m_exportRecord;
    bool m_isAdvisoryUnitCase = false;
};

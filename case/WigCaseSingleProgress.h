#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

class CaseCourListWidget;
class LawCaseOption;
class QListWidgetItem;
class QMenu;
namespace Ui {
class WigCaseSingleProgress;
}

// One stage on the progress board: a header (fold icon, name, add-link
// button) above the stage's link chips. It renames and deletes its stage,
// adds links and posts its link order after every change of it.
class WigCaseSingleProgress final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseSingleProgress)

public:
    WigCaseSingleProgress(bool isAdvisoryUnitCase, QWidget *parent);
    ~WigCaseSingleProgress() override;

    void setStage(const LawCaseNet::Stage &stage);
    LawCaseNet::Stage stage() const { return m_stage; }
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }
    void setHeaderChecked(bool checked);
    void selectStageLink(const QString &stageLinkId);
    bool removeStageLink(const QString &stageLinkId);
    bool clickStageLinkAt(int row);
    void updateStageLink(const LawCaseNet::StageLink &link);
    void updateHeight();
    CaseCourListWidget *stageLinkList() const { return m_linkList; }

signals:
    void signalClickedStageLink(LawCaseNet::StageLink link);
    void signalDeleteStage(QString stageLID);
    void signalDeleteStageLink(LawCaseNet::StageLink link);
    void signalHeightChange(int row, QSize height);
    void signalClearChecked();
    void signalAddLawCaseFlowStageLinkRecord(LawCaseNet::AddStageLinkReply reply);

public slots:
    void slotUpdateStageLinkSort(const QString &toStageId, const QString &stageLinkId);
    void slotEditCaseCourseName();
    void slotDeleteCaseCourseName();
    void slotListWidgetItemClicked(QListWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_lineEdit_progressName_editingFinished();
    void on_pushButton_addStageLink_clicked();
    void slotUpdateLawCaseFlowStage(LawCaseNet::RenameAndAddStageReply reply);
    void slotDeleteLawCaseFlowStage(QString code);
    void slotAddLawCaseFlowStageLinkRecord(LawCaseNet::AddStageLinkReply reply);

private:
    QString allUserId() const;

    Ui::WigCaseSingleProgress *ui;
    CaseCourListWidget *m_linkList;
    bool m_unfolded = true;
    QMenu *m_menu;
    LawCaseNet::Stage m_stage;
    LawCaseOption *m_option;
    int m_row = -1;
    bool m_isAdvisoryUnitCase;
    QString m_sentName; // the name of the rename request awaiting its reply
};

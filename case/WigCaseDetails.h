/*
 * Holds the details page's own copy of the case detail next to the widgets that show it. Data
 * comes in from the workspace through the setters, or from the page's own reload after a party
 * change. Only a wish to edit the case goes out, through signalUpdateCase.
 */
#pragma once

#include "case/net/LawCaseNet.h"
#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class CaseInfoShow;
class DlgAddThirdInfo;
class DlgEditThirdInfo;
class LawCaseOption;
class ModifyDeleteDelegate;
class ThirdInfoModel;
namespace Ui {
class WigCaseDetails;
}

// The details tab of the case workspace: the case's basic information and,
// on the second sub-page, its parties with add, edit and delete. A party
// change reloads the case detail for this page only.
class WigCaseDetails final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseDetails)

public:
    explicit WigCaseDetails(QWidget *parent);
    ~WigCaseDetails() override;

    void clearInfo();
    // Prepares the page for another case before its detail is known: back to the first sub-page,
    // with the views emptied.
    void setLawCaseId(const QString &lawCaseId);
    void setCaseDetail(const LawCaseNet::CaseDetailTwo &detail);
    void setMembers(const QVector<Network::LawyerInfo> &members);

    ThirdInfoModel *model() const { return m_model; }
    CaseInfoShow *infoPanel() const { return m_infoShow; }
    DlgAddThirdInfo *addDialog() const { return m_addDialog; }
    DlgEditThirdInfo *editDialog() const { return m_editDialog; }
    // Returns a copy, which may be newer than the workspace's own after a party change.
    LawCaseNet::CaseDetailTwo caseDetail() const { return m_caseDetail; }

signals:
    void signalUpdateCase(LawCaseNet::CaseDetailTwo detail, QString text);

public slots:
    void on_pushButton_modifyCase_clicked();
    void slotModifyThirdInfo(int row);
    void slotDeleteThirdInfo(int row);
    // Answers to this page's own reloads arrive here, not those to the workspace's request.
    void slotGetLawCaseInfo(LawCaseNet::CaseDetailTwo detail);
    void slotCurrentPage(int page);
    void slotUpdateThirdInfo();
    void slotDeleteLawCaseRoleContact(bool reply);
    void on_pushButton_addThirdPerson_clicked();
    void slotHoverRow(int row);

private:
    void showRoleContacts(const LawCaseNet::CaseDetailTwo &detail);

    std::unique_ptr<Ui::WigCaseDetails> ui;
    CaseInfoShow *m_infoShow = nullptr;
    ModifyDeleteDelegate *m_delegate = nullptr;
    ThirdInfoModel *m_model = nullptr;
    LawCaseOption *m_caseOption = nullptr;
    DlgAddThirdInfo *m_addDialog = nullptr;
    // Its case id must always name the open case, since reloads ask for it.
    LawCaseNet::CaseDetailTwo m_caseDetail;
    DlgEditThirdInfo *m_editDialog = nullptr;
};

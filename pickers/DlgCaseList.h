#pragma once

#include "case/net/LawCaseNet.h"
#include "common/CommonDialog.h"

#include <memory>

namespace Ui {
class DlgCaseList;
}

class LawCaseModel;
class LawCaseOption;
class ListPager;

// "案件列表": the case picker of the schedule, task and work-record forms.
// It lists every case of the user, 20 a page, narrowed by the search text,
// and lets the user tick at most one; "确定" reports the ticked case. One
// dialog serves every opening of its form: closing only hides it, and the
// search text stays for the next opening.
class DlgCaseList final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgCaseList)

public:
    explicit DlgCaseList(QWidget *parent);
    ~DlgCaseList() override;

    // Ticks caseId (may be empty), reloads from the first page and shows.
    void showWithSelectedCase(const QString &caseId);

signals:
    // The ticked case's identifier and name ("" for either when unknown).
    void signalCaseInfo(QString caseId, QString caseName);

private slots:
    void on_pushButton_search_clicked();
    void slotGetLawCaseList(LawCaseNet::LawCaseReply reply);
    void on_lineEdit_searchCase_textChanged(const QString &text);
    void on_pushButton_OK_clicked();
    void on_pushButton_cancle_clicked();

private:
    void startSearch();
    // Sends the request for one page of the search; the pager calls it.
    void requestCasePage(int page, const QString &token);

    static constexpr int PageSize = 20;

    std::unique_ptr<Ui::DlgCaseList> ui;
    LawCaseModel *m_model = nullptr;
    LawCaseOption *m_caseOption = nullptr;
    ListPager *m_pager = nullptr;
    QString m_searchText;
};

#pragma once

#include "case/net/CaseTagDefine.h"
#include "case/net/LawCaseNet.h"
#include "common/CommonEnums.h"

#include <QWidget>

class CaseListDelegate;
class CaseListModel;
class CaseTagOption;
class LawCaseOption;
class ListPager;
class QHBoxLayout;
class WigCaseShowItem;

namespace Ui {
class WigCaseList;
}

// The lawyer's cases as cards, twelve per page, under a bar of case
// categories of which the ticked one filters the list. Showing the list
// reloads the categories, which select the first one and load its first
// page; reaching the end of the list loads the next page while pages remain.
// The cards' operations come out as the list's signals. Cases are rows of a
// model drawn as cards; the one card under the mouse is a live widget.
class WigCaseList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseList)

public:
    explicit WigCaseList(QWidget *parent = nullptr);
    ~WigCaseList() override;

    void setSearchCondition(const QString &status, const QString &order, const QString &parameter,
                            const QString &jointType, const QString &keyword, bool request);
    void requestCaseList(bool reset);
    void setAdvisoryUnitId(const QString &advisoryUnitId);
    void setCaseManage(const QString &caseManage);
    void clearItems();
    // Shows the cases after those already shown.
    void appendCases(const QVector<LawCaseNet::LawCase> &cases);
    int caseCount() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalCaseBaseInfo(QString caseId, Common::ShowCasePage showPage, bool bAdd);
    void signalModify(QString caseId);
    void signalAddPerson(QString caseId);
    void signalCluster(QString caseId, QString status);
    void signalDelete(QString caseId);
    void signalTopping(QString caseId, int top);
    void signalQuitCase(QString caseId);

public slots:
    void slotUpdateCaseSucceed(LawCaseNet::CaseDetailTwo reply);
    void slotUpdateCaseTag();

private slots:
    void slotItemClicked(QString caseId);
    void slotCaseOperation(int index, QString caseId);
    void slotGetLawCaseList(LawCaseNet::LawCaseReply reply);
    void slotGetLawCaseTagList(QVector<CaseTagDefine::CaseTag> tags);
    void slotTagClicked();

private:
    void resetPaging();
    void requestTags();
    // Puts the live card over the row at pos of the viewport, or hides it.
    void hoverRowAt(const QPoint &pos);
    void hideHoverCard();

    Ui::WigCaseList *ui;
    LawCaseOption *m_caseOption;
    CaseTagOption *m_tagOption;
    QHBoxLayout *m_tagLayout;
    CaseListModel *m_model;
    CaseListDelegate *m_delegate;
    WigCaseShowItem *m_hoverCard = nullptr;
    ListPager *m_pager;
    QString m_status = QStringLiteral("2101");
    QString m_order = QStringLiteral("created");
    QString m_parameter;
    QString m_jointType;
    QString m_keyword;
    QString m_advisoryUnitId;
    QString m_tagId;
    const int m_pageSize = 12;
    QString m_caseManage;
};

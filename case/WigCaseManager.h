#pragma once

#include "case/net/LawCaseNet.h"
#include "common/CommonEnums.h"

#include <QWidget>

#include <memory>

class QStackedWidget;
class WigCaseBaseInfo;
class WigCaseHomePage;
namespace Ui {
class WigCaseManager;
}

// The case module: page 0 is the case home page, page 1 the workspace of the
// case opened last, made on the first opening and reused for every case.
// The work area, the home dashboard and each advisory unit's bench host one
// each.
class WigCaseManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseManager)

public:
    WigCaseManager(QWidget *parent, bool embedded);
    ~WigCaseManager() override;

    // request false only stores the filter and empties the list.
    void filterCaseList(const QString &status, const QString &parameter, bool request);
    void setAdvisoryUnitId(const QString &advisoryUnitId);
    void setCaseManage(const QString &caseManage);
    void updateCaseList();

    WigCaseHomePage *homePage() const { return m_homePage; }
    WigCaseBaseInfo *workspace() const { return m_workspace; }
    QStackedWidget *pages() const;

signals:
    void signalUnitRelevanceCase(QString advisoryUnitId);
    void signalFanhui();

public slots:
    void gotoCaseListHomePage();
    void slotCaseBaseInfo(QString caseId, Common::ShowCasePage showType, bool bAdd);
    void slotGoHome();
    void slotUpdateCaseInfo(LawCaseNet::CaseDetailTwo info);

private:
    std::unique_ptr<Ui::WigCaseManager> ui;
    WigCaseHomePage *m_homePage;
    WigCaseBaseInfo *m_workspace = nullptr;
};

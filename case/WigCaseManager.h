#pragma once

#include "common/CommonEnums.h"

#include <QWidget>

class WigCaseHomePage;

// The case module page: page 0 is the case home page, page 1 the case
// workspace. This build shows the home page; the workspace is still being
// written.
class WigCaseManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseManager)

public:
    explicit WigCaseManager(QWidget *parent = nullptr, bool embedded = false);

    void setCaseManage(const QString &value);

    bool isEmbedded() const { return m_embedded; }
    QString caseManage() const { return m_caseManage; }
    // 0 after the home page was asked for, 1 after a case was opened; -1 before.
    int requestedPage() const { return m_requestedPage; }
    QString openedCaseId() const { return m_openedCaseId; }
    Common::ShowCasePage openedCaseTab() const { return m_openedCaseTab; }

public slots:
    void gotoCaseListHomePage();
    void slotCaseBaseInfo(QString caseId, Common::ShowCasePage showType, bool bAdd);

private:
    const bool m_embedded;
    WigCaseHomePage *m_homePage = nullptr;
    QString m_caseManage;
    int m_requestedPage = -1;
    QString m_openedCaseId;
    Common::ShowCasePage m_openedCaseTab = Common::CasePageDetails;
};

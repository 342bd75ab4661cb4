#pragma once

#include <QWidget>

class DlgEditAdvisoryUnit;
class QStackedWidget;
class WigLegalDatabaseManage;

// The advisory-unit page of the main navigation. This build shows the
// module's title while the unit cards are still being written, adds units
// through its "新增" button and shows the legal databases behind its
// "法律数据库" button.
class AdvisoryUnitManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AdvisoryUnitManager)

public:
    explicit AdvisoryUnitManager(QWidget *parent = nullptr);

    void showListPage(int index);

    // The index asked for last; -1 before any request.
    int requestedListPage() const { return m_requestedListPage; }

    // Null until the legal databases are first opened.
    WigLegalDatabaseManage *legalDatabasePage() const { return m_legalDatabasePage; }
    DlgEditAdvisoryUnit *unitForm() const { return m_unitForm; }

private slots:
    void on_pushButton_addAdVistoryUnit_clicked();
    void on_pushButton_legalDatabase_clicked();

private:
    int m_requestedListPage = -1;
    QStackedWidget *m_stack;
    QWidget *m_unitPage;
    WigLegalDatabaseManage *m_legalDatabasePage = nullptr;
    DlgEditAdvisoryUnit *m_unitForm;
};

#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class AdvisoryUnitOption;
class DlgAddPerson;
class DlgEditAdvisoryUnit;
class ListPager;
class WigAdvisWorkBench;
class WigLegalDatabaseManage;
namespace Ui {
class AdvisoryUnitManager;
}

// The advisory-unit page of the work area: the lawyer's units as cards,
// loaded page by page and searched by name, with adding, modifying,
// deleting and co-lawyers; a card opens the unit's work bench, and
// "法律资料库" the legal databases, both in the page's own stack.
class AdvisoryUnitManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AdvisoryUnitManager)

public:
    explicit AdvisoryUnitManager(QWidget *parent);
    ~AdvisoryUnitManager() override;

    // Back to the card list (index 0) when the stack has that page.
    void showListPage(int index);
    // Opens the bench of a unit; an empty name is taken from the bench's reply.
    void openAdvisoryUnit(const QString &advisoryUnitId, const QString &name);

    DlgEditAdvisoryUnit *unitForm() const { return m_unitForm; }
    WigAdvisWorkBench *workBench() const { return m_workBench; }
    DlgAddPerson *lawyerPicker() const { return m_lawyerPicker; }
    WigLegalDatabaseManage *legalDatabasePage() const { return m_legalDatabasePage; }

public slots:
    void on_pushButton_addAdVistoryUnit_clicked();
    void slotGetAdvisoryunitList(AdvisoryUnitNet::AdvisoryUnitList list);
    void slotDoubleClickedAdvisUnit(QString id, QString name);
    void slotModifyAdvisUnit(QString info);
    void slotDeleteAdvisUnit(QString id);
    void slotAdvisUnitLawyer(QString id, QString advisoryAllUserId);
    void slotUpdateAdvistoryUnit();
    void on_lineEdit_sarch_textChanged(const QString &text);
    void slotGetAdvisoryUnitLawyer(QVector<Network::LawyerInfo> lawyers);
    void slotChossePerson(QVector<Network::LawyerInfo> lawerList);
    void slotUpdateAdvisoryUnitLawyer(bool reply);
    void on_pushButton_flzlk_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeCards();
    // Sends the request for one page of the units; the pager calls it.
    void requestUnitList(int pageNum, const QString &token);

    std::unique_ptr<Ui::AdvisoryUnitManager> ui;
    AdvisoryUnitOption *m_option;
    DlgEditAdvisoryUnit *m_unitForm;
    WigAdvisWorkBench *m_workBench = nullptr;
    DlgAddPerson *m_lawyerPicker = nullptr;
    WigLegalDatabaseManage *m_legalDatabasePage = nullptr;
    QString m_lawyerUnitId;
    QString m_lawyerOwnerId;
    // Pages the unit list through the scroll view; only the newest search's pages are taken.
    ListPager *m_pager;
};

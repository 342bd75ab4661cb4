#pragma once

#include "common/RequestGeneration.h"
#include "marketplace/net/SelvardNet.h"
#include "network/net/NetworkDefine.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class AdvisoryUnitOption;
class BacklogOrdersModel;
class DlgAddPerson;
class SelvardOption;
class WigAdvisoryUnitBaseInfo;
class WigAdvisoryUnitMember;
class WigBenchChatList;
class WigPackageInfo;
class WigSelvardSquare;

namespace Ui {
class WigContractAdvisBench;
}

// The bench of one package order: the advisory unit that bought it, its
// details, members and lawyers, the package's content, the package's orders
// (pending or finished) and the chats of the unit's service team. One bench
// serves every package order opened.
class WigContractAdvisBench final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContractAdvisBench)

public:
    explicit WigContractAdvisBench(QWidget *parent);
    ~WigContractAdvisBench() override;

    void setAdvisoryPackage(const QString &advisoryUnitId, const QString &packageOrderId);
    // Asks for the first page of the package's orders of the checked tab.
    void getOrderList();

    QString advisoryUnitId() const { return m_advisoryUnitId; }
    QString packageOrderId() const { return m_packageOrderId; }
    BacklogOrdersModel *model() const { return m_model; }
    WigBenchChatList *chatList() const { return m_chatList; }
    WigAdvisoryUnitBaseInfo *detailPanel() const { return m_detailPanel; }
    WigAdvisoryUnitMember *memberPanel() const { return m_memberPanel; }
    WigPackageInfo *packagePanel() const { return m_packagePanel; }
    WigSelvardSquare *orderListPanel() const { return m_orderListPanel; }
    DlgAddPerson *lawyerPicker() const { return m_lawyerPicker; }

signals:
    void signalFanhui();

public slots:
    void slotGotoFirstPage();
    void on_pushButton_benchKhxq_clicked();
    void on_pushButton_benchKhcy_clicked();
    void on_pushButton_benchqyls_clicked();
    void on_pushButton_benchkTcxq_clicked();
    void on_pushButton_serviceMore_clicked();
    void on_toolButton_unFinieh_clicked();
    void on_toolButton_finished_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slotHoverRow(int row);
    void slotGetLegalAdviserPackageIndex(bool result, const SelvardNet::PackageIndexInfo &info);
    void slotOrderList(bool result, const SelvardNet::ServiceInfoList &infoList);
    void slotGetAdvisoryUnitLawyer(QVector<Network::LawyerInfo> lawyers);
    void slotChossePerson(QVector<Network::LawyerInfo> lawerList);
    void slotUpdateAdvisoryUnitLawyer(bool reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The unit's name in the head, elided to the room the head leaves it.
    void showUnitName();
    void slideIn(QWidget *panel);
    void showMemberGuide();

    std::unique_ptr<Ui::WigContractAdvisBench> ui;
    AdvisoryUnitOption *m_unitOption;
    SelvardOption *m_option;
    BacklogOrdersModel *m_model;
    WigAdvisoryUnitBaseInfo *m_detailPanel;
    WigAdvisoryUnitMember *m_memberPanel;
    WigPackageInfo *m_packagePanel;
    WigSelvardSquare *m_orderListPanel;
    WigBenchChatList *m_chatList;
    DlgAddPerson *m_lawyerPicker = nullptr;
    QString m_advisoryUnitId;
    QString m_unitName;
    QString m_packageOrderId;
    // The unit the last lawyer request was for; a reply for another is dropped.
    QString m_lawyerUnitId;
    // The order request of the tab shown; a late reply of the other tab is dropped.
    RequestGeneration m_orderRequests;
};

#pragma once

#include "marketplace/net/SelvardNet.h"
#include "team/net/FriendNet.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <memory>

class BacklogOrdersModel;
class ContractAdvisoryUnitList;
class QButtonGroup;
class SelvardOption;
class WigBenchChatList;
class WigContractPutAway;
class WigJionUploadContract;
class WigLawyerAppraise;
class WigMyAccount;
class WigPersonalSetting;
class WigSelvardSquare;

namespace Ui {
class WigSelvardBench;
}

// The lawyer's work bench, the shell's tab 我的工作台: his head, name, office
// and grade, the sections (account, contract samples, appraisals, personal
// settings), his orders in progress or finished, his package orders and the
// chats of his service team. Sections open as panels that slide over the
// whole shell and are kept for the next opening. Every show re-reads the
// figures.
class WigSelvardBench final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSelvardBench)

public:
    // Panels of slotContractBenchInfo.
    enum Panel
    {
        PanelAccount = 0,
        PanelContracts = 1,
        PanelAppraisals = 2,
        PanelSettings = 3,
        PanelOrders = 4,
        PanelUnits = 5
    };

    // shell: the marketplace shell, over which the panels slide.
    explicit WigSelvardBench(QWidget *shell);
    ~WigSelvardBench() override;

    // Grade 1 shows the grade badge.
    void setLawyerGrade(int grade);
    // The full order list, created on first use.
    WigSelvardSquare *ensureOrderList();
    // Hides the new-mark of the order in the full order list.
    void OrderMsgReaded(const QString &id);

    BacklogOrdersModel *model() const { return m_model; }
    ContractAdvisoryUnitList *unitList() const { return m_unitList; }
    WigBenchChatList *chatList() const { return m_chatList; }
    WigMyAccount *accountPanel() const { return m_account; }
    WigJionUploadContract *contractsPanel() const { return m_contracts; }
    WigLawyerAppraise *appraisalsPanel() const { return m_appraisals; }
    WigPersonalSetting *settingsPanel() const { return m_settings; }
    ContractAdvisoryUnitList *fullUnitList() const { return m_fullUnitList; }
    WigContractPutAway *listingForm() const { return m_listingForm; }

signals:
    void signalShowPersonalHomePage();

public slots:
    void slotContractBenchInfo(int type);
    void slotGoHomePage();
    void slotHetongIndex(bool result, int doingNum, int finishNum,
                         const QVector<SelvardNet::ServiceInfo> &doing,
                         const QVector<SelvardNet::ServiceInfo> &finished,
                         const QVector<SelvardNet::PackageOrderInfo> &packageList);
    void slotGetServiceTeamList(bool result, const QVector<FriendNet::FriendGroupMember> &members,
                                const QVector<FriendNet::FriendGroup> &teams);
    void on_toolButton_order_jxz_clicked();
    void on_toolButton_order_yjs_clicked();
    void on_pushButton_serviceMore_clicked();
    void on_tableView_service_doubleClicked(const QModelIndex &index);
    void slotHoverRow(int row);
    void slotPutawayContract(QString id);
    void updateHead();
    void setHeadPixmap(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The lawyer's name and office, each elided to the room the head has
    // (a long one would widen the bench).
    void showNameAndOffice();
    QWidget *ensurePanel(int type);
    void showOrders(bool finished);
    void slideIn(QWidget *panel);
    QList<QWidget *> panels() const;

    std::unique_ptr<Ui::WigSelvardBench> ui;
    QWidget *m_shell;
    SelvardOption *m_option;
    BacklogOrdersModel *m_model;
    ContractAdvisoryUnitList *m_unitList;
    WigBenchChatList *m_chatList;
    QButtonGroup *m_sections;
    WigMyAccount *m_account = nullptr;
    WigJionUploadContract *m_contracts = nullptr;
    WigLawyerAppraise *m_appraisals = nullptr;
    WigPersonalSetting *m_settings = nullptr;
    WigSelvardSquare *m_orderList = nullptr;
    ContractAdvisoryUnitList *m_fullUnitList = nullptr;
    WigContractPutAway *m_listingForm = nullptr;
    QVector<SelvardNet::ServiceInfo> m_doingOrders;
    QVector<SelvardNet::ServiceInfo> m_finishedOrders;
    QVector<SelvardNet::PackageOrderInfo> m_packageOrders;
};

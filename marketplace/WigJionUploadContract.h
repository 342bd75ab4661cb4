#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QString>
#include <QWidget>

#include <memory>

class ListPager;
class SelvardOption;
class UploadContractDelegate;
class UploadContractModel;
class WidSaleContract;

namespace Ui {
class WigJionUploadContract;
}

// The lawyer's contract samples for sale, filtered by listing status and
// loaded page by page: upload, preview, modify (the host opens the listing
// form) and delete. In the work bench (bench true) it also has a back button
// and slides in the samples clients bought; in the join wizard it is the
// first step.
class WigJionUploadContract final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigJionUploadContract)

public:
    WigJionUploadContract(QWidget *parent, bool benchFlag);
    ~WigJionUploadContract() override;

    bool isBench() const { return m_bench; }
    UploadContractModel *model() const { return m_model; }
    UploadContractDelegate *delegate() const { return m_delegate; }
    WidSaleContract *salePanel() const { return m_salePanel; }
    int currentPage() const;

signals:
    void signalFanhui();
    // The contract to describe and list.
    void signalPutawayContract(QString id);

public slots:
    // From page 1 with the current filter; the table empties at once.
    void updatContractList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotFanhui();
    void slotContractPreview(int row);
    void slotContractPutAway(int row);
    void slotDeleteContract(int row);
    void on_pushButton_upLoad_clicked();
    void slotContractUpload(bool result, const QString &msg);
    void slotContractList(bool result, const QString &msg, const SelvardNet::ContractList &list);
    void slotHetongSellRecordList(bool result, const QString &msg, const SelvardNet::ContractList &list);
    void slotDeleteContractReply(bool result);
    void on_comboBox_contractType_currentIndexChanged(int index);
    void on_pushButton_saleContrsct_clicked();
    void getSaleContract();
    void slotHoverRow(int row);

private:
    int currentFilter() const;

    std::unique_ptr<Ui::WigJionUploadContract> ui;
    SelvardOption *m_option;
    UploadContractModel *m_model;
    UploadContractDelegate *m_delegate;
    WidSaleContract *m_salePanel;
    ListPager *m_pager;
    const bool m_bench;
};

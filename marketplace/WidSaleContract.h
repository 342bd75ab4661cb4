#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QSet>
#include <QWidget>

#include <memory>

class ListPager;
class NetworkOption;
class UploadContractModel;

namespace Ui {
class WidSaleContract;
}

// The contract samples clients have bought, one page after the other as the
// table is scrolled. The host sends the requests (page 1 on resetPaging(),
// the others on signalGetNextPage) and hands the replies in.
class WidSaleContract final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidSaleContract)

public:
    explicit WidSaleContract(QWidget *parent);
    ~WidSaleContract() override;

    // Back to page 1, the next records replacing the rows; the token goes
    // with the request for page 1.
    QString resetPaging();
    int currentPage() const;
    // The token of the request for the current page.
    QString pageToken() const;
    // A form post of the host's option that fails in transport ends the
    // wait for the page asked for.
    void followFailures(NetworkOption *option);
    // True when the reply of that token is the one awaited; older replies
    // (before a reset) are to be dropped.
    bool acceptReply(const QString &token);
    void setSellRecords(const SelvardNet::ContractList &list);
    UploadContractModel *model() const { return m_model; }

signals:
    void signalFanhui();
    void signalGetNextPage();

public slots:
    // A buyer's avatar arrived: the rows are painted again.
    void slotFinishImage(const QString &path);

private:
    void fetchAvatar(const QString &url);

    std::unique_ptr<Ui::WidSaleContract> ui;
    UploadContractModel *m_model;
    ListPager *m_pager;
    // Page 1 is sent by the host with the token resetPaging() returns.
    bool m_resetting = false;
    // Avatar addresses being fetched: rows of one buyer share one fetch.
    QSet<QString> m_fetching;
};

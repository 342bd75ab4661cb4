#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

#include <memory>

class PackageContentModel;
class SelvardOption;

namespace Ui {
class WigPackageInfo;
}

// One legal-adviser package order in detail: the company, the package with
// its price and term, and its service items with the uses left.
class WigPackageInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPackageInfo)

public:
    explicit WigPackageInfo(QWidget *parent);
    ~WigPackageInfo() override;

    // Asks for the package; the page keeps what it shows until the reply.
    void setPackageOrderId(const QString &packageOrderId);
    PackageContentModel *model() const { return m_model; }

signals:
    void signalFanhui();

public slots:
    void slotAdviserPackageOrderContent(bool result, const SelvardNet::PackageContent &reply);

private:
    std::unique_ptr<Ui::WigPackageInfo> ui;
    SelvardOption *m_option;
    PackageContentModel *m_model;
};

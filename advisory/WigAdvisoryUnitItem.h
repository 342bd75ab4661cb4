#pragma once

#include "advisory/net/AdvisoryUnitNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigAdvisoryUnitItem;
}

// One unit of the unit list: name, contact, project cases and pending work,
// with co-lawyer, modify and delete buttons under the pointer. A click
// anywhere else opens the unit.
class WigAdvisoryUnitItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAdvisoryUnitItem)

public:
    explicit WigAdvisoryUnitItem(QWidget *parent);
    ~WigAdvisoryUnitItem() override;

    void setAdvisoryUnit(const AdvisoryUnitNet::AdvisoryUnit &unit);
    AdvisoryUnitNet::AdvisoryUnit advisoryUnit() const { return m_unit; }

signals:
    void signalDoubleClickedAdvisUnit(QString id, QString name);
    void signalModifyAdvisUnit(QString info);
    void signalDeleteAdvisUnit(QString id);
    void signalAdvisUnitLawyer(QString id, QString advosoryAllUserId);

public slots:
    void on_pushButton_modifyAdvisUnit_clicked();
    void on_pushButton_deleteAdvisUnit_clicked();
    void on_pushButton_advisUnitLawyer_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The name is elided again to the room the row's new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();
    void setEntered(bool entered);

    std::unique_ptr<Ui::WigAdvisoryUnitItem> ui;
    AdvisoryUnitNet::AdvisoryUnit m_unit;
};

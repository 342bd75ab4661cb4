#pragma once

#include "network/net/NetworkDefine.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class QPushButton;
class SelvardOption;

namespace Ui {
class WigLawyerAdvisoryType;
}

// The lawyer's areas of expertise: a grid of checkable buttons, four a row,
// of which at most four may be checked. Standalone it saves them itself.
class WigLawyerAdvisoryType final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerAdvisoryType)

public:
    WigLawyerAdvisoryType(QWidget *parent, bool standalone);
    ~WigLawyerAdvisoryType() override;

    // The ids of the checked areas, in grid order.
    QStringList selectedTypeIds() const;
    // One button per type, checked when its id is among selectedIds.
    void setAdvisoryTypes(const QStringList &selectedIds, const QVector<Network::CommonStrPair> &types);

private slots:
    void on_pushButton_saveAdvisoryType_clicked();

private:
    void slotTypeClicked(QPushButton *button);
    void slotUpdateLawyerAdvisoryType(bool result);

    std::unique_ptr<Ui::WigLawyerAdvisoryType> ui;
    SelvardOption *m_option;
    QVector<QPushButton *> m_buttons;
};

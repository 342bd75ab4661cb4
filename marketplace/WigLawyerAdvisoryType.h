#pragma once

#include "network/net/NetworkDefine.h"

#include <QPushButton>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class SelvardOption;

namespace Ui {
class WigLawyerAdvisoryType;
}

// The lawyer's areas of expertise: a grid of checkable buttons, four a row,
// of which at most four may be checked by clicking. With its save button it
// loads and stores the choice itself; without it, the profile form fills it
// and reads the choice back.
class WigLawyerAdvisoryType final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerAdvisoryType)

public:
    WigLawyerAdvisoryType(QWidget *parent, bool showSave);
    ~WigLawyerAdvisoryType() override;

    // Asks the service for the lawyer's choice and all types.
    void requestAdvisoryTypes();
    // One button per type, checked when its id is among checkedIds.
    void setAdvisoryTypes(const QStringList &checkedIds, const QVector<Network::CommonStrPair> &types);
    // The ids of the checked areas, in grid order.
    QStringList checkedTypeIds() const;

private slots:
    void slotGetLawyerAdvisoryType(bool result, const QStringList &ids,
                                   const QVector<Network::CommonStrPair> &list);
    void on_pushButton_save_clicked();
    void slotUpdateLawyerAdvisoryType(bool result);
    void slotButtonClicked();

private:
    QVector<QPushButton *> typeButtons() const;

    std::unique_ptr<Ui::WigLawyerAdvisoryType> ui;
    SelvardOption *m_option;
};

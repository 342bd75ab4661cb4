#pragma once

#include "service/net/PaidVideoDefine.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

namespace Ui {
class WigVideoAdvisoryType;
}

// The grid of checkable consultation-type buttons of the video centre, four
// a row: every type the service offers, the lawyer's own checked.
class WigVideoAdvisoryType final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigVideoAdvisoryType)

public:
    explicit WigVideoAdvisoryType(QWidget *parent = nullptr);
    ~WigVideoAdvisoryType() override;

    // Replaces every button.
    void setAdvisoryTypes(const QVector<PaidVideoDefine::videoAdvisoryType> &types,
                          const QStringList &selectedIds);
    // The checked types' identifiers, in the order of the types.
    QStringList selectedTypeIds();

private:
    QHash<QAbstractButton *, QString> m_typeIds;
    QStringList m_selectedIds;
    Ui::WigVideoAdvisoryType *ui;
};

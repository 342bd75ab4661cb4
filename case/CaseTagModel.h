#pragma once

#include "case/net/LawCaseNet.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The cases of the categories page, one checkable row each. The checked set
// is the membership the selected category is to get; it outlives page loads
// and searches, so cases that are not on screen keep their membership.
class CaseTagModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseTagModel)

public:
    explicit CaseTagModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A click on the check box toggles the row, whatever value comes with it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Both mark the rows from the checked set.
    void setCases(const QVector<LawCaseNet::LawCase> &cases);
    void appendCases(const QVector<LawCaseNet::LawCase> &cases);
    // Every row checked; the checked set stays as it is.
    void checkAll();
    void setCheckedIds(const QStringList &ids);
    QStringList checkedIds() const { return m_checkedIds; }
    LawCaseNet::LawCase caseAt(int row) const { return m_cases.value(row); }

private:
    void markFromCheckedIds(int from);

    QVector<LawCaseNet::LawCase> m_cases;
    QStringList m_checkedIds;
};

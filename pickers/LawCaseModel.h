#pragma once

#include "case/net/LawCaseNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The cases of the case picker, one column of names with a check box each.
// The ticked case is kept as its identifier, apart from the rows: it
// survives searches and page loads and may name a case that is not loaded.
// Ticking a case ticks it alone; ticking it again clears the choice.
class LawCaseModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(LawCaseModel)

public:
    explicit LawCaseModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void clearCases();
    // Adds a page after the rows already loaded, which stay as they are.
    void appendCases(const QVector<LawCaseNet::LawCase> &cases);
    void setSelectedCaseId(const QString &caseId);
    QString selectedCaseId() const { return m_selectedCaseId; }
    // The name of the first loaded case with this identifier, or "".
    QString caseNameOf(const QString &caseId) const;

private:
    void markChanged();

    QVector<LawCaseNet::LawCase> m_cases;
    QString m_selectedCaseId;
};

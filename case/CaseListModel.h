#pragma once

#include "case/net/LawCaseNet.h"

#include <QAbstractListModel>
#include <QVector>

// The cases of the case list, one row each, in the order the pages came.
// A page is appended as one insertion; texts far longer than a card can
// show are cut when they arrive, so that no row costs more to lay out,
// elide or keep than a card needs.
class CaseListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseListModel)

public:
    // The whole case (LawCaseNet::LawCase) under this role; its id under Qt::UserRole.
    static constexpr int kCaseRole = Qt::UserRole + 1;
    // Longest text kept per field: a card shows far less, elided.
    static constexpr int kMaxTextLength = 512;

    explicit CaseListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const LawCaseNet::LawCase &caseAt(int row) const;
    void appendCases(const QVector<LawCaseNet::LawCase> &cases);
    void clear();

private:
    QVector<LawCaseNet::LawCase> m_cases;
};

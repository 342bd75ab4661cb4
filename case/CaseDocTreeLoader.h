#pragma once

#include "common/RequestGeneration.h"
#include "network/net/NetworkDefine.h"

#include <QObject>
#include <QVector>

class LawCaseOption;
class QStandardItem;
class QStandardItemModel;

// Fills a tree model with a case's document tree ("lawCaseDoc") as the
// service hands it out: the top level first, then every folder as its own
// request, so the tree grows folder by folder while answers arrive. The first
// answer adds the case itself as the root. Every item is checkable and keeps
// its record under Qt::WhatsThisRole; ticking an item ticks everything below
// it. Used by the pickers that choose stored case documents.
class CaseDocTreeLoader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseDocTreeLoader)

public:
    CaseDocTreeLoader(QStandardItemModel *model, QObject *parent);

    // Empties the model and starts loading the case's tree.
    void load(const QString &caseName, const QString &lawCaseId);

    // The records of every ticked item, each item before its children; the
    // root's record has no allFileId.
    QVector<Network::CaseFile> checkedFiles() const;

    // The item that stands for the case; null until the first answer.
    QStandardItem *root() const { return m_root; }

public slots:
    void slotGetLawCaseDocList(const QVector<Network::CaseFile> &files);
    void slotItemChanged(QStandardItem *item);

private:
    void requestFolder(const QString &parentNodeId);
    QStandardItem *findParent(const QString &id) const;

    QStandardItemModel *m_model;
    LawCaseOption *m_caseOption;
    QStandardItem *m_root = nullptr;
    QString m_caseName;
    QString m_lawCaseId;
    bool m_ticking = false;
    // Every folder request of one load carries the load's number.
    RequestGeneration m_loadGeneration;
};

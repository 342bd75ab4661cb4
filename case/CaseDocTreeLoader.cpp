/*
 * Builds the tree from a chain of requests: load asks for the top level, and each answer adds its
 * records below their parent and asks again for every folder among them. Answers are matched by
 * load number and case, then placed by the parent id of their first record. The record stored on
 * each item is what ties the tree together, since both the parent search and checkedFiles read it
 * back.
 */
#include "case/CaseDocTreeLoader.h"

#include "case/net/LawCaseOption.h"
#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/Global.h"

#include <QStandardItemModel>

namespace {

constexpr int kRecordRole = Qt::WhatsThisRole;

Network::CaseFile recordOf(const QStandardItem *item)
{
    return item->data(kRecordRole).value<Network::CaseFile>();
}

QStandardItem *newItem(const QString &text, const QString &icon, const Network::CaseFile &record)
{
    auto *item = new QStandardItem(QIcon(icon), text);
    item->setCheckable(true);
    item->setData(QVariant::fromValue(record), kRecordRole);
    return item;
}

// The item whose record has id: item itself, then its subtree depth first.
QStandardItem *findBelow(QStandardItem *item, const QString &id)
{
    // The item itself is tested first, so the root can be found as a parent too.
    if (recordOf(item).id == id)
        return item;
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *found = findBelow(item->child(row), id))
            return found;
    }
    return nullptr;
}

void setSubtreeCheckState(QStandardItem *item, Qt::CheckState state)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        child->setCheckState(state);
        setSubtreeCheckState(child, state);
    }
}

} // namespace

CaseDocTreeLoader::CaseDocTreeLoader(QStandardItemModel *model, QObject *parent)
    : QObject(parent), m_model(model), m_caseOption(new LawCaseOption(this))
{
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseDocList, this,
            &CaseDocTreeLoader::slotGetLawCaseDocList);
    connect(m_model, &QStandardItemModel::itemChanged, this, &CaseDocTreeLoader::slotItemChanged);
}

void CaseDocTreeLoader::load(const QString &caseName, const QString &lawCaseId)
{
    m_caseName = caseName;
    m_lawCaseId = lawCaseId;
    m_model->removeRows(0, m_model->rowCount());
    // Removing the rows deleted the root item, so the pointer must not outlive them. Null also
    // tells the next answer to create a new root.
    m_root = nullptr;
    // Has to come before the request, which carries the current number; answers to earlier loads
    // then no longer match.
    m_loadGeneration.next();
    requestFolder(QString());
}

void CaseDocTreeLoader::requestFolder(const QString &parentNodeId)
{
    m_caseOption->getLawCaseDocList(Global::instance()->userInfo().allUserId, QString(), m_lawCaseId,
                                    QString(), parentNodeId, QStringLiteral("lawCaseDoc"),
                                    m_loadGeneration.current());
}

// Null when the model is empty or no item has the id. The root is the single top-level row added
// here, so searching from row 0 covers the tree.
QStandardItem *CaseDocTreeLoader::findParent(const QString &id) const
{
    QStandardItem *top = m_model->item(0);
    return top ? findBelow(top, id) : nullptr;
}

void CaseDocTreeLoader::slotGetLawCaseDocList(const QVector<Network::CaseFile> &files)
{
    // Folders of an earlier load, even of the same case, would be added twice.
    if (files.isEmpty() || !m_loadGeneration.isCurrent(m_caseOption->replyUserData()))
        return;
    const Network::CaseFile &first = files.first();
    // A late answer about the case shown before must not become this
    // case's root or branches.
    if (!first.lawCaseId.isEmpty() && first.lawCaseId != m_lawCaseId)
        return;
    QStandardItem *parent = nullptr;
    if (!m_root) {
        Network::CaseFile rootRecord;
        // The root takes the parent id of the top-level records, so a later answer naming that
        // parent finds it like any folder.
        rootRecord.id = first.parentNodeId;
        rootRecord.lawCaseId = first.lawCaseId;
        rootRecord.isFile = QStringLiteral("N");
        m_root = newItem(m_caseName, FILE_KIND_ICONS.value(0), rootRecord);
        m_model->appendRow(m_root);
        parent = m_root;
    } else {
        // The whole answer is hung under the parent of its first record. For a folder with id 7,
        // the records arrive with parentNodeId 7 and go below that item.
        parent = findParent(first.parentNodeId);
    }
    if (!parent)
        return;
    for (const Network::CaseFile &file : files) {
        parent->appendRow(
            newItem(file.name, FILE_KIND_ICONS.value(getFileKind(file.isFile, file.format)), file));
        // Requested after the folder's item is in the tree, so its answer can find it. An empty
        // folder's answer is dropped at the top and ends that branch.
        if (file.isFile == QLatin1String("N"))
            requestFolder(file.id);
    }
}

void CaseDocTreeLoader::slotItemChanged(QStandardItem *item)
{
    // Ticking the children changes items as well, which calls this slot again for each one. The
    // flag stops those nested calls, as the first call already covers the whole subtree.
    if (!item || m_ticking)
        return;
    m_ticking = true;
    setSubtreeCheckState(item, item->checkState());
    m_ticking = false;
}

QVector<Network::CaseFile> CaseDocTreeLoader::checkedFiles() const
{
    QVector<Network::CaseFile> files;
    // The wildcard matches every text, and the recursive search visits an item before its
    // children.
    const QList<QStandardItem *> items =
        m_model->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive, 0);
    for (const QStandardItem *item : items) {
        if (item->checkState() == Qt::Checked)
            files.append(recordOf(item));
    }
    return files;
}

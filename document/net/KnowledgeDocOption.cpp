#include "document/net/KnowledgeDocOption.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

namespace {

const QString kKnowledgeDocController = QStringLiteral("knowledgeDocController");

} // namespace

KnowledgeDocOption::KnowledgeDocOption(QObject *parent) : NetworkOption(parent) {}

QString KnowledgeDocOption::cappedTip()
{
    return QStringLiteral("文档过多，仅显示前%1个").arg(MaxListedDocuments);
}

void KnowledgeDocOption::getKnowledgeDocCategory(const QString &allUserId, const QString &parentNodeId,
                                                 const QString &keyword, const QString &order,
                                                 const QString &userData)
{
    postCategory(ActKnowledgeDocCategory, allUserId, parentNodeId, keyword, order, userData);
}

void KnowledgeDocOption::getKnowledgeDocCategoryDownload(const QString &userData, const QString &allUserId,
                                                         const QString &parentNodeId, const QString &keyword,
                                                         const QString &order)
{
    postCategory(ActKnowledgeDocCategoryDownload, allUserId, parentNodeId, keyword, order, userData);
}

void KnowledgeDocOption::postCategory(Action action, const QString &allUserId, const QString &parentNodeId,
                                      const QString &keyword, const QString &order, const QString &userData)
{
    post(kKnowledgeDocController, QStringLiteral("getKnowledgeDocCategory"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("order"), order},
          {QStringLiteral("parentNodeId"), parentNodeId}},
         action, userData);
}

void KnowledgeDocOption::getAllLawCaseDocList(const QString &allUserId)
{
    post(kKnowledgeDocController, QStringLiteral("getAllLawCaseDocList"),
         {{QStringLiteral("allUserId"), allUserId}}, ActAllLawCaseDocList);
}

void KnowledgeDocOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    // An error envelope (an object) or a body that is no JSON reads as an
    // empty list, so the owner still hears an answer.
    const QJsonArray nodes = JsonRules::parseDocument(body).array;
    // A folder or the tree shown in the browser holds at most
    // MaxListedDocuments nodes over all its levels: reading and showing more
    // would stall the window. A folder download takes every one.
    QVector<Network::CaseFile> files;
    if (actionId == ActKnowledgeDocCategoryDownload)
        parseCaseFileList(nodes, files);
    else
        m_capped = parseCaseFileTree(nodes, files, MaxListedDocuments);
    switch (actionId) {
    case ActKnowledgeDocCategory:
        emit signalGetKnowledgeDocCategory(files);
        break;
    case ActKnowledgeDocCategoryDownload:
        emit signalGetKnowledgeDocCategoryDownlaod(files, userData);
        break;
    case ActAllLawCaseDocList:
        emit signalGetAllLawCaseDocList(files);
        break;
    default:
        break;
    }
}

#pragma once

#include "network/net/NetworkDefine.h"
#include "network/net/NetworkOption.h"

#include <QVector>

// The knowledge repository's documents ("knowledgeDocController"): the
// content of one folder, the same for a folder download, and the whole
// folder tree. Every answer is a bare JSON array of nodes with their
// "childrenDocList"; anything else reads as an empty list.
class KnowledgeDocOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(KnowledgeDocOption)

public:
    // The most documents one folder of the browser, or the whole tree,
    // shows (counted over every level).
    static constexpr int MaxListedDocuments = 5000;
    // The tip shown when an answer held more.
    static QString cappedTip();

    explicit KnowledgeDocOption(QObject *parent);

    void getKnowledgeDocCategory(const QString &allUserId, const QString &parentNodeId,
                                 const QString &keyword, const QString &order,
                                 const QString &userData = QString());
    // userData comes back unchanged with the answer (the browser's target folder).
    void getKnowledgeDocCategoryDownload(const QString &userData, const QString &allUserId,
                                         const QString &parentNodeId, const QString &keyword,
                                         const QString &order);
    void getAllLawCaseDocList(const QString &allUserId);
    // Whether the last folder or tree answer held more than MaxListedDocuments.
    bool lastAnswerCapped() const { return m_capped; }

signals:
    void signalGetKnowledgeDocCategory(QVector<Network::CaseFile> reply);
    void signalGetKnowledgeDocCategoryDownlaod(QVector<Network::CaseFile> reply, QString path);
    void signalGetAllLawCaseDocList(QVector<Network::CaseFile> reply);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActKnowledgeDocCategory = 0,
        ActKnowledgeDocCategoryDownload = 1,
        ActAllLawCaseDocList = 6,
    };

    void postCategory(Action action, const QString &allUserId, const QString &parentNodeId,
                      const QString &keyword, const QString &order, const QString &userData);

    bool m_capped = false;
};

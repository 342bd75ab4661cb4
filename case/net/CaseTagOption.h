#pragma once

#include "case/net/CaseTagDefine.h"
#include "network/net/NetworkOption.h"

#include <QStringList>

// The client of the service's case categories ("lawCaseTagController"): the
// tags of a user (tagType 0) or of an advisory unit (tagType 1, with the
// unit's identifier), their order, and which cases a tag holds.
class CaseTagOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseTagOption)

public:
    explicit CaseTagOption(QObject *parent);

    // The userData of the reply being handled; empty outside a signal.

    void getLawCaseTagList(const QString &allUserId, int tagType, const QString &advisoryUnitId);
    // An empty tagId creates a tag; a tag's identifier renames it.
    void editLawCaseTag(const QString &allUserId, const QString &tagId, const QString &name, int tagType,
                        const QString &advisoryUnitId);
    void deleteLawCaseTag(const QString &tagId);
    // lawCaseIds: every case the tag is to hold; none sends only the tag.
    void updateLawCaseRelation(const QString &tagId, const QStringList &lawCaseIds);
    void getTagLawCaseIds(const QString &tagId, const QString &userData = QString());
    // tagIds: all tags in their new order. Nothing answers.
    void updateLawCaseTagSort(const QString &tagId, const QStringList &tagIds);

signals:
    void signalGetLawCaseTagList(QVector<CaseTagDefine::CaseTag> tags);
    void signalEditLawCaseTag(bool result, QString msg);
    void signalUpdateLawCaseRelation(bool result);
    void signalDeleteLawCaseTag(bool result);
    void signalGetTagLawCaseIds(QStringList lawCaseIds);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetLawCaseTagList = 0,
        ActEditLawCaseTag = 1,
        ActDeleteLawCaseTag = 2,
        ActUpdateLawCaseRelation = 3,
        ActGetTagLawCaseIds = 4,
        ActUpdateLawCaseTagSort = 5,
    };

    // tagId, then `listKey` as a JSON array of texts unless `ids` is empty.
    void postTagWithIds(const QString &actId, Action action, const QString &tagId, const QString &listKey,
                        const QStringList &ids);
};

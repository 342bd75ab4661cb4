/*
 * Sends the tag requests as form posts and turns their replies into typed signals. Each request
 * passes an Action along, and handleReply uses that number to choose how the body is read and
 * which signal is emitted. Requests with a list of identifiers go through postTagWithIds, the
 * others straight through post. A new sort order is sent without any signal following.
 */
#include "case/net/CaseTagOption.h"

#include "network/net/JsonRules.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kTagController = QStringLiteral("lawCaseTagController");

} // namespace

CaseTagOption::CaseTagOption(QObject *parent) : NetworkOption(parent) {}

void CaseTagOption::getLawCaseTagList(const QString &allUserId, int tagType, const QString &advisoryUnitId)
{
    post(kTagController, QStringLiteral("getLawCaseTagList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("tagType"), QString::number(tagType)},
          {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         ActGetLawCaseTagList);
}

// Creating and renaming share this request and its reply signal, which does not tell the two
// apart; a receiver that needs the difference has to remember what it asked for.
void CaseTagOption::editLawCaseTag(const QString &allUserId, const QString &tagId, const QString &name,
                                   int tagType, const QString &advisoryUnitId)
{
    post(kTagController, QStringLiteral("editLawCaseTag"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("tagId"), tagId},
          {QStringLiteral("name"), name},
          {QStringLiteral("tagType"), QString::number(tagType)},
          {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         ActEditLawCaseTag);
}

void CaseTagOption::deleteLawCaseTag(const QString &tagId)
{
    post(kTagController, QStringLiteral("deleteLawCaseTag"), {{QStringLiteral("tagId"), tagId}},
         ActDeleteLawCaseTag);
}

void CaseTagOption::updateLawCaseRelation(const QString &tagId, const QStringList &lawCaseIds)
{
    postTagWithIds(QStringLiteral("updateLawCaseRelation"), ActUpdateLawCaseRelation, tagId,
                   QStringLiteral("lawCaseIds"), lawCaseIds);
}

void CaseTagOption::getTagLawCaseIds(const QString &tagId, const QString &userData)
{
    post(kTagController, QStringLiteral("getTagLawCaseIds"), {{QStringLiteral("tagId"), tagId}},
         ActGetTagLawCaseIds, userData);
}

void CaseTagOption::updateLawCaseTagSort(const QString &tagId, const QStringList &tagIds)
{
    postTagWithIds(QStringLiteral("updateLawCaseTagSort"), ActUpdateLawCaseTagSort, tagId,
                   QStringLiteral("tagIds"), tagIds);
}

void CaseTagOption::postTagWithIds(const QString &actId, Action action, const QString &tagId,
                                   const QString &listKey, const QStringList &ids)
{
    // The form is built by hand because the list field is optional. With tagId "7" and the ids "a"
    // and "b" under "lawCaseIds", it carries tagId=7 and lawCaseIds=["a","b"]; with no ids it
    // carries the tagId alone.
    QUrlQuery form = dispatcherForm(kTagController, actId);
    addField(form, QStringLiteral("tagId"), tagId);
    if (!ids.isEmpty())
        addField(form, listKey, toJsonArrayString(ids));
    postRequest(form, action);
}

void CaseTagOption::handleReply(const QByteArray &body, const int &actionId, const QString & /*userData*/)
{
    const QJsonObject object = JsonRules::parseDocument(body).object;
    switch (actionId) {
    case ActGetLawCaseTagList:
        // A reply without a list is no answer: the bar keeps what it shows.
        if (object.contains(QStringLiteral("list"))) {
            // A list that is present but empty still emits, with no tags, so "no tags left" stays
            // distinct from "no answer".
            QVector<CaseTagDefine::CaseTag> tags;
            CaseTagDefine::readCaseTagList(JsonRules::array(object, QStringLiteral("list")), tags);
            emit signalGetLawCaseTagList(tags);
        }
        break;
    case ActEditLawCaseTag:
        // The service's message goes along with the result, whether the edit succeeded or not.
        emit signalEditLawCaseTag(isResultTrue(object), JsonRules::text(object, QStringLiteral("msg")));
        break;
    case ActDeleteLawCaseTag:
        emit signalDeleteLawCaseTag(isResultTrue(object));
        break;
    case ActUpdateLawCaseRelation:
        emit signalUpdateLawCaseRelation(isResultTrue(object));
        break;
    case ActGetTagLawCaseIds:
        // The reply names the list "lawCaseId", unlike the request's "lawCaseIds".
        emit signalGetTagLawCaseIds(JsonRules::textList(object, QStringLiteral("lawCaseId")).toList());
        break;
    // ActUpdateLawCaseTagSort lands here too, so a refused order raises no signal.
    default: // the new order needs no answer
        break;
    }
}

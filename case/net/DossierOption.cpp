/*
 * Posts the dossier requests of one case and answers each with its own signal. Every request
 * starts from the same two fields, user and case, and passes an Action that handleReply later
 * switches on. The two saves report a plain success flag, the two file-making requests report a
 * text, and the list request reports a parsed record.
 */
#include "case/net/DossierOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

const QString kController = QStringLiteral("lawCaseManager");

// Returns a fresh list by value, so the save requests can append their own field without touching
// another request's fields.
NetworkOption::FormFields caseFields(const QString &allUserId, const QString &lawCaseId)
{
    return {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("lawCaseId"), lawCaseId}};
}

} // namespace

DossierOption::DossierOption(QObject *parent) : NetworkOption(parent) {}

void DossierOption::getDossierList(const QString &allUserId, const QString &lawCaseId,
                                   const QString &userData)
{
    post(kController, QStringLiteral("getDossierList"), caseFields(allUserId, lawCaseId), ActGetDossierList,
         userData);
}

void DossierOption::saveDossier(const QString &allUserId, const QString &lawCaseId,
                                const QVector<DossierDefine::DossierItem> &items)
{
    FormFields fields = caseFields(allUserId, lawCaseId);
    if (!items.isEmpty()) {
        // Array order is the dossier's order, so the items are appended exactly as the caller
        // arranged them.
        QJsonArray list;
        for (const DossierDefine::DossierItem &item : items)
            list.append(QJsonObject{{QStringLiteral("lawCaseDocId"), item.lawCaseDocId},
                                    {QStringLiteral("allFileId"), item.allFileId},
                                    {QStringLiteral("name"), item.name}});
        // The whole list travels as one form field of compact JSON text. One item with document
        // "5", file "9" and name "a" becomes [{"allFileId":"9","lawCaseDocId":"5","name":"a"}].
        fields.append({QStringLiteral("dossierList"),
                       QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))});
    }
    post(kController, QStringLiteral("saveDossier"), fields, ActSaveDossier);
}

void DossierOption::saveDossierContent(const QString &allUserId, const QString &lawCaseId,
                                       const QString &content)
{
    FormFields fields = caseFields(allUserId, lawCaseId);
    // Unlike the document list, the remark is appended even when empty.
    fields.append({QStringLiteral("content"), content});
    post(kController, QStringLiteral("saveDossierContent"), fields, ActSaveDossierContent);
}

void DossierOption::mergePdfCatalog(const QString &allUserId, const QString &lawCaseId)
{
    post(kController, QStringLiteral("mergePdfCatalog"), caseFields(allUserId, lawCaseId),
         ActMergePdfCatalog);
}

void DossierOption::makePDF(const QString &allUserId, const QString &lawCaseId)
{
    post(kController, QStringLiteral("makePDF"), caseFields(allUserId, lawCaseId), ActMakePDF);
}

void DossierOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    QJsonParseError error;
    const QJsonObject reply = JsonRules::parseObject(body, &error);
    // A body that fails to parse is only logged. The switch still runs, so the request's signal is
    // emitted all the same and a waiting receiver gets its answer.
    if (error.error != QJsonParseError::NoError)
        qCDebug(lcNet) << "Json error ::: " << error.errorString();
    switch (actionId) {
    case ActGetDossierList:
        // Emitted without checking for a "list" field or a success flag, so a receiver cannot tell
        // a refused request from an empty dossier by this signal.
        emit signalGetDossierList(DossierDefine::parseGetDossierReply(reply));
        break;
    case ActSaveDossier:
        emit signalSaveDossier(isResultTrue(reply));
        break;
    case ActSaveDossierContent:
        emit signalSaveDossierContent(isResultTrue(reply));
        break;
    // "result" carries the made file's address; anything but text is none.
    case ActMergePdfCatalog:
        emit signalMergePdfCatalog(JsonRules::text(reply, "result"));
        break;
    case ActMakePDF:
        emit signalMakePDF(JsonRules::text(reply, "result"));
        break;
    default:
        break;
    }
}

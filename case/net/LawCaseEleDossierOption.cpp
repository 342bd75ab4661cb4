/*
 * Sends one form request per dossier operation and turns the answer to a known action into one
 * signal. A request method gives post() the controller, the service's method name, the fields and
 * an action id; handleReply receives that id again and uses it to choose the signal and the way
 * the body is read. The class stores nothing about pending requests, so the action id and userData
 * are what tie an answer to its request. A new operation needs an Action value, a request method,
 * a signal and a case in the switch.
 */
#include "case/net/LawCaseEleDossierOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kEleDossierController = QStringLiteral("dossierController");

// Form values are text, so a bool travels as a word. The words are part of the request format and
// must stay lower case as written.
QString onOff(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

LawCaseEleDossierOption::LawCaseEleDossierOption(QObject *parent) : NetworkOption(parent) {}

void LawCaseEleDossierOption::getDossierType(const QString &allUserId, const QString &parentId,
                                             const QString &allOfficeId, const QString &userData)
{
    post(kEleDossierController, QStringLiteral("getDossierType"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("parentId"), parentId},
          {QStringLiteral("allOfficeId"), allOfficeId}},
         ActGetDossierType, userData);
}

void LawCaseEleDossierOption::getDossierFile(const QString &allUserId, const QString &dossierTypeId,
                                             const QString &lawCaseId, const QString &userData)
{
    post(kEleDossierController, QStringLiteral("getDossierFile"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("dossierTypeId"), dossierTypeId},
          {QStringLiteral("lawCaseId"), lawCaseId}},
         ActGetDossierFile, userData);
}

void LawCaseEleDossierOption::deleteDossierFile(const QString &allUserId, const QString &dossierFileId)
{
    post(kEleDossierController, QStringLiteral("deleteDossierFile"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("dossierFileId"), dossierFileId}},
         ActDeleteDossierFile);
}

void LawCaseEleDossierOption::addDossierFile(const QString &allUserId, const QString &dossierTypeId,
                                             const QString &lawCaseId, const QMap<int, QString> &files)
{
    // An empty map still produces the text "[]", and the file list field is sent with it.
    QJsonArray list;
    // QMap iterates by ascending key, so insertion order does not matter: 2 -> "b" inserted before
    // 1 -> "a" still gives [{"allFileId":"a","sort":1},{"allFileId":"b","sort":2}]. A key occurs
    // once in the map, so two files cannot share a sort number in one request.
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        list.append(
            QJsonObject{{QStringLiteral("sort"), it.key()}, {QStringLiteral("allFileId"), it.value()}});
    // toJson returns UTF-8 bytes, hence fromUtf8; the whole array then travels as the text of a
    // single form field.
    const QString json = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    // Without noquote the stream would wrap the JSON in quotes and escape the ones inside it.
    qCDebug(lcNet).noquote() << "json str = " << json;
    post(kEleDossierController, QStringLiteral("addDossierFile"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("dossierTypeId"), dossierTypeId},
          {QStringLiteral("lawCaseId"), lawCaseId},
          {QString::fromLatin1(kFileListKey), json}},
         ActAddDossierFile);
}

void LawCaseEleDossierOption::updateDossierSort(const QString &allUserId, const QStringList &dossierFileIds)
{
    FormFields fields{{QStringLiteral("allUserId"), allUserId}};
    // With no ids the field is left out altogether instead of being sent as an empty array. No
    // sort numbers accompany the ids, so their position in the list is all that expresses the
    // wanted order.
    if (!dossierFileIds.isEmpty())
        fields.append({QStringLiteral("dossierFileIds"), toJsonArrayString(dossierFileIds.toVector())});
    post(kEleDossierController, QStringLiteral("updateDossierSort"), fields, ActUpdateDossierSort);
}

void LawCaseEleDossierOption::exportDossier(const QString &allUserId, const QString &dossierTypeId,
                                            const QString &lawCaseId)
{
    post(kEleDossierController, QStringLiteral("exportDossier"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("dossierTypeId"), dossierTypeId},
          {QStringLiteral("lawCaseId"), lawCaseId}},
         ActExportDossier);
}

void LawCaseEleDossierOption::editDossierType(const QString &allUserId, const QString &dossierTypeId,
                                              const QString &allOfficeId, const QString &parentId,
                                              const QString &name)
{
    // The same five fields go out for creating and for renaming; an empty dossierTypeId is sent as
    // an empty value, not omitted, and is what marks a new entry.
    post(kEleDossierController, QStringLiteral("editDossierType"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("dossierTypeId"), dossierTypeId},
          {QStringLiteral("allOfficeId"), allOfficeId},
          {QStringLiteral("parentId"), parentId},
          {QStringLiteral("name"), name}},
         ActEditDossierType);
}

void LawCaseEleDossierOption::deleteDossierType(const QString &allUserId, const QString &dossierTypeId)
{
    post(kEleDossierController, QStringLiteral("deleteDossierType"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("dossierTypeId"), dossierTypeId}},
         ActDeleteDossierType);
}

void LawCaseEleDossierOption::updateDossierFileBottomPage(const QString &dossierFileId, bool on)
{
    // Unlike the other requests, the two page-number switches send no allUserId; the file is named
    // by dossierFileId alone.
    post(kEleDossierController, QStringLiteral("updateDossierFileBottomPage"),
         {{QStringLiteral("showBottomPage"), onOff(on)}, {QStringLiteral("dossierFileId"), dossierFileId}},
         ActUpdateDossierFileBottomPage);
}

void LawCaseEleDossierOption::updateDossierFileTopPage(const QString &dossierFileId, bool on)
{
    post(kEleDossierController, QStringLiteral("updateDossierFileTopPage"),
         {{QStringLiteral("showTopPage"), onOff(on)}, {QStringLiteral("dossierFileId"), dossierFileId}},
         ActUpdateDossierFileTopPage);
}

void LawCaseEleDossierOption::handleReply(const QByteArray &body, const int &actionId,
                                          const QString &userData)
{
    // An array or a body that is no JSON is handled as an empty object: the
    // owner hears a failure.
    const QJsonObject reply = JsonRules::parseDocument(body).object;
    // Read once for all actions. A missing "result" counts as failure, and the signal is still
    // emitted so that a waiting receiver gets its answer.
    const bool res = JsonRules::flag(reply, QStringLiteral("result"));
    const QString msg = JsonRules::text(reply, QStringLiteral("msg"));
    switch (actionId) {
    case ActGetDossierType: {
        QVector<LawCaseEleDossierDefine::DossierTypeInfo> list;
        // The list is read whatever res says, so receivers must look at res before they take an
        // empty list to mean an empty catalogue.
        LawCaseEleDossierDefine::parseDossierTypeList(JsonRules::array(reply, QStringLiteral("data")), list);
        emit signalGetDossierType(res, list, userData);
        break;
    }
    case ActGetDossierFile: {
        QVector<LawCaseEleDossierDefine::DossierFileInfo> list;
        LawCaseEleDossierDefine::parseDossierFileList(JsonRules::array(reply, QStringLiteral("data")), list);
        // This signal has no userData parameter, unlike signalGetDossierType; a receiver that
        // passed some has to fetch it by replyUserData.
        emit signalGetDossierFile(res, list);
        break;
    }
    case ActDeleteDossierFile:
        emit signalDeleteDossierFile(res, msg);
        break;
    case ActAddDossierFile:
        emit signalAddDossierFile(res, msg);
        break;
    case ActUpdateDossierSort:
        emit signalUpdateDossierSort(res, msg);
        break;
    case ActExportDossier:
        // Carries the url in place of msg, so the service's message is not passed on when an
        // export fails.
        emit signalExportDossier(res, JsonRules::text(reply, QStringLiteral("url")));
        break;
    case ActEditDossierType:
        emit signalEditDossierType(res, msg);
        break;
    case ActDeleteDossierType:
        emit signalDeleteDossierType(res, msg);
        break;
    case ActUpdateDossierFileBottomPage:
        emit signalUpdateDossierFileBottomPage(res, msg);
        break;
    case ActUpdateDossierFileTopPage:
        emit signalUpdateDossierFileTopPage(res, msg);
        break;
    // An id without a case, such as 8, which the enum skips, is dropped without a signal.
    default:
        break;
    }
}

/*
 * Reads the dossier catalogue and the filed documents from JSON into plain records. The two list
 * functions pair a target vector with the matching single-record parser and leave the walk over
 * the array to JsonRules::readList. No state is kept, and ids are copied as they come, without
 * checking that a parent or dossier type exists.
 */
#include "case/net/LawCaseEleDossierDefine.h"

#include "network/net/JsonRules.h"

namespace LawCaseEleDossierDefine {

using JsonRules::flag;
using JsonRules::integer;
using JsonRules::text;

DossierTypeInfo parseDossierTypeInfo(const QJsonObject &object)
{
    DossierTypeInfo info;
    info.allUserId = text(object, QStringLiteral("allUserId"));
    info.parentId = text(object, QStringLiteral("parentId"));
    info.dossierTypeId = text(object, QStringLiteral("dossierTypeId"));
    info.name = text(object, QStringLiteral("name"));
    info.allOfficeId = text(object, QStringLiteral("allOfficeId"));
    // Copied only: the list keeps the order of the array, and nothing here arranges the entries by
    // this number.
    info.sort = integer(object, QStringLiteral("sort"));
    return info;
}

DossierFileInfo parseDossierFileInfo(const QJsonObject &object)
{
    DossierFileInfo info;
    info.dossierFileId = text(object, QStringLiteral("dossierFileId"));
    info.dossierTypeId = text(object, QStringLiteral("dossierTypeId"));
    info.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    info.allFileId = text(object, QStringLiteral("allFileId"));
    info.allUserId = text(object, QStringLiteral("allUserId"));
    info.fileName = text(object, QStringLiteral("fileName"));
    info.filePath = text(object, QStringLiteral("filePath"));
    info.format = text(object, QStringLiteral("format"));
    // Both flags need a JSON boolean; the string "true", which is how the update requests send
    // them, would read as false here.
    info.showBottomPage = flag(object, QStringLiteral("showBottomPage"));
    info.showTopPage = flag(object, QStringLiteral("showTopPage"));
    info.url = text(object, QStringLiteral("url"));
    info.sort = integer(object, QStringLiteral("sort"));
    return info;
}

void parseDossierTypeList(const QJsonArray &array, QVector<DossierTypeInfo> &list)
{
    JsonRules::readList(array, list, parseDossierTypeInfo);
}

void parseDossierFileList(const QJsonArray &array, QVector<DossierFileInfo> &list)
{
    JsonRules::readList(array, list, parseDossierFileInfo);
}

} // namespace LawCaseEleDossierDefine

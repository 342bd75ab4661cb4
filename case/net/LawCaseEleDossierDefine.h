#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of the electronic dossier: the office's two-level catalogue of
// dossier types and the case files filed under them.
namespace LawCaseEleDossierDefine {

// A catalogue entry: a category when parentId is empty, otherwise a dossier
// type of the category parentId.
struct DossierTypeInfo
{
    QString allUserId;
    QString parentId;
    QString dossierTypeId;
    QString name;
    QString allOfficeId;
    int sort = 0;
};

// One stored file filed under one dossier type of one case, with the two
// page-number flags of the exported PDF.
struct DossierFileInfo
{
    QString dossierFileId;
    QString dossierTypeId;
    QString lawCaseId;
    QString allFileId;
    QString allUserId;
    QString fileName;
    QString filePath;
    QString format;
    bool showBottomPage = false;
    bool showTopPage = false;
    QString url;
    int sort = 0;
};

// Texts only from JSON strings, the flags only from the JSON value true.
DossierTypeInfo parseDossierTypeInfo(const QJsonObject &object);
DossierFileInfo parseDossierFileInfo(const QJsonObject &object);
// Clear the target, then read every object element in order.
void parseDossierTypeList(const QJsonArray &array, QVector<DossierTypeInfo> &list);
void parseDossierFileList(const QJsonArray &array, QVector<DossierFileInfo> &list);

} // namespace LawCaseEleDossierDefine

Q_DECLARE_METATYPE(LawCaseEleDossierDefine::DossierTypeInfo)
Q_DECLARE_METATYPE(LawCaseEleDossierDefine::DossierFileInfo)

/*
 * Posts requests about legal databases, their article types and their entries to one service
 * controller and turns the answers into signals. Every request carries an action id; handleReply()
 * gets it back with the body and picks the reader and the signal by it alone. The readers copy
 * JSON objects field by field into the LegalDatabaseNet records, lists going through
 * JsonRules::readList with one reader per record. The current user's id is added to every request
 * here, so callers do not pass it. Updates and deletions are answered by a bare success flag, so a
 * caller who needs the new state asks for it again.
 */
#include "document/net/LegalDatabaseOption.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

namespace {

const QString kLegalDatabaseController = QStringLiteral("legalDatabaseController");

// The keys from here to kName serve both the requests and the readers, so a changed spelling
// alters both directions at once.
const QString kAllUserId = QStringLiteral("allUserId");
const QString kIntroduce = QStringLiteral("introduce");
const QString kDatabaseId = QStringLiteral("legalDatabaseId");
const QString kTypeId = QStringLiteral("legalDatabaseTypeId");
const QString kContentId = QStringLiteral("legalDatabaseContentId");
const QString kName = QStringLiteral("name");
const QString kUnitId = QStringLiteral("advisoryUnitId");
const QString kData = QStringLiteral("data");

QStringList textList(const QJsonObject &object, const QString &key)
{
    // The qualified name reaches the reader in JsonRules; without it the call would mean this
    // function itself. The result is converted because the records hold a QStringList.
    return QStringList(JsonRules::textList(object, key).toList());
}

// A database and a database offered to a unit share their fields.
template <class T> T readDatabase(const QJsonObject &object)
{
    // T needs these five fields under the same names. A field read here must exist in both
    // records, or one of the two instances no longer compiles.
    T info;
    info.allUserId = JsonRules::text(object, kAllUserId);
    info.choice = JsonRules::flag(object, QStringLiteral("choice"));
    info.introduce = JsonRules::text(object, kIntroduce);
    info.legalDatabaseId = JsonRules::text(object, kDatabaseId);
    info.name = JsonRules::text(object, kName);
    return info;
}

// Reads no "typeList" of its own, so the tree ends at the second level: anything nested below a
// subtype is left out.
LegalDatabaseNet::LegalDatabaseSubTypeInfo readSubType(const QJsonObject &object)
{
    LegalDatabaseNet::LegalDatabaseSubTypeInfo info;
    info.allUserId = JsonRules::text(object, kAllUserId);
    info.introduce = JsonRules::text(object, kIntroduce);
    info.legalDatabaseId = JsonRules::text(object, kDatabaseId);
    info.legalDatabaseTypeId = JsonRules::text(object, kTypeId);
    info.name = JsonRules::text(object, kName);
    info.parentTypeId = JsonRules::text(object, QStringLiteral("parentTypeId"));
    return info;
}

LegalDatabaseNet::LegalDatabaseTypeInfo readType(const QJsonObject &object)
{
    LegalDatabaseNet::LegalDatabaseTypeInfo info;
    info.allUserId = JsonRules::text(object, kAllUserId);
    info.introduce = JsonRules::text(object, kIntroduce);
    info.legalDatabaseId = JsonRules::text(object, kDatabaseId);
    info.legalDatabaseTypeId = JsonRules::text(object, kTypeId);
    info.name = JsonRules::text(object, kName);
    // The children are read together with their parent, so one pass over the answer builds both
    // levels of the tree.
    LegalDatabaseOption::readLegalDatabaseSubTypeInfoArray(
        JsonRules::array(object, QStringLiteral("typeList")), info.typeList);
    return info;
}

// Reads the short form used in lists, without the content, file ids or attachments;
// readLegalDatabaseContentInfo() reads those for a single entry.
LegalDatabaseNet::LegalDatabaseArticle readArticle(const QJsonObject &object)
{
    LegalDatabaseNet::LegalDatabaseArticle article;
    article.allUserId = JsonRules::text(object, kAllUserId);
    article.imgFileUrl = JsonRules::text(object, QStringLiteral("imgFileUrl"));
    article.legalDatabaseContentId = JsonRules::text(object, kContentId);
    article.legalDatabaseId = JsonRules::text(object, kDatabaseId);
    article.synopsis = JsonRules::text(object, QStringLiteral("synopsis"));
    article.title = JsonRules::text(object, QStringLiteral("title"));
    article.type = JsonRules::integer(object, QStringLiteral("type"));
    article.typeIds = textList(object, QStringLiteral("typeIds"));
    return article;
}

} // namespace

LegalDatabaseOption::LegalDatabaseOption(QObject *parent) : NetworkOption(parent) {}

void LegalDatabaseOption::getLegalDatabaseList()
{
    post(kLegalDatabaseController, QStringLiteral("getLegalDatabaseList"), {{kAllUserId, currentUserId()}},
         ActList);
}

void LegalDatabaseOption::updateLegalDatabase(const QString &legalDatabaseId, const QString &name,
                                              const QString &introduce)
{
    post(kLegalDatabaseController, QStringLiteral("updateLegalDatabase"),
         {{kDatabaseId, legalDatabaseId},
          {kName, name},
          {kIntroduce, introduce},
          {kAllUserId, currentUserId()}},
         ActUpdate);
}

// The signal for the answer carries the result but not the id, so the caller has to remember which
// database it asked to delete.
void LegalDatabaseOption::deleteLegalDatabase(const QString &legalDatabaseId)
{
    post(kLegalDatabaseController, QStringLiteral("deleteLegalDatabase"),
         {{kDatabaseId, legalDatabaseId}, {kAllUserId, currentUserId()}}, ActDelete);
}

// userData comes back to handleReply() with the answer, but the signal does not pass it on.
void LegalDatabaseOption::getLegalDatabaseTypeList(const QString &legalDatabaseId, const QString &userData)
{
    post(kLegalDatabaseController, QStringLiteral("getLegalDatabaseTypeList"),
         {{kDatabaseId, legalDatabaseId}, {kAllUserId, currentUserId()}}, ActTypeList, userData);
}

// parentTypeId places the type in the tree and is the field readSubType() reads back. Its key is
// spelled out in both places, so the two must change together.
void LegalDatabaseOption::updateLegalDatabaseType(const QString &legalDatabaseId,
                                                  const QString &legalDatabaseTypeId, const QString &name,
                                                  const QString &introduce, const QString &parentTypeId)
{
    post(kLegalDatabaseController, QStringLiteral("updateLegalDatabaseType"),
         {{kDatabaseId, legalDatabaseId},
          {kAllUserId, currentUserId()},
          {kTypeId, legalDatabaseTypeId},
          {kName, name},
          {kIntroduce, introduce},
          {QStringLiteral("parentTypeId"), parentTypeId}},
         ActUpdateType);
}

void LegalDatabaseOption::deleteLegalDatabaseType(const QString &legalDatabaseTypeId)
{
    post(kLegalDatabaseController, QStringLiteral("deleteLegalDatabaseType"),
         {{kAllUserId, currentUserId()}, {kTypeId, legalDatabaseTypeId}}, ActDeleteType);
}

void LegalDatabaseOption::getLegalDatabaseContentList(const QString &legalDatabaseId,
                                                      const QString &legalDatabaseTypeId,
                                                      const QString &keyword, const QString &userData)
{
    // "keywrod" is the service's own spelling of the search field.
    post(kLegalDatabaseController, QStringLiteral("getLegalDatabaseContentList"),
         {{kDatabaseId, legalDatabaseId},
          {kTypeId, legalDatabaseTypeId},
          {QStringLiteral("keywrod"), keyword},
          {kAllUserId, currentUserId()}},
         ActContentList, userData);
}

void LegalDatabaseOption::deleteLegalDatabaseContent(const QString &legalDatabaseContentId)
{
    post(kLegalDatabaseController, QStringLiteral("deleteLegalDatabaseContent"),
         {{kContentId, legalDatabaseContentId}, {kAllUserId, currentUserId()}}, ActDeleteContent);
}

void LegalDatabaseOption::getLegalDatabaseContentInfo(const QString &legalDatabaseContentId)
{
    post(kLegalDatabaseController, QStringLiteral("getLegalDatabaseContentInfo"),
         {{kContentId, legalDatabaseContentId}, {kAllUserId, currentUserId()}}, ActContentInfo);
}

// Sends the entry's texts and its files in one multipart request: first the form fields, then a
// map from local path to the form name of each file. type is text here, although the records hold
// it as a number.
void LegalDatabaseOption::updateLegalDatabaseContent(const QString &legalDatabaseContentId,
                                                     const QString &legalDatabaseId, const QString &title,
                                                     const QString &synopsis, const QString &content,
                                                     const QString &type, const QString &imagePath,
                                                     const QString &videoPath, const QStringList &typeIds,
                                                     const QStringList &attachmentPaths,
                                                     const QStringList &deletedFileIds)
{
    QUrlQuery form = dispatcherForm(kLegalDatabaseController, QStringLiteral("updateLegalDatabaseContent"));
    addField(form, kContentId, legalDatabaseContentId);
    addField(form, kAllUserId, currentUserId());
    addField(form, kDatabaseId, legalDatabaseId);
    addField(form, QStringLiteral("title"), title);
    addField(form, QStringLiteral("synopsis"), synopsis);
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("type"), type);
    // Each id gets a field of its own under the same key: two ids add two fields, an empty list
    // adds none. The deleted file ids below instead share one field as JSON array text.
    for (const QString &typeId : typeIds)
        addField(form, kTypeId, typeId);
    addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(deletedFileIds));

    // Keyed by path: a file named twice goes once, under the name set last.
    QMap<QString, QString> files;
    // An empty path means there is no image to send, and it must not become a key of the map. The
    // video path is treated the same way.
    if (!imagePath.isEmpty())
        files.insert(imagePath, QStringLiteral("uploaded_file"));
    if (!videoPath.isEmpty())
        files.insert(videoPath, QStringLiteral("video_file"));
    // Inserted last, so an attachment wins a shared path: image a.png with attachments a.png and
    // b.pdf gives two entries, both named "database_file". QMap sorts by key, so the order of
    // attachmentPaths is not kept.
    for (const QString &path : attachmentPaths)
        files.insert(path, QStringLiteral("database_file"));
    postMultipartMap(form, ActUpdateContent, files);
}

void LegalDatabaseOption::getUnitLegalDatabaseList(const QString &advisoryUnitId)
{
    post(kLegalDatabaseController, QStringLiteral("getUnitLegalDatabaseList"),
         {{kUnitId, advisoryUnitId}, {kAllUserId, currentUserId()}}, ActUnitList);
}

void LegalDatabaseOption::updateLegalDatabaseUnit(const QStringList &legalDatabaseIds,
                                                  const QString &advisoryUnitId)
{
    // The ids are packed as JSON array text into one field. An empty list is not stopped here: the
    // request still goes out.
    post(kLegalDatabaseController, QStringLiteral("updateLegalDatabaseUnit"),
         {{QStringLiteral("legalDatabaseIds"), toJsonArrayString(legalDatabaseIds)},
          {kUnitId, advisoryUnitId},
          {kAllUserId, currentUserId()}},
         ActUpdateUnit);
}

void LegalDatabaseOption::readLegalDatabaseInfoArray(const QJsonArray &array,
                                                     QVector<LegalDatabaseNet::LegalDatabaseInfo> &target)
{
    JsonRules::readList(array, target, &readDatabase<LegalDatabaseNet::LegalDatabaseInfo>);
}

void LegalDatabaseOption::readUnitLegalDatabaseInfoArray(
    const QJsonArray &array, QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> &target)
{
    JsonRules::readList(array, target, &readDatabase<LegalDatabaseNet::UnitLegalDatabaseInfo>);
}

void LegalDatabaseOption::readLegalDatabaseTypeInfoArray(
    const QJsonArray &array, QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> &target)
{
    // readType() calls the subtype reader below for its own children, so this one call fills both
    // levels.
    JsonRules::readList(array, target, &readType);
}

void LegalDatabaseOption::readLegalDatabaseSubTypeInfoArray(
    const QJsonArray &array, QVector<LegalDatabaseNet::LegalDatabaseSubTypeInfo> &target)
{
    // Also called from readType(), which stands outside the class, so it must remain a public
    // static member.
    JsonRules::readList(array, target, &readSubType);
}

void LegalDatabaseOption::readLegalDatabaseArticleArray(
    const QJsonArray &array, QVector<LegalDatabaseNet::LegalDatabaseArticle> &target)
{
    JsonRules::readList(array, target, &readArticle);
}

// Reads the fields of readArticle() again and adds the long ones. A key that both use as a
// literal, such as "synopsis", has to be changed in both places.
LegalDatabaseNet::LegalDatabaseContentInfo
LegalDatabaseOption::readLegalDatabaseContentInfo(const QJsonObject &object)
{
    LegalDatabaseNet::LegalDatabaseContentInfo info;
    info.allUserId = JsonRules::text(object, kAllUserId);
    info.content = JsonRules::text(object, QStringLiteral("content"));
    info.imgFileId = JsonRules::text(object, QStringLiteral("imgFileId"));
    info.imgFileUrl = JsonRules::text(object, QStringLiteral("imgFileUrl"));
    info.legalDatabaseContentId = JsonRules::text(object, kContentId);
    info.legalDatabaseId = JsonRules::text(object, kDatabaseId);
    info.synopsis = JsonRules::text(object, QStringLiteral("synopsis"));
    info.title = JsonRules::text(object, QStringLiteral("title"));
    info.type = JsonRules::integer(object, QStringLiteral("type"));
    info.typeIds = textList(object, QStringLiteral("typeIds"));
    info.videoFileId = JsonRules::text(object, QStringLiteral("videoFileId"));
    info.videoFileUrl = JsonRules::text(object, QStringLiteral("videoFileUrl"));
    parseFileModelList(JsonRules::array(object, QStringLiteral("fileList")), info.fileList);
    return info;
}

// Emits at most one signal per answer. A failed answer is signalled too, with res false, so
// whoever waits for it still hears the outcome.
void LegalDatabaseOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    Q_UNUSED(userData)
    const QJsonObject reply = JsonRules::parseDocument(body).object;
    // The lists below are read and sent whatever res says. A receiver must check res first: an
    // empty list with res false does not mean that nothing is stored.
    const bool res = isResultTrue(reply);
    // Read ahead for the list cases. The other cases leave it unused, and ActContentInfo reads the
    // same key as an object instead.
    const QJsonArray data = JsonRules::array(reply, kData);
    switch (actionId) {
    // The braces give list a scope of its own; without them the jump to a later case would cross
    // its initialisation, which C++ rejects.
    case ActList: {
        QVector<LegalDatabaseNet::LegalDatabaseInfo> list;
        readLegalDatabaseInfoArray(data, list);
        emit sigGetLegalDatabaseList(res, list);
        break;
    }
    case ActUpdate:
        emit sigUpdateLegalDatabase(res);
        break;
    case ActDelete:
        emit sigDeleteLegalDatabase(res);
        break;
    case ActTypeList: {
        QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> list;
        readLegalDatabaseTypeInfoArray(data, list);
        emit sigGetLegalDatabaseTypeList(res, list);
        break;
    }
    case ActUpdateType:
        emit sigUpdateLegalDatabaseType(res);
        break;
    case ActDeleteType:
        emit sigDeleteLegalDatabaseType(res);
        break;
    case ActContentList: {
        QVector<LegalDatabaseNet::LegalDatabaseArticle> list;
        readLegalDatabaseArticleArray(data, list);
        emit sigGetLegalDatabaseContentList(res, list);
        break;
    }
    case ActDeleteContent:
        emit sigDeleteLegalDatabaseContent(res);
        break;
    case ActContentInfo:
        emit sigGetLegalDatabaseContentInfo(res,
                                            readLegalDatabaseContentInfo(JsonRules::object(reply, kData)));
        break;
    case ActUpdateContent:
        emit sigUpdateLegalDatabaseContent(res);
        break;
    case ActUnitList: {
        QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> list;
        readUnitLegalDatabaseInfoArray(data, list);
        emit sigGetUnitLegalDatabaseList(res, list);
        break;
    }
    case ActUpdateUnit:
        emit sigUpdateLegalDatabaseUnit(res);
        break;
    // An id without a case ends here in silence. A new request therefore needs its own case and
    // signal, or its caller waits for an answer that is never announced.
    default:
        break;
    }
}

#include "DocumentRoutes.h"

#include "DevService.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

namespace {
namespace documentRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString FileController = QStringLiteral("fileController");
const QString KnowledgeController = QStringLiteral("knowledgeDocController");
const QString Knowledge = QStringLiteral("knowledgeDocs");
const QString Members = QStringLiteral("lawCaseMembers");
const QString Users = QStringLiteral("users");
const QString UploadPath = QStringLiteral("/devservice/uploads/");
const QString Children = QStringLiteral("childrenDocList");
const QStringList CaseTables{QStringLiteral("lawCaseDocs"), QStringLiteral("lawCaseMaterialDocs"),
                             QStringLiteral("shareCaseDocs"), QStringLiteral("receiveCaseDocs")};

QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

bool isTop(const QString &parentNodeId)
{
    return parentNodeId.isEmpty() || parentNodeId == QLatin1String("0");
}

Reply array(const QJsonArray &list)
{
    return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

Reply result(bool ok, const QString &msg = QString(), const QJsonArray &files = QJsonArray())
{
    QJsonObject reply{{QStringLiteral("result"), ok}, {QStringLiteral("msg"), msg}};
    if (ok)
        reply.insert(QStringLiteral("knowledgeDocList"), files);
    return DevService::json(reply);
}

// Adds node as the last child of the node parentId below nodes.
bool insertUnder(QJsonArray &nodes, const QString &parentId, const QJsonObject &node)
{
    for (int i = 0; i < nodes.size(); ++i) {
        QJsonObject current = nodes.at(i).toObject();
        QJsonArray children = current.value(Children).toArray();
        if (text(current, QStringLiteral("id")) == parentId)
            children.append(node);
        else if (!insertUnder(children, parentId, node))
            continue;
        current.insert(Children, children);
        nodes.replace(i, current);
        return true;
    }
    return false;
}

// The nodes below nodes whose parent is parentNodeId and whose name holds keyword.
void collectFolder(const QJsonArray &nodes, const QString &parentNodeId, const QString &keyword,
                   QJsonArray &found)
{
    for (const QJsonValue &value : nodes) {
        const QJsonObject node = value.toObject();
        const QString parent = text(node, QStringLiteral("parentNodeId"));
        if ((isTop(parentNodeId) ? isTop(parent) : parent == parentNodeId) &&
            (keyword.isEmpty() || text(node, QStringLiteral("name")).contains(keyword)))
            found.append(node);
        collectFolder(node.value(Children).toArray(), parentNodeId, keyword, found);
    }
}

class Documents final
{
public:
    explicit Documents(DevService &service) : m_service(service) {}

    // A node with its own and its children's addresses made absolute.
    QJsonObject served(QJsonObject node) const
    {
        const QString url = text(node, QStringLiteral("url"));
        if (url.startsWith(QLatin1Char('/')))
            node.insert(QStringLiteral("url"), m_service.baseUrl() + url);
        QJsonArray children;
        for (const QJsonValue &child : node.value(Children).toArray())
            children.append(served(child.toObject()));
        node.insert(Children, children);
        return node;
    }

    // The user's knowledge repository: its top-level nodes with their trees.
    QJsonArray knowledgeOf(const QString &userId) const
    {
        QJsonArray roots;
        for (const QJsonObject &node : m_service.store().table(Knowledge)) {
            if (text(node, QStringLiteral("allUserId")) == userId)
                roots.append(node);
        }
        return roots;
    }

    QJsonArray knowledgeFolder(const Request &request) const
    {
        QJsonArray found;
        collectFolder(knowledgeOf(request.field(QStringLiteral("allUserId"))),
                      request.field(QStringLiteral("parentNodeId")), request.field(QStringLiteral("keyword")),
                      found);
        QJsonArray list;
        for (const QJsonValue &node : found)
            list.append(served(node.toObject()));
        return list;
    }

    QJsonArray knowledgeTree(const QString &userId) const
    {
        QJsonArray list;
        for (const QJsonValue &node : knowledgeOf(userId))
            list.append(served(node.toObject()));
        return list;
    }

    bool isMember(const QString &lawCaseId, const QString &userId) const
    {
        return !lawCaseId.isEmpty() && m_service.store().findIf(Members, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("lawCaseId")) == lawCaseId &&
                   text(row, QStringLiteral("allUserId")) == userId;
        }) != nullptr;
    }

    // The table of a document source; "" when the request names none we keep.
    static QString tableOf(const Request &request)
    {
        return tableOfName(request.field(QStringLiteral("tableName")),
                           request.field(QStringLiteral("fileModule")));
    }

    static QString tableOfName(const QString &tableName, const QString &module)
    {
        if (tableName == QLatin1String("knowledge_doc"))
            return Knowledge;
        if (tableName == QLatin1String("law_case_material_doc"))
            return QStringLiteral("lawCaseMaterialDocs");
        if (tableName == QLatin1String("law_case_doc"))
            return module.isEmpty() || module == QLatin1String("lawCaseDoc") ? QStringLiteral("lawCaseDocs")
                                                                             : module + QStringLiteral("s");
        return QString();
    }

    // May the user add to this source? Case sources need a member of the case.
    bool mayAdd(const QString &table, const Request &request) const
    {
        return mayAdd(table, request, request.field(QStringLiteral("moduleId")));
    }

    bool mayAdd(const QString &table, const Request &request, const QString &lawCaseId) const
    {
        if (table.isEmpty())
            return false;
        return table == Knowledge || isMember(lawCaseId, request.field(QStringLiteral("allUserId")));
    }

    QJsonObject newNode(const Request &request, const QString &id, const QString &name, bool isFile) const
    {
        return newNode(request, id, name, isFile, request.field(QStringLiteral("moduleId")));
    }

    QJsonObject newNode(const Request &request, const QString &id, const QString &name, bool isFile,
                        const QString &lawCaseId) const
    {
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QString parent = request.field(QStringLiteral("parentNodeId"));
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString suffix = QFileInfo(name).suffix();
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("parentNodeId"), isTop(parent) ? QStringLiteral("0") : parent},
                           {QStringLiteral("allFileId"), isFile ? QStringLiteral("af") + id : QString()},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("format"),
                            isFile && !suffix.isEmpty() ? QStringLiteral(".") + suffix : QString()},
                           {QStringLiteral("created"), now},
                           {QStringLiteral("updated"), now},
                           {QStringLiteral("size"), 0},
                           {QStringLiteral("num"), 0},
                           {QStringLiteral("isFile"), isFile ? QStringLiteral("Y") : QStringLiteral("N")},
                           {QStringLiteral("url"), QString()},
                           {QStringLiteral("lawCaseId"), lawCaseId},
                           {QStringLiteral("creatname"), realname(userId)},
                           {QStringLiteral("status"), QStringLiteral("1")},
                           {QStringLiteral("allUserId"), userId},
                           {QStringLiteral("updateUserName"), realname(userId)},
                           {QStringLiteral("lawCaseDocId"), id},
                           {QStringLiteral("sort"), 0},
                           {Children, QJsonArray()}};
    }

    // Adds node below its parent in the table (at the top when the parent
    // is the top or unknown). Case tables hold one group per uploader.
    void add(const QString &table, const QJsonObject &node)
    {
        const QString parent = text(node, QStringLiteral("parentNodeId"));
        QVector<QJsonObject> &rows = m_service.store().table(table);
        if (table == Knowledge) {
            QJsonArray roots;
            for (const QJsonObject &row : rows)
                roots.append(row);
            if (isTop(parent) || !insertUnder(roots, parent, node))
                roots.append(node);
            rows.clear();
            for (const QJsonValue &row : roots)
                rows.append(row.toObject());
            return;
        }
        const QString lawCaseId = text(node, QStringLiteral("lawCaseId"));
        const QString userId = text(node, QStringLiteral("allUserId"));
        if (!isTop(parent)) {
            for (QJsonObject &group : rows) {
                if (text(group, QStringLiteral("lawCaseId")) != lawCaseId)
                    continue;
                QJsonArray docs = group.value(QStringLiteral("docList")).toArray();
                if (insertUnder(docs, parent, node)) {
                    group.insert(QStringLiteral("docList"), docs);
                    return;
                }
            }
        }
        for (QJsonObject &group : rows) {
            if (text(group, QStringLiteral("lawCaseId")) == lawCaseId &&
                text(group, QStringLiteral("allUserId")) == userId) {
                QJsonArray docs = group.value(QStringLiteral("docList")).toArray();
                docs.append(node);
                group.insert(QStringLiteral("docList"), docs);
                return;
            }
        }
        rows.append(QJsonObject{{QStringLiteral("lawCaseId"), lawCaseId},
                                {QStringLiteral("allUserId"), userId},
                                {QStringLiteral("lawyerName"), realname(userId)},
                                {QStringLiteral("headUrl"),
                                 QStringLiteral("/devservice/heads/") + userId + QStringLiteral(".png")},
                                {QStringLiteral("docList"), QJsonArray{node}}});
    }

    Reply upload(const Request &request)
    {
        const QString table = tableOf(request);
        if (!mayAdd(table, request))
            return result(false, QStringLiteral("没有权限"));
        QJsonArray files;
        for (const FakeService::Part &part : request.parts) {
            if (part.name != QLatin1String("uploaded_file"))
                continue;
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const QString name = QFileInfo(part.fileName).fileName();
            QJsonObject node = newNode(request, id, name.isEmpty() ? id : name, true);
            node.insert(QStringLiteral("size"), int(std::min<qint64>(part.data.size(), INT_MAX)));
            node.insert(QStringLiteral("url"), UploadPath + id);
            m_service.serveFile(UploadPath + id, part.data);
            add(table, node);
            files.append(served(node));
        }
        if (files.isEmpty())
            return result(false, QStringLiteral("没有文件"));
        return result(true, QString(), files);
    }

    Reply batchFolders(const Request &request)
    {
        const QString table = tableOf(request);
        if (!mayAdd(table, request))
            return result(false, QStringLiteral("没有权限"));
        const QJsonArray entries =
            QJsonDocument::fromJson(request.field(QStringLiteral("fileData")).toUtf8()).array();
        if (entries.isEmpty())
            return result(false, QStringLiteral("没有文件夹"));
        for (const QJsonValue &value : entries) {
            const QJsonObject entry = value.toObject();
            if (text(entry, QStringLiteral("id")).isEmpty() || text(entry, QStringLiteral("name")).isEmpty())
                return result(false, QStringLiteral("文件夹不完整"));
        }
        // Parents come before their sub-folders, so each finds its place.
        for (const QJsonValue &value : entries) {
            const QJsonObject entry = value.toObject();
            QJsonObject node = newNode(request, text(entry, QStringLiteral("id")),
                                       text(entry, QStringLiteral("name")), false);
            const QString parent = text(entry, QStringLiteral("parentNodeId"));
            node.insert(QStringLiteral("parentNodeId"), isTop(parent) ? QStringLiteral("0") : parent);
            add(table, node);
        }
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("msg"), QString()}});
    }

    // The tables a "tableName" reaches: a case's documents include the
    // shared and received ones.
    static QStringList tablesOf(const QString &tableName)
    {
        if (tableName == QLatin1String("knowledge_doc"))
            return {Knowledge};
        if (tableName == QLatin1String("law_case_material_doc"))
            return {QStringLiteral("lawCaseMaterialDocs")};
        if (tableName == QLatin1String("law_case_doc"))
            return {QStringLiteral("lawCaseDocs"), QStringLiteral("shareCaseDocs"),
                    QStringLiteral("receiveCaseDocs")};
        return {};
    }

    // Calls change with the node id wherever it lies in one of tables and the
    // user may change it (a member of its case, the owner of a knowledge
    // tree); change returns whether it kept the node. False when not found.
    bool withNode(const QStringList &tables, const QString &userId, const QString &id,
                  const std::function<bool(QJsonObject &)> &change)
    {
        if (id.isEmpty())
            return false;
        std::function<bool(QJsonArray &, bool &)> walk = [&](QJsonArray &nodes, bool &found) {
            for (int i = 0; i < nodes.size(); ++i) {
                QJsonObject node = nodes.at(i).toObject();
                if (text(node, QStringLiteral("id")) == id) {
                    found = true;
                    if (!(userId.isEmpty() || mayChange(node, userId)))
                        return false;
                    if (change(node))
                        nodes.replace(i, node);
                    else
                        nodes.removeAt(i);
                    return true;
                }
                QJsonArray children = node.value(Children).toArray();
                if (walk(children, found)) {
                    node.insert(Children, children);
                    nodes.replace(i, node);
                    return true;
                }
                if (found)
                    return false;
            }
            return false;
        };
        for (const QString &table : tables) {
            QVector<QJsonObject> &rows = m_service.store().table(table);
            bool found = false;
            if (table == Knowledge) {
                QJsonArray roots;
                for (const QJsonObject &row : rows)
                    roots.append(row);
                if (walk(roots, found)) {
                    rows.clear();
                    for (const QJsonValue &row : roots)
                        rows.append(row.toObject());
                    return true;
                }
            } else {
                for (QJsonObject &group : rows) {
                    QJsonArray docs = group.value(QStringLiteral("docList")).toArray();
                    if (walk(docs, found)) {
                        group.insert(QStringLiteral("docList"), docs);
                        return true;
                    }
                    if (found)
                        return false;
                }
            }
            if (found)
                return false;
        }
        return false;
    }

    bool mayChange(const QJsonObject &node, const QString &userId) const
    {
        const QString lawCaseId = text(node, QStringLiteral("lawCaseId"));
        return lawCaseId.isEmpty() ? text(node, QStringLiteral("allUserId")) == userId
                                   : isMember(lawCaseId, userId);
    }

    // The names in the folder parentNodeId of table, to keep new names apart.
    QStringList siblingNames(const QString &table, const QString &lawCaseId,
                             const QString &parentNodeId) const
    {
        QJsonArray all;
        for (const QJsonObject &row : m_service.store().table(table)) {
            if (table == Knowledge)
                all.append(row);
            else if (text(row, QStringLiteral("lawCaseId")) == lawCaseId)
                for (const QJsonValue &node : row.value(QStringLiteral("docList")).toArray())
                    all.append(node);
        }
        QJsonArray found;
        collectFolder(all, parentNodeId, QString(), found);
        QStringList names;
        for (const QJsonValue &node : found)
            names << text(node.toObject(), QStringLiteral("name"));
        return names;
    }

    static QString freeName(const QString &base, const QString &format, const QStringList &taken)
    {
        QString name = base + format;
        for (int n = 1; taken.contains(name); ++n)
            name = base + QStringLiteral("(%1)").arg(n) + format;
        return name;
    }

    static Reply bean(bool ok, const QJsonObject &node, const QString &msg = QString())
    {
        return DevService::json(
            {{QStringLiteral("result"), ok}, {QStringLiteral("msg"), msg}, {QStringLiteral("bean"), node}});
    }

    // A blank document an office program opens: Word and Excel formats get
    // the smallest Office Open XML package (those programs read it whatever
    // the name's ending); other formats start empty.
    static QByteArray emptyDocument(const QString &format)
    {
        const QString kind = format.toLower().remove(QLatin1Char('.'));
        QString resource;
        if (kind == QLatin1String("doc") || kind == QLatin1String("docx"))
            resource = QStringLiteral(":/devservice/office/empty.docx");
        else if (kind == QLatin1String("xls") || kind == QLatin1String("xlsx"))
            resource = QStringLiteral(":/devservice/office/empty.xlsx");
        QFile file(resource);
        return !resource.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // "新建Word" and its kin: an empty document of the format.
    Reply templateUpload(const Request &request)
    {
        const QString table = tableOf(request);
        if (!mayAdd(table, request))
            return bean(false, {}, QStringLiteral("没有权限"));
        const QString format = request.field(QStringLiteral("fileFormat"));
        const QString name = freeName(request.field(QStringLiteral("fileName")), format,
                                      siblingNames(table, request.field(QStringLiteral("moduleId")),
                                                   request.field(QStringLiteral("parentNodeId"))));
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QJsonObject node = newNode(request, id, name, true);
        const QByteArray content = emptyDocument(format);
        node.insert(QStringLiteral("url"), UploadPath + id);
        node.insert(QStringLiteral("size"), content.size());
        m_service.serveFile(UploadPath + id, content);
        add(table, node);
        return bean(true, served(node));
    }

    // An edited document sent back: it replaces the served bytes of the case
    // document or knowledge document, and the answer is the row as it now
    // stands (size, 修改人, 修改日期).
    Reply uploadUpdate(const Request &request)
    {
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QString allFileId = request.field(QStringLiteral("allFileId"));
        const auto upload =
            std::find_if(request.parts.cbegin(), request.parts.cend(), [](const FakeService::Part &part) {
                return part.name == QLatin1String("uploaded_file") && !part.fileName.isEmpty();
            });
        if (userId.isEmpty() || allFileId.isEmpty() || upload == request.parts.cend())
            return result(false);
        QJsonObject stored;
        const QStringList tables{QStringLiteral("lawCaseDocs"), QStringLiteral("lawCaseMaterialDocs"),
                                 QStringLiteral("shareCaseDocs"), QStringLiteral("receiveCaseDocs"),
                                 Knowledge};
        withNode(tables, userId, request.field(QStringLiteral("id")), [&](QJsonObject &node) {
            if (text(node, QStringLiteral("allFileId")) != allFileId ||
                !text(node, QStringLiteral("url")).startsWith(QLatin1Char('/')))
                return true;
            node.insert(QStringLiteral("size"), int(std::min<qint64>(upload->data.size(), INT_MAX)));
            node.insert(QStringLiteral("updated"),
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            node.insert(QStringLiteral("updateUserName"), realname(userId));
            stored = node;
            return true;
        });
        if (stored.isEmpty())
            return result(false);
        m_service.serveFile(text(stored, QStringLiteral("url")), upload->data);
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("bean"), served(stored)}});
    }

    Reply addFolder(const Request &request)
    {
        const QString table = tableOf(request);
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        if (!mayAdd(table, request, lawCaseId))
            return bean(false, {}, QStringLiteral("没有权限"));
        const QString name =
            freeName(request.field(QStringLiteral("name")), QString(),
                     siblingNames(table, lawCaseId, request.field(QStringLiteral("parentNodeId"))));
        QJsonObject node =
            newNode(request, QUuid::createUuid().toString(QUuid::WithoutBraces), name, false, lawCaseId);
        add(table, node);
        return bean(true, served(node));
    }

    Reply rename(const Request &request)
    {
        const QString name = request.field(QStringLiteral("name")).trimmed();
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            return bean(false, {}, QStringLiteral("名称不合法"));
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QString id = request.field(QStringLiteral("id"));
        const QStringList tables = tablesOf(request.field(QStringLiteral("tableName")));
        QJsonObject renamed;
        bool taken = false;
        const bool found = withNode(tables, userId, id, [&](QJsonObject &node) {
            for (const QString &table : tables) {
                const QStringList names = siblingNames(table, text(node, QStringLiteral("lawCaseId")),
                                                       text(node, QStringLiteral("parentNodeId")));
                if (names.contains(name) && text(node, QStringLiteral("name")) != name)
                    taken = true;
            }
            if (!taken) {
                node.insert(QStringLiteral("name"), name);
                node.insert(QStringLiteral("updated"),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            }
            renamed = node;
            return true;
        });
        if (!found)
            return bean(false, {}, QStringLiteral("没有权限"));
        if (taken)
            return bean(false, {}, QStringLiteral("名称已存在"));
        return bean(true, served(renamed));
    }

    Reply remove(const Request &request)
    {
        const QStringList tables = tablesOf(request.field(QStringLiteral("tableName")));
        const QString userId = request.field(QStringLiteral("allUserId"));
        QJsonArray ids;
        for (const QString &id : request.fields(QStringLiteral("id"))) {
            if (withNode(tables, userId, id, [](QJsonObject &) { return false; }))
                ids.append(id);
        }
        if (ids.isEmpty())
            return result(false, QStringLiteral("没有可删除的文件"));
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("ids"), ids}});
    }

    // A copy of node with fresh ids below parent, in the target case.
    QJsonObject copied(QJsonObject node, const QString &parent, const QString &lawCaseId,
                       const QString &userId)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        node.insert(QStringLiteral("id"), id);
        node.insert(QStringLiteral("lawCaseDocId"), id);
        node.insert(QStringLiteral("parentNodeId"), parent);
        node.insert(QStringLiteral("lawCaseId"), lawCaseId);
        node.insert(QStringLiteral("allUserId"), userId);
        if (!text(node, QStringLiteral("allFileId")).isEmpty())
            node.insert(QStringLiteral("allFileId"), QStringLiteral("af") + id);
        QJsonArray children;
        for (const QJsonValue &child : node.value(Children).toArray())
            children.append(copied(child.toObject(), id, lawCaseId, userId));
        node.insert(Children, children);
        return node;
    }

    // copeFile and cutFile: the records into the folder parentNodeId of
    // the target table; a move keeps the ids, a copy gets new ones.
    Reply paste(const Request &request, bool move)
    {
        const QString table = tableOfName(request.field(QStringLiteral("toTableName")),
                                          request.field(QStringLiteral("fileModule")));
        const QString lawCaseId = request.field(QStringLiteral("moduleId"));
        if (!mayAdd(table, request, lawCaseId))
            return result(false, QStringLiteral("没有权限"));
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QString parentField = request.field(QStringLiteral("parentNodeId"));
        const QString parent = isTop(parentField) ? QStringLiteral("0") : parentField;
        const QStringList from = tablesOf(request.field(QStringLiteral("fromTableName")));
        QJsonArray files;
        for (const QString &id : request.fields(QStringLiteral("id"))) {
            QJsonObject source;
            bool inside = false;
            withNode(from, userId, id, [&](QJsonObject &node) {
                source = node;
                // A folder never goes into itself or below itself.
                std::function<bool(const QJsonObject &)> holds = [&](const QJsonObject &n) {
                    if (text(n, QStringLiteral("id")) == parentField)
                        return true;
                    for (const QJsonValue &child : n.value(Children).toArray())
                        if (holds(child.toObject()))
                            return true;
                    return false;
                };
                inside = holds(node);
                return true;
            });
            if (source.isEmpty() || inside)
                continue;
            QJsonObject node;
            if (move) {
                withNode(from, userId, id, [](QJsonObject &) { return false; });
                node = source;
                node.insert(QStringLiteral("parentNodeId"), parent);
                node.insert(QStringLiteral("lawCaseId"), lawCaseId);
            } else {
                // A copy shares the stored file of its original.
                node = copied(source, parent, lawCaseId, userId);
            }
            add(table, node);
            files.append(served(node));
        }
        if (files.isEmpty())
            return result(false, QStringLiteral("没有可粘贴的文件"));
        return result(true, QString(), files);
    }

    Reply remark(const Request &request)
    {
        const QString description = request.field(QStringLiteral("description"));
        const bool found = withNode(tablesOf(request.field(QStringLiteral("tableName"))), QString(),
                                    request.field(QStringLiteral("id")), [&](QJsonObject &node) {
                                        node.insert(QStringLiteral("description"), description);
                                        return true;
                                    });
        return result(found);
    }

    // The MD5 of the stored file allFileId, asked before a working copy is
    // fetched again.
    Reply fileMd5(const Request &request)
    {
        const QString allFileId = request.field(QStringLiteral("allFileId"));
        QString url;
        std::function<void(const QJsonArray &)> find = [&](const QJsonArray &nodes) {
            for (const QJsonValue &value : nodes) {
                const QJsonObject node = value.toObject();
                if (!allFileId.isEmpty() && text(node, QStringLiteral("allFileId")) == allFileId)
                    url = text(node, QStringLiteral("url"));
                find(node.value(Children).toArray());
            }
        };
        for (const QString &table : CaseTables + QStringList{Knowledge}) {
            for (const QJsonObject &row : m_service.store().table(table)) {
                if (table == Knowledge)
                    find(QJsonArray{row});
                else
                    find(row.value(QStringLiteral("docList")).toArray());
            }
        }
        if (url.isEmpty())
            return DevService::json({{QStringLiteral("result"), QString()}});
        return DevService::json(
            {{QStringLiteral("allFileId"), allFileId}, {QStringLiteral("result"), m_service.servedMd5(url)}});
    }

    // The seeded repository, its files served with a short text each.
    void seed()
    {
        QFile file(QStringLiteral(":/devservice/documents.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("torvale-devservice: the built-in document data is missing");
        const QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
        QVector<QJsonObject> &rows = m_service.store().table(Knowledge);
        std::function<void(const QJsonArray &)> serve = [&](const QJsonArray &nodes) {
            for (const QJsonValue &value : nodes) {
                const QJsonObject node = value.toObject();
                const QString url = text(node, QStringLiteral("url"));
                if (url.startsWith(QLatin1Char('/')))
                    m_service.serveFile(url, (QStringLiteral("Torvale 开发服务示例文件：") +
                                              text(node, QStringLiteral("name")) + QLatin1Char('\n'))
                                                 .toUtf8());
                serve(node.value(Children).toArray());
            }
        };
        const QJsonArray roots = data.value(Knowledge).toArray();
        serve(roots);
        for (const QJsonValue &root : roots)
            rows.append(root.toObject());
        // The other cases' documents, materials and the advisory-unit
        // cases' shared and received documents: one group per uploader.
        for (const QString &table : CaseTables) {
            for (const QJsonValue &value : data.value(table).toArray()) {
                const QJsonObject group = value.toObject();
                serve(group.value(QStringLiteral("docList")).toArray());
                m_service.store().table(table).append(group);
            }
        }
    }

private:
    QString realname(const QString &userId) const
    {
        const QJsonObject *user = m_service.store().find(Users, QStringLiteral("allUserId"), userId);
        return user ? text(*user, QStringLiteral("realname")) : QString();
    }

    DevService &m_service;
};

} // namespace documentRoutes
} // namespace

void DocumentRoutes::install(DevService &service)
{
    using namespace documentRoutes;
    const auto docs = std::make_shared<Documents>(service);
    docs->seed();
    service.route(FileController, QStringLiteral("fileUpload"),
                  [docs](const Request &request) { return docs->upload(request); });
    service.route(FileController, QStringLiteral("batchUploadFolder"),
                  [docs](const Request &request) { return docs->batchFolders(request); });
    service.route(FileController, QStringLiteral("fileUploadUpdate"),
                  [docs](const Request &request) { return docs->uploadUpdate(request); });
    service.route(FileController, QStringLiteral("templateUpload"),
                  [docs](const Request &request) { return docs->templateUpload(request); });
    service.route(FileController, QStringLiteral("addFolder"),
                  [docs](const Request &request) { return docs->addFolder(request); });
    service.route(FileController, QStringLiteral("modifyFileOrFolder"),
                  [docs](const Request &request) { return docs->rename(request); });
    service.route(FileController, QStringLiteral("deleteFile"),
                  [docs](const Request &request) { return docs->remove(request); });
    service.route(FileController, QStringLiteral("copeFile"),
                  [docs](const Request &request) { return docs->paste(request, false); });
    service.route(FileController, QStringLiteral("cutFile"),
                  [docs](const Request &request) { return docs->paste(request, true); });
    service.route(FileController, QStringLiteral("updateFileRemark"),
                  [docs](const Request &request) { return docs->remark(request); });
    service.route(QStringLiteral("mobileFileController"), QStringLiteral("getFileMd5"),
                  [docs](const Request &request) { return docs->fileMd5(request); });
    service.route(KnowledgeController, QStringLiteral("getKnowledgeDocCategory"),
                  [docs](const Request &request) { return array(docs->knowledgeFolder(request)); });
    service.route(
        KnowledgeController, QStringLiteral("getAllLawCaseDocList"), [docs](const Request &request) {
            return array(
                DevService::foldersOnly(docs->knowledgeTree(request.field(QStringLiteral("allUserId")))));
        });
}

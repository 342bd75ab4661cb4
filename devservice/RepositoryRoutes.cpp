/*
 * Answers requests about web pages saved in catalogues and about legal databases with their types,
 * entries, uploaded files and links to units. The install function builds one shared Repository,
 * has it fill its tables from the built-in data, and then registers a handler for each action. A
 * handler reads the request's fields, checks the user or owner where its rules call for it,
 * changes rows in the service's store and answers through one common reply form. Seeding comes
 * before registration, so the tables and seeded files are in place before a request can reach a
 * handler. Addresses are stored plainly and converted only in the copies sent out.
 */
#include "RepositoryRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <memory>

namespace {
namespace repositoryRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString WebController = QStringLiteral("webpageShareController");
const QString LegalController = QStringLiteral("legalDatabaseController");
// These table names double as the keys of the seed data, so renaming one here means renaming the
// matching array in the built-in JSON as well.
const QString Catalogs = QStringLiteral("webpageShareCatalogs");
const QString Shares = QStringLiteral("webpageShares");
const QString Databases = QStringLiteral("legalDatabases");
const QString Types = QStringLiteral("legalDatabaseTypes");
const QString Contents = QStringLiteral("legalDatabaseContents");
const QString UnitLinks = QStringLiteral("legalDatabaseUnits");
// This table is only looked up here, to check user ids. The seeding below does not fill it, so its
// rows have to come from elsewhere in the service.
const QString Users = QStringLiteral("users");
// Serves both as the address prefix of published files and, with a colon in front, as the resource
// folder that holds the seeded covers.
const QString FilePath = QStringLiteral("/devservice/legal/");
const int DefaultPageSize = 20;
const int MaxPageSize = 100;

// Goes through QVariant so that a number reads as text too: 12 gives "12", where QJsonValue's own
// toString would give an empty string. A missing key also gives an empty string, so callers can't
// tell it from an empty value.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

QString field(const Request &request, const char *name)
{
    return request.field(QString::fromLatin1(name));
}

// The status keys are inserted after the extra ones, so they win if a caller passes the same
// names. A failed reply still carries its extra keys, which lets the list handlers send their list
// along with result false.
Reply result(bool ok, const QJsonObject &extra = QJsonObject())
{
    QJsonObject reply = extra;
    reply.insert(QStringLiteral("result"), ok);
    reply.insert(QStringLiteral("msg"), ok ? QStringLiteral("操作成功") : QStringLiteral("操作失败"));
    return DevService::json(reply);
}

// Local time without a zone, in a form whose text order is also its time order.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString today()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
}

// A name that is absent from the data gives an empty table rather than an error, and a row that
// isn't an object becomes an empty object.
QVector<QJsonObject> seedTable(const QJsonObject &data, const QString &name)
{
    QVector<QJsonObject> rows;
    for (const QJsonValue &row : data.value(name).toArray())
        rows.append(row.toObject());
    return rows;
}

// Holds the handlers and the little state they share: the service, whose store keeps the rows, and
// a counter for uploaded files. Handlers that must look up a single row work on a pointer to it in
// the store, so such a pointer must not be used after rows are added to or removed from that
// table.
class Repository final
{
public:
    explicit Repository(DevService &service) : m_service(service) {}

    DevStore &store() { return m_service.store(); }

    // Replaces the six tables listed below with the built-in rows. It has to run before requests
    // are served, since a later call would discard what users have changed.
    void seed()
    {
        QFile file(QStringLiteral(":/devservice/repository.json"));
        // The resource is part of the program, so its absence is a build error, and qFatal ends
        // the process at once instead of starting with empty tables.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("torvale-devservice: the built-in repository data is missing");
        const QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
        for (const QString &table : {Catalogs, Shares, Databases, Types, Contents, UnitLinks})
            store().table(table) = seedTable(data, table);
        // Needs the entries table to be filled already, because it finds the files to publish by
        // walking the entries.
        serveSeededFiles();
    }

    // The seeded entries' covers come with the service; their attachments
    // are made up, one line naming the file.
    void serveSeededFiles()
    {
        for (const QJsonObject &content : store().table(Contents)) {
            const QString cover = text(content, QStringLiteral("imgFileUrl"));
            if (cover.startsWith(FilePath)) {
                // Maps the address to a resource by its tail: "/devservice/legal/a.png" is read
                // from ":/devservice/legal/a.png". A cover without a matching resource is skipped,
                // and its entry stays listed.
                QFile picture(QStringLiteral(":/devservice/legal/") + cover.mid(FilePath.size()));
                if (picture.open(QIODevice::ReadOnly))
                    m_service.serveFile(cover, picture.readAll());
            }
            for (const QJsonValue &value : content.value(QStringLiteral("fileList")).toArray()) {
                const QJsonObject file = value.toObject();
                const QString url = text(file, QStringLiteral("url"));
                if (url.startsWith(FilePath))
                    m_service.serveFile(url,
                                        (text(file, QStringLiteral("name")) + QLatin1Char('\n')).toUtf8());
            }
        }
    }

    // The pointer from the lookup turns into a bool, so an id that matches no row is simply not a
    // user.
    bool isUser(const QString &userId) { return store().find(Users, QStringLiteral("allUserId"), userId); }

    // ---- collection catalogues and saved web pages ----

    static QJsonObject servedShare(QJsonObject share)
    {
        // The address goes out as Base64 of its UTF-8 bytes: "a/b" becomes "YS9i". A receiver has
        // to decode it before use.
        share.insert(QStringLiteral("url"),
                     QString::fromLatin1(text(share, QStringLiteral("url")).toUtf8().toBase64()));
        return share;
    }

    // Both lookups return the stored row itself, or null for an unknown id, so writing through the
    // pointer changes the table directly.
    QJsonObject *catalogOf(const QString &id) { return store().find(Catalogs, QStringLiteral("id"), id); }
    QJsonObject *shareOf(const QString &id) { return store().find(Shares, QStringLiteral("id"), id); }

    // Refuses an unknown user or a name that is blank after trimming. The new catalogue is sent
    // back so that the caller learns its id without fetching the list again.
    Reply addCatalog(const Request &request)
    {
        const QString userId = field(request, "userId");
        const QString name = field(request, "name").trimmed();
        if (!isUser(userId) || name.isEmpty())
            return result(false);
        const QJsonObject catalog{
            {QStringLiteral("id"), store().nextId(Catalogs, QStringLiteral("id"), "wc", 1)},
            {QStringLiteral("name"), name},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("createDate"), now()},
            {QStringLiteral("createDateStr"), today()}};
        // Newest first, as the client shows a new catalogue on top.
        store().table(Catalogs).prepend(catalog);
        return result(true, {{QStringLiteral("catalog"), catalog}});
    }

    // The name is trimmed before the check, so a name of spaces alone is refused and the old one
    // stays.
    Reply renameCatalog(const Request &request)
    {
        QJsonObject *catalog = catalogOf(field(request, "id"));
        const QString name = field(request, "name").trimmed();
        if (!catalog || name.isEmpty())
            return result(false);
        catalog->insert(QStringLiteral("name"), name);
        return result(true, {{QStringLiteral("catalog"), *catalog}});
    }

    Reply renameShare(const Request &request)
    {
        QJsonObject *share = shareOf(field(request, "id"));
        const QString title = field(request, "title").trimmed();
        if (!share || title.isEmpty())
            return result(false);
        share->insert(QStringLiteral("title"), title);
        // The reply takes its row after the change, so it shows the new title, and it goes through
        // servedShare as the list does, so the address has the same encoding in both.
        return result(true, {{QStringLiteral("webpageShare"), servedShare(*share)}});
    }

    Reply catalogList(const Request &request)
    {
        const QString userId = field(request, "userId");
        QJsonArray list;
        for (const QJsonObject &catalog : store().table(Catalogs)) {
            if (text(catalog, QStringLiteral("userId")) == userId)
                list.append(catalog);
        }
        // Success depends on the user, not on the list: a known user without catalogues gets
        // result true and an empty list.
        return result(isUser(userId), {{QStringLiteral("list"), list}});
    }

    // Lists the pages of one catalogue, optionally narrowed to titles containing the given text in
    // any letter case. Filtering comes before paging, so the total and the page count describe the
    // matches and not the whole catalogue.
    Reply shareList(const Request &request)
    {
        const QString userId = field(request, "userId");
        const QString catalogId = field(request, "catalogId");
        const QString title = field(request, "title");
        qint64 pageSize = Paging::number(request, QStringLiteral("pageSize"));
        // A missing, zero or negative size falls back to 20, and larger ones are cut to 100: a
        // request for 500 is answered with pageSize 100. The reply reports the size used, so a
        // client should page by that value.
        if (pageSize <= 0)
            pageSize = DefaultPageSize;
        pageSize = std::min<qint64>(pageSize, MaxPageSize);
        const QJsonObject *catalog = catalogOf(catalogId);
        // The catalogue must exist and belong to the user. Otherwise nothing is collected, and the
        // reply has result false with a total of 0.
        const bool owned = catalog && text(*catalog, QStringLiteral("userId")) == userId;
        QVector<QJsonObject> found;
        if (owned) {
            for (const QJsonObject &share : store().table(Shares)) {
                if (text(share, QStringLiteral("catalogId")) == catalogId &&
                    (title.isEmpty() ||
                     text(share, QStringLiteral("title")).contains(title, Qt::CaseInsensitive)))
                    found.append(share);
            }
        }
        const Paging::Page page =
            Paging::page(found.size(), Paging::number(request, QStringLiteral("pageNum")), pageSize);
        QJsonArray list;
        // The page is a half-open range, with first included and end left out, and only the rows
        // on it are copied and encoded.
        for (qint64 i = page.first; i < page.end; ++i)
            list.append(servedShare(found.at(int(i))));
        return result(owned, {{QStringLiteral("pageNum"), page.number},
                              {QStringLiteral("pageSize"), pageSize},
                              {QStringLiteral("total"), found.size()},
                              {QStringLiteral("totalPage"), page.totalPages},
                              {QStringLiteral("list"), list}});
    }

    Reply deleteShare(const Request &request)
    {
        const QString id = field(request, "id");
        // Checked first because removal alone would not tell an unknown id from a deleted one, and
        // the caller needs result false for the former.
        if (!shareOf(id))
            return result(false);
        store().removeIf(Shares,
                         [&](const QJsonObject &share) { return text(share, QStringLiteral("id")) == id; });
        return result(true);
    }

    Reply deleteCatalog(const Request &request)
    {
        const QString id = field(request, "id");
        if (!catalogOf(id))
            return result(false);
        store().removeIf(Catalogs,
                         [&](const QJsonObject &row) { return text(row, QStringLiteral("id")) == id; });
        // The pages go with their catalogue. Left behind, they could no longer be listed, since
        // shareList answers only for a catalogue that exists.
        store().removeIf(
            Shares, [&](const QJsonObject &row) { return text(row, QStringLiteral("catalogId")) == id; });
        return result(true);
    }

    // Moves or copies a web page into another catalogue of the same user.
    Reply placeShare(const Request &request, bool copy)
    {
        QJsonObject *share = shareOf(field(request, "id"));
        const QJsonObject *target = catalogOf(field(request, "catalogId"));
        // Compares the owners of the two rows with each other, so a page can't end up in another
        // user's catalogue.
        if (!share || !target ||
            text(*target, QStringLiteral("userId")) != text(*share, QStringLiteral("userId")))
            return result(false);
        const QString catalogId = text(*target, QStringLiteral("id"));
        // A move changes only the catalogue id in the stored row, so the page keeps its id, its
        // dates and its place in the table.
        if (!copy) {
            share->insert(QStringLiteral("catalogId"), catalogId);
            return result(true);
        }
        // The copy is taken by value before the append further down, because appending can move
        // the table's rows and leave the share pointer dangling. It gets a new id and new dates,
        // while its title, address and owner carry over.
        QJsonObject twin = *share;
        twin.insert(QStringLiteral("id"), store().nextId(Shares, QStringLiteral("id"), "wp", 1));
        twin.insert(QStringLiteral("catalogId"), catalogId);
        twin.insert(QStringLiteral("createDate"), now());
        twin.insert(QStringLiteral("createDateStr"), today());
        store().table(Shares).append(twin);
        return result(true);
    }

    // ---- legal databases ----

    // The database id of the request when it belongs to the user, else "".
    QString ownedDatabase(const QString &databaseId, const QString &userId)
    {
        const QJsonObject *database = store().find(Databases, QStringLiteral("legalDatabaseId"), databaseId);
        // An empty user id is refused outright: a row without an owner reads as an empty string
        // too, and the two would otherwise count as equal.
        return database && !userId.isEmpty() && text(*database, QStringLiteral("allUserId")) == userId
                   ? databaseId
                   : QString();
    }

    // Finds a type or an entry and checks its owner through the database it belongs to, not
    // through the user id in the record itself. Null covers both an unknown id and a record of
    // another user, so callers answer the two cases alike.
    QJsonObject *ownedRecord(const QString &table, const QString &key, const QString &id,
                             const QString &userId)
    {
        QJsonObject *record = store().find(table, key, id);
        if (!record || ownedDatabase(text(*record, QStringLiteral("legalDatabaseId")), userId).isEmpty())
            return nullptr;
        return record;
    }

    Reply databaseList(const Request &request)
    {
        const QString userId = field(request, "allUserId");
        QJsonArray data;
        for (const QJsonObject &database : store().table(Databases)) {
            if (text(database, QStringLiteral("allUserId")) == userId)
                data.append(database);
        }
        return result(isUser(userId), {{QStringLiteral("data"), data}});
    }

    // Creates a database when no id is sent and otherwise edits the one named. The introduction is
    // overwritten on each edit, so a client must send it again even when only the name changes.
    Reply updateDatabase(const Request &request)
    {
        const QString userId = field(request, "allUserId");
        const QString id = field(request, "legalDatabaseId");
        const QString name = field(request, "name").trimmed();
        if (name.isEmpty() || !isUser(userId))
            return result(false);
        if (id.isEmpty()) {
            store().table(Databases).append(
                {{QStringLiteral("legalDatabaseId"),
                  store().nextId(Databases, QStringLiteral("legalDatabaseId"), "ld", 1)},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("introduce"), field(request, "introduce")},
                 {QStringLiteral("allUserId"), userId},
                 {QStringLiteral("choice"), false}});
            return result(true);
        }
        if (ownedDatabase(id, userId).isEmpty())
            return result(false);
        // Not checked for null, because ownedDatabase has just found a row with this same id.
        QJsonObject *database = store().find(Databases, QStringLiteral("legalDatabaseId"), id);
        database->insert(QStringLiteral("name"), name);
        database->insert(QStringLiteral("introduce"), field(request, "introduce"));
        return result(true);
    }

    // Removes the database with its types, entries and unit links. The id is held as a copy, so
    // the filter keeps working after the database's own row is gone.
    Reply deleteDatabase(const Request &request)
    {
        const QString id = ownedDatabase(field(request, "legalDatabaseId"), field(request, "allUserId"));
        if (id.isEmpty())
            return result(false);
        const auto inDatabase = [&](const QJsonObject &row) {
            return text(row, QStringLiteral("legalDatabaseId")) == id;
        };
        // The rows of these four tables all name their database under legalDatabaseId, which is
        // why a single filter serves for each of them.
        for (const QString &table : {Databases, Types, Contents, UnitLinks})
            store().removeIf(table, inDatabase);
        return result(true);
    }

    // Builds a two-level tree from the flat type table: first-level types are the rows without a
    // parent, and each gets its children in typeList. With lt1 as well as lt2 and lt3 under it,
    // the reply has one entry, lt1, holding the other two.
    Reply typeList(const Request &request)
    {
        const QString id = ownedDatabase(field(request, "legalDatabaseId"), field(request, "allUserId"));
        QJsonArray data;
        if (!id.isEmpty()) {
            for (const QJsonObject &type : store().table(Types)) {
                if (text(type, QStringLiteral("legalDatabaseId")) != id ||
                    !text(type, QStringLiteral("parentTypeId")).isEmpty())
                    continue;
                QJsonObject entry = type;
                entry.remove(QStringLiteral("parentTypeId"));
                QJsonArray children;
                for (const QJsonObject &child : store().table(Types)) {
                    // Only the parent is compared, not the database, since updateType accepts a
                    // parent only from the same database.
                    if (text(child, QStringLiteral("parentTypeId")) ==
                        text(type, QStringLiteral("legalDatabaseTypeId")))
                        children.append(child);
                }
                entry.insert(QStringLiteral("typeList"), children);
                data.append(entry);
            }
        }
        return result(!id.isEmpty(), {{QStringLiteral("data"), data}});
    }

    // Adds a type when no type id is sent and otherwise edits the name and introduction of an
    // existing one. The parent is stored only on creation: an edit has its parent field checked
    // but leaves the type where it is.
    Reply updateType(const Request &request)
    {
        const QString userId = field(request, "allUserId");
        const QString databaseId = ownedDatabase(field(request, "legalDatabaseId"), userId);
        const QString name = field(request, "name").trimmed();
        const QString parentId = field(request, "parentTypeId");
        if (databaseId.isEmpty() || name.isEmpty())
            return result(false);
        // Types are two levels deep: a parent must be a first-level type of the same database.
        if (!parentId.isEmpty()) {
            const QJsonObject *parent = store().find(Types, QStringLiteral("legalDatabaseTypeId"), parentId);
            // If lt2 lies under lt1, a new type may name lt1 as its parent but not lt2. A third
            // level would never show up in typeList, which goes only one step down.
            if (!parent || text(*parent, QStringLiteral("legalDatabaseId")) != databaseId ||
                !text(*parent, QStringLiteral("parentTypeId")).isEmpty())
                return result(false);
        }
        const QString typeId = field(request, "legalDatabaseTypeId");
        if (typeId.isEmpty()) {
            store().table(Types).append(
                {{QStringLiteral("legalDatabaseTypeId"),
                  store().nextId(Types, QStringLiteral("legalDatabaseTypeId"), "lt", 1)},
                 {QStringLiteral("legalDatabaseId"), databaseId},
                 {QStringLiteral("allUserId"), userId},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("introduce"), field(request, "introduce")},
                 {QStringLiteral("parentTypeId"), parentId}});
            return result(true);
        }
        QJsonObject *type = store().find(Types, QStringLiteral("legalDatabaseTypeId"), typeId);
        // Having the user own the database isn't enough: the type must lie in that very database,
        // or a request could name one database and edit a type of another.
        if (!type || text(*type, QStringLiteral("legalDatabaseId")) != databaseId)
            return result(false);
        type->insert(QStringLiteral("name"), name);
        type->insert(QStringLiteral("introduce"), field(request, "introduce"));
        return result(true);
    }

    Reply deleteType(const Request &request)
    {
        const QString typeId = field(request, "legalDatabaseTypeId");
        if (!ownedRecord(Types, QStringLiteral("legalDatabaseTypeId"), typeId, field(request, "allUserId")))
            return result(false);
        // Collects the type and its children before anything is removed, as the children are found
        // by the parent they name. One pass is enough because types are only two levels deep.
        QStringList gone{typeId};
        for (const QJsonObject &type : store().table(Types)) {
            if (text(type, QStringLiteral("parentTypeId")) == typeId)
                gone.append(text(type, QStringLiteral("legalDatabaseTypeId")));
        }
        store().removeIf(Types, [&](const QJsonObject &type) {
            return gone.contains(text(type, QStringLiteral("legalDatabaseTypeId")));
        });
        // The entries stay and lose only the deleted types: after lt1 and its child lt2 go, an
        // entry filed under lt1, lt2 and lt5 keeps lt5. An entry left with no type still appears
        // when the list is asked for without a type.
        for (QJsonObject &content : store().table(Contents)) {
            QJsonArray kept;
            for (const QJsonValue &id : content.value(QStringLiteral("typeIds")).toArray()) {
                if (!gone.contains(id.toString()))
                    kept.append(id);
            }
            content.insert(QStringLiteral("typeIds"), kept);
        }
        return result(true);
    }

    // Turns stored paths into full addresses in a copy of the entry. Rows keep only the path, so
    // they don't depend on the address the service is reached at.
    QJsonObject servedContent(QJsonObject content) const
    {
        for (const QString &key : {QStringLiteral("imgFileUrl"), QStringLiteral("videoFileUrl")}) {
            const QString url = text(content, key);
            // Only values starting with a slash are paths of this service. Empty values and full
            // addresses pass through unchanged.
            if (url.startsWith(QLatin1Char('/')))
                content.insert(key, m_service.baseUrl() + url);
        }
        QJsonArray files;
        for (const QJsonValue &value : content.value(QStringLiteral("fileList")).toArray()) {
            QJsonObject file = value.toObject();
            const QString url = text(file, QStringLiteral("url"));
            if (url.startsWith(QLatin1Char('/')))
                file.insert(QStringLiteral("url"), m_service.baseUrl() + url);
            files.append(file);
        }
        content.insert(QStringLiteral("fileList"), files);
        return content;
    }

    // Lists a database's entries, filtered by type and by a keyword sought in the title and
    // synopsis. An empty filter lets everything through, and an entry must pass both.
    Reply contentList(const Request &request)
    {
        const QString databaseId =
            ownedDatabase(field(request, "legalDatabaseId"), field(request, "allUserId"));
        const QString typeId = field(request, "legalDatabaseTypeId");
        // The field is read under exactly this spelling, so the sender has to use the same one.
        const QString keyword = field(request, "keywrod");
        // A first-level type also lists the entries filed under its children.
        QStringList wanted{typeId};
        for (const QJsonObject &type : store().table(Types)) {
            if (!typeId.isEmpty() && text(type, QStringLiteral("parentTypeId")) == typeId)
                wanted.append(text(type, QStringLiteral("legalDatabaseTypeId")));
        }
        QJsonArray data;
        for (const QJsonObject &content : store().table(Contents)) {
            if (databaseId.isEmpty() || text(content, QStringLiteral("legalDatabaseId")) != databaseId)
                continue;
            const QVariantList ids = content.value(QStringLiteral("typeIds")).toArray().toVariantList();
            // One shared type is enough. If lt2 lies under lt1, asking for lt1 makes the wanted
            // list lt1 and lt2, so an entry filed only under lt2 is found. Asking for lt2 finds
            // only entries filed under lt2 itself.
            const bool typed =
                typeId.isEmpty() || std::any_of(ids.begin(), ids.end(), [&](const QVariant &id) {
                    return wanted.contains(id.toString());
                });
            const bool matches =
                keyword.isEmpty() ||
                text(content, QStringLiteral("title")).contains(keyword, Qt::CaseInsensitive) ||
                text(content, QStringLiteral("synopsis")).contains(keyword, Qt::CaseInsensitive);
            if (!typed || !matches)
                continue;
            QJsonObject entry = servedContent(content);
            // The list leaves out the full text, the attachments and the video, which contentInfo
            // sends for a single entry. The cover's address stays in.
            for (const QString &key :
                 {QStringLiteral("content"), QStringLiteral("fileList"), QStringLiteral("imgFileId"),
                  QStringLiteral("videoFileId"), QStringLiteral("videoFileUrl")})
                entry.remove(key);
            data.append(entry);
        }
        return result(!databaseId.isEmpty(), {{QStringLiteral("data"), data}});
    }

    Reply deleteContent(const Request &request)
    {
        const QString id = field(request, "legalDatabaseContentId");
        if (!ownedRecord(Contents, QStringLiteral("legalDatabaseContentId"), id, field(request, "allUserId")))
            return result(false);
        store().removeIf(Contents, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("legalDatabaseContentId")) == id;
        });
        return result(true);
    }

    Reply contentInfo(const Request &request)
    {
        const QJsonObject *content =
            ownedRecord(Contents, QStringLiteral("legalDatabaseContentId"),
                        field(request, "legalDatabaseContentId"), field(request, "allUserId"));
        // The data key is sent on failure as well, as an empty object, so the reply has the same
        // shape in both cases.
        if (!content)
            return result(false, {{QStringLiteral("data"), QJsonObject()}});
        return result(true, {{QStringLiteral("data"), servedContent(*content)}});
    }

    // Keeps an uploaded part and returns its address path. The address ends
    // with the upload's own ending, as the client names its local copy of a
    // video after the address.
    QString keepFile(const FakeService::Part &part, QString &fileId)
    {
        // The counter goes up with each call, so no two uploads in a run share a path, even when
        // their file names are equal.
        fileId = QStringLiteral("lf%1").arg(++m_fileCount);
        const QString suffix = QFileInfo(part.fileName).suffix();
        // The ending comes from the sender, so it goes into the path only if it is one to eight
        // letters or digits, with letters limited to ASCII. The third upload, "clip.mp4", gets
        // "/devservice/legal/lf3.mp4", while one without an ending gets "/devservice/legal/lf3".
        const bool plain =
            !suffix.isEmpty() && suffix.size() <= 8 && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                return c.isDigit() || (c.unicode() < 128 && c.isLetter());
            });
        const QString path = FilePath + fileId + (plain ? QLatin1Char('.') + suffix : QString());
        m_service.serveFile(path, part.data);
        return path;
    }

    // Creates or edits an entry. It works on a separate copy and writes that back at the very end,
    // so a refused request leaves the stored entry as it was. The checks that can refuse all come
    // before the first upload is kept.
    Reply updateContent(const Request &request)
    {
        const QString userId = field(request, "allUserId");
        const QString databaseId = ownedDatabase(field(request, "legalDatabaseId"), userId);
        const QString title = field(request, "title").trimmed();
        if (databaseId.isEmpty() || title.isEmpty())
            return result(false);
        QString id = field(request, "legalDatabaseContentId");
        QJsonObject content;
        if (!id.isEmpty()) {
            // The record is checked against the database it lies in now, while the request names
            // the one it is to lie in. Both must belong to the user, so an edit may move an entry
            // between that user's databases.
            const QJsonObject *stored =
                ownedRecord(Contents, QStringLiteral("legalDatabaseContentId"), id, userId);
            if (!stored)
                return result(false);
            // Starting from the stored row keeps what the request doesn't send, such as the cover
            // and video when no new ones are uploaded.
            content = *stored;
        } else {
            id = store().nextId(Contents, QStringLiteral("legalDatabaseContentId"), "lc", 1);
        }
        // Only types of this database are filed.
        QJsonArray typeIds;
        // The types sent replace the old set entirely, so a request without any leaves the entry
        // unfiled. Ids that are unknown or belong to another database are dropped without failing
        // the request.
        for (const QString &typeId : request.fields(QStringLiteral("legalDatabaseTypeId"))) {
            const QJsonObject *type = store().find(Types, QStringLiteral("legalDatabaseTypeId"), typeId);
            if (type && text(*type, QStringLiteral("legalDatabaseId")) == databaseId)
                typeIds.append(typeId);
        }
        const QStringList deleted = [&] {
            QStringList ids;
            for (const QJsonValue &value :
                 QJsonDocument::fromJson(field(request, "delFileIdList").toUtf8()).array())
                ids.append(value.toString());
            return ids;
        }();
        QJsonArray files;
        for (const QJsonValue &value : content.value(QStringLiteral("fileList")).toArray()) {
            if (!deleted.contains(text(value.toObject(), QStringLiteral("allFileId"))))
                files.append(value);
        }
        content.insert(QStringLiteral("legalDatabaseContentId"), id);
        content.insert(QStringLiteral("legalDatabaseId"), databaseId);
        content.insert(QStringLiteral("allUserId"), userId);
        content.insert(QStringLiteral("title"), title);
        content.insert(QStringLiteral("synopsis"), field(request, "synopsis"));
        content.insert(QStringLiteral("content"), field(request, "content"));
        // Only the text "2" gives 2. Anything else, including a missing field, gives 1.
        content.insert(QStringLiteral("type"), field(request, "type") == QLatin1String("2") ? 2 : 1);
        content.insert(QStringLiteral("typeIds"), typeIds);
        for (const FakeService::Part &part : request.parts) {
            // Parts without a file name are skipped, so a plain form value is not stored as a
            // file, and neither is a file field left empty.
            if (part.fileName.isEmpty())
                continue;
            QString fileId;
            const QString path = keepFile(part, fileId);
            // A new cover or video replaces the old one in the entry, whereas each database_file
            // part adds an attachment after those that were kept.
            if (part.name == QLatin1String("uploaded_file")) {
                content.insert(QStringLiteral("imgFileId"), fileId);
                content.insert(QStringLiteral("imgFileUrl"), path);
            } else if (part.name == QLatin1String("video_file")) {
                content.insert(QStringLiteral("videoFileId"), fileId);
                content.insert(QStringLiteral("videoFileUrl"), path);
            } else if (part.name == QLatin1String("database_file")) {
                // The format keeps its dot and starts at the last one: "a.tar.gz" gives ".gz", and
                // a name without a dot gives an empty string.
                const int dot = part.fileName.lastIndexOf(QLatin1Char('.'));
                files.append(
                    QJsonObject{{QStringLiteral("id"), fileId},
                                {QStringLiteral("allFileId"), fileId},
                                {QStringLiteral("name"), part.fileName},
                                {QStringLiteral("filename"), part.fileName},
                                {QStringLiteral("format"), dot < 0 ? QString() : part.fileName.mid(dot)},
                                {QStringLiteral("size"), QString::number(part.data.size())},
                                {QStringLiteral("url"), path},
                                {QStringLiteral("created"), now()}});
            }
        }
        // Set only after the loop, since the uploads add to this list. Inserting it earlier would
        // store a copy without the new attachments.
        content.insert(QStringLiteral("fileList"), files);
        QVector<QJsonObject> &rows = store().table(Contents);
        // An edited entry is overwritten where it stands and so keeps its place in the list, while
        // a new id isn't found and its entry goes to the end.
        const auto at = std::find_if(rows.begin(), rows.end(), [&](const QJsonObject &row) {
            return text(row, QStringLiteral("legalDatabaseContentId")) == id;
        });
        if (at == rows.end())
            rows.append(content);
        else
            *at = content;
        return result(true);
    }

    // Lists all of the user's databases and marks those linked to the unit. The mark is worked out
    // from the link table for each request and overrides the choice value stored with the
    // database, which says nothing about a particular unit.
    Reply unitList(const Request &request)
    {
        const QString userId = field(request, "allUserId");
        const QString unitId = field(request, "advisoryUnitId");
        QJsonArray data;
        for (const QJsonObject &database : store().table(Databases)) {
            if (text(database, QStringLiteral("allUserId")) != userId)
                continue;
            const QString id = text(database, QStringLiteral("legalDatabaseId"));
            QJsonObject entry = database;
            entry.insert(QStringLiteral("choice"), store().findIf(UnitLinks, [&](const QJsonObject &link) {
                return text(link, QStringLiteral("advisoryUnitId")) == unitId &&
                       text(link, QStringLiteral("legalDatabaseId")) == id;
            }) != nullptr);
            data.append(entry);
        }
        return result(isUser(userId) && !unitId.isEmpty(), {{QStringLiteral("data"), data}});
    }

    // Replaces the user's links to one unit with the list sent. With ld1 and ld2 linked, sending
    // ["ld1","ld3"] leaves ld1 and ld3, and an empty array removes them all.
    Reply updateUnit(const Request &request)
    {
        const QString userId = field(request, "allUserId");
        const QString unitId = field(request, "advisoryUnitId");
        const QJsonDocument ids = QJsonDocument::fromJson(field(request, "legalDatabaseIds").toUtf8());
        // Text that isn't a JSON array is refused rather than read as an empty list, which would
        // wipe the links.
        if (!isUser(userId) || unitId.isEmpty() || !ids.isArray())
            return result(false);
        QStringList linked;
        for (const QJsonValue &value : ids.array()) {
            // Every id is checked before the first link is removed, so a single database the user
            // doesn't own makes the request fail with the old links intact.
            if (ownedDatabase(value.toString(), userId).isEmpty())
                return result(false);
            linked.append(value.toString());
        }
        // The list is the whole set the user links to the unit.
        store().removeIf(UnitLinks, [&](const QJsonObject &link) {
            // Matching on the user too keeps the links that other users have made to the same
            // unit.
            return text(link, QStringLiteral("advisoryUnitId")) == unitId &&
                   text(link, QStringLiteral("allUserId")) == userId;
        });
        for (const QString &id : linked)
            store().table(UnitLinks).append({{QStringLiteral("advisoryUnitId"), unitId},
                                             {QStringLiteral("legalDatabaseId"), id},
                                             {QStringLiteral("allUserId"), userId}});
        return result(true);
    }

private:
    // Held by reference, so the service has to outlive this object.
    DevService &m_service;
    // Kept outside the store and starting at 0 in each Repository, so the handlers must share one
    // instance for upload ids to stay distinct.
    int m_fileCount = 0;
};

} // namespace repositoryRoutes
} // namespace

void RepositoryRoutes::install(DevService &service)
{
    using namespace repositoryRoutes;
    // The handlers each hold a shared pointer, which keeps the Repository alive after this
    // function returns and gives them all the same upload counter.
    const auto repo = std::make_shared<Repository>(service);
    repo->seed();
    // This helper uses the service by reference, which is fine because it is called only within
    // this function. The inner handler outlives it and therefore captures the repository and the
    // method pointer by value.
    const auto web = [&](const char *actId, Reply (Repository::*handler)(const Request &)) {
        service.route(WebController, QString::fromLatin1(actId),
                      [repo, handler](const Request &request) { return ((*repo).*handler)(request); });
    };
    web("addWebpageShareCatalog", &Repository::addCatalog);
    web("updateWebpageShareCatalog", &Repository::renameCatalog);
    web("updateWebpageShare", &Repository::renameShare);
    web("getWebpageShareCatalogList", &Repository::catalogList);
    web("getWebpageShareList", &Repository::shareList);
    web("delWebpageShare", &Repository::deleteShare);
    web("delWebpageShareCatalog", &Repository::deleteCatalog);
    // Move and copy share one method with an extra flag, so they don't fit the helper's method
    // type and need lambdas of their own.
    service.route(WebController, QStringLiteral("moveWebpageShare"),
                  [repo](const Request &request) { return repo->placeShare(request, false); });
    service.route(WebController, QStringLiteral("copyWebpageShare"),
                  [repo](const Request &request) { return repo->placeShare(request, true); });

    // The same registration as above under the other controller name. A new action needs a method
    // that takes only the request, plus one line here.
    const auto legal = [&](const char *actId, Reply (Repository::*handler)(const Request &)) {
        service.route(LegalController, QString::fromLatin1(actId),
                      [repo, handler](const Request &request) { return ((*repo).*handler)(request); });
    };
    legal("getLegalDatabaseList", &Repository::databaseList);
    legal("updateLegalDatabase", &Repository::updateDatabase);
    legal("deleteLegalDatabase", &Repository::deleteDatabase);
    legal("getLegalDatabaseTypeList", &Repository::typeList);
    legal("updateLegalDatabaseType", &Repository::updateType);
    legal("deleteLegalDatabaseType", &Repository::deleteType);
    legal("getLegalDatabaseContentList", &Repository::contentList);
    legal("deleteLegalDatabaseContent", &Repository::deleteContent);
    legal("getLegalDatabaseContentInfo", &Repository::contentInfo);
    legal("updateLegalDatabaseContent", &Repository::updateContent);
    legal("getUnitLegalDatabaseList", &Repository::unitList);
    legal("updateLegalDatabaseUnit", &Repository::updateUnit);
}

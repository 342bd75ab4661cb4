/*
 * Answers the marketplace site's article and service-tag requests from tables of the service's
 * store, which are filled from a built-in JSON resource before the routes are added. Work on one
 * existing article or tag starts with a lookup by id and owner together, so a foreign record and
 * an unknown one fail alike. The store keeps the raw records; replies pass them through shown() or
 * pair(), which leave out what the client does not get. Changes are made in place through pointers
 * into the store, which are used within a single request.
 */
#include "ArticleRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {
namespace articleRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// Keeps its trailing slash because install() appends the action name directly.
const QString ArticleSitePath = QStringLiteral("/hetong/quorbel/");
// The three table names are also the keys of the seed JSON, so a rename has to be made in both
// places.
const QString Articles = QStringLiteral("lawyerArticles");
// The marketplace site keeps its own list of advisory types, apart from the
// consultation site's.
const QString AdvisoryTypes = QStringLiteral("articleAdvisoryTypes");
const QString ServiceTags = QStringLiteral("serviceTags");
// Shared by seeded and uploaded covers. Records hold just the file name, and shown() puts the
// service's address and this path in front.
const QString CoverPath = QStringLiteral("/devservice/articles/covers/");
constexpr int ArticlesPerPage = 5;

// Article states a lawyer may set: waiting for review and draft.
constexpr int ArticleWaitingReview = 2;
// Status 0, which shown() labels as published, has no constant here: both handlers that set a
// status refuse it.
constexpr int ArticleDraft = 3;

QString articleField(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// A missing key and a value that is not a string both read as empty text, so callers test for
// empty rather than for presence.
QString articleText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

QString lawyer(const Request &request)
{
    return articleField(request, "bindAllUserId");
}

// A bare yes or no; a refusal made this way carries no reason for the client.
Reply outcome(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Gives null unless both id and owner match. The test for an empty owner keeps a request without a
// lawyer from matching a record without one, since both would read as empty text. Inserting
// through the pointer changes the stored article; adding or removing articles can leave the
// pointer dangling.
QJsonObject *ownArticle(DevService &service, const Request &request)
{
    const QString owner = lawyer(request);
    const QString id = articleField(request, "id");
    return service.store().findIf(Articles, [&](const QJsonObject &article) {
        return !owner.isEmpty() && articleText(article, "id") == id && articleText(article, "owner") == owner;
    });
}

// The article as the client reads it: the cover as an address of the service.
QJsonObject shown(DevService &service, const QJsonObject &article)
{
    // A copy, so that taking out the owner and the bare cover name leaves the stored record whole.
    QJsonObject entry = article;
    entry.remove(QStringLiteral("owner"));
    entry.remove(QStringLiteral("cover"));
    const QString cover = articleText(article, "cover");
    entry.insert(QStringLiteral("imagesPath"),
                 cover.isEmpty() ? QString() : service.baseUrl() + CoverPath + cover);
    // Any status besides 0 and 2 is labelled a draft. A record with no status at all reads as 0
    // and so as published.
    entry.insert(QStringLiteral("statusStr"),
                 article.value(QStringLiteral("status")).toInt() == 0   ? QStringLiteral("已上架")
                 : article.value(QStringLiteral("status")).toInt() == 2 ? QStringLiteral("待审核")
                                                                        : QStringLiteral("草稿"));
    return entry;
}

// Filters, sorts and pages in that order, so the totals count all matches and not just the rows
// sent. A request without a lawyer gets a successful reply with an empty list.
Reply articleList(DevService &service, const Request &request)
{
    const QString owner = lawyer(request);
    // A missing or unreadable status turns into 0 and lists the published articles.
    const int status = articleField(request, "status").toInt();
    const QString keyword = articleField(request, "keyword");
    QVector<QJsonObject> found;
    for (const QJsonObject &article : service.store().table(Articles)) {
        if (owner.isEmpty() || articleText(article, "owner") != owner ||
            article.value(QStringLiteral("status")).toInt() != status)
            continue;
        // The keyword may stand in the title or the content; the match is case-sensitive.
        if (!keyword.isEmpty() && !articleText(article, "title").contains(keyword) &&
            !articleText(article, "content").contains(keyword))
            continue;
        found.append(article);
    }
    // Newest first.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        // Comparing text gives the order in time because createdStr runs from year to minute with
        // fixed widths. Articles of the same minute keep their table order, which the stable sort
        // guarantees.
        return articleText(a, "createdStr") > articleText(b, "createdStr");
    });
    const Paging::Page page =
        Paging::requested(request, found.size(), ArticlesPerPage, QStringLiteral("page"));
    const QJsonArray list = Paging::rowsOf(
        found, page, [&service](const QJsonObject &article) { return shown(service, article); });
    const QJsonObject data{{QStringLiteral("list"), list},
                           {QStringLiteral("pageNum"), page.number},
                           {QStringLiteral("totalPage"), page.totalPages},
                           {QStringLiteral("totleNum"), int(found.size())}};
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), data}});
}

// An unknown type gives an empty name, not an error; editArticle() then saves the article with
// that empty name.
QString typeName(DevService &service, const QString &typeId)
{
    const QJsonObject *type = service.store().find(AdvisoryTypes, QStringLiteral("id"), typeId);
    return type ? articleText(*type, "name") : QString();
}

// Creates an article when the request has no id, otherwise changes the lawyer's own one. Both ways
// meet before the fields are written, so new and edited articles are filled by the same lines.
Reply editArticle(DevService &service, const Request &request)
{
    const QString owner = lawyer(request);
    const int status = articleField(request, "status").toInt();
    // Checked before anything is appended, so a refused request leaves no half-filled article in
    // the table.
    if (owner.isEmpty() || (status != ArticleWaitingReview && status != ArticleDraft))
        return outcome(false);
    QJsonObject *article = nullptr;
    if (articleField(request, "id").isEmpty()) {
        const QString id = service.store().nextId(Articles, QStringLiteral("id"), QStringLiteral("art"), 100);
        // The name is copied into the article at creation; a later change to the user does not
        // reach it.
        const QJsonObject *user =
            service.store().find(QStringLiteral("users"), QStringLiteral("bindAllUserId"), owner);
        // Id, owner, name and creation time are set here alone. Editing therefore leaves the owner
        // and the article's place in the sorted list unchanged.
        service.store().table(Articles).append(
            QJsonObject{{QStringLiteral("id"), id},
                        {QStringLiteral("owner"), owner},
                        {QStringLiteral("realname"), user ? articleText(*user, "realname") : QString()},
                        {QStringLiteral("createdStr"),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}});
        // Taken after the append, because a growing vector may move its records and would leave an
        // earlier pointer dangling.
        article = &service.store().table(Articles).last();
    } else {
        article = ownArticle(service, request);
        if (!article)
            return outcome(false);
    }
    const QString typeId = articleField(request, "weixinAdvisoryTypeId");
    // From here on the fields are overwritten whether or not the request has them: a missing title
    // becomes an empty one. An edit must send the whole article, not just the changed parts.
    article->insert(QStringLiteral("status"), status);
    article->insert(QStringLiteral("weixinAdvisoryTypeId"), typeId);
    article->insert(QStringLiteral("advisoryTypeName"), typeName(service, typeId));
    article->insert(QStringLiteral("tag"), articleField(request, "tag"));
    article->insert(QStringLiteral("content"), articleField(request, "content"));
    article->insert(QStringLiteral("title"), articleField(request, "title"));
    // JSON numbers are doubles, which hold a millisecond count of this size exactly.
    article->insert(QStringLiteral("updated"), double(QDateTime::currentMSecsSinceEpoch()));
    // Without a usable picture the earlier cover stays, as nothing below touches it. If several
    // are sent, the last one becomes the cover.
    for (const FakeService::Part &part : request.parts) {
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty() || part.data.isEmpty())
            continue;
        // The time in the name gives a later upload its own address, so a client that caches
        // pictures by address does not go on showing the earlier cover.
        const QString fileId = QStringLiteral("cover-%1-%2")
                                   .arg(articleText(*article, "id"))
                                   .arg(QDateTime::currentMSecsSinceEpoch());
        service.serveFile(CoverPath + fileId + QStringLiteral(".png"), part.data);
        article->insert(QStringLiteral("cover"), fileId + QStringLiteral(".png"));
        article->insert(QStringLiteral("imagesFileId"), fileId);
    }
    return DevService::json(
        {{QStringLiteral("result"), true}, {QStringLiteral("data"), shown(service, *article)}});
}

// Like ownArticle(), but here the test for an empty owner matters more: system tags have no owner,
// and without the test a request that names no lawyer could delete them.
QJsonObject *ownTag(DevService &service, const Request &request)
{
    const QString owner = lawyer(request);
    const QString id = articleField(request, "id");
    return service.store().findIf(ServiceTags, [&](const QJsonObject &tag) {
        return !owner.isEmpty() && articleText(tag, "id") == id && articleText(tag, "owner") == owner;
    });
}

// Reduces a tag or an advisory type to id and name, so a tag's owner stays out of the replies.
QJsonObject pair(const QJsonObject &record)
{
    return QJsonObject{{QStringLiteral("id"), record.value(QStringLiteral("id"))},
                       {QStringLiteral("name"), record.value(QStringLiteral("name"))}};
}

// Splits the tags of one advisory type into system tags and the lawyer's own. A request without a
// lawyer still gets the system tags.
Reply serviceTags(DevService &service, const Request &request)
{
    const QString owner = lawyer(request);
    const QString typeId = articleField(request, "weixinAdvisoryTypeId");
    QJsonArray system;
    QJsonArray own;
    for (const QJsonObject &tag : service.store().table(ServiceTags)) {
        if (articleText(tag, "weixinAdvisoryTypeId") != typeId)
            continue;
        // No owner marks a system tag. A tag of another lawyer goes into neither list.
        const QString tagOwner = articleText(tag, "owner");
        if (tagOwner.isEmpty())
            system.append(pair(tag));
        else if (!owner.isEmpty() && tagOwner == owner)
            own.append(pair(tag));
    }
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("systemList"), system},
                             {QStringLiteral("userDefinedList"), own}});
}

Reply addTag(DevService &service, const Request &request)
{
    const QString owner = lawyer(request);
    const QString name = articleField(request, "name").trimmed();
    const QString typeId = articleField(request, "weixinAdvisoryTypeId");
    // The length is taken after trimming and counts UTF-16 units, so four common Chinese
    // characters fit and a fifth is refused. The type must exist, unlike in editArticle().
    if (owner.isEmpty() || name.isEmpty() || name.size() > 4 ||
        !service.store().find(AdvisoryTypes, QStringLiteral("id"), typeId))
        return outcome(false);
    const QString id = service.store().nextId(ServiceTags, QStringLiteral("id"), QStringLiteral("ut"), 100);
    const QJsonObject tag{{QStringLiteral("id"), id},
                          {QStringLiteral("name"), name},
                          {QStringLiteral("weixinAdvisoryTypeId"), typeId},
                          {QStringLiteral("owner"), owner}};
    service.store().table(ServiceTags).append(tag);
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), pair(tag)}});
}

// Appends to the tables without clearing them, so a second call would double the records. Without
// the JSON the program stops here, as qFatal() ends it.
void seedArticles(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/articles.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in articles are missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &name : {Articles, AdvisoryTypes, ServiceTags}) {
        QVector<QJsonObject> &records = service.store().table(name);
        for (const QJsonValue &value : tables.value(name).toArray())
            records.append(value.toObject());
    }
    // The names must match the cover values in the seed records. A picture that cannot be opened
    // is passed over.
    for (const char *cover : {"cover1.png", "cover2.png", "cover3.png"}) {
        QFile picture(QStringLiteral(":/devservice/articles/") + QLatin1String(cover));
        if (picture.open(QIODevice::ReadOnly))
            service.serveFile(CoverPath + QLatin1String(cover), picture.readAll());
    }
}

} // namespace articleRoutes
} // namespace

// Seeds the tables, then adds the routes. The handlers run after this function has returned and
// keep a plain pointer to the service, so the service must outlive them.
void ArticleRoutes::install(DevService &service)
{
    using namespace articleRoutes;
    seedArticles(service);
    DevService *dev = &service;
    const auto site = [dev](const QString &path, const std::function<Reply(const Request &)> &handler) {
        dev->routePath(ArticleSitePath + path, handler);
    };
    site(QStringLiteral("lawyerArticleList"),
         [dev](const Request &request) { return articleList(*dev, request); });
    site(QStringLiteral("getLawyerArticleInfo"), [dev](const Request &request) {
        const QJsonObject *article = ownArticle(*dev, request);
        if (!article)
            return outcome(false);
        return DevService::json(
            {{QStringLiteral("result"), true}, {QStringLiteral("data"), shown(*dev, *article)}});
    });
    // Lets a lawyer submit a draft, or turn a published article back into a draft, without sending
    // its text again. A missing status reads as 0 and is refused.
    site(QStringLiteral("updateLawyerArticleStatus"), [dev](const Request &request) {
        QJsonObject *article = ownArticle(*dev, request);
        const int status = articleField(request, "status").toInt();
        if (!article || (status != ArticleWaitingReview && status != ArticleDraft))
            return outcome(false);
        article->insert(QStringLiteral("status"), status);
        return outcome(true);
    });
    site(QStringLiteral("editLawyerArticle"),
         [dev](const Request &request) { return editArticle(*dev, request); });
    site(QStringLiteral("deleteLawyerArticle"), [dev](const Request &request) {
        const QJsonObject *article = ownArticle(*dev, request);
        if (!article)
            return outcome(false);
        // Copied first, because the removal destroys the record the pointer leads to, while the
        // comparison and the reply still need the id.
        const QString id = articleText(*article, "id");
        dev->store().removeIf(Articles,
                              [&id](const QJsonObject &record) { return articleText(record, "id") == id; });
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("id"), id}});
    });
    site(QStringLiteral("getAdvisoryType"), [dev](const Request &) {
        QJsonArray types;
        for (const QJsonObject &type : dev->store().table(AdvisoryTypes))
            types.append(pair(type));
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), types}});
    });
    site(QStringLiteral("getServiceTag"),
         [dev](const Request &request) { return serviceTags(*dev, request); });
    site(QStringLiteral("addServiceTag"), [dev](const Request &request) { return addTag(*dev, request); });
    site(QStringLiteral("delServiceTag"), [dev](const Request &request) {
        // A system tag, another lawyer's tag and an unknown id all end in the same refusal.
        const QJsonObject *tag = ownTag(*dev, request);
        if (!tag)
            return DevService::json({{QStringLiteral("result"), false},
                                     {QStringLiteral("msg"), QStringLiteral("无权删除该标签")}});
        const QString id = articleText(*tag, "id");
        dev->store().removeIf(ServiceTags,
                              [&id](const QJsonObject &record) { return articleText(record, "id") == id; });
        return DevService::json(
            {{QStringLiteral("result"), true}, {QStringLiteral("msg"), QStringLiteral("删除成功")}});
    });
}

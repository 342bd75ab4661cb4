/*
 * Answers the requests by which a lawyer lists, reads, saves and deletes his professional
 * services, which are kept as JSON records in the store. install() first fills two tables from the
 * built-in resource, then registers handlers that keep a pointer to the service, so the service
 * must outlive them. Handlers for a single existing record find it through ownSubject(), which
 * matches id and owner together, while the list filters by owner itself. Records leave through
 * shownSubject(), and a refused request gets result false with a message.
 */
#include "ProfessionalRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
namespace professionalRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString SubjectSitePath = QStringLiteral("/hetong/quorbel/");
const QString Subjects = QStringLiteral("lawyerSubjects");
const QString ServiceTypes = QStringLiteral("subjectServiceTypes");
constexpr qint64 SubjectsPerPage = 5;

// States a lawyer may set: waiting for review and draft.
constexpr int SubjectWaitingReview = 2;
constexpr int SubjectDraft = 3;

QString subjectField(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

QString subjectText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// An empty message leaves the "msg" key out of the reply altogether.
Reply subjectOutcome(bool ok, const QString &msg = QString())
{
    QJsonObject reply{{QStringLiteral("result"), ok}};
    if (!msg.isEmpty())
        reply.insert(QStringLiteral("msg"), msg);
    return DevService::json(reply);
}

// Null means either that the id is unknown or that the service belongs to someone else, and
// callers answer both the same way. A request without an owner matches nothing, not even a record
// whose owner is missing. The result points into the table, so it must not be used after records
// are appended or removed.
QJsonObject *ownSubject(DevService &service, const Request &request)
{
    const QString owner = subjectField(request, "bindAllUserId");
    const QString id = subjectField(request, "id");
    return service.store().findIf(Subjects, [&](const QJsonObject &subject) {
        return !owner.isEmpty() && subjectText(subject, "id") == id && subjectText(subject, "owner") == owner;
    });
}

// The service as the client reads it: the type by its name, the state also
// as text. Like the real site, no reply carries the type's id.
QJsonObject shownSubject(const QJsonObject &subject)
{
    // Works on a copy, so the removals below leave the stored owner and type id in place.
    QJsonObject entry = subject;
    entry.remove(QStringLiteral("owner"));
    entry.remove(QStringLiteral("serviceType"));
    const int status = subject.value(QStringLiteral("status")).toInt();
    // States other than 0 and 2 are shown as a draft.
    entry.insert(QStringLiteral("statusStr"), status == 0   ? QStringLiteral("已上架")
                                              : status == 2 ? QStringLiteral("待审核")
                                                            : QStringLiteral("草稿"));
    return entry;
}

Reply subjectList(DevService &service, const Request &request)
{
    const QString owner = subjectField(request, "bindAllUserId");
    // An absent or non-numeric status reads as 0, so such a request lists the services that are on
    // offer.
    const int status = subjectField(request, "status").toInt();
    const QString keyword = subjectField(request, "keyword");
    QVector<QJsonObject> found;
    for (const QJsonObject &subject : service.store().table(Subjects)) {
        if (owner.isEmpty() || subjectText(subject, "owner") != owner ||
            subject.value(QStringLiteral("status")).toInt() != status)
            continue;
        // The keyword may occur in the title or in the content and is matched with case. An empty
        // one filters nothing.
        if (!keyword.isEmpty() && !subjectText(subject, "subject").contains(keyword) &&
            !subjectText(subject, "content").contains(keyword))
            continue;
        found.append(subject);
    }
    // Newest first.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        // The sort is stable, so services with equal creation times keep their table order.
        return a.value(QStringLiteral("created")).toDouble() > b.value(QStringLiteral("created")).toDouble();
    });
    // A number past the end is reported back as asked: 7 services and pageNum 9 give an empty
    // list, pageNum 9 and totalPage 2.
    const Paging::Page page =
        Paging::page(found.size(), Paging::number(request, QStringLiteral("pageNum")), SubjectsPerPage);
    QJsonArray list;
    for (qint64 i = page.first; i < page.end; ++i)
        list.append(shownSubject(found.at(int(i))));
    // "totleNum" counts all the matches, not just the rows of this page.
    const QJsonObject data{{QStringLiteral("list"), list},
                           {QStringLiteral("pageNum"), double(page.number)},
                           {QStringLiteral("totalPage"), double(page.totalPages)},
                           {QStringLiteral("totleNum"), int(found.size())}};
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), data}});
}

// An empty id adds a service, any other id changes an existing one. State, type and price are
// checked before the record is created, so a refused request leaves no half-filled service behind.
Reply updateOrAddSubject(DevService &service, const Request &request)
{
    const QString owner = subjectField(request, "bindAllUserId");
    const int status = subjectField(request, "status").toInt();
    // A missing status reads as 0 and is refused here, as is an attempt to put the service on
    // offer directly.
    if (owner.isEmpty() || (status != SubjectWaitingReview && status != SubjectDraft))
        return subjectOutcome(false, QStringLiteral("状态不允许"));
    const QString typeId = subjectField(request, "serviceType");
    const QJsonObject *type = service.store().find(ServiceTypes, QStringLiteral("id"), typeId);
    if (!type)
        return subjectOutcome(false, QStringLiteral("请选择服务类型"));
    // Text that is not a whole number, such as "9.5", reads as 0 and falls to the minimum check.
    const int price = subjectField(request, "price").toInt();
    if (price < 1)
        return subjectOutcome(false, QStringLiteral("价格不能低于1元"));
    QJsonObject *subject = nullptr;
    if (subjectField(request, "id").isEmpty()) {
        const QString id = service.store().nextId(Subjects, QStringLiteral("id"), QStringLiteral("sub"), 100);
        const QDateTime now = QDateTime::currentDateTime();
        service.store().table(Subjects).append(
            QJsonObject{{QStringLiteral("id"), id},
                        {QStringLiteral("owner"), owner},
                        {QStringLiteral("servicecount"), 0},
                        {QStringLiteral("created"), double(now.toMSecsSinceEpoch())},
                        {QStringLiteral("createdStr"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}});
        // The pointer is taken only after the append, which may move the table's records.
        subject = &service.store().table(Subjects).last();
    } else {
        subject = ownSubject(service, request);
        if (!subject)
            return subjectOutcome(false, QStringLiteral("服务不存在"));
    }
    // From here adding and changing are the same. All these fields are overwritten, so the client
    // has to send the full form; the creation time and servicecount of an existing service stay.
    subject->insert(QStringLiteral("status"), status);
    subject->insert(QStringLiteral("serviceType"), typeId);
    // The type's name is copied into the service, so a later change in the types table shows only
    // after the service is saved again.
    subject->insert(QStringLiteral("servicename"), subjectText(*type, "name"));
    subject->insert(QStringLiteral("price"), price);
    subject->insert(QStringLiteral("subject"), subjectField(request, "subject"));
    subject->insert(QStringLiteral("content"), subjectField(request, "content"));
    subject->insert(QStringLiteral("weixinAdvisoryTypeId"), subjectField(request, "weixinAdvisoryTypeId"));
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("msg"), QStringLiteral("操作成功")},
                             {QStringLiteral("data"), shownSubject(*subject)}});
}

// Appends without looking for existing records, so a second run would double both tables. A
// missing resource ends the program at startup.
void seedSubjects(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/professional.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in professional services are missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &name : {Subjects, ServiceTypes}) {
        QVector<QJsonObject> &records = service.store().table(name);
        for (const QJsonValue &value : tables.value(name).toArray())
            records.append(value.toObject());
    }
}

} // namespace professionalRoutes
} // namespace

void ProfessionalRoutes::install(DevService &service)
{
    using namespace professionalRoutes;
    seedSubjects(service);
    // Handlers run long after install() has returned, so they copy this pointer instead of
    // referring to a local variable.
    DevService *dev = &service;
    const auto site = [dev](const QString &path, const std::function<Reply(const Request &)> &handler) {
        dev->routePath(SubjectSitePath + path, handler);
    };
    site(QStringLiteral("getLawyerSubjectList"),
         [dev](const Request &request) { return subjectList(*dev, request); });
    site(QStringLiteral("getLawyerSubjectInfo"), [dev](const Request &request) {
        const QJsonObject *subject = ownSubject(*dev, request);
        if (!subject)
            return subjectOutcome(false, QStringLiteral("服务不存在"));
        return DevService::json(
            {{QStringLiteral("result"), true}, {QStringLiteral("data"), shownSubject(*subject)}});
    });
    site(QStringLiteral("updateLawyerSubjectStatus"), [dev](const Request &request) {
        // Only the state changes through this request; type, price and texts stay as last saved.
        QJsonObject *subject = ownSubject(*dev, request);
        const int status = subjectField(request, "status").toInt();
        if (!subject)
            return subjectOutcome(false, QStringLiteral("服务不存在"));
        if (status != SubjectWaitingReview && status != SubjectDraft)
            return subjectOutcome(false, QStringLiteral("状态不允许"));
        subject->insert(QStringLiteral("status"), status);
        return subjectOutcome(true, QStringLiteral("操作成功"));
    });
    site(QStringLiteral("updateOrAddLawyerSubject"),
         [dev](const Request &request) { return updateOrAddSubject(*dev, request); });
    site(QStringLiteral("deleteLawyerSubject"), [dev](const Request &request) {
        const QJsonObject *subject = ownSubject(*dev, request);
        if (!subject)
            return subjectOutcome(false, QStringLiteral("服务不存在"));
        // The id is copied first because the removal invalidates subject, and the reply still
        // needs it. Removing by id alone is enough here, as ownSubject() has already checked the
        // owner.
        const QString id = subjectText(*subject, "id");
        dev->store().removeIf(Subjects,
                              [&id](const QJsonObject &record) { return subjectText(record, "id") == id; });
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("id"), id}});
    });
    site(QStringLiteral("service/serviceTypeList"), [dev](const Request &) {
        QJsonArray types;
        for (const QJsonObject &type : dev->store().table(ServiceTypes))
            types.append(QJsonObject{{QStringLiteral("id"), type.value(QStringLiteral("id"))},
                                     {QStringLiteral("name"), type.value(QStringLiteral("name"))}});
        return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), types}});
    });
}

/*
 * Serves the consultation and certificate part of a development service from in-memory store
 * tables. Installing it first fills those tables from built-in JSON, then registers path routes
 * for the lawyer site and controller routes for certificates and account linking. The site
 * handlers look up the lawyer by the request's id and check that he is verified; what they answer
 * or change depends on that check. The controller handlers decide that state: checking a
 * certificate stores the licence number, and binding an account by code removes the pending link.
 * Uploaded and seeded files are served under paths built from their ids, and the replies rebuild
 * those same paths.
 */
#include "ServiceRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "Paging.h"
#include "VideoRoutes.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTime>

#include <algorithm>

namespace {
namespace serviceRoutes {

using Request = FakeService::Request;

// Store table names. Those that seed() fills also serve as the keys of the arrays in service.json,
// so renaming one means changing the seed data as well.
const QString Users = QStringLiteral("users");
const QString Advisories = QStringLiteral("advisories");
const QString AdvisoryTypes = QStringLiteral("advisoryTypes");
const QString ReplyLawyers = QStringLiteral("replyLawyers");
const QString PushSets = QStringLiteral("pushSets");
const QString PushTimes = QStringLiteral("pushTimes");
const QString LicenseFiles = QStringLiteral("licenseFiles");
const QString AccountLinks = QStringLiteral("accountLinks");
const QString RelationCodes = QStringLiteral("relationCodes");

// The consultation service site lies below this path of the service.
const QString SitePath = QStringLiteral("/sfj/quorbel/");
// Prefixes for served files; the file's id follows directly. The place that registers a file and
// the place that reports its path both build the address from these, so the two must stay in step.
const QString AdvisoryFilePath = QStringLiteral("/sfj/upload/advisory/");
const QString LicenseFilePath = QStringLiteral("/sfj/upload/license/");

// Consultations per page of the search list, handed to Paging together with the number of matches.
constexpr int AdvisoryPageSize = 10;

// Result codes of the certificate check: passed, no (matching) certificate,
// link the phone number, link the e-mail address.
const QString CheckPassed = QStringLiteral("1");
// Answers several cases that differ in their message: unknown user, no number sent, first
// certificate without a photo, and a number that differs from the stored one.
const QString CheckNoCertificate = QStringLiteral("2");
const QString CheckLinkPhone = QStringLiteral("5");
const QString CheckLinkEmail = QStringLiteral("6");

// Kinds of account, compared both with the type stored in an account link and with the type a
// request sends. Zero must stay unused, because pendingLink() returns it for "nothing to link".
constexpr int AccountPhone = 1;
constexpr int AccountEmail = 2;

// A missing key or a value that is not a string gives an empty string, so callers test for
// emptiness instead of checking whether the key exists.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toString();
}

// For the routes whose body is a bare JSON array, the advisory types and the push times; the other
// handlers here answer with an object.
FakeService::Reply jsonArray(const QJsonArray &array)
{
    return FakeService::Reply::json(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Turns a seeded age into a timestamp: 90 minutes ago means adding -5400 seconds. The product is
// computed in 64 bits so that a large age does not overflow an int.
QString timeAgo(const QDateTime &now, int minutesAgo, const QString &format)
{
    return now.addSecs(-60 * qint64(minutesAgo)).toString(format);
}

// Goes from the user's allOfficeId to the office record and takes its city. The result is empty
// when the office is not found.
QString officeCity(DevService &service, const QJsonObject &user)
{
    const QJsonObject *office = service.store().find(QStringLiteral("offices"), QStringLiteral("allOfficeId"),
                                                     text(user, QStringLiteral("allOfficeId")));
    return office ? text(*office, QStringLiteral("allCityId")) : QString();
}

// Same lookup as officeCity(), with the office's name as the result and an empty string when there
// is no such office.
QString officeName(DevService &service, const QJsonObject &user)
{
    const QJsonObject *office = service.store().find(QStringLiteral("offices"), QStringLiteral("allOfficeId"),
                                                     text(user, QStringLiteral("allOfficeId")));
    return office ? text(*office, QStringLiteral("name")) : QString();
}

// The lawyer a service-site request names by his site id; the consultation
// search may name him by his user id as well.
QJsonObject *siteLawyer(DevService &service, const QString &id, bool orUserId)
{
    // The pointer is not const because callers may want to change the record. It is null for an
    // unknown id, so pass it through isVerified() before using it.
    QJsonObject *user = service.store().find(Users, QStringLiteral("bindAllUserId"), id);
    // The site id is tried first; the user id counts only when the caller allows it and the first
    // lookup found nobody.
    if (!user && orUserId)
        user = service.store().find(Users, QStringLiteral("allUserId"), id);
    return user;
}

// The account the lawyer must link before his certificate counts (0: none).
int pendingLink(DevService &service, const QString &allUserId)
{
    const QJsonObject *link = service.store().find(AccountLinks, QStringLiteral("allUserId"), allUserId);
    return link ? link->value(QStringLiteral("type")).toInt() : 0;
}

// The gate for the site handlers: the user exists, has a licence number on record and has no
// account left to link. It accepts null, so handlers can pass a lookup result straight in and
// dereference it once this returned true.
bool isVerified(DevService &service, const QJsonObject *user)
{
    return user && !text(*user, QStringLiteral("lawyerLicense")).isEmpty() &&
           pendingLink(service, text(*user, QStringLiteral("allUserId"))) == 0;
}

// The lawyer's group of replies in a consultation (empty when he has none),
// and its place among the groups.
QJsonObject lawyerGroup(const QJsonObject &advisory, const QString &allUserId, int *index = nullptr)
{
    const QJsonArray groups = advisory.value(QStringLiteral("groups")).toArray();
    for (int i = 0; i < groups.size(); ++i) {
        if (text(groups.at(i).toObject(), QStringLiteral("lawyer")) == allUserId) {
            // The index is written only on a match. A caller that needs to tell "no group" from
            // "first group" must set it to -1 beforehand, as addReply() does.
            if (index)
                *index = i;
            return groups.at(i).toObject();
        }
    }
    return {};
}

// A fresh number for replies and their files, counted on from the seed's.
int nextNumber(DevService &service, const QString &key, int first)
{
    QVector<QJsonObject> &counters = service.store().table(QStringLiteral("serviceCounters"));
    // The table holds a single record with one counter per key, made on first use.
    if (counters.isEmpty())
        counters.append(QJsonObject());
    // The stored value is the next free number. With first = 7001 and no counter yet, this returns
    // 7001 and stores 7002; a later call with first = 0 then returns 7002, so numbering goes on
    // after the seed.
    const int number = std::max(first, counters.first().value(key).toInt());
    counters.first().insert(key, number + 1);
    return number;
}

// Seeded times are minutes before the service started.
void seed(DevService &service)
{
    // The seed is part of the program's resources. Without it the service cannot answer
    // meaningfully, so qFatal ends the process at start.
    QFile file(QStringLiteral(":/devservice/service.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in consultation data is missing");
    const QJsonObject seedData = QJsonDocument::fromJson(file.readAll()).object();
    // These tables are copied from the JSON unchanged. The licence photos and consultations below
    // need extra work, as they come with files or relative times.
    for (const QString &table : {AdvisoryTypes, ReplyLawyers, PushSets, PushTimes, AccountLinks}) {
        for (const QJsonValue &value : seedData.value(table).toArray())
            service.store().table(table).append(value.toObject());
    }
    for (const QJsonValue &value : seedData.value(LicenseFiles).toArray()) {
        QJsonObject photo = value.toObject();
        // take() reads the image's resource name and removes it from the record in one step, so
        // the stored photo does not carry it. The image is served under the photo's allFileId, the
        // address licenseInfo() reports.
        QFile image(QStringLiteral(":/devservice/service/") + photo.take(QStringLiteral("image")).toString());
        if (image.open(QIODevice::ReadOnly))
            service.serveFile(LicenseFilePath + text(photo, QStringLiteral("allFileId")), image.readAll());
        service.store().table(LicenseFiles).append(photo);
    }
    // One sample document stands behind each seeded reply attachment. If it cannot be opened, the
    // attachments are still created, with empty content and size 0.
    QFile sample(QStringLiteral(":/devservice/service/answer-sample.docx"));
    const QByteArray sampleBytes = sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();

    // Taken once, so that the ages in the seed are measured from the same instant and
    // consultations and replies keep their relative order.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonValue &value : seedData.value(Advisories).toArray()) {
        QJsonObject advisory = value.toObject();
        // The relative age is taken out of the record and replaced by an absolute "created" time,
        // which the rest of the code reads and sorts by.
        const int minutesAgo = advisory.take(QStringLiteral("minutesAgo")).toInt();
        advisory.insert(QStringLiteral("created"),
                        timeAgo(now, minutesAgo, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // Values read from a QJsonArray are copies. Groups, replies and files are therefore
        // rebuilt from the inside out, and each new array is put back into its parent; leaving out
        // one of these inserts would lose the changes below it.
        QJsonArray groups;
        for (const QJsonValue &groupValue : advisory.value(QStringLiteral("groups")).toArray()) {
            QJsonObject group = groupValue.toObject();
            QJsonArray replies;
            for (const QJsonValue &replyValue : group.value(QStringLiteral("replys")).toArray()) {
                QJsonObject reply = replyValue.toObject();
                // Seeded replies are numbered in the order of the JSON: pr7001, pr7002 and so on,
                // across all consultations. The counter they leave behind is where addReply()
                // continues.
                reply.insert(QStringLiteral("id"),
                             QStringLiteral("pr%1").arg(nextNumber(service, QStringLiteral("reply"), 7001)));
                reply.insert(QStringLiteral("created"),
                             timeAgo(now, reply.take(QStringLiteral("minutesAgo")).toInt(),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                QJsonArray files;
                for (const QJsonValue &fileValue : reply.value(QStringLiteral("files")).toArray()) {
                    QJsonObject attachment = fileValue.toObject();
                    // Attachments have their own counter, starting at paf9001. The id is also the
                    // last part of the served path, so it must be unique among all replies.
                    const QString id =
                        QStringLiteral("paf%1").arg(nextNumber(service, QStringLiteral("file"), 9001));
                    attachment.insert(QStringLiteral("id"), id);
                    // The size comes from the bytes really served, whatever the seed may say.
                    attachment.insert(QStringLiteral("size"), sampleBytes.size());
                    service.serveFile(AdvisoryFilePath + id, sampleBytes);
                    files.append(attachment);
                }
                reply.insert(QStringLiteral("files"), files);
                replies.append(reply);
            }
            group.insert(QStringLiteral("replys"), replies);
            groups.append(group);
        }
        advisory.insert(QStringLiteral("groups"), groups);
        service.store().table(Advisories).append(advisory);
    }
}

// Cuts the seconds off a "yyyy-MM-dd HH:mm:ss" time: the date takes 10 characters, the space 1 and
// "HH:mm" 5, which makes 16.
QString displayTime(const QString &created)
{
    return created.left(16);
}

// The consultation as the search list and the detail show it to a lawyer.
QJsonObject advisoryBean(const QJsonObject &advisory, const QString &allUserId)
{
    // The lawyer's own group is needed for isWin alone; without a group the empty object yields
    // false. replayCount counts groups, that is lawyers who answered, so two lawyers with three
    // replies each give 2, not 6.
    const QJsonObject own = lawyerGroup(advisory, allUserId);
    return {{QStringLiteral("id"), text(advisory, QStringLiteral("id"))},
            {QStringLiteral("advisoryContent"), text(advisory, QStringLiteral("advisoryContent"))},
            {QStringLiteral("personInfoId"), text(advisory, QStringLiteral("personInfoId"))},
            {QStringLiteral("personName"), text(advisory, QStringLiteral("personName"))},
            {QStringLiteral("personHeadImg"), text(advisory, QStringLiteral("personHeadImg"))},
            {QStringLiteral("cooperationUnitStr"), text(advisory, QStringLiteral("cooperationUnitStr"))},
            {QStringLiteral("cooperationUnitManagerAreaStr"),
             text(advisory, QStringLiteral("cooperationUnitManagerAreaStr"))},
            {QStringLiteral("cooperationUnitManagerareaId"),
             text(advisory, QStringLiteral("cooperationUnitManagerareaId"))},
            {QStringLiteral("created"), text(advisory, QStringLiteral("created"))},
            {QStringLiteral("createdStr"), displayTime(text(advisory, QStringLiteral("created")))},
            {QStringLiteral("publishMoney"), advisory.value(QStringLiteral("publishMoney")).toInt()},
            {QStringLiteral("replayCount"), advisory.value(QStringLiteral("groups")).toArray().size()},
            {QStringLiteral("isfinish"), advisory.value(QStringLiteral("isfinish")).toBool()},
            {QStringLiteral("isWin"), own.value(QStringLiteral("win")).toBool()},
            {QStringLiteral("isactive"), true},
            {QStringLiteral("isPublish"), true},
            {QStringLiteral("status"), advisory.value(QStringLiteral("isfinish")).toBool() ? 2 : 1},
            {QStringLiteral("unReadNum"), 0}};
}

// Applies the request's filters one after the other; a consultation has to pass each filter that
// is set. The caller must have a valid lawyer record, since the local, replied and won filters
// depend on who is asking.
bool matchesSearch(DevService &service, const QJsonObject &advisory, const QJsonObject &lawyer,
                   const Request &request)
{
    const QString allUserId = text(lawyer, QStringLiteral("allUserId"));
    // This filter is in force on each search: a missing isFinish, or a value other than "true",
    // asks for the unfinished consultations.
    const bool finished = request.field(QStringLiteral("isFinish")) == QLatin1String("true");
    if (advisory.value(QStringLiteral("isfinish")).toBool() != finished)
        return false;
    // "local" keeps the consultations from the city of the lawyer's office; other values leave the
    // city open.
    if (request.field(QStringLiteral("isLocal")) == QLatin1String("local") &&
        text(advisory, QStringLiteral("cityId")) != officeCity(service, lawyer))
        return false;
    // Having replied means having a group in the consultation, and having won means that this
    // group carries the win flag. A lawyer without a group therefore fails both filters.
    const QJsonObject own = lawyerGroup(advisory, allUserId);
    if (request.field(QStringLiteral("isReplay")) == QLatin1String("1") && own.isEmpty())
        return false;
    if (request.field(QStringLiteral("isWin")) == QLatin1String("1") &&
        !own.value(QStringLiteral("win")).toBool())
        return false;
    return true;
}

// Collects the matches, sorts them, then cuts out the requested page. An unknown or unverified
// lawyer gets a regular answer with an empty list, not an error.
QJsonObject searchPage(DevService &service, const Request &request)
{
    const QJsonObject *lawyer = siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), true);
    QVector<QJsonObject> found;
    if (isVerified(service, lawyer)) {
        for (const QJsonObject &advisory : service.store().table(Advisories)) {
            if (matchesSearch(service, advisory, *lawyer, request))
                found.append(advisory);
        }
    }
    // Newest first. Comparing the times as text works because the format is zero-padded and runs
    // from year to second. The stable sort leaves consultations of the same second in table order.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("created")) > text(b, QStringLiteral("created"));
    });
    // Needs the complete match list, as the number of pages follows from its size. With 23 matches
    // and 10 per page there are three pages, the last with 3 rows.
    const Paging::Page page = Paging::requested(request, found.size(), AdvisoryPageSize);
    // Without a verified lawyer nothing was found.
    const QString lawyerId = lawyer ? text(*lawyer, QStringLiteral("allUserId")) : QString();
    const QJsonArray list = Paging::rowsOf(
        found, page, [&lawyerId](const QJsonObject &advisory) { return advisoryBean(advisory, lawyerId); });
    // totleNum is the count of matches over all pages, not of the rows sent. The spelling is the
    // key in the answer and must stay.
    return {{QStringLiteral("res"), QStringLiteral("1")},
            {QStringLiteral("pageNum"), page.number},
            {QStringLiteral("totalPage"), page.totalPages},
            {QStringLiteral("totleNum"), found.size()},
            {QStringLiteral("personAdvisoryList"), list}};
}

// Converts a stored reply into the form sent to the client. The detail and the answer to a new
// reply both use it, so a reply looks the same in either place.
QJsonObject replyRecord(DevService &service, const QJsonObject &reply, const QString &advisoryId,
                        const QString &lawyerId, const QString &personInfoId)
{
    // A stored reply keeps a flag and not its author's id. The id is filled in here: the group's
    // lawyer when the flag is set, otherwise the person who asked.
    const bool fromLawyer = reply.value(QStringLiteral("fromLawyer")).toBool();
    QJsonArray files;
    for (const QJsonValue &value : reply.value(QStringLiteral("files")).toArray()) {
        const QJsonObject attachment = value.toObject();
        const QString id = text(attachment, QStringLiteral("id"));
        // The stored keys differ from the sent ones: "name" becomes "filename" and "size" becomes
        // "filesize". The path is given twice, once relative to the service and once with its base
        // URL.
        files.append(
            QJsonObject{{QStringLiteral("id"), id},
                        {QStringLiteral("filename"), text(attachment, QStringLiteral("name"))},
                        {QStringLiteral("filepath"), AdvisoryFilePath + id},
                        {QStringLiteral("filepathUrl"), service.baseUrl() + AdvisoryFilePath + id},
                        {QStringLiteral("filesize"), attachment.value(QStringLiteral("size")).toInt()},
                        {QStringLiteral("personAdvisoryId"), advisoryId},
                        {QStringLiteral("personAdvisoryReplyId"), text(reply, QStringLiteral("id"))}});
    }
    return {{QStringLiteral("id"), text(reply, QStringLiteral("id"))},
            {QStringLiteral("allUserId"), fromLawyer ? lawyerId : personInfoId},
            {QStringLiteral("created"), text(reply, QStringLiteral("created"))},
            {QStringLiteral("createdStr"), displayTime(text(reply, QStringLiteral("created")))},
            {QStringLiteral("isLawyerToOpenid"), fromLawyer},
            {QStringLiteral("personAdvisoryId"), advisoryId},
            {QStringLiteral("replyContent"), text(reply, QStringLiteral("content"))},
            {QStringLiteral("sensitiveStatus"), QStringLiteral("0")},
            {QStringLiteral("personAdvisoryReplyFileBeans"), files}};
}

// Builds one lawyer's part of the conversation: who he is and his replies in stored order.
QJsonObject replyGroup(DevService &service, const QJsonObject &group, const QJsonObject &advisory)
{
    const QString lawyerId = text(group, QStringLiteral("lawyer"));
    QString name;
    QString office;
    QString head;
    // A lawyer with an account is described from the user table and gets a head picture URL.
    // Others come from the replyLawyers table with name and office but no picture. If neither
    // knows the id, the fields stay empty and the replies are still shown.
    if (const QJsonObject *user = service.store().find(Users, QStringLiteral("allUserId"), lawyerId)) {
        name = text(*user, QStringLiteral("realname"));
        office = officeName(service, *user);
        head = AccountRoutes::headUrl(service, *user);
    } else if (const QJsonObject *other =
                   service.store().find(ReplyLawyers, QStringLiteral("allUserId"), lawyerId)) {
        name = text(*other, QStringLiteral("lawyerName"));
        office = text(*other, QStringLiteral("officeName"));
    }
    QJsonArray replies;
    for (const QJsonValue &value : group.value(QStringLiteral("replys")).toArray())
        replies.append(replyRecord(service, value.toObject(), text(advisory, QStringLiteral("id")), lawyerId,
                                   text(advisory, QStringLiteral("personInfoId"))));
    return {{QStringLiteral("allUserId"), lawyerId},
            {QStringLiteral("lawyerName"), name},
            {QStringLiteral("officeName"), office},
            {QStringLiteral("lawyerHeadUrl"), head},
            {QStringLiteral("lawyerType"), QStringLiteral("执业律师")},
            {QStringLiteral("win"), group.value(QStringLiteral("win")).toBool()},
            {QStringLiteral("replys"), replies}};
}

// One consultation with the reply groups of all lawyers, not just the asking one. The lawyer must
// be named by his site id here; the user id accepted by the search does not work.
QJsonObject advisoryDetail(DevService &service, const Request &request)
{
    const QJsonObject *lawyer = siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), false);
    const QJsonObject *advisory =
        service.store().find(Advisories, QStringLiteral("id"), request.field(QStringLiteral("id")));
    // Must come before the first use of either pointer. An unverified lawyer and an unknown
    // consultation get the same answer, res "0".
    if (!isVerified(service, lawyer) || !advisory)
        return {{QStringLiteral("res"), QStringLiteral("0")}};
    QJsonArray groups;
    // Counts single replies over all groups, unlike replayCount in the bean: groups with 2 and 3
    // replies give a replyCount of 5 and a replayCount of 2.
    int replyCount = 0;
    for (const QJsonValue &value : advisory->value(QStringLiteral("groups")).toArray()) {
        groups.append(replyGroup(service, value.toObject(), *advisory));
        replyCount += value.toObject().value(QStringLiteral("replys")).toArray().size();
    }
    return {
        {QStringLiteral("res"), QStringLiteral("1")},
        {QStringLiteral("advisoryBean"), advisoryBean(*advisory, text(*lawyer, QStringLiteral("allUserId")))},
        {QStringLiteral("advisorySplitCount"), 0},
        {QStringLiteral("advisorySupplyBeans"), QJsonArray()},
        {QStringLiteral("annexs"), QJsonArray()},
        {QStringLiteral("from"), QStringLiteral("wx")},
        {QStringLiteral("money"), advisory->value(QStringLiteral("publishMoney")).toInt()},
        {QStringLiteral("replyAble"), !advisory->value(QStringLiteral("isfinish")).toBool()},
        {QStringLiteral("replyCount"), replyCount},
        {QStringLiteral("replyBeans"), groups}};
}

// Stores a lawyer's reply with its uploads and returns it as the client shows it. The checks come
// first, so a refused request uses up no number and serves no file.
QJsonObject addReply(DevService &service, const Request &request)
{
    const QJsonObject refused{{QStringLiteral("result"), false},
                              {QStringLiteral("msg"), QStringLiteral("回复失败")}};
    const QJsonObject *lawyer = siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), false);
    QJsonObject *advisory =
        service.store().find(Advisories, QStringLiteral("id"), request.field(QStringLiteral("id")));
    // A finished consultation takes no more replies; advisoryDetail() announces the same rule as
    // replyAble.
    if (!isVerified(service, lawyer) || !advisory || advisory->value(QStringLiteral("isfinish")).toBool())
        return refused;
    const QString lawyerId = text(*lawyer, QStringLiteral("allUserId"));
    // A lower bound of 0 lets the stored counter decide, so the new id follows the last one given
    // out.
    QJsonObject reply{
        {QStringLiteral("id"), QStringLiteral("pr%1").arg(nextNumber(service, QStringLiteral("reply"), 0))},
        {QStringLiteral("fromLawyer"), true},
        {QStringLiteral("content"), request.field(QStringLiteral("content"))},
        {QStringLiteral("created"),
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
    QJsonArray files;
    for (const FakeService::Part &part : request.parts) {
        // Form parts with another name, and file parts without a file name, are not attachments
        // and are passed over.
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
            continue;
        const QString id = QStringLiteral("paf%1").arg(nextNumber(service, QStringLiteral("file"), 0));
        service.serveFile(AdvisoryFilePath + id, part.data);
        // Keeps what follows the last slash of the sent name: "docs/case/answer.docx" is stored as
        // "answer.docx".
        files.append(QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("name"), part.fileName.section(QLatin1Char('/'), -1)},
                                 {QStringLiteral("size"), part.data.size()}});
    }
    reply.insert(QStringLiteral("files"), files);

    // This is a copy of the stored array. The changes below reach the consultation only through
    // the insert at the end.
    QJsonArray groups = advisory->value(QStringLiteral("groups")).toArray();
    int index = -1;
    // Called for the index alone; -1 remains if the lawyer has not replied to this consultation
    // before.
    lawyerGroup(*advisory, lawyerId, &index);
    // A first reply opens a new group that has not won. A later one extends the existing group and
    // so keeps its win flag and earlier replies.
    QJsonObject group =
        index >= 0 ? groups.at(index).toObject()
                   : QJsonObject{{QStringLiteral("lawyer"), lawyerId}, {QStringLiteral("win"), false}};
    QJsonArray replies = group.value(QStringLiteral("replys")).toArray();
    replies.append(reply);
    group.insert(QStringLiteral("replys"), replies);
    // Replacing in place keeps one group per lawyer and the order of the groups. Appending each
    // time would split his replies and raise replayCount.
    if (index >= 0)
        groups.replace(index, group);
    else
        groups.append(group);
    advisory->insert(QStringLiteral("groups"), groups);
    return {{QStringLiteral("result"), true},
            {QStringLiteral("bean"), replyRecord(service, reply, text(*advisory, QStringLiteral("id")),
                                                 lawyerId, text(*advisory, QStringLiteral("personInfoId")))}};
}

// The lawyer's push settings, made with the defaults on first use.
QJsonObject &pushSet(DevService &service, const QString &allUserId)
{
    // The result is a reference into the store's table, so changes made through it are kept. Use
    // it before adding another record to this table, because a growing QVector may move its
    // elements.
    if (QJsonObject *set = service.store().find(PushSets, QStringLiteral("all_user_id"), allUserId))
        return *set;
    // The defaults: no restriction values set, no reminder, not temporarily closed. The keys,
    // including the "accpet" spellings, are the ones the update routes write, so they have to
    // match letter for letter.
    service.store().table(PushSets).append(
        {{QStringLiteral("all_user_id"), allUserId},
         {QStringLiteral("lawyer_push_set_id"),
          service.store().nextId(PushSets, QStringLiteral("lawyer_push_set_id"), QStringLiteral("ps"), 1101)},
         {QStringLiteral("accept_advisorytype_kind"), 0},
         {QStringLiteral("accpet_advisorytype"), QString()},
         {QStringLiteral("accpet_kind"), 0},
         {QStringLiteral("remind_time"), 0},
         {QStringLiteral("temp_close"), 0},
         {QStringLiteral("isactive"), true}});
    return service.store().table(PushSets).last();
}

// The short answer of the routes that update push settings. Here res is a boolean, while the
// search and the detail send it as the text "1" or "0".
QJsonObject resFlag(bool res)
{
    return {{QStringLiteral("res"), res}};
}

// Checks the range as well as the form: "23:59:59" passes, while "24:00:00" and an empty string
// fail.
bool isClockTime(const QString &value)
{
    return QTime::fromString(value, QStringLiteral("HH:mm:ss")).isValid();
}

// Registers the routes below the site path. The handlers hold the service by reference and read
// the tables on each request, so the service must outlive its routes and changes show at once.
void installSite(DevService &service)
{
    service.routePath(SitePath + QStringLiteral("searchAdvisory"), [&service](const Request &request) {
        return DevService::json(searchPage(service, request));
    });
    service.routePath(SitePath + QStringLiteral("advisoryInfoDetail"), [&service](const Request &request) {
        return DevService::json(advisoryDetail(service, request));
    });
    service.routePath(
        SitePath + QStringLiteral("addPersonAdvisoryReply"),
        [&service](const Request &request) { return DevService::json(addReply(service, request)); });
    service.routePath(SitePath + QStringLiteral("getAdvisoryType"), [&service](const Request &) {
        QJsonArray types;
        for (const QJsonObject &type : service.store().table(AdvisoryTypes))
            types.append(type);
        return jsonArray(types);
    });
    // Reading has a side effect: a verified lawyer without settings gets a default record stored.
    // Without a verified lawyer the answer is an empty object and nothing is created.
    service.routePath(SitePath + QStringLiteral("getLawyerPushSet"), [&service](const Request &request) {
        const QJsonObject *lawyer =
            siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), false);
        if (!isVerified(service, lawyer))
            return DevService::json({});
        return DevService::json(pushSet(service, text(*lawyer, QStringLiteral("allUserId"))));
    });
    service.routePath(SitePath + QStringLiteral("updateLawyerPushTempClose"), [&service](
                                                                                  const Request &request) {
        const QJsonObject *lawyer =
            siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), false);
        if (!isVerified(service, lawyer))
            return DevService::json(resFlag(false));
        QJsonObject &set = pushSet(service, text(*lawyer, QStringLiteral("allUserId")));
        const bool closed = request.field(QStringLiteral("tempClose")) == QLatin1String("1");
        const QDateTime now = QDateTime::currentDateTime();
        // A missing or non-numeric hour becomes 0, in which case the pause ends at the moment it
        // starts.
        const int hours = request.field(QStringLiteral("hour")).toInt();
        set.insert(QStringLiteral("temp_close"), closed ? 1 : 0);
        // Closing at 14:30:00 for 2 hours adds 7200 seconds and stores 16:30:00 as the end.
        // Reopening empties both times, so no old pause remains beside temp_close 0.
        set.insert(QStringLiteral("temp_close_start_time"),
                   closed ? now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
        set.insert(QStringLiteral("temp_close_end_time"),
                   closed ? now.addSecs(3600 * qint64(hours)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : QString());
        return DevService::json(resFlag(true));
    });
    service.routePath(SitePath + QStringLiteral("updateLawyerPushAdvisoryType"), [&service](
                                                                                     const Request &request) {
        const QJsonObject *lawyer =
            siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), false);
        if (!isVerified(service, lawyer))
            return DevService::json(resFlag(false));
        QJsonObject &set = pushSet(service, text(*lawyer, QStringLiteral("allUserId")));
        // The kind is reduced to 0 or 1; whatever is not "1" counts as 0. The type ids are stored
        // as the text that was sent, without splitting or checking them.
        set.insert(QStringLiteral("accept_advisorytype_kind"),
                   request.field(QStringLiteral("advisorytypeKind")) == QLatin1String("1") ? 1 : 0);
        set.insert(QStringLiteral("accpet_advisorytype"), request.field(QStringLiteral("advisorytypeIds")));
        return DevService::json(resFlag(true));
    });
    service.routePath(SitePath + QStringLiteral("getLawyerPushTime"), [&service](const Request &request) {
        const QJsonObject *lawyer =
            siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), false);
        // Stays empty for an unverified lawyer as well as for one without time ranges, so the
        // client receives an array in either case.
        QJsonArray times;
        if (isVerified(service, lawyer)) {
            const QString allUserId = text(*lawyer, QStringLiteral("allUserId"));
            for (const QJsonObject &time : service.store().table(PushTimes)) {
                if (text(time, QStringLiteral("allUserId")) == allUserId)
                    times.append(
                        QJsonObject{{QStringLiteral("startTime"), text(time, QStringLiteral("startTime"))},
                                    {QStringLiteral("endTime"), text(time, QStringLiteral("endTime"))}});
            }
        }
        return jsonArray(times);
    });
    service.routePath(
        SitePath + QStringLiteral("updateLawyerPushAcceptKind"), [&service](const Request &request) {
            const QJsonObject *lawyer =
                siteLawyer(service, request.field(QStringLiteral("bindAllUserId")), false);
            QStringList starts;
            QStringList ends;
            // The form is walked by hand because startTime and endTime may each occur several
            // times. Their order matters: the first start belongs to the first end, the second to
            // the second.
            for (const auto &field : request.form) {
                if (field.first == QLatin1String("startTime"))
                    starts << field.second;
                else if (field.first == QLatin1String("endTime"))
                    ends << field.second;
            }
            // Equal counts guarantee that each start has its end, which the loop below relies on.
            // No ranges at all is also well formed and leaves the lawyer without stored times.
            const bool wellFormed = starts.size() == ends.size() &&
                                    std::all_of(starts.begin(), starts.end(), isClockTime) &&
                                    std::all_of(ends.begin(), ends.end(), isClockTime);
            // Everything is checked before anything is changed, so one bad time leaves the old
            // settings and ranges untouched.
            if (!isVerified(service, lawyer) || !wellFormed)
                return DevService::json(resFlag(false));
            const QString allUserId = text(*lawyer, QStringLiteral("allUserId"));
            QJsonObject &set = pushSet(service, allUserId);
            set.insert(QStringLiteral("accpet_kind"), request.field(QStringLiteral("acceptKind")).toInt());
            set.insert(QStringLiteral("remind_time"), request.field(QStringLiteral("remindTime")).toInt());
            // The sent ranges replace the lawyer's old ones completely. Without this removal each
            // save would add to the list; other lawyers' ranges stay.
            service.store().removeIf(PushTimes, [&](const QJsonObject &time) {
                return text(time, QStringLiteral("allUserId")) == allUserId;
            });
            for (int i = 0; i < starts.size(); ++i)
                service.store().table(PushTimes).append({{QStringLiteral("allUserId"), allUserId},
                                                         {QStringLiteral("startTime"), starts.at(i)},
                                                         {QStringLiteral("endTime"), ends.at(i)}});
            return DevService::json(resFlag(true));
        });
}

// Gathers the user's details, office and certificate photos for the client. It needs no verified
// lawyer, so it also answers while the certificate is still missing, with an empty licence number.
QJsonObject licenseInfo(DevService &service, const QJsonObject &user)
{
    const QString allUserId = text(user, QStringLiteral("allUserId"));
    QJsonArray photos;
    for (const QJsonObject &photo : service.store().table(LicenseFiles)) {
        if (text(photo, QStringLiteral("allUserId")) != allUserId)
            continue;
        const QString id = text(photo, QStringLiteral("allFileId"));
        const QString name = text(photo, QStringLiteral("name"));
        // The format is the part after the last dot: "front.side.jpg" gives "jpg". A name without
        // a dot is returned whole.
        photos.append(QJsonObject{{QStringLiteral("allFileId"), id},
                                  {QStringLiteral("name"), name},
                                  {QStringLiteral("format"), name.section(QLatin1Char('.'), -1)},
                                  {QStringLiteral("path"), LicenseFilePath + id},
                                  {QStringLiteral("url"), service.baseUrl() + LicenseFilePath + id},
                                  {QStringLiteral("size"), photo.value(QStringLiteral("size")).toInt()}});
    }
    const QString license = text(user, QStringLiteral("lawyerLicense"));
    // Some keys are sent differently from how they are stored: "elephent" is filled from
    // "elephant", and the licence number goes out as both lawyerLicense and lawyerlicense.
    const QJsonObject lawyer{{QStringLiteral("allUserId"), allUserId},
                             {QStringLiteral("realname"), text(user, QStringLiteral("realname"))},
                             {QStringLiteral("phone"), text(user, QStringLiteral("phone"))},
                             {QStringLiteral("email"), text(user, QStringLiteral("email"))},
                             {QStringLiteral("elephent"), text(user, QStringLiteral("elephant"))},
                             {QStringLiteral("address"), text(user, QStringLiteral("address"))},
                             {QStringLiteral("allOfficeId"), text(user, QStringLiteral("allOfficeId"))},
                             {QStringLiteral("officeName"), officeName(service, user)},
                             {QStringLiteral("allCityId"), officeCity(service, user)},
                             {QStringLiteral("lawyerLicense"), license},
                             {QStringLiteral("lawyerlicense"), license}};
    return {{QStringLiteral("result"), true},
            {QStringLiteral("lawyerLicense"), license},
            {QStringLiteral("unitName"), officeName(service, user)},
            {QStringLiteral("lawyerInfo"), lawyer},
            {QStringLiteral("fileList"), photos}};
}

// Drops the photos the lawyer removed and keeps the ones he sent.
void updateLicensePhotos(DevService &service, const QString &allUserId, const Request &request)
{
    // The field holds a JSON array of file ids. If it is missing or does not parse as an array,
    // the list is empty and no photo is dropped.
    const QJsonArray dropped =
        QJsonDocument::fromJson(request.field(QStringLiteral("delFileIdList")).toUtf8()).array();
    // Both conditions are needed: the owner check keeps a request from removing photos that belong
    // to another user by naming their ids.
    service.store().removeIf(LicenseFiles, [&](const QJsonObject &photo) {
        return text(photo, QStringLiteral("allUserId")) == allUserId &&
               dropped.contains(QJsonValue(text(photo, QStringLiteral("allFileId"))));
    });
    for (const FakeService::Part &part : request.parts) {
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
            continue;
        // The id is drawn for each photo after the previous one was appended, so that the table
        // already shows the ids in use. It names both the record and the served file.
        const QString id =
            service.store().nextId(LicenseFiles, QStringLiteral("allFileId"), QStringLiteral("lf"), 8101);
        service.serveFile(LicenseFilePath + id, part.data);
        service.store()
            .table(LicenseFiles)
            .append({{QStringLiteral("allUserId"), allUserId},
                     {QStringLiteral("allFileId"), id},
                     {QStringLiteral("name"), part.fileName.section(QLatin1Char('/'), -1)},
                     {QStringLiteral("size"), part.data.size()}});
    }
}

// One photo is enough; the certificate check asks this before accepting a first licence number.
bool hasLicensePhoto(DevService &service, const QString &allUserId)
{
    return service.store().find(LicenseFiles, QStringLiteral("allUserId"), allUserId) != nullptr;
}

// The result is one of the Check codes as text, on which the client can act; the message is for
// display.
FakeService::Reply checkResult(const QString &result, const QString &msg)
{
    return DevService::json({{QStringLiteral("result"), result}, {QStringLiteral("msg"), msg}});
}

// Runs in a fixed order: user, account to link, photos, then the licence number. The first
// obstacle decides the answer. The user record is fetched as writable because a first certificate
// is stored in it.
FakeService::Reply checkLicense(DevService &service, const Request &request)
{
    QJsonObject *user =
        service.store().find(Users, QStringLiteral("allUserId"), request.field(QStringLiteral("allUserId")));
    if (!user)
        return checkResult(CheckNoCertificate, QStringLiteral("请先添加律师执业证"));
    const QString allUserId = text(*user, QStringLiteral("allUserId"));
    // A pending link ends the check before the photos are touched, so uploads sent with such a
    // request are not stored.
    switch (pendingLink(service, allUserId)) {
    case AccountPhone:
        return checkResult(CheckLinkPhone, QStringLiteral("请先关联手机号"));
    case AccountEmail:
        return checkResult(CheckLinkEmail, QStringLiteral("请先关联邮箱"));
    default:
        break;
    }
    // Has to run before the photo check below, since a first certificate usually arrives in the
    // same request as its photos. It also means that photo changes stay even if the number is then
    // refused.
    updateLicensePhotos(service, allUserId, request);
    const QString stored = text(*user, QStringLiteral("lawyerLicense"));
    const QString sent = request.field(QStringLiteral("lawyerLicense"));
    if (sent.isEmpty())
        return checkResult(CheckNoCertificate, QStringLiteral("请先添加律师执业证"));
    if (stored.isEmpty()) {
        // A first certificate counts once its photos are on record.
        if (!hasLicensePhoto(service, allUserId))
            return checkResult(CheckNoCertificate, QStringLiteral("请上传律师执业证照片"));
        // From here on isVerified() holds for this lawyer, as a pending link was already ruled out
        // above, and the site routes answer him.
        user->insert(QStringLiteral("lawyerLicense"), sent);
        return checkResult(CheckPassed, QStringLiteral("认证成功"));
    }
    // A number already on record is compared and never overwritten here; sending a different one
    // fails and leaves the stored one as it is.
    if (sent != stored)
        return checkResult(CheckNoCertificate, QStringLiteral("执业证号与登记的不一致"));
    return checkResult(CheckPassed, QStringLiteral("验证通过"));
}

// Finds the user who has this phone number or e-mail address. An unknown type gives null, which
// both linking routes treat like an account that does not exist.
const QJsonObject *accountOwner(DevService &service, int type, const QString &account)
{
    if (type == AccountPhone)
        return service.store().find(Users, QStringLiteral("phone"), account);
    if (type == AccountEmail)
        return service.store().find(Users, QStringLiteral("email"), account);
    return nullptr;
}

// Registers the controller routes. Linking takes two calls: sendCodeByRelationAccount stores a
// code for the account, and bindingAccountByCode checks it and lifts the pending link. After that
// checkLawyerLicense gets past its link step.
void installDispatcher(DevService &service)
{
    service.route(QStringLiteral("allUserController"), QStringLiteral("checkLawyerLicense"),
                  [&service](const Request &request) { return checkLicense(service, request); });
    service.route(QStringLiteral("allUserController"), QStringLiteral("getLawyerLicense"),
                  [&service](const Request &request) {
                      const QJsonObject *user = service.store().find(
                          Users, QStringLiteral("allUserId"), request.field(QStringLiteral("allUserId")));
                      if (!user)
                          return DevService::json({{QStringLiteral("result"), false}});
                      return DevService::json(licenseInfo(service, *user));
                  });
    service.route(QStringLiteral("accountController"), QStringLiteral("sendCodeByRelationAccount"),
                  [&service](const Request &request) {
                      const int type = request.field(QStringLiteral("type")).toInt();
                      const QString account = request.field(QStringLiteral("account"));
                      if (!accountOwner(service, type, account))
                          return DevService::json({{QStringLiteral("status"), QStringLiteral("2")},
                                                   {QStringLiteral("msg"), QStringLiteral("该账号不存在")}});
                      // Draws a number from 0 to 999999 and pads it with zeros to six digits, so
                      // 42 becomes "000042". The code is kept and compared as text, which
                      // preserves the leading zeros.
                      const QString code = QStringLiteral("%1").arg(
                          QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
                      // Leaves at most one code per account, so a newly requested code makes the
                      // earlier one worthless and the lookup when binding cannot hit an old entry.
                      service.store().removeIf(RelationCodes, [&](const QJsonObject &c) {
                          return text(c, QStringLiteral("account")) == account;
                      });
                      service.store()
                          .table(RelationCodes)
                          .append({{QStringLiteral("account"), account},
                                   {QStringLiteral("type"), type},
                                   {QStringLiteral("code"), code}});
                      DevService::log(QStringLiteral("verification code for %1: %2").arg(account, code));
                      return DevService::json({{QStringLiteral("status"), QStringLiteral("3")},
                                               {QStringLiteral("msg"), QStringLiteral("验证码已发送")}});
                  });
    service.route(
        QStringLiteral("allUserController"), QStringLiteral("bindingAccountByCode"),
        [&service](const Request &request) {
            const QString allUserId = request.field(QStringLiteral("allUserId"));
            const int type = request.field(QStringLiteral("type")).toInt();
            const QString account = request.field(QStringLiteral("account"));
            const QString code = request.field(QStringLiteral("code"));
            const QJsonObject *owner = accountOwner(service, type, account);
            const QJsonObject *sent = service.store().find(RelationCodes, QStringLiteral("account"), account);
            // The account must belong to the user who asks, and the code must have been sent for
            // the same account and type. The null tests stand before the uses of owner and sent
            // and rely on short-circuit evaluation.
            const bool valid = owner && text(*owner, QStringLiteral("allUserId")) == allUserId && sent &&
                               sent->value(QStringLiteral("type")).toInt() == type && !code.isEmpty() &&
                               text(*sent, QStringLiteral("code")) == code;
            if (!valid)
                return DevService::json({{QStringLiteral("result"), false},
                                         {QStringLiteral("msg"), QStringLiteral("验证码错误或已失效")}});
            // A code works once: after a successful binding it is gone, and repeating the same
            // request fails.
            service.store().removeIf(RelationCodes, [&](const QJsonObject &c) {
                return text(c, QStringLiteral("account")) == account;
            });
            // Removing the link is what completes the binding, since pendingLink() then returns 0.
            // The user record needs no change, because the account was already found in it.
            service.store().removeIf(AccountLinks, [&](const QJsonObject &link) {
                return text(link, QStringLiteral("allUserId")) == allUserId;
            });
            return DevService::json(
                {{QStringLiteral("result"), true}, {QStringLiteral("msg"), QStringLiteral("关联成功")}});
        });
}

} // namespace serviceRoutes
} // namespace

void ServiceRoutes::install(DevService &service)
{
    using namespace serviceRoutes;
    // Seeding comes first so that the tables and files are in place before the routes that read
    // them are registered. It appends without clearing, so a second install on the same service
    // would duplicate the records.
    seed(service);
    installSite(service);
    installDispatcher(service);
    VideoRoutes::install(service);
}

/*
 * Serves the video consultations of the development service, letting a lawyer list, open and grab
 * them and keep his own video profile. Installation first fills the store from built-in JSON and
 * then hangs one handler on each route. A handler finds the lawyer by the request's
 * "bindAllUserId", answers a refusal if there is none, and otherwise reads or changes rows in the
 * service's store and returns a JSON object. The store holds the state between requests, so a grab
 * or a saved profile shows in the next answer. Consultations point to their lawyer by
 * "bindAllUserId", while replies name him by "allUserId".
 */
#include "VideoRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
namespace videoRoutes {

using Request = FakeService::Request;

const QString VideoSitePath = QStringLiteral("/sfj/quorbel/");
// Prefix of the attachments' paths. Seeding serves the bytes under it and the detail reply builds
// its links from it, so both must use the same value.
const QString VideoFilePath = QStringLiteral("/sfj/upload/video/");
// These three names serve twice, as keys in the seed JSON and as table names in the store.
const QString VideoTypes = QStringLiteral("videoTypes");
const QString VideoProfiles = QStringLiteral("videoProfiles");
const QString VideoAdvisories = QStringLiteral("videoAdvisories");

constexpr int VideoPageSize = 10;

// A missing key or a value that isn't a string gives an empty string. Numbers and flags therefore
// have to be read with toInt() or toBool(), not through this.
QString videoText(const QJsonObject &record, const QString &key)
{
    return record.value(key).toString();
}

QJsonObject refusal(const QString &msg)
{
    return {{QStringLiteral("result"), false}, {QStringLiteral("msg"), msg}};
}

// Null when no user has the request's id, so callers test the pointer before they read from it.
const QJsonObject *videoLawyer(DevService &service, const Request &request)
{
    return service.store().find(QStringLiteral("users"), QStringLiteral("bindAllUserId"),
                                request.field(QStringLiteral("bindAllUserId")));
}

// Must run before the routes are used, as they only read what is in the store. Types and profiles
// are copied unchanged; consultations get a time and file ids worked out here.
void seedVideo(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/video.json"));
    // qFatal ends the process, so the service doesn't start without its data.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in video consultation data is missing");
    const QJsonObject seedData = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &table : {VideoTypes, VideoProfiles}) {
        for (const QJsonValue &value : seedData.value(table).toArray())
            service.store().table(table).append(value.toObject());
    }
    // Taken once, so that the ages of all consultations count back from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Runs on across all consultations rather than starting again for each, which keeps file ids
    // unique: the first file is "vf9601", the next "vf9602", even if it belongs to another
    // consultation.
    int fileNumber = 9601;
    for (const QJsonValue &value : seedData.value(VideoAdvisories).toArray()) {
        QJsonObject advisory = value.toObject();
        // The seed gives an age instead of a fixed time, so the data looks recent at every start.
        // An age of 90 puts "created" 5400 seconds before now. take() also removes the key, so the
        // stored row has only "created".
        const qint64 minutesAgo = advisory.take(QStringLiteral("minutesAgo")).toInt();
        advisory.insert(QStringLiteral("created"),
                        now.addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QJsonArray files;
        for (const QJsonValue &fileValue : advisory.value(QStringLiteral("files")).toArray()) {
            QJsonObject attachment = fileValue.toObject();
            // "seed" names the resource that holds the content; take() keeps that name out of the
            // stored row.
            QFile content(QStringLiteral(":/devservice/service/") +
                          attachment.take(QStringLiteral("seed")).toString());
            // A resource that can't be opened still gets an id and a route, with empty content and
            // size "0".
            const QByteArray bytes = content.open(QIODevice::ReadOnly) ? content.readAll() : QByteArray();
            const QString id = QStringLiteral("vf%1").arg(fileNumber++);
            service.serveFile(VideoFilePath + id, bytes);
            attachment.insert(QStringLiteral("id"), id);
            // Stored as text because the detail reply reads it with videoText(), which would turn
            // a number into an empty string.
            attachment.insert(QStringLiteral("size"), QString::number(bytes.size()));
            files.append(attachment);
        }
        advisory.insert(QStringLiteral("files"), files);
        service.store().table(VideoAdvisories).append(advisory);
    }
}

// An id without a matching type gives an empty name instead of failing the whole reply.
QString typeName(DevService &service, const QString &typeId)
{
    const QJsonObject *type = service.store().find(VideoTypes, QStringLiteral("advisoryTypeId"), typeId);
    return type ? videoText(*type, QStringLiteral("name")) : QString();
}

// The call's length as the service words it: "12分30秒".
QString callLength(int seconds)
{
    // Seconds are padded to two digits, minutes are not: 65 gives "1分05秒". There is no hours part,
    // so 3600 gives "60分00秒".
    return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The grabbing lawyer's user id ("" while the consultation is open).
QString takenBy(DevService &service, const QJsonObject &advisory)
{
    const QJsonObject *lawyer = service.store().find(QStringLiteral("users"), QStringLiteral("bindAllUserId"),
                                                     videoText(advisory, QStringLiteral("lawyer")));
    return lawyer ? videoText(*lawyer, QStringLiteral("allUserId")) : QString();
}

// Builds a list row, which is also the base of the detail reply. "created" is cut to 16
// characters, which drops the seconds. The lawyer's share is 80 percent in whole numbers, rounded
// down: a payMoney of 99 gives 99 * 8 / 10 = 79. "status" is 2 for finished and 1 for open, the
// reverse of the numbers the "finish" filter of videoPage() takes.
QJsonObject listRecord(DevService &service, const QJsonObject &advisory)
{
    const int seconds = advisory.value(QStringLiteral("videoTime")).toInt();
    return {{QStringLiteral("id"), videoText(advisory, QStringLiteral("id"))},
            {QStringLiteral("advisoryContent"), videoText(advisory, QStringLiteral("advisoryContent"))},
            {QStringLiteral("allUserId"), takenBy(service, advisory)},
            {QStringLiteral("areaName"), videoText(advisory, QStringLiteral("unitName"))},
            {QStringLiteral("cooperationUnitId"), QString()},
            {QStringLiteral("created"), videoText(advisory, QStringLiteral("created")).left(16)},
            {QStringLiteral("finish"), advisory.value(QStringLiteral("finish")).toBool()},
            {QStringLiteral("headimageUrl"), QString()},
            {QStringLiteral("lawyerMoney"), advisory.value(QStringLiteral("payMoney")).toInt() * 8 / 10},
            {QStringLiteral("payMoney"), advisory.value(QStringLiteral("payMoney")).toInt()},
            {QStringLiteral("personInfoId"), videoText(advisory, QStringLiteral("personInfoId"))},
            {QStringLiteral("personName"), videoText(advisory, QStringLiteral("personName"))},
            {QStringLiteral("status"), advisory.value(QStringLiteral("finish")).toBool() ? 2 : 1},
            {QStringLiteral("unitName"), videoText(advisory, QStringLiteral("unitName"))},
            {QStringLiteral("videoAdvisoryTypeName"),
             typeName(service, videoText(advisory, QStringLiteral("type")))},
            {QStringLiteral("videoFrom"), 1},
            {QStringLiteral("videoMoney"), advisory.value(QStringLiteral("payMoney")).toInt()},
            {QStringLiteral("videoTime"), seconds},
            {QStringLiteral("videoTimeStr"), callLength(seconds)},
            {QStringLiteral("wxfromid"), QString()}};
}

// finish: 0 all, 1 finished, 2 in progress; own: only the lawyer's grabs.
QJsonObject videoPage(DevService &service, const Request &request, bool own)
{
    // The lawyer is required for the common list too, although only the own list filters by him.
    const QJsonObject *lawyer = videoLawyer(service, request);
    if (!lawyer)
        return refusal(QStringLiteral("律师信息不存在"));
    const QString bindAllUserId = videoText(*lawyer, QStringLiteral("bindAllUserId"));
    // Text that is no number becomes 0 and so lists everything, as does any number other than 1
    // and 2.
    const int finish = request.field(QStringLiteral("finish")).toInt();
    QVector<QJsonObject> found;
    for (const QJsonObject &advisory : service.store().table(VideoAdvisories)) {
        const bool finished = advisory.value(QStringLiteral("finish")).toBool();
        if ((finish == 1 && !finished) || (finish == 2 && finished))
            continue;
        // Without own, consultations grabbed by other lawyers stay in the list; their "allUserId"
        // shows who has them.
        if (own && videoText(advisory, QStringLiteral("lawyer")) != bindAllUserId)
            continue;
        found.append(advisory);
    }
    // Newest first. Comparing the texts works because "yyyy-MM-dd HH:mm:ss" has a fixed width and
    // runs from year to second. Rows of the same second keep their table order, so pages don't
    // shift between requests.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return videoText(a, QStringLiteral("created")) > videoText(b, QStringLiteral("created"));
    });
    // Paging comes after filtering and sorting, so the page count and "totleNum" cover the
    // matching rows only, and listRecord() is applied to the chosen page.
    const Paging::Page page = Paging::requested(request, found.size(), VideoPageSize);
    const QJsonArray list = Paging::rowsOf(
        found, page, [&service](const QJsonObject &advisory) { return listRecord(service, advisory); });
    return {{QStringLiteral("result"), true},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), list},
                                                 {QStringLiteral("pageNum"), page.number},
                                                 {QStringLiteral("totalPage"), page.totalPages},
                                                 {QStringLiteral("totleNum"), found.size()}}}};
}

// Extends the list row with the attachments and some further keys. An unknown lawyer and an
// unknown consultation get the same refusal.
QJsonObject videoDetail(DevService &service, const Request &request)
{
    const QJsonObject *advisory = service.store().find(VideoAdvisories, QStringLiteral("id"),
                                                       request.field(QStringLiteral("videoAdvisoryId")));
    if (!videoLawyer(service, request) || !advisory)
        return refusal(QStringLiteral("咨询不存在"));
    QJsonObject data = listRecord(service, *advisory);
    QJsonArray files;
    for (const QJsonValue &value : advisory->value(QStringLiteral("files")).toArray()) {
        const QJsonObject attachment = value.toObject();
        const QString id = videoText(attachment, QStringLiteral("id"));
        // "path" is relative to the service and "url" is the same path behind its base address.
        // Both lead to the content that seedVideo() served under this id.
        files.append(QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("name"), videoText(attachment, QStringLiteral("name"))},
                                 {QStringLiteral("size"), videoText(attachment, QStringLiteral("size"))},
                                 {QStringLiteral("path"), VideoFilePath + id},
                                 {QStringLiteral("url"), service.baseUrl() + VideoFilePath + id}});
    }
    data.insert(QStringLiteral("fileList"), files);
    data.insert(QStringLiteral("fileNum"), files.size());
    data.insert(QStringLiteral("createdStr"), videoText(*advisory, QStringLiteral("created")).left(16));
    data.insert(QStringLiteral("videoAdvisoryTypeId"), videoText(*advisory, QStringLiteral("type")));
    // Spelled in lower case and sent beside the "personName" that listRecord() already put in;
    // JSON keys are case-sensitive, so the two are separate entries.
    data.insert(QStringLiteral("personname"), videoText(*advisory, QStringLiteral("personName")));
    data.insert(QStringLiteral("channelId"),
                QStringLiteral("ch-") + videoText(*advisory, QStringLiteral("id")));
    data.insert(QStringLiteral("publish"), true);
    return {{QStringLiteral("result"), true}, {QStringLiteral("data"), data}};
}

// Gives an open consultation to the asking lawyer. The pointer from the store is not const, so the
// insert changes the stored row itself.
QJsonObject grab(DevService &service, const Request &request)
{
    const QJsonObject *lawyer = videoLawyer(service, request);
    QJsonObject *advisory = service.store().find(VideoAdvisories, QStringLiteral("id"),
                                                 request.field(QStringLiteral("videoAdvisoryId")));
    if (!lawyer || !advisory)
        return refusal(QStringLiteral("咨询不存在"));
    // Tested before the lawyer field, so a finished consultation is reported as ended even if
    // somebody had grabbed it.
    if (advisory->value(QStringLiteral("finish")).toBool())
        return refusal(QStringLiteral("该咨询已结束"));
    // The first grab wins. A second try by the same lawyer is refused as well, since the field is
    // no longer empty.
    if (!videoText(*advisory, QStringLiteral("lawyer")).isEmpty())
        return refusal(QStringLiteral("该咨询已被其他律师抢走"));
    // Stores the "bindAllUserId", the key by which takenBy() and the own list of videoPage() look
    // for the lawyer.
    advisory->insert(QStringLiteral("lawyer"), videoText(*lawyer, QStringLiteral("bindAllUserId")));
    return {{QStringLiteral("result"), true},
            {QStringLiteral("msg"), QStringLiteral("抢单成功，请等待客户发起视频")}};
}

// The lawyer's video profile, made empty on first use.
QJsonObject &videoProfile(DevService &service, const QString &bindAllUserId)
{
    // The result refers to the stored row, so changes through it last. Use it before another
    // profile is appended, as that may move the rows.
    if (QJsonObject *profile =
            service.store().find(VideoProfiles, QStringLiteral("bindAllUserId"), bindAllUserId))
        return *profile;
    service.store()
        .table(VideoProfiles)
        .append({{QStringLiteral("bindAllUserId"), bindAllUserId},
                 {QStringLiteral("advisoryTypeIds"), QJsonArray()},
                 {QStringLiteral("lawyerOnlineStatus"), 0},
                 {QStringLiteral("videoMinutePrice"), 0}});
    return service.store().table(VideoProfiles).last();
}

// Although it only answers a query, the first call for a lawyer creates his profile row through
// videoProfile(). It works on a copy of that row, so nothing done here changes the store.
QJsonObject lawyerInfo(DevService &service, const Request &request)
{
    const QJsonObject *lawyer = videoLawyer(service, request);
    if (!lawyer)
        return refusal(QStringLiteral("律师信息不存在"));
    const QJsonObject profile = videoProfile(service, videoText(*lawyer, QStringLiteral("bindAllUserId")));
    const QJsonObject *office = service.store().find(QStringLiteral("offices"), QStringLiteral("allOfficeId"),
                                                     videoText(*lawyer, QStringLiteral("allOfficeId")));
    QJsonArray types;
    for (const QJsonObject &type : service.store().table(VideoTypes))
        types.append(type);
    const QString head = videoText(*lawyer, QStringLiteral("head"));
    QJsonObject info{
        {QStringLiteral("allUserId"), videoText(*lawyer, QStringLiteral("allUserId"))},
        {QStringLiteral("lawyerName"), videoText(*lawyer, QStringLiteral("realname"))},
        {QStringLiteral("lawyerLicense"), videoText(*lawyer, QStringLiteral("lawyerLicense"))},
        {QStringLiteral("lawyerHeadUrl"),
         head.isEmpty() ? QString() : service.baseUrl() + QStringLiteral("/devservice/heads/") + head},
        {QStringLiteral("officeName"), office ? videoText(*office, QStringLiteral("name")) : QString()},
        {QStringLiteral("privateLawyer"), false},
        {QStringLiteral("vedioStatus"), 1},
        {QStringLiteral("videoLawyerStatus"), 1}};
    for (const QString &key :
         {QStringLiteral("address"), QStringLiteral("description"), QStringLiteral("cityName"),
          QStringLiteral("provinceName"), QStringLiteral("latitude"), QStringLiteral("longitude"),
          QStringLiteral("lawyerOnlineStatus"), QStringLiteral("videoMinutePrice")}) {
        // A profile made on first use has no address, description, place names or coordinates.
        // Those keys are then left out of the reply instead of being sent as null.
        if (profile.contains(key))
            info.insert(key, profile.value(key));
    }
    return {{QStringLiteral("result"), true},
            {QStringLiteral("advisoryTypeIds"), profile.value(QStringLiteral("advisoryTypeIds"))},
            {QStringLiteral("advisoryTypeList"), types},
            {QStringLiteral("lawyerInfo"), info}};
}

// Overwrites the edited fields as a whole: a field the request leaves out is not kept from the old
// profile. The online status is left alone, as updateOnline() sets it.
QJsonObject updateProfile(DevService &service, const Request &request)
{
    const QJsonObject *lawyer = videoLawyer(service, request);
    if (!lawyer)
        return refusal(QStringLiteral("律师信息不存在"));
    bool priceOk = false;
    const int price = request.field(QStringLiteral("videoMinutePrice")).toInt(&priceOk);
    // Checked before videoProfile() is called, so a bad price neither changes a profile nor
    // creates one. 0 is accepted; "12.5" and "-1" are refused.
    if (!priceOk || price < 0)
        return refusal(QStringLiteral("每分钟价格须为整数"));
    // The field carries a JSON array as text. Text that doesn't parse as an array gives an empty
    // one, which clears the lawyer's chosen types.
    const QJsonArray typeIds =
        QJsonDocument::fromJson(request.field(QStringLiteral("advisoryTypeId")).toUtf8()).array();
    QJsonObject &profile = videoProfile(service, videoText(*lawyer, QStringLiteral("bindAllUserId")));
    profile.insert(QStringLiteral("latitude"), request.field(QStringLiteral("latitude")).toDouble());
    profile.insert(QStringLiteral("longitude"), request.field(QStringLiteral("longitude")).toDouble());
    profile.insert(QStringLiteral("address"), request.field(QStringLiteral("address")));
    profile.insert(QStringLiteral("description"), request.field(QStringLiteral("description")));
    profile.insert(QStringLiteral("advisoryTypeIds"), typeIds);
    profile.insert(QStringLiteral("videoMinutePrice"), price);
    return {{QStringLiteral("result"), true}, {QStringLiteral("msg"), QStringLiteral("保存成功")}};
}

// Only the exact text "1" puts the lawyer online; anything else takes him offline.
QJsonObject updateOnline(DevService &service, const Request &request)
{
    const QJsonObject *lawyer = videoLawyer(service, request);
    if (!lawyer)
        return refusal(QStringLiteral("律师信息不存在"));
    videoProfile(service, videoText(*lawyer, QStringLiteral("bindAllUserId")))
        .insert(QStringLiteral("lawyerOnlineStatus"),
                request.field(QStringLiteral("lawyerOnlineStatus")) == QLatin1String("1") ? 1 : 0);
    return {{QStringLiteral("result"), true}};
}

} // namespace videoRoutes
} // namespace

// The service is captured by reference in every handler, so it has to outlive the routes
// registered on it.
void VideoRoutes::install(DevService &service)
{
    using namespace videoRoutes;
    seedVideo(service);
    // Both list routes share videoPage(); the flag chooses between all consultations and the
    // lawyer's own grabs.
    const QVector<QPair<QString, std::function<QJsonObject(const Request &)>>> routes{
        {QStringLiteral("videoLawyerInfo"),
         [&service](const Request &r) {
             return lawyerInfo(service, r);
         }},
        {QStringLiteral("updateVideoLawyerInfo"),
         [&service](const Request &r) {
             return updateProfile(service, r);
         }},
        {QStringLiteral("updateLawyerOnlineStatus"),
         [&service](const Request &r) {
             return updateOnline(service, r);
         }},
        {QStringLiteral("im/videoAdvisoryRecord"),
         [&service](const Request &r) {
             return videoPage(service, r, false);
         }},
        {QStringLiteral("im/lawyerVideoRecord"),
         [&service](const Request &r) {
             return videoPage(service, r, true);
         }},
        {QStringLiteral("im/videoAdvisoryInfo"),
         [&service](const Request &r) {
             return videoDetail(service, r);
         }},
        {QStringLiteral("im/robbingOrder"), [&service](const Request &r) {
             return grab(service, r);
         }}};
    for (const auto &route : routes) {
        // Copied so that the registered lambda owns its handler: the routes vector is gone once
        // install() returns, and a reference into it would dangle at the first request.
        const auto handler = route.second;
        service.routePath(VideoSitePath + route.first,
                          [handler](const Request &request) { return DevService::json(handler(request)); });
    }
}

#include "MarketProfileRoutes.h"

#include "DevService.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {
namespace marketProfileRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString ProfileSitePath = QStringLiteral("/hetong/quorbel/");
const QString Profiles = QStringLiteral("lawyerProfiles");
const QString ProfileTemplates = QStringLiteral("introductionTemplates");
const QString ProfileTypes = QStringLiteral("lawyerAdvisoryTypes");
const QString PhotoPath = QStringLiteral("/devservice/market/photos/");

// The lowest prices the marketplace takes, as the price form states them.
struct PriceFloor
{
    const char *key;
    int minimum;
};
constexpr PriceFloor PriceFloors[] = {{"hetongAdvisoryPrice", 50},
                                      {"videoAdvisoryPrice", 100},
                                      {"hetongPhonePrice", 100},
                                      {"hetongMeetPrice", 200}};

QString profileField(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

QString profileText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toVariant().toString();
}

Reply profileResult(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Every lawyer has a marketplace profile: one that never filled it in (a
// new account, a colleague who has not applied yet) gets an empty one
// with the name and office of the account, and no prices.
QJsonObject *profileOf(DevService &service, const Request &request)
{
    const QString lawyer = profileField(request, "bindAllUserId");
    if (QJsonObject *profile = service.store().find(Profiles, QStringLiteral("bindAllUserId"), lawyer))
        return profile;
    const QJsonObject *user =
        service.store().find(QStringLiteral("users"), QStringLiteral("bindAllUserId"), lawyer);
    if (!user)
        return nullptr;
    const QJsonObject *office = service.store().find(QStringLiteral("offices"), QStringLiteral("allOfficeId"),
                                                     profileText(*user, "allOfficeId"));
    QJsonObject profile{
        {QStringLiteral("bindAllUserId"), lawyer},
        {QStringLiteral("allUserId"), lawyer},
        {QStringLiteral("realname"), user->value(QStringLiteral("realname"))},
        {QStringLiteral("officeName"), office ? office->value(QStringLiteral("name")) : QString()},
        {QStringLiteral("address"), QString()},
        {QStringLiteral("latitude"), QString()},
        {QStringLiteral("longitude"), QString()},
        {QStringLiteral("description"), QString()},
        {QStringLiteral("advisoryTypeIds"), QJsonArray()},
        {QStringLiteral("topImage"), QString()},
        {QStringLiteral("photos"), QJsonArray()}};
    for (const PriceFloor &price : PriceFloors)
        profile.insert(QLatin1String(price.key), 0);
    service.store().table(Profiles).append(profile);
    return &service.store().table(Profiles).last();
}

QString servedPhoto(DevService &service, const QString &name)
{
    return name.isEmpty()
               ? QString()
               : service.baseUrl() + PhotoPath + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// Serves an uploaded part under a name of its own and returns that name.
QString keepPhoto(DevService &service, const FakeService::Part &part)
{
    const QString name = QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(part.fileName);
    service.serveFile(PhotoPath + QString::fromLatin1(QUrl::toPercentEncoding(name)), part.data);
    return name;
}

QJsonArray jsonArrayField(const Request &request, const char *name)
{
    return QJsonDocument::fromJson(profileField(request, name).toUtf8()).array();
}

Reply lawyerInfo(DevService &service, const Request &request)
{
    const QJsonObject *profile = profileOf(service, request);
    if (!profile)
        return profileResult(false);
    QJsonArray photos;
    for (const QJsonValue &value : profile->value(QStringLiteral("photos")).toArray()) {
        const QJsonObject photo = value.toObject();
        photos.append(QJsonObject{{QStringLiteral("id"), photo.value(QStringLiteral("id"))},
                                  {QStringLiteral("filename"), photo.value(QStringLiteral("name"))},
                                  {QStringLiteral("format"), QStringLiteral("png")},
                                  {QStringLiteral("path"), PhotoPath + profileText(photo, "name")},
                                  {QStringLiteral("url"), servedPhoto(service, profileText(photo, "name"))},
                                  {QStringLiteral("type"), 1}});
    }
    QJsonObject lawyer;
    for (const char *key :
         {"allUserId", "realname", "officeName", "address", "description", "latitude", "longitude"})
        lawyer.insert(QLatin1String(key), profile->value(QLatin1String(key)));
    for (const PriceFloor &price : PriceFloors)
        lawyer.insert(QLatin1String(price.key), profile->value(QLatin1String(price.key)));
    QJsonArray types;
    for (const QJsonObject &type : service.store().table(ProfileTypes))
        types.append(type);
    return DevService::json(
        {{QStringLiteral("result"), true},
         {QStringLiteral("lawyerInfo"), lawyer},
         {QStringLiteral("topImage"), servedPhoto(service, profileText(*profile, "topImage"))},
         {QStringLiteral("advisoryTypeIds"), profile->value(QStringLiteral("advisoryTypeIds"))},
         {QStringLiteral("advisoryTypeList"), types},
         {QStringLiteral("fcFiles"), photos}});
}

// Keeps the coordinates as they are sent; the photos named in "delFileId"
// go and every uploaded part joins them.
Reply updateLawyerInfo(DevService &service, const Request &request)
{
    QJsonObject *profile = profileOf(service, request);
    if (!profile)
        return profileResult(false);
    for (const char *key : {"latitude", "longitude", "address", "description"})
        profile->insert(QLatin1String(key), profileField(request, key));
    QJsonArray ids;
    for (const QJsonValue &id : jsonArrayField(request, "advisoryTypeId"))
        ids.append(id.toVariant().toString());
    profile->insert(QStringLiteral("advisoryTypeIds"), ids);
    QStringList removed;
    for (const QJsonValue &id : jsonArrayField(request, "delFileId"))
        removed << id.toVariant().toString();
    QJsonArray photos;
    for (const QJsonValue &value : profile->value(QStringLiteral("photos")).toArray()) {
        if (!removed.contains(profileText(value.toObject(), "id")))
            photos.append(value);
    }
    for (const FakeService::Part &part : request.parts) {
        if (part.fileName.isEmpty())
            continue;
        const QString id = QStringLiteral("fcz%1").arg(QDateTime::currentMSecsSinceEpoch() + photos.size());
        photos.append(
            QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), keepPhoto(service, part)}});
    }
    profile->insert(QStringLiteral("photos"), photos);
    return profileResult(true);
}

Reply updateLawyerTopimage(DevService &service, const Request &request)
{
    QJsonObject *profile = profileOf(service, request);
    if (!profile)
        return profileResult(false);
    for (const FakeService::Part &part : request.parts) {
        if (!part.fileName.isEmpty()) {
            profile->insert(QStringLiteral("topImage"), keepPhoto(service, part));
            return profileResult(true);
        }
    }
    return profileResult(false);
}

// The areas of expertise alone, as the personal settings show and save them.
Reply getLawyerAdvisoryType(DevService &service, const Request &request)
{
    const QJsonObject *profile = profileOf(service, request);
    if (!profile)
        return profileResult(false);
    QJsonArray types;
    for (const QJsonObject &type : service.store().table(ProfileTypes))
        types.append(type);
    return DevService::json(
        {{QStringLiteral("result"), true},
         {QStringLiteral("advisoryTypeIds"), profile->value(QStringLiteral("advisoryTypeIds"))},
         {QStringLiteral("advisoryTypeList"), types}});
}

// A save that names no type clears the choice; more than four, or a type
// the marketplace does not offer, is refused.
Reply updateLawyerAdvisoryType(DevService &service, const Request &request)
{
    QJsonObject *profile = profileOf(service, request);
    if (!profile)
        return profileResult(false);
    QJsonArray ids;
    for (const QJsonValue &id : jsonArrayField(request, "advisoryTypeId")) {
        const QString typeId = id.toVariant().toString();
        if (!service.store().find(ProfileTypes, QStringLiteral("id"), typeId))
            return profileResult(false);
        ids.append(typeId);
    }
    if (ids.size() > 4)
        return profileResult(false);
    profile->insert(QStringLiteral("advisoryTypeIds"), ids);
    return profileResult(true);
}

Reply contentTemplet(DevService &service, const Request &request)
{
    const int type = profileField(request, "type").toInt();
    QJsonArray list;
    for (const QJsonObject &sample : service.store().table(ProfileTemplates)) {
        if (sample.value(QStringLiteral("type")).toInt() == type)
            list.append(sample);
    }
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), list}});
}

Reply lawyerServicePrice(DevService &service, const Request &request)
{
    const QJsonObject *profile = profileOf(service, request);
    if (!profile)
        return profileResult(false);
    QJsonObject prices{{QStringLiteral("hetongprice"), 0}, {QStringLiteral("hetongauditprice"), 0}};
    for (const PriceFloor &price : PriceFloors)
        prices.insert(QLatin1String(price.key), profile->value(QLatin1String(price.key)).toInt());
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), prices}});
}

Reply updateServicePrice(DevService &service, const Request &request)
{
    QJsonObject *profile = profileOf(service, request);
    if (!profile)
        return profileResult(false);
    for (const PriceFloor &price : PriceFloors) {
        if (profileField(request, price.key).toInt() < price.minimum)
            return DevService::json({{QStringLiteral("result"), false},
                                     {QStringLiteral("msg"), QStringLiteral("价格低于平台最低价")}});
    }
    for (const PriceFloor &price : PriceFloors)
        profile->insert(QLatin1String(price.key), profileField(request, price.key).toInt());
    return profileResult(true);
}

// The map page: places to pick stand in for a map. In the application it
// reaches the "bridge" object over the web channel.
const char MapPage[] = R"PAGE(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>选择办公地址</title>
<style>
  body { margin: 0; font: 13px "Microsoft YaHei", "WenQuanYi Micro Hei", sans-serif; color: #333a54;
         background: #eef2f7; }
  header { padding: 12px 16px; background: #fff; border-bottom: 1px solid #e1e5ee; font-size: 15px; }
  #map { position: relative; height: 380px; margin: 12px 16px; border-radius: 8px;
         background: linear-gradient(135deg, #dfeede 0%, #e8f1fb 55%, #d7e6f6 100%); overflow: hidden; }
  .road { position: absolute; background: #fff; opacity: .9; }
  .pin { position: absolute; transform: translate(-50%, -100%); cursor: pointer; text-align: center; }
  .pin b { display: block; width: 18px; height: 18px; margin: 0 auto; border-radius: 50% 50% 50% 0;
           transform: rotate(-45deg); background: #3d7dff; }
  .pin span { display: inline-block; margin-top: 4px; padding: 2px 6px; border-radius: 4px; background: #fff;
              font-size: 12px; box-shadow: 0 1px 3px rgba(0,0,0,.2); }
  .pin:hover b { background: #f09014; }
  #status { margin: 0 16px; color: #566cd3; min-height: 18px; }
</style>
</head>
<body>
<header>点击地图上的地点，选择办公地址</header>
<div id="map">
  <div class="road" style="left:0;right:0;top:150px;height:14px"></div>
  <div class="road" style="top:0;bottom:0;left:36%;width:14px"></div>
  <div class="road" style="top:0;bottom:0;left:64%;width:10px"></div>
</div>
<div id="status"></div>
<script>
(function () {
  var places = [
    { lng: 120.13, lat: 30.27, name: '杭州市西湖区文三路 90 号', x: 24, y: 120 },
    { lng: 120.21, lat: 30.21, name: '杭州市滨江区江南大道 588 号', x: 50, y: 260 },
    { lng: 120.17, lat: 30.28, name: '杭州市下城区延安路 385 号', x: 72, y: 110 },
    { lng: 121.47, lat: 31.23, name: '上海市黄浦区人民大道 200 号', x: 84, y: 300 }
  ];
  var bridge = null;
  var status = document.getElementById('status');
  var map = document.getElementById('map');
  places.forEach(function (place) {
    var pin = document.createElement('div');
    pin.className = 'pin';
    pin.style.left = place.x + '%';
    pin.style.top = place.y + 'px';
    pin.innerHTML = '<b></b><span></span>';
    pin.querySelector('span').textContent = place.name;
    pin.addEventListener('click', function () {
      if (bridge) {
        bridge.position(place.lng, place.lat, place.name);
      } else {
        status.textContent = '此页面需在 Torvale 中打开';
      }
    });
    map.appendChild(pin);
  });
  if (window.qt && qt.webChannelTransport && window.QWebChannel) {
    new QWebChannel(qt.webChannelTransport, function (channel) { bridge = channel.objects.bridge; });
  }
})();
</script>
</body>
</html>
)PAGE";

void seedProfiles(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/marketprofile.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in marketplace profiles are missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &name : {Profiles, ProfileTemplates, ProfileTypes}) {
        QVector<QJsonObject> &records = service.store().table(name);
        for (const QJsonValue &value : tables.value(name).toArray())
            records.append(value.toObject());
    }
    for (const char *photo : {"xxz.png", "fcz1.png", "fcz2.png", "fcz3.png"}) {
        QFile picture(QStringLiteral(":/devservice/market/") + QLatin1String(photo));
        if (picture.open(QIODevice::ReadOnly))
            service.serveFile(PhotoPath + QLatin1String(photo), picture.readAll());
    }
}

} // namespace marketProfileRoutes
} // namespace

void MarketProfileRoutes::install(DevService &service)
{
    using namespace marketProfileRoutes;
    seedProfiles(service);
    DevService *dev = &service;
    const auto site = [dev](const char *path, Reply (*handler)(DevService &, const Request &)) {
        dev->routePath(ProfileSitePath + QLatin1String(path),
                       [dev, handler](const Request &request) { return handler(*dev, request); });
    };
    site("lawyerInfo", lawyerInfo);
    site("updateLawyerInfo", updateLawyerInfo);
    site("updateLawyerTopimage", updateLawyerTopimage);
    site("contentTemplet", contentTemplet);
    site("getLawyerAdvisoryType", getLawyerAdvisoryType);
    site("updateLawyerAdvisoryType", updateLawyerAdvisoryType);
    site("lawyerServicePrice", lawyerServicePrice);
    site("updateServicePrice", updateServicePrice);
    service.routePath(ProfileSitePath + QStringLiteral("map2"),
                      [](const Request &) { return DevService::html(QByteArray(MapPage)); });
}

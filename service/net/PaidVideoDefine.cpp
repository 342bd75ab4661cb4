/*
 * Turns the service's JSON objects into the plain structs that the video consultation pages show.
 * Each parser fills its struct field by field through JsonRules and returns it by value; nested
 * lists are read by handing an element parser to readList. The parsers report no error, so a
 * caller judges a result by its fields, as the detail panel does with an empty id. The key strings
 * belong to the service's format and have to match it letter for letter, odd spellings included.
 */
#include "service/net/PaidVideoDefine.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

namespace PaidVideoDefine {

namespace {

// Only string elements name a chosen type: a number is no identifier here.
QStringList chosenVideoTypeIds(const QJsonArray &array)
{
    QStringList ids;
    // For example, ["3", 7, "5"] gives "3" and "5". Order and duplicates are kept, and an empty
    // array gives an empty list.
    for (const QJsonValue &element : array) {
        if (element.isString())
            ids.append(element.toString());
    }
    return ids;
}

} // namespace

videoAdvisoryType parseVideoAdvisoryType(const QJsonObject &object)
{
    videoAdvisoryType type;
    type.advisoryTypeId = JsonRules::text(object, "advisoryTypeId");
    type.icon = JsonRules::text(object, "icon");
    type.name = JsonRules::text(object, "name");
    // Only read here: WigVideoAdvisoryType places its buttons by their position in the list, not
    // by this number.
    type.sort = JsonRules::integer(object, "sort");
    return type;
}

VideoLawyerInfo parseVideoLawyerInfo(const QJsonObject &reply)
{
    VideoLawyerInfo info;
    // The type grid compares these as strings with each type's advisoryTypeId to decide which
    // buttons start out checked.
    info.advisoryTypeIds = chosenVideoTypeIds(JsonRules::array(reply, "advisoryTypeIds"));
    JsonRules::readList(JsonRules::array(reply, "advisoryTypeList"), info.advisoryTypeList,
                        parseVideoAdvisoryType);
    // The reply has two levels: the chosen ids and the offered types lie beside lawyerInfo, and
    // the fields below lie inside it. Reading one of them from reply would look on the wrong
    // level.
    const QJsonObject lawyer = JsonRules::object(reply, "lawyerInfo");
    info.address = JsonRules::text(lawyer, "address");
    info.allUserId = JsonRules::text(lawyer, "allUserId");
    info.attentioncount = JsonRules::integer(lawyer, "attentioncount");
    info.cityName = JsonRules::text(lawyer, "cityName");
    info.description = JsonRules::text(lawyer, "description");
    // Read as a real number, like the longitude, because the video centre sends both back when
    // saving. Cutting 39.9 to 39 would move the office by about 100 km.
    info.latitude = JsonRules::real(lawyer, "latitude");
    info.lawyerHeadUrl = JsonRules::text(lawyer, "lawyerHeadUrl");
    info.lawyerLicense = JsonRules::text(lawyer, "lawyerLicense");
    info.lawyerName = JsonRules::text(lawyer, "lawyerName");
    // The video centre turns its switch on for 1 and off for every other value.
    info.lawyerOnlineStatus = JsonRules::integer(lawyer, "lawyerOnlineStatus");
    info.longitude = JsonRules::real(lawyer, "longitude");
    info.officeName = JsonRules::text(lawyer, "officeName");
    info.praiseavg = JsonRules::integer(lawyer, "praiseavg");
    info.privateLawyer = JsonRules::flag(lawyer, "privateLawyer");
    info.provinceName = JsonRules::text(lawyer, "provinceName");
    // The key and the field share this spelling. Changing it in the string would look up a
    // different key.
    info.vedioStatus = JsonRules::integer(lawyer, "vedioStatus");
    info.videoLawyerStatus = JsonRules::integer(lawyer, "videoLawyerStatus");
    // The centre puts this number into the price field as text, and the save sends that field's
    // text rather than this value.
    info.videoMinutePrice = JsonRules::integer(lawyer, "videoMinutePrice");
    info.videoTime = JsonRules::integer(lawyer, "videoTime");
    return info;
}

// Parses one row of a list page. The whole record travels with its card, and a click hands it on
// to the detail panel, which uses only the id to ask for the full consultation.
videoAdvisoryInfo parseVideoAdvisoryInfo(const QJsonObject &object)
{
    videoAdvisoryInfo info;
    info.advisoryContent = JsonRules::text(object, "advisoryContent");
    info.allUserId = JsonRules::text(object, "allUserId");
    info.areaName = JsonRules::text(object, "areaName");
    info.cooperationUnitId = JsonRules::text(object, "cooperationUnitId");
    info.created = JsonRules::text(object, "created");
    info.finish = JsonRules::flag(object, "finish");
    info.headimageUrl = JsonRules::text(object, "headimageUrl");
    info.id = JsonRules::text(object, "id");
    info.lawyerMoney = JsonRules::integer(object, "lawyerMoney");
    // The card prints this number behind the currency sign without converting it, so 30 appears as
    // ￥30.
    info.payMoney = JsonRules::integer(object, "payMoney");
    // The list passes this id and headimageUrl on to fetch the client's picture, and the card
    // finds the cached picture by the id alone.
    info.personInfoId = JsonRules::text(object, "personInfoId");
    info.personName = JsonRules::text(object, "personName");
    info.status = JsonRules::integer(object, "status");
    info.unitName = JsonRules::text(object, "unitName");
    info.videoAdvisoryTypeName = JsonRules::text(object, "videoAdvisoryTypeName");
    info.videoFrom = JsonRules::integer(object, "videoFrom");
    info.videoMoney = JsonRules::integer(object, "videoMoney");
    info.videoTime = JsonRules::integer(object, "videoTime");
    info.videoTimeStr = JsonRules::text(object, "videoTimeStr");
    info.wxfromid = JsonRules::text(object, "wxfromid");
    return info;
}

videoAdvisoryRecordInfo parseVideoAdvisoryRecordInfo(const QJsonObject &data)
{
    videoAdvisoryRecordInfo page;
    // The array goes through head with MaxPageRows before readList, so the limit applies to the
    // raw elements, ahead of the work of parsing each row.
    JsonRules::readList(JsonRules::head(JsonRules::array(data, "list"), JsonRules::MaxPageRows), page.list,
                        parseVideoAdvisoryInfo);
    // The list hands pageNum and totalPage to its pager, which works out from them whether more
    // pages remain.
    page.pageNum = JsonRules::integer(data, "pageNum");
    page.totalPage = JsonRules::integer(data, "totalPage");
    page.totleNum = JsonRules::integer(data, "totleNum");
    // The result flag that the list's appendPage tests is not read from this object; the page
    // leaves here with the flag as constructed.
    return page;
}

videoAdvisoryDetailInfo parseVideoAdvisoryDetailInfo(const QJsonObject &data)
{
    videoAdvisoryDetailInfo info;
    info.advisoryContent = JsonRules::text(data, "advisoryContent");
    // The detail panel takes a non-empty value as a sign that a lawyer already has the
    // consultation, and then offers no grab.
    info.allUserId = JsonRules::text(data, "allUserId");
    info.areaName = JsonRules::text(data, "areaName");
    info.callNum = JsonRules::integer(data, "callNum");
    info.channelId = JsonRules::text(data, "channelId");
    info.cooperationUnitId = JsonRules::text(data, "cooperationUnitId");
    info.created = JsonRules::text(data, "created");
    info.createdStr = JsonRules::text(data, "createdStr");
    // The detail panel later copies each file's id into allFileId before it lists the files for
    // download.
    parseFileModelList(JsonRules::array(data, "fileList"), info.fileList);
    info.fileNum = JsonRules::integer(data, "fileNum");
    info.finish = JsonRules::flag(data, "finish");
    info.giveMoney = JsonRules::integer(data, "giveMoney");
    info.headimageUrl = JsonRules::text(data, "headimageUrl");
    info.homeaddvress = JsonRules::text(data, "homeaddvress");
    // The panel treats a record with an empty id as not loaded: it shows no status, picture or
    // grab button.
    info.id = JsonRules::text(data, "id");
    info.jobYear = JsonRules::integer(data, "jobYear");
    info.laud = JsonRules::integer(data, "laud");
    info.lawyerHeadUrl = JsonRules::text(data, "lawyerHeadUrl");
    info.lawyerImAccount = JsonRules::text(data, "lawyerImAccount");
    info.lawyerMoney = JsonRules::integer(data, "lawyerMoney");
    info.lawyerName = JsonRules::text(data, "lawyerName");
    info.nation = JsonRules::text(data, "nation");
    info.officeName = JsonRules::text(data, "officeName");
    info.paperorganization = JsonRules::text(data, "paperorganization");
    info.payMoney = JsonRules::integer(data, "payMoney");
    info.personFrom = JsonRules::integer(data, "personFrom");
    info.personInfoId = JsonRules::text(data, "personInfoId");
    info.personName = JsonRules::text(data, "personName");
    info.personid = JsonRules::text(data, "personid");
    // JSON keys are case-sensitive, so personName and personname are two separate values. The
    // detail panel shows personName; merging the two fields could change the name on screen.
    info.personname = JsonRules::text(data, "personname");
    info.praise = JsonRules::integer(data, "praise");
    info.publish = JsonRules::flag(data, "publish");
    info.read = JsonRules::flag(data, "read");
    info.starttime = JsonRules::text(data, "starttime");
    info.status = JsonRules::integer(data, "status");
    info.unitName = JsonRules::text(data, "unitName");
    info.validitydate = JsonRules::text(data, "validitydate");
    info.videoAdvisoryTypeId = JsonRules::text(data, "videoAdvisoryTypeId");
    info.videoAdvisoryTypeName = JsonRules::text(data, "videoAdvisoryTypeName");
    info.videoFrom = JsonRules::integer(data, "videoFrom");
    info.videoMoney = JsonRules::integer(data, "videoMoney");
    info.videoTime = JsonRules::integer(data, "videoTime");
    // The panel shows this text as it stands and does not format videoTime. The frame around it is
    // visible only for a consultation that is taken or finished.
    info.videoTimeStr = JsonRules::text(data, "videoTimeStr");
    info.wxfromid = JsonRules::text(data, "wxfromid");
    return info;
}

} // namespace PaidVideoDefine

/*
 * Turns the JSON of the advisory, push setting and lawyer licence replies into ServiceDefine
 * records. The parse functions at the end are the entry points for other code; the readers in the
 * unnamed namespace each build one nested record and are passed to JsonRules::readList() to fill
 * the lists. The deepest path runs from parseAdvisoryDetails() through readReplyBean() and
 * parseReply() down to readReplyFile(). Nothing is kept between calls, so a record depends on
 * nothing but the JSON it was read from.
 */
#include "service/net/ServiceDefine.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A text list by the shared rule, as the records hold it.
QStringList textList(const QJsonObject &object, JsonRules::Key key)
{
    // The JsonRules:: qualifier matters: this wrapper has the same name and parameters, and the
    // qualifier is what selects the shared function instead of this one.
    return JsonRules::textList(object, key).toList();
}

// Reads one row of the search list. Each key is spelled exactly like its member, "fristReplyTime"
// and "replayCount" included. Keys are plain strings to the compiler, so correcting a spelling
// here would still build but would look up a different key.
ServiceDefine::PersonAdvisory readPersonAdvisory(const QJsonObject &object)
{
    ServiceDefine::PersonAdvisory advisory;
    advisory.advisoryContent = JsonRules::text(object, "advisoryContent");
    advisory.advisoryauthor = JsonRules::integer(object, "advisoryauthor");
    advisory.advisoryfrom = JsonRules::integer(object, "advisoryfrom");
    advisory.cityServiceId = JsonRules::text(object, "cityServiceId");
    advisory.companyAdvisory = JsonRules::integer(object, "companyAdvisory");
    advisory.companyName = JsonRules::text(object, "companyName");
    advisory.cooperationUnitManagerAreaStr = JsonRules::text(object, "cooperationUnitManagerAreaStr");
    advisory.cooperationUnitManagerareaId = JsonRules::text(object, "cooperationUnitManagerareaId");
    advisory.cooperationUnitStr = JsonRules::text(object, "cooperationUnitStr");
    // Times stay as the service's text; nothing here turns them into dates. "created" and
    // "createdStr" are two separate keys, and neither is derived from the other.
    advisory.created = JsonRules::text(object, "created");
    advisory.createdStr = JsonRules::text(object, "createdStr");
    advisory.currentPosition = JsonRules::text(object, "currentPosition");
    advisory.divideMoney = JsonRules::integer(object, "divideMoney");
    advisory.finishtime = JsonRules::text(object, "finishtime");
    advisory.fristReplyTime = JsonRules::text(object, "fristReplyTime");
    advisory.id = JsonRules::text(object, "id");
    advisory.index = JsonRules::integer(object, "index");
    advisory.isAutoFinish = JsonRules::flag(object, "isAutoFinish");
    advisory.isPublish = JsonRules::flag(object, "isPublish");
    advisory.isWin = JsonRules::flag(object, "isWin");
    advisory.isactive = JsonRules::flag(object, "isactive");
    advisory.isfinish = JsonRules::flag(object, "isfinish");
    // The coordinates are read as text in this record, unlike the doubles of
    // PaidVideoDefine::VideoLawyerInfo, so code that calculates with them has to convert them
    // first.
    advisory.latitude = JsonRules::text(object, "latitude");
    advisory.lawyerScore = JsonRules::integer(object, "lawyerScore");
    advisory.longitude = JsonRules::text(object, "longitude");
    advisory.openid = JsonRules::text(object, "openid");
    advisory.payMoney = JsonRules::integer(object, "payMoney");
    advisory.personHeadImg = JsonRules::text(object, "personHeadImg");
    advisory.personInfoId = JsonRules::text(object, "personInfoId");
    advisory.personName = JsonRules::text(object, "personName");
    advisory.phone = JsonRules::text(object, "phone");
    advisory.phoneKind = JsonRules::text(object, "phoneKind");
    advisory.publishMoney = JsonRules::integer(object, "publishMoney");
    advisory.pushDingDongNumber = JsonRules::integer(object, "pushDingDongNumber");
    advisory.replayCount = JsonRules::integer(object, "replayCount");
    advisory.showDel = JsonRules::integer(object, "showDel");
    // The two split keys differ in type: splitType is a boolean, splitTypeSearchCondition a
    // number. The reader called has to match the JSON type, not the similar names.
    advisory.splitType = JsonRules::flag(object, "splitType");
    advisory.splitTypeSearchCondition = JsonRules::integer(object, "splitTypeSearchCondition");
    advisory.status = JsonRules::integer(object, "status");
    advisory.testdata = JsonRules::integer(object, "testdata");
    advisory.unReadNum = JsonRules::integer(object, "unReadNum");
    advisory.urlfrom = JsonRules::integer(object, "urlfrom");
    advisory.visitStatus = JsonRules::integer(object, "visitStatus");
    advisory.wxfromid = JsonRules::text(object, "wxfromid");
    return advisory;
}

// Reads the advisory at the head of the details reply. It takes the same keys as
// readPersonAdvisory() except "currentPosition", but fills a separate type, so a key added or
// retyped in one reader usually has to be changed in the other as well.
ServiceDefine::AdvisoryBean readAdvisoryBean(const QJsonObject &object)
{
    ServiceDefine::AdvisoryBean bean;
    bean.advisoryContent = JsonRules::text(object, "advisoryContent");
    bean.advisoryauthor = JsonRules::integer(object, "advisoryauthor");
    bean.advisoryfrom = JsonRules::integer(object, "advisoryfrom");
    bean.cityServiceId = JsonRules::text(object, "cityServiceId");
    bean.companyAdvisory = JsonRules::integer(object, "companyAdvisory");
    bean.companyName = JsonRules::text(object, "companyName");
    bean.cooperationUnitManagerAreaStr = JsonRules::text(object, "cooperationUnitManagerAreaStr");
    bean.cooperationUnitManagerareaId = JsonRules::text(object, "cooperationUnitManagerareaId");
    bean.cooperationUnitStr = JsonRules::text(object, "cooperationUnitStr");
    bean.created = JsonRules::text(object, "created");
    bean.createdStr = JsonRules::text(object, "createdStr");
    bean.divideMoney = JsonRules::integer(object, "divideMoney");
    bean.finishtime = JsonRules::text(object, "finishtime");
    bean.fristReplyTime = JsonRules::text(object, "fristReplyTime");
    bean.id = JsonRules::text(object, "id");
    bean.index = JsonRules::integer(object, "index");
    bean.isAutoFinish = JsonRules::flag(object, "isAutoFinish");
    bean.isPublish = JsonRules::flag(object, "isPublish");
    bean.isWin = JsonRules::flag(object, "isWin");
    bean.isactive = JsonRules::flag(object, "isactive");
    bean.isfinish = JsonRules::flag(object, "isfinish");
    bean.latitude = JsonRules::text(object, "latitude");
    bean.lawyerScore = JsonRules::integer(object, "lawyerScore");
    bean.openid = JsonRules::text(object, "openid");
    bean.longitude = JsonRules::text(object, "longitude");
    bean.payMoney = JsonRules::integer(object, "payMoney");
    bean.personHeadImg = JsonRules::text(object, "personHeadImg");
    bean.personInfoId = JsonRules::text(object, "personInfoId");
    bean.personName = JsonRules::text(object, "personName");
    bean.phone = JsonRules::text(object, "phone");
    bean.phoneKind = JsonRules::text(object, "phoneKind");
    bean.publishMoney = JsonRules::integer(object, "publishMoney");
    bean.pushDingDongNumber = JsonRules::integer(object, "pushDingDongNumber");
    bean.replayCount = JsonRules::integer(object, "replayCount");
    bean.showDel = JsonRules::integer(object, "showDel");
    bean.splitType = JsonRules::flag(object, "splitType");
    bean.splitTypeSearchCondition = JsonRules::integer(object, "splitTypeSearchCondition");
    bean.status = JsonRules::integer(object, "status");
    bean.testdata = JsonRules::integer(object, "testdata");
    bean.unReadNum = JsonRules::integer(object, "unReadNum");
    bean.urlfrom = JsonRules::integer(object, "urlfrom");
    bean.visitStatus = JsonRules::integer(object, "visitStatus");
    bean.wxfromid = JsonRules::text(object, "wxfromid");
    return bean;
}

// The client keeps only how many supplements and annexes there are.
ServiceDefine::AdvisoryEntry readAdvisoryEntry(const QJsonObject &)
{
    // The empty record still takes a place in its list, and that is what makes the list's size the
    // count. Three supplements give three empty entries.
    return {};
}

// Reads one file attached to a reply. The path and the address of the file come from separate
// keys, "filepath" and "filepathUrl", and are stored as received; neither is built from the other.
ServiceDefine::ReplyFile readReplyFile(const QJsonObject &object)
{
    ServiceDefine::ReplyFile file;
    file.filename = JsonRules::text(object, "filename");
    file.filepath = JsonRules::text(object, "filepath");
    file.filepathUrl = JsonRules::text(object, "filepathUrl");
    file.filesize = JsonRules::integer(object, "filesize");
    file.id = JsonRules::text(object, "id");
    file.isdownload = JsonRules::flag(object, "isdownload");
    file.isnew = JsonRules::flag(object, "isnew");
    file.issound = JsonRules::flag(object, "issound");
    file.personAdvisoryId = JsonRules::text(object, "personAdvisoryId");
    file.personAdvisoryReplyId = JsonRules::text(object, "personAdvisoryReplyId");
    file.soundtime = JsonRules::integer(object, "soundtime");
    return file;
}

// Reads one lawyer's entry in the advisory details: who the lawyer is, with that lawyer's replies
// nested below. The same lawyer fields are not repeated in the individual replies, apart from
// allUserId.
ServiceDefine::ReplyBean readReplyBean(const QJsonObject &object)
{
    ServiceDefine::ReplyBean bean;
    bean.allUserId = JsonRules::text(object, "allUserId");
    bean.dutyLawyer = JsonRules::flag(object, "dutyLawyer");
    bean.headimage = JsonRules::text(object, "headimage");
    bean.land = JsonRules::flag(object, "land");
    bean.lawyerHeadUrl = JsonRules::text(object, "lawyerHeadUrl");
    bean.lawyerName = JsonRules::text(object, "lawyerName");
    bean.lawyerType = JsonRules::text(object, "lawyerType");
    bean.officeName = JsonRules::text(object, "officeName");
    bean.praise = JsonRules::flag(object, "praise");
    bean.professionalLawyer = JsonRules::flag(object, "professionalLawyer");
    bean.win = JsonRules::flag(object, "win");
    // parseReply() is defined further down, in ServiceDefine; its declaration in the header makes
    // it usable here. The key really is "replys".
    JsonRules::readList(JsonRules::array(object, "replys"), bean.replys, ServiceDefine::parseReply);
    return bean;
}

// Both ends of the period stay text. They are neither parsed nor compared, so a period whose end
// sorts before its start is passed on as it came.
ServiceDefine::LawyerPushTime readLawyerPushTime(const QJsonObject &object)
{
    ServiceDefine::LawyerPushTime time;
    time.startTime = JsonRules::text(object, "startTime");
    time.endTime = JsonRules::text(object, "endTime");
    return time;
}

// Reads one entry for parseAdvisoryTypeList(). The index is stored as a plain value; this code
// does not sort the types by it.
ServiceDefine::AdvisoryType readAdvisoryType(const QJsonObject &object)
{
    ServiceDefine::AdvisoryType type;
    type.c = JsonRules::integer(object, "c");
    type.id = JsonRules::text(object, "id");
    type.index = JsonRules::integer(object, "index");
    type.mapicon = JsonRules::text(object, "mapicon");
    type.name = JsonRules::text(object, "name");
    return type;
}

// Reads the "lawyerInfo" object nested in the licence reply. Its place names and the ids beside
// them come from separate keys, so nothing here ensures that a city name and a city id belong
// together.
ServiceDefine::LicenseLawyerInfo readLicenseLawyerInfo(const QJsonObject &object)
{
    ServiceDefine::LicenseLawyerInfo info;
    info.acceptsamecity = JsonRules::flag(object, "acceptsamecity");
    info.address = JsonRules::text(object, "address");
    info.allCityId = JsonRules::text(object, "allCityId");
    info.allOfficeId = JsonRules::text(object, "allOfficeId");
    info.allProvinceId = JsonRules::text(object, "allProvinceId");
    info.allUserId = JsonRules::text(object, "allUserId");
    info.cityname = JsonRules::text(object, "cityname");
    info.elephent = JsonRules::text(object, "elephent");
    info.email = JsonRules::text(object, "email");
    info.ids = textList(object, "ids");
    // jobYear is text here, although the video consultation details hold a member of the same name
    // as a number.
    info.jobYear = JsonRules::text(object, "jobYear");
    // These are two different keys, as JSON keys are case-sensitive. Each has its own member, and
    // neither is used as a fallback for the other.
    info.lawyerLicense = JsonRules::text(object, "lawyerLicense");
    info.lawyerlicense = JsonRules::text(object, "lawyerlicense");
    info.officeName = JsonRules::text(object, "officeName");
    info.phone = JsonRules::text(object, "phone");
    info.provincename = JsonRules::text(object, "provincename");
    info.realname = JsonRules::text(object, "realname");
    return info;
}

// Reads one file of the licence reply. Its keys differ from those of readReplyFile(), for example
// "name" for "filename" and "size" for "filesize", so the two readers cannot stand in for each
// other.
ServiceDefine::LicenseFile readLicenseFile(const QJsonObject &object)
{
    ServiceDefine::LicenseFile file;
    file.allFileId = JsonRules::text(object, "allFileId");
    file.format = JsonRules::text(object, "format");
    file.localAddr = JsonRules::text(object, "localAddr");
    file.name = JsonRules::text(object, "name");
    file.path = JsonRules::text(object, "path");
    file.url = JsonRules::text(object, "url");
    file.playTime = JsonRules::integer(object, "playTime");
    file.size = JsonRules::integer(object, "size");
    return file;
}

} // namespace

namespace ServiceDefine {

// Reads one reply with its attached files. It is public, unlike the other readers of nested
// records, and is also the element reader that readReplyBean() hands to readList().
Reply parseReply(const QJsonObject &object)
{
    Reply reply;
    reply.allUserId = JsonRules::text(object, "allUserId");
    reply.created = JsonRules::text(object, "created");
    reply.createdStr = JsonRules::text(object, "createdStr");
    reply.id = JsonRules::text(object, "id");
    reply.isLawyerToOpenid = JsonRules::flag(object, "isLawyerToOpenid");
    reply.personAdvisoryId = JsonRules::text(object, "personAdvisoryId");
    JsonRules::readList(JsonRules::array(object, "personAdvisoryReplyFileBeans"),
                        reply.personAdvisoryReplyFileBeans, readReplyFile);
    reply.replyContent = JsonRules::text(object, "replyContent");
    reply.sensitiveStatus = JsonRules::text(object, "sensitiveStatus");
    return reply;
}

// Reads one page of search results. The page numbers and the total are the service's own figures
// and are not checked against the rows read.
SearchAdvisorys parseSearchAdvisorys(const QJsonObject &object)
{
    SearchAdvisorys page;
    page.pageNum = JsonRules::integer(object, "pageNum");
    page.totalPage = JsonRules::integer(object, "totalPage");
    page.totleNum = JsonRules::integer(object, "totleNum");
    page.res = JsonRules::text(object, "res");
    // The array is cut to MaxPageRows before reading, so surplus rows never become records. The
    // list can therefore be shorter than the page the service sent, and its size must not be used
    // as the total.
    JsonRules::readList(
        JsonRules::head(JsonRules::array(object, "personAdvisoryList"), JsonRules::MaxPageRows),
        page.personAdvisoryList, readPersonAdvisory);
    return page;
}

// Reads a whole advisory: the question itself, its supplements, its annexes and the replies
// grouped by lawyer. Unlike the search page, none of these lists is cut to a maximum here.
AdvisoryDetails parseAdvisoryDetails(const QJsonObject &object)
{
    AdvisoryDetails details;
    details.advisoryBean = readAdvisoryBean(JsonRules::object(object, "advisoryBean"));
    details.advisorySplitCount = JsonRules::integer(object, "advisorySplitCount");
    JsonRules::readList(JsonRules::array(object, "advisorySupplyBeans"), details.advisorySupplyBeans,
                        readAdvisoryEntry);
    JsonRules::readList(JsonRules::array(object, "annexs"), details.annexs, readAdvisoryEntry);
    details.from = JsonRules::text(object, "from");
    details.money = JsonRules::integer(object, "money");
    details.replyAble = JsonRules::flag(object, "replyAble");
    JsonRules::readList(JsonRules::array(object, "replyBeans"), details.replyBeans, readReplyBean);
    // The count is read from its own key, not taken from replyBeans. One element of that list can
    // hold several replies, so two lawyers with three replies each give a list of size 2, not 6.
    details.replyCount = JsonRules::integer(object, "replyCount");
    details.res = JsonRules::text(object, "res");
    return details;
}

// Reads the lawyer's push settings. The keys use underscores here, and "accept" is spelled in two
// ways: "accept_advisorytype_kind", but "accpet_advisorytype" and "accpet_kind". All three must
// stay as they are to match their members and the JSON.
LawyerPushSet parseLawyerPushSet(const QJsonObject &object)
{
    LawyerPushSet set;
    set.accept_advisorytype_kind = JsonRules::integer(object, "accept_advisorytype_kind");
    set.accpet_advisorytype = JsonRules::text(object, "accpet_advisorytype");
    set.accpet_kind = JsonRules::integer(object, "accpet_kind");
    set.all_user_id = JsonRules::text(object, "all_user_id");
    set.created = JsonRules::text(object, "created");
    set.isactive = JsonRules::flag(object, "isactive");
    set.lawyer_push_set_id = JsonRules::text(object, "lawyer_push_set_id");
    set.remind_time = JsonRules::integer(object, "remind_time");
    set.serialno = JsonRules::integer(object, "serialno");
    // temp_close is a number, while the start and end of the closure are text. Nothing here
    // compares them with the current time; deciding whether a closure is in force is left to the
    // user of the record.
    set.temp_close = JsonRules::integer(object, "temp_close");
    set.temp_close_end_time = JsonRules::text(object, "temp_close_end_time");
    set.temp_close_start_time = JsonRules::text(object, "temp_close_start_time");
    set.updated = JsonRules::text(object, "updated");
    return set;
}

// Reads the licence reply: plain fields, two text lists, the nested lawyer and the files.
LawyerLicenseInfo parseLawyerLicenseInfo(const QJsonObject &object)
{
    LawyerLicenseInfo info;
    info.advisoryTypeName = JsonRules::text(object, "advisoryTypeName");
    // Despite its name, "areaBeans" is read as a list of texts, not of objects.
    info.areaBeans = textList(object, "areaBeans");
    // This is the top-level "lawyerLicense"; the nested lawyerInfo has a key of the same name that
    // is stored separately. The two are not compared.
    info.lawyerLicense = JsonRules::text(object, "lawyerLicense");
    info.typeIds = textList(object, "typeIds");
    info.unitName = JsonRules::text(object, "unitName");
    info.lawyerInfo = readLicenseLawyerInfo(JsonRules::object(object, "lawyerInfo"));
    JsonRules::readList(JsonRules::array(object, "fileList"), info.fileList, readLicenseFile);
    return info;
}

// Takes the array itself, so the caller picks it out of the reply. The results go into the
// caller's list, as there is no return value to report how many were read.
void parseLawyerPushTimeList(const QJsonArray &array, QVector<LawyerPushTime> &list)
{
    JsonRules::readList(array, list, readLawyerPushTime);
}

// Works like parseLawyerPushTimeList(), with readAdvisoryType() building each element. That reader
// is local to this file, so other code reaches it through this function.
void parseAdvisoryTypeList(const QJsonArray &array, QVector<AdvisoryType> &list)
{
    JsonRules::readList(array, list, readAdvisoryType);
}

} // namespace ServiceDefine

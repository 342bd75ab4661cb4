/*
 * Turns JSON objects and arrays from the service into the plain records of the header, reading
 * each field with the JsonRules function for its type. Object parsers return a filled record by
 * value; the array functions that fill a caller's vector hand a parser for one element to
 * JsonRules::readList. Larger records are built from smaller ones, as a profile from its photos
 * and lawyer object, or a page from its items. The functions share no state and can be called in
 * any order. Keys must keep the spelling used here, odd as some are, because QJsonObject compares
 * them exactly.
 */
#include "marketplace/net/SelvardProfileNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

namespace SelvardNet {

using JsonRules::flag;
using JsonRules::integer;
using JsonRules::text;

// Keeps one entry for each element, so positions in the result match those in the array: "3", 7,
// "5" gives "3", "", "5", because the number is no string.
QStringList parseTextArray(const QJsonArray &array)
{
    QStringList list;
    // The final size is known up front, since no element is skipped.
    list.reserve(array.size());
    for (const QJsonValue &element : array)
        list.append(text(element));
    return list;
}

// Gathers the parts of the profile reply, handing each list and the nested object to its own
// parser. parseLawyerProfile and parseFileInfoArray are defined further down, so the calls depend
// on their declarations in the header.
HetongLawyerInfo parseHetongLawyerInfo(const QJsonObject &object)
{
    HetongLawyerInfo info;
    info.advisoryTypeIds = parseTextArray(JsonRules::array(object, "advisoryTypeIds"));
    // Filled in place; the vector belongs to the new record and is empty before the call.
    parseCommonStrPairList(JsonRules::array(object, "advisoryTypeList"), info.advisoryTypeList);
    parseFileInfoArray(JsonRules::array(object, "fcFiles"), info.fcFiles);
    info.lawyerInfo = parseLawyerProfile(JsonRules::object(object, "lawyerInfo"));
    info.topImage = text(object, "topImage");
    return info;
}

// Assigns every member of the record from its key, so the defaults in the struct do not outlast
// the parse: jobYear starts at 1 but ends as whatever the integer rule gives. A member added to
// the struct needs its own line here, or it stays at its default.
LawyerProfile parseLawyerProfile(const QJsonObject &object)
{
    LawyerProfile p;
    p.address = text(object, "address");
    p.allUserId = text(object, "allUserId");
    p.attention = flag(object, "attention");
    p.browsercount = integer(object, "browsercount");
    p.city = text(object, "city");
    p.cityId = text(object, "cityId");
    p.collect = flag(object, "collect");
    p.collectcount = integer(object, "collectcount");
    p.description = text(object, "description");
    p.downcount = integer(object, "downcount");
    p.elephant = text(object, "elephant");
    p.email = text(object, "email");
    p.goodPraise = integer(object, "goodPraise");
    p.headImageUrl = text(object, "headImageUrl");
    p.hetongAdvisoryPrice = integer(object, "hetongAdvisoryPrice");
    p.hetongLawyerAuditoption = text(object, "hetongLawyerAuditoption");
    p.hetongLawyerStatus = integer(object, "hetongLawyerStatus");
    p.hetongMeetPrice = integer(object, "hetongMeetPrice");
    p.hetongPhonePrice = integer(object, "hetongPhonePrice");
    p.hetongQuantity = integer(object, "hetongQuantity");
    // Spelled without the "t" that parseServicePrice has in "hetongauditprice"; swapping the two
    // spellings would look up a different key.
    p.hetongaudiprice = integer(object, "hetongaudiprice");
    p.hetongprice = integer(object, "hetongprice");
    p.hetongservice = integer(object, "hetongservice");
    p.jobYear = integer(object, "jobYear");
    p.latitude = text(object, "latitude");
    p.lawyerLicense = text(object, "lawyerLicense");
    p.longitude = text(object, "longitude");
    p.meetCount = integer(object, "meetCount");
    p.meetWant = integer(object, "meetWant");
    p.officeName = text(object, "officeName");
    p.phone = text(object, "phone");
    // The key has a capital "I" before its last letter, not a small "l"; retyping it as the
    // English word would miss the value.
    p.professionalFieId = text(object, "professionalFieId");
    p.province = text(object, "province");
    p.provinceId = text(object, "provinceId");
    p.realname = text(object, "realname");
    p.videoAdvisoryPrice = integer(object, "videoAdvisoryPrice");
    p.vipkind = integer(object, "vipkind");
    p.wantmeetcount = integer(object, "wantmeetcount");
    p.wincount = integer(object, "wincount");
    return p;
}

// Leaves the member local at false, so a file read from a reply never counts as one picked on this
// computer.
FileInfo parseFileInfo(const QJsonObject &object)
{
    FileInfo file;
    file.filename = text(object, "filename");
    file.format = text(object, "format");
    file.id = text(object, "id");
    file.path = text(object, "path");
    file.prikey = text(object, "prikey");
    file.size = integer(object, "size");
    file.type = integer(object, "type");
    file.url = text(object, "url");
    return file;
}

// Passes parseFileInfo as the step for one element, so a photo in a list is read by the same rules
// as a single one.
void parseFileInfoArray(const QJsonArray &array, QVector<FileInfo> &list)
{
    JsonRules::readList(array, list, parseFileInfo);
}

ServicePrice parseServicePrice(const QJsonObject &object)
{
    ServicePrice prices;
    prices.hetongprice = integer(object, "hetongprice");
    prices.hetongPhonePrice = integer(object, "hetongPhonePrice");
    prices.hetongAdvisoryPrice = integer(object, "hetongAdvisoryPrice");
    prices.hetongMeetPrice = integer(object, "hetongMeetPrice");
    prices.hetongauditprice = integer(object, "hetongauditprice");
    prices.videoAdvisoryPrice = integer(object, "videoAdvisoryPrice");
    return prices;
}

ContractItem parseContractItem(const QJsonObject &object)
{
    ContractItem item;
    item.allFileId = text(object, "allFileId");
    item.created = text(object, "created");
    item.hetongInfoId = text(object, "hetongInfoId");
    item.status = integer(object, "status");
    item.statusStr = text(object, "statusStr");
    item.title = text(object, "title");
    item.headimgurl = text(object, "headimgurl");
    item.personName = text(object, "personName");
    item.previewUrl = text(object, "previewUrl");
    item.price = integer(object, "price");
    return item;
}

void parseContractItemArray(const QJsonArray &array, QVector<ContractItem> &list)
{
    JsonRules::readList(array, list, parseContractItem);
}

// The page counters are taken as sent and not worked out from the items: a page with 10 items can
// carry a totalNum of 45.
ContractList parseContractList(const QJsonObject &object)
{
    ContractList page;
    parseContractItemArray(JsonRules::array(object, "list"), page.list);
    page.pageNum = integer(object, "pageNum");
    page.totalPage = integer(object, "totalPage");
    page.totalNum = integer(object, "totalNum");
    return page;
}

// Reads a listing into a flat record with no nested lists. The number status and its text
// statusStr are read independently; neither is derived from the other.
ContractDetailInfo parseContractDetailInfo(const QJsonObject &object)
{
    ContractDetailInfo c;
    c.allFileId = text(object, "allFileId");
    c.allUserId = text(object, "allUserId");
    c.attentionPoint = text(object, "attentionPoint");
    c.auditview = text(object, "auditview");
    c.backgroundNote = text(object, "backgroundNote");
    c.browsecount = integer(object, "browsecount");
    c.buycount = integer(object, "buycount");
    c.collectcount = integer(object, "collectcount");
    // "descripition" is the key as this code expects it, unlike "description" in the lawyer
    // profile.
    c.descripition = text(object, "descripition");
    c.downloadcount = integer(object, "downloadcount");
    c.hetongInfoId = text(object, "hetongInfoId");
    c.hetongClassifyId = text(object, "hetongClassifyId");
    c.industryClassifyId = text(object, "industryClassifyId");
    c.industryCategory = text(object, "industryCategory");
    c.interpretation = text(object, "interpretation");
    c.isactive = flag(object, "isactive");
    c.pagenum = integer(object, "pagenum");
    c.personbuycount = integer(object, "personbuycount");
    c.praiseScore = integer(object, "praiseScore");
    c.praisecount = integer(object, "praisecount");
    c.priceDescription = text(object, "priceDescription");
    // The one number here read by the truncating rule, which drops a fraction instead of rounding
    // it: 99.9 gives 99, and -0.5 gives 0.
    c.sellPrice = JsonRules::truncatedInteger(object, "sellPrice");
    c.status = integer(object, "status");
    c.statusStr = text(object, "statusStr");
    c.title = text(object, "title");
    c.writePrice = integer(object, "writePrice");
    c.tag = text(object, "tag");
    return c;
}

ChildClassify parseChildClassify(const QJsonObject &object)
{
    ChildClassify child;
    child.common = flag(object, "common");
    child.created = text(object, "created");
    child.id = text(object, "id");
    child.isactive = flag(object, "isactive");
    child.name = text(object, "name");
    child.parentid = text(object, "parentid");
    child.seller = flag(object, "seller");
    child.showIndex = integer(object, "showIndex");
    child.updated = text(object, "updated");
    return child;
}

void parseChildClassifyArray(const QJsonArray &array, QVector<ChildClassify> &list)
{
    JsonRules::readList(array, list, parseChildClassify);
}

// Reads two levels only: ChildClassify has no list of children, so anything nested below a child
// is not kept. The children come from the key "childrenClassify", the remaining fields from the
// object itself.
ContractClassify parseContractClassify(const QJsonObject &object)
{
    ContractClassify classify;
    parseChildClassifyArray(JsonRules::array(object, "childrenClassify"), classify.childrenClassify);
    classify.common = flag(object, "common");
    classify.id = text(object, "id");
    classify.isactive = flag(object, "isactive");
    classify.name = text(object, "name");
    classify.seller = flag(object, "seller");
    classify.showIndex = integer(object, "showIndex");
    return classify;
}

void parseContractClassifyArray(const QJsonArray &array, QVector<ContractClassify> &list)
{
    JsonRules::readList(array, list, parseContractClassify);
}

// The parser for one element is a local lambda, since the header offers none for a single sample.
// It captures nothing and depends on the object alone.
void parseInfoTemplateInfoArray(const QJsonArray &array, QVector<InfoTemplateInfo> &list)
{
    JsonRules::readList(array, list, [](const QJsonObject &object) {
        InfoTemplateInfo sample;
        sample.content = text(object, "content");
        sample.id = text(object, "id");
        sample.title = text(object, "title");
        sample.type = text(object, "type");
        return sample;
    });
}

// Keeps headImage beside headImageUrl and name beside username as separate values; no fallback
// from one to the other happens here, so a caller has to choose.
AppraiseInfo parseAppraiseInfo(const QJsonObject &object)
{
    AppraiseInfo a;
    a.allUserId = text(object, "allUserId");
    a.content = text(object, "content");
    a.create = text(object, "create");
    a.headImage = text(object, "headImage");
    a.headImageUrl = text(object, "headImageUrl");
    a.id = text(object, "id");
    a.lawyerReply = text(object, "lawyerReply");
    // Both the key and the member say "laywer", while lawyerReply above is spelled the usual way.
    a.laywerReplyTime = text(object, "laywerReplyTime");
    a.name = text(object, "name");
    a.personId = text(object, "personId");
    a.score = integer(object, "score");
    a.scoreStr = text(object, "scoreStr");
    a.username = text(object, "username");
    a.serviceId = text(object, "serviceId");
    return a;
}

void parseAppraiseInfoArray(const QJsonArray &array, QVector<AppraiseInfo> &list)
{
    JsonRules::readList(array, list, parseAppraiseInfo);
}

// Built like parseContractList: the items go through their array function and the counters are
// copied beside them.
AppraiseList parseAppraiseList(const QJsonObject &object)
{
    AppraiseList page;
    parseAppraiseInfoArray(JsonRules::array(object, "list"), page.list);
    page.pageNum = integer(object, "pageNum");
    page.totalPage = integer(object, "totalPage");
    page.totalNum = integer(object, "totalNum");
    return page;
}

void parseContractAdvisUnitArray(const QJsonArray &array, QVector<ContractAdvisUnit> &list)
{
    JsonRules::readList(array, list, [](const QJsonObject &object) {
        ContractAdvisUnit unit;
        // The key has a capital "S" in "USer", unlike "allUserId" in the profile and the
        // appraisals; the lookup is case-sensitive.
        unit.allUSerId = text(object, "allUSerId");
        unit.id = text(object, "id");
        unit.content = text(object, "content");
        return unit;
    });
}

// Unlike the other records, this one does not hold its title as sent: the year is put in front of
// it.
ContractCases parseContractCases(const QJsonObject &object)
{
    ContractCases c;
    c.allUSerId = text(object, "allUSerId");
    c.id = text(object, "id");
    // Read as a number and turned into text. It must be set before the title, which is built from
    // it.
    c.year = QString::number(integer(object, "year"));
    // Year 2021 and title "Lease" give "2021-Lease"; an empty title still leaves "2021-".
    c.title = c.year + QLatin1Char('-') + text(object, "title");
    return c;
}

// Each case passes through parseContractCases, so the titles in the list already carry their year.
void parseContractCasesArray(const QJsonArray &array, QVector<ContractCases> &list)
{
    JsonRules::readList(array, list, parseContractCases);
}

} // namespace SelvardNet

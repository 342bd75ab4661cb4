/*
 * Turns the JSON of a lawyer's priced services into plain structs. A single service and the rows
 * of a page go through the same parseLawyerSubject, which readList calls for the page.
 */
#include "marketplace/net/ProfessionalNet.h"

#include "network/net/JsonRules.h"

#include <QJsonObject>

namespace ProfessionalNet {

using JsonRules::integer;
using JsonRules::real;
using JsonRules::text;

LawyerSubject parseLawyerSubject(const QJsonObject &object)
{
    LawyerSubject subject;
    subject.allFileId = text(object, "allFileId");
    subject.auditView = text(object, "auditView");
    subject.content = text(object, "content");
    subject.created = real(object, "created");
    subject.createdStr = text(object, "createdStr");
    subject.goodPriase = integer(object, "goodPriase");
    subject.id = text(object, "id");
    subject.maxprice = integer(object, "maxprice");
    subject.praiseCount = integer(object, "praiseCount");
    // Prices are kept as int, and updateOrAddLawyerSubject sends this one back in the same whole
    // form.
    subject.price = integer(object, "price");
    subject.priceType = integer(object, "priceType");
    subject.servicecount = integer(object, "servicecount");
    // serviceType is left at its empty default here, so a parsed service that is to be saved again
    // needs it set first.
    subject.servicename = text(object, "servicename");
    subject.socre = real(object, "socre");
    subject.status = integer(object, "status");
    subject.statusStr = text(object, "statusStr");
    subject.subject = text(object, "subject");
    subject.weixinAdvisoryTypeId = text(object, "weixinAdvisoryTypeId");
    return subject;
}

LawyerSubjectList parseLawyerSubjectList(const QJsonObject &object)
{
    LawyerSubjectList page;
    // The whole array goes to readList, without the row limit the article list applies.
    JsonRules::readList(JsonRules::array(object, "list"), page.list, parseLawyerSubject);
    page.pageNum = integer(object, "pageNum");
    page.totalPage = integer(object, "totalPage");
    page.totleNum = integer(object, "totleNum");
    return page;
}

} // namespace ProfessionalNet

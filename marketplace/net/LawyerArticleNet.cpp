/*
 * Turns the JSON of article replies into plain structs. parseLawyerArticleList passes
 * parseLawyerArticle to readList as its row reader, so a row of a page and a single article are
 * read by the same code. Neither function reports failure; the caller takes success from the reply
 * itself.
 */
#include "marketplace/net/LawyerArticleNet.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

namespace LawyerArticleNet {

using JsonRules::integer;
using JsonRules::text;

LawyerArticle parseLawyerArticle(const QJsonObject &object)
{
    LawyerArticle article;
    article.allFileId = text(object, "allFileId");
    article.advisoryTypeName = text(object, "advisoryTypeName");
    article.weixinAdvisoryTypeId = text(object, "weixinAdvisoryTypeId");
    article.auditView = text(object, "auditView");
    article.browsecount = integer(object, "browsecount");
    article.buycount = integer(object, "buycount");
    article.collectcount = integer(object, "collectcount");
    article.content = text(object, "content");
    article.createdStr = text(object, "createdStr");
    article.from = integer(object, "from");
    article.id = text(object, "id");
    article.imagesPath = text(object, "imagesPath");
    article.imagesFileId = text(object, "imagesFileId");
    article.laudcount = integer(object, "laudcount");
    article.praiseCount = integer(object, "praiseCount");
    article.realname = text(object, "realname");
    article.status = integer(object, "status");
    article.statusStr = text(object, "statusStr");
    article.tag = text(object, "tag");
    article.title = text(object, "title");
    // Held as a double, which keeps whole numbers exact up to 2^53, far beyond the range of int.
    article.updated = JsonRules::real(object, "updated");
    parseFileModelList(JsonRules::array(object, "uploaded_file"), article.uploaded_file);
    return article;
}

LawyerArticleList parseLawyerArticleList(const QJsonObject &object)
{
    LawyerArticleList page;
    // The array is cut before readList runs, so rows past the limit are never parsed. With ten
    // rows over the limit, those ten are missing from page.list.
    JsonRules::readList(JsonRules::head(JsonRules::array(object, "list"), JsonRules::MaxPageRows), page.list,
                        parseLawyerArticle);
    // The page numbers come from the reply and are not counted from page.list, so they still
    // describe the service's paging after a cut.
    page.pageNum = integer(object, "pageNum");
    page.totalPage = integer(object, "totalPage");
    page.totleNum = integer(object, "totleNum");
    return page;
}

} // namespace LawyerArticleNet

/*
 * Turns the JSON of feedback replies into plain records, one function per kind of object.
 * parseFeedBackList() reads a page and has parseFeedBack() read its rows, which in turn passes the
 * nested objects and lists to their own readers. The functions share no state and report no error
 * to the caller.
 */
#include "network/net/UserFeedbackNet.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonObject>

namespace UserFeedbackNet {

using JsonRules::integer;
using JsonRules::text;

FeedBackPraise parseFeedBackPraise(const QJsonObject &object)
{
    FeedBackPraise praise;
    praise.allUserId = text(object, QStringLiteral("allUserId"));
    praise.created = text(object, QStringLiteral("created"));
    praise.id = text(object, QStringLiteral("id"));
    praise.praiseContent = text(object, QStringLiteral("praiseContent"));
    praise.score = integer(object, QStringLiteral("score"));
    praise.userFeedBackId = text(object, QStringLiteral("userFeedBackId"));
    praise.workPersonnelId = text(object, QStringLiteral("workPersonnelId"));
    return praise;
}

FeedBackReply parseFeedBackReply(const QJsonObject &object)
{
    FeedBackReply reply;
    reply.content = text(object, QStringLiteral("content"));
    reply.replydate = text(object, QStringLiteral("replydate"));
    reply.status = integer(object, QStringLiteral("status"));
    reply.workHours = integer(object, QStringLiteral("workHours"));
    reply.workMinute = integer(object, QStringLiteral("workMinute"));
    return reply;
}

WorkPersonnel parseWorkPersonnel(const QJsonObject &object)
{
    WorkPersonnel personnel;
    personnel.headUrl = text(object, QStringLiteral("headUrl"));
    personnel.memberAccount = text(object, QStringLiteral("memberAccount"));
    personnel.name = text(object, QStringLiteral("name"));
    personnel.workPersonnelId = text(object, QStringLiteral("workPersonnelId"));
    return personnel;
}

FeedBack parseFeedBack(const QJsonObject &object)
{
    FeedBack feedback;
    feedback.content = text(object, QStringLiteral("content"));
    feedback.created = text(object, QStringLiteral("created"));
    // Fills the member in place. Elements that are not objects are skipped, so fileList can be
    // shorter than the array.
    parseFileModelList(JsonRules::array(object, QStringLiteral("fileList")), feedback.fileList);
    feedback.finish = JsonRules::flag(object, QStringLiteral("finish"));
    feedback.headUrl = text(object, QStringLiteral("headUrl"));
    feedback.allUserId = text(object, QStringLiteral("allUserId"));
    feedback.id = text(object, QStringLiteral("id"));
    feedback.laud = integer(object, QStringLiteral("laud"));
    feedback.laudNum = integer(object, QStringLiteral("laudNum"));
    feedback.phone = text(object, QStringLiteral("phone"));
    feedback.praise = integer(object, QStringLiteral("praise"));
    // Without this object praiseBean keeps empty texts and a score of 0, so the score alone does
    // not show whether a feedback was rated; the separate praise number does.
    feedback.praiseBean = parseFeedBackPraise(JsonRules::object(object, QStringLiteral("praiseBean")));
    feedback.realname = text(object, QStringLiteral("realname"));
    feedback.allOfficeName = text(object, QStringLiteral("allOfficeName"));
    // replynum is read from its own key further down and not counted from this list, so the two
    // can differ.
    JsonRules::readList(JsonRules::array(object, QStringLiteral("replyList")), feedback.replyList,
                        parseFeedBackReply);
    feedback.replynum = integer(object, QStringLiteral("replynum"));
    feedback.type = text(object, QStringLiteral("type"));
    feedback.workHours = integer(object, QStringLiteral("workHours"));
    feedback.workMinute = integer(object, QStringLiteral("workMinute"));
    // Without this object the member holds empty texts.
    feedback.workPersonnelBean =
        parseWorkPersonnel(JsonRules::object(object, QStringLiteral("workPersonnelBean")));
    return feedback;
}

// Leaves result at false, because that key is not read here;
// UserFeedbackOption::readFeedBackPage() sets it afterwards. Used alone, this function makes every
// page look refused.
FeedBackList parseFeedBackList(const QJsonObject &object)
{
    FeedBackList page;
    // The array is limited to MaxPageRows before any row is parsed, so a huge reply cannot drive
    // the number of records built. totalPage and pageNum are taken as sent and do not reflect the
    // limit.
    JsonRules::readList(
        JsonRules::head(JsonRules::array(object, QStringLiteral("list")), JsonRules::MaxPageRows), page.list,
        parseFeedBack);
    page.totalPage = integer(object, QStringLiteral("totalPage"));
    page.pageNum = integer(object, QStringLiteral("pageNum"));
    return page;
}

} // namespace UserFeedbackNet

#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonObject;

// Records of the feedback API (UserFeedbackOption). Each member bears the name
// of its JSON key; missing or mistyped keys leave the default.
namespace UserFeedbackNet {

// How the user rated the handling of a feedback.
struct FeedBackPraise
{
    QString allUserId;
    QString created;
    QString id;
    QString praiseContent;
    int score = 0;
    QString userFeedBackId;
    QString workPersonnelId;
};

// One handling step of a feedback.
struct FeedBackReply
{
    QString content;
    QString replydate;
    int status = 0;
    int workHours = 0;
    int workMinute = 0;
};

// The staff member who handles a feedback.
struct WorkPersonnel
{
    QString headUrl;
    QString memberAccount; // the staff member's IM identifier
    QString name;
    QString workPersonnelId;
};

struct FeedBack
{
    QString content;
    QString created;
    QVector<Network::AllFileModel> fileList;
    bool finish = false;
    QString headUrl;
    QString allUserId;
    QString id;   // sent as "feedbackId" by the laud and the rating
    int laud = 0; // non-zero when the requesting user agreed with it
    int laudNum = 0;
    QString phone;
    int praise = 0; // non-zero when the handling has been rated
    FeedBackPraise praiseBean;
    QString realname;
    QString allOfficeName;
    QVector<FeedBackReply> replyList;
    int replynum = 0;
    QString type; // codes 1 to 6 separated by commas
    int workHours = 0;
    int workMinute = 0;
    WorkPersonnel workPersonnelBean;
};

// One page of a feedback list.
struct FeedBackList
{
    // The service's "result": false refuses the page.
    bool result = false;
    QVector<FeedBack> list;
    int totalPage = 0;
    int pageNum = 0;
};

FeedBackPraise parseFeedBackPraise(const QJsonObject &object);
FeedBackReply parseFeedBackReply(const QJsonObject &object);
WorkPersonnel parseWorkPersonnel(const QJsonObject &object);
FeedBack parseFeedBack(const QJsonObject &object);
FeedBackList parseFeedBackList(const QJsonObject &object);

} // namespace UserFeedbackNet

Q_DECLARE_METATYPE(UserFeedbackNet::FeedBackList)

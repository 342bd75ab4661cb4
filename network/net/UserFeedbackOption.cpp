/*
 * Sends the feedback and invitation requests and turns their replies into signals. The public
 * methods gather form fields and pass them to the base class with an Action number; handleReply()
 * picks the signal by that number. The two lists share feedbackList() and readFeedBackPage(), and
 * the two invitations share invite(). This class stores nothing between a request and its reply,
 * so whatever a caller needs to match list pages travels as userData.
 */
#include "network/net/UserFeedbackOption.h"

#include "network/net/JsonRules.h"

namespace {

const QString kFeedbackController = QStringLiteral("userFeedbackController");
// Kept as text because it goes into the form as it is. With 6 to a page, page 3 starts at the 13th
// feedback, so a new size shifts what every pageNum covers.
const QString kPageSize = QStringLiteral("6");

} // namespace

UserFeedbackOption::UserFeedbackOption(QObject *parent) : NetworkOption(parent) {}

void UserFeedbackOption::allFeedbackList(const QString &allUserId, int pageNum, const QString &userData)
{
    feedbackList(QStringLiteral("allFeedbackList"), ActAllFeedbackList, allUserId, pageNum, userData);
}

void UserFeedbackOption::myFeedbackList(const QString &allUserId, int pageNum, const QString &userData)
{
    feedbackList(QStringLiteral("myFeedbackList"), ActMyFeedbackList, allUserId, pageNum, userData);
}

void UserFeedbackOption::feedbackList(const QString &actId, Action action, const QString &allUserId,
                                      int pageNum, const QString &userData)
{
    post(kFeedbackController, actId,
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("pageNum"), QString::number(pageNum)},
          {QStringLiteral("pageSize"), kPageSize}},
         action, userData);
}

void UserFeedbackOption::addFeedback(const QString &allUserId, const QString &type, const QString &content,
                                     const TextList &files, const QString &phone, const QString &client)
{
    // The form is built field by field here instead of through post(), because uploadFiles() takes
    // it together with the local paths.
    QUrlQuery form = dispatcherForm(kFeedbackController, QStringLiteral("addFeedback"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("type"), type);
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("phone"), phone);
    addField(form, QStringLiteral("client"), client);
    uploadFiles(form, ActAddFeedback, files, false);
}

void UserFeedbackOption::inviteSendEmail(const QString &allUserId, const TextList &mails)
{
    invite(QStringLiteral("inviteSendEmail"), ActInviteSendEmail, allUserId, QStringLiteral("mails"), mails);
}

void UserFeedbackOption::inviteSendPhone(const QString &allUserId, const TextList &phones)
{
    invite(QStringLiteral("inviteSendPhone"), ActInviteSendPhone, allUserId, QStringLiteral("phones"),
           phones);
}

void UserFeedbackOption::invite(const QString &actId, Action action, const QString &allUserId,
                                const QString &listField, const TextList &addresses)
{
    // Invitations go to a different controller from the feedback requests, hence no
    // kFeedbackController here.
    QUrlQuery form = dispatcherForm(QStringLiteral("allUserController"), actId);
    addField(form, QStringLiteral("allUserId"), allUserId);
    // All addresses travel in one field as a JSON array: two mails give a single "mails" field
    // with two elements.
    if (!addresses.isEmpty())
        addField(form, listField, toJsonArrayString(addresses));
    postRequest(form, action);
}

void UserFeedbackOption::feedbackLaud(const QString &allUserId, const QString &feedbackId)
{
    post(kFeedbackController, QStringLiteral("feedbackLaud"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("feedbackId"), feedbackId}},
         ActFeedbackLaud);
}

void UserFeedbackOption::feedbackPraise(const QString &allUserId, const QString &feedbackId, int score,
                                        const QString &praiseContent)
{
    post(kFeedbackController, QStringLiteral("feedbackPraise"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("feedbackId"), feedbackId},
          {QStringLiteral("score"), QString::number(score)},
          {QStringLiteral("praiseContent"), praiseContent}},
         ActFeedbackPraise);
}

UserFeedbackNet::FeedBackList UserFeedbackOption::readFeedBackPage(const QJsonObject &reply)
{
    UserFeedbackNet::FeedBackList page = UserFeedbackNet::parseFeedBackList(reply);
    // Must follow the parse, which returns a whole new page with result still false. A page counts
    // as good unless it is refused, whereas the yes-or-no replies below go by isResultTrue().
    page.result = !isRefused(reply);
    return page;
}

// The user data stays unnamed because receivers of the list signals fetch it with replyUserData().
void UserFeedbackOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const QJsonObject reply = JsonRules::parseObject(body);
    switch (actionId) {
    case ActAllFeedbackList:
        emit signalAllFeedbackList(readFeedBackPage(reply));
        break;
    case ActMyFeedbackList:
        emit signalMyFeedbackList(readFeedBackPage(reply));
        break;
    case ActAddFeedback:
        emit signalAddFeedback(isResultTrue(reply));
        break;
    // Both invitations end in one signal, so its receiver cannot tell from the argument which of
    // them was answered.
    case ActInviteSendEmail:
    case ActInviteSendPhone:
        emit signalInviteFriend(isResultTrue(reply));
        break;
    case ActFeedbackPraise:
        emit signalFeedbackPraise(isResultTrue(reply));
        break;
    default: // the laud has no answer on this side
        break;
    }
}

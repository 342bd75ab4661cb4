#pragma once

#include "network/net/NetworkOption.h"
#include "network/net/UserFeedbackNet.h"

// The feedback and invitation API: the public and the user's own feedback
// lists page by page, submitting a feedback with attachments, agreeing with
// (laud) and rating a feedback, and inviting colleagues by e-mail or phone.
// Callers pass every value, the logged-in user's identifier included.
class UserFeedbackOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(UserFeedbackOption)

public:
    explicit UserFeedbackOption(QObject *parent);

    // pageNum counts from 1; a page holds 6 feedbacks. userData comes back
    // with the reply (replyUserData()), so a list can drop stale pages; a
    // page whose result is false was refused.
    void allFeedbackList(const QString &allUserId, int pageNum, const QString &userData = QString());
    void myFeedbackList(const QString &allUserId, int pageNum, const QString &userData = QString());
    // type: the chosen codes 1 to 6 joined by commas; files: local paths.
    void addFeedback(const QString &allUserId, const QString &type, const QString &content,
                     const TextList &files, const QString &phone, const QString &client);
    // An empty list sends no address field.
    void inviteSendEmail(const QString &allUserId, const TextList &mails);
    void inviteSendPhone(const QString &allUserId, const TextList &phones);
    // No answer is reported.
    void feedbackLaud(const QString &allUserId, const QString &feedbackId);
    void feedbackPraise(const QString &allUserId, const QString &feedbackId, int score,
                        const QString &praiseContent);

signals:
    void signalAllFeedbackList(UserFeedbackNet::FeedBackList list);
    void signalMyFeedbackList(UserFeedbackNet::FeedBackList list);
    void signalAddFeedback(bool result);
    // Answers both kinds of invitation.
    void signalInviteFriend(bool result);
    void signalFeedbackPraise(bool result);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActAllFeedbackList = 0,
        ActMyFeedbackList = 1,
        ActAddFeedback = 2,
        ActInviteSendEmail = 3,
        ActInviteSendPhone = 4,
        ActFeedbackLaud = 5,
        ActFeedbackPraise = 6,
    };

    void feedbackList(const QString &actId, Action action, const QString &allUserId, int pageNum,
                      const QString &userData);
    // A page of either list, with the service's "result".
    static UserFeedbackNet::FeedBackList readFeedBackPage(const QJsonObject &reply);
    void invite(const QString &actId, Action action, const QString &allUserId, const QString &listField,
                const TextList &addresses);
};

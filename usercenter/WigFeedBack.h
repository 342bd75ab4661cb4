#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserFeedbackNet.h"

#include <QSet>

#include <memory>

class ListPager;
class QFrame;
class QScrollArea;
class QVBoxLayout;
class RowWidgetView;
class ScreenCapture;
class UserFeedbackOption;
class WidAddFile;
class WigChatWidget;

namespace Ui {
class WigFeedBack;
}

// The feedback page: sending an opinion (a type, up to 300 characters,
// attachments and screenshots), the user's own opinions with their
// processing and rating, everybody's opinions to agree with, and a chat with
// the staff member who handled one.
class WigFeedBack final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFeedBack)

public:
    static constexpr int kMaxTextLength = 300;

    explicit WigFeedBack(QWidget *parent = nullptr);
    ~WigFeedBack() override;

    // Back to an empty form: no type, no text, no attachments.
    void clearInput();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_submit_clicked();
    void slotProcessReadResult(int exitCode);
    void slotAllFeedbackList(UserFeedbackNet::FeedBackList reply);
    void slotMyFeedbackList(UserFeedbackNet::FeedBackList reply);
    void slotAddFeedback(bool result);
    void on_pushButton_addFile_clicked();
    void on_pushButton_screen_clicked();
    void slotWzt(QString id);
    void slotSendApprise(QString id, int score, QString content);
    void updateMyFeedBackList(bool result);
    void slotChatWithWorker(QString id, QString name);
    void slotHomePage();
    void on_textEdit_feed_textChanged();

private:
    // One of the two card lists, paged from 1 by its pager; a reload is a
    // new listing, and replies to older ones are dropped. Its cards are rows
    // drawn from their records; only the card under the mouse is a widget.
    struct FeedList
    {
        QScrollArea *area = nullptr;
        QFrame *frame = nullptr;
        QVBoxLayout *layout = nullptr;
        ListPager *pager = nullptr;
        RowWidgetView *view = nullptr;
    };

    void setUpCards(FeedList &list);
    // The public card's agreement becomes part of its record, so that the
    // row is drawn agreed once the card under the mouse has moved on.
    void keepAgreed(const QString &id);
    // Fetches a picture the cards show into the shared cache once; the rows
    // are drawn again when it arrives.
    void fetchHead(const QString &personId, const QString &headUrl);

    void reload(FeedList &list);
    void showPage(FeedList &list, const UserFeedbackNet::FeedBackList &reply);
    bool isOwn(const FeedList &list) const { return &list == &m_myList; }
    // The form's frame in the page's coordinates, where the chat slides in,
    // and the place to the right of it where the chat rests.
    QRect frameRect() const;
    QRect parkedRect() const;

    std::unique_ptr<Ui::WigFeedBack> ui;
    UserFeedbackOption *m_option = nullptr;
    FeedList m_myList;
    FeedList m_allList;
    WidAddFile *m_files = nullptr;
    ScreenCapture *m_capture = nullptr;
    WigChatWidget *m_chat = nullptr;
    // The people whose pictures were asked for since the last reload.
    QSet<QString> m_headsAsked;
};

/*
 * Runs the feedback dialog: a form that sends an opinion, two paged card lists and a chat panel
 * that slides over them. Requests go out through m_option, and its signals bring the answers back
 * to the slots here. Showing a list's tab restarts its pager, the pager calls the request function
 * it was given, and the reply ends in showPage, which turns each entry into a FeedBackRow for the
 * list's RowWidgetView. Cards are filled from those rows, so a change made on a card must also
 * reach its row.
 */
#include "usercenter/WigFeedBack.h"
#include "ui_WigFeedBack.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "im/WigChatWidget.h"
#include "network/net/ImServerDefine.h"
#include "network/net/UserFeedbackOption.h"
#include "platform/ScreenCapture.h"
#include "usercenter/WigFeedBackItem.h"
#include "usercenter/WigMyFeedBackItem.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>

namespace {

// The feedback client code the service expects of this program.
const QString kFeedbackClient = QStringLiteral("4");

} // namespace

// A row of a feedback list: the record, and whether it ended its page (the
// last card of a page draws no separator below it).
struct FeedBackRow
{
    UserFeedbackNet::FeedBack feedback;
    bool lastOfPage = false;
};
// Lets a FeedBackRow travel inside a QVariant, the form in which the view takes its records. The
// macro has to stand at global scope, outside the anonymous namespaces around it.
Q_DECLARE_METATYPE(FeedBackRow)

namespace {

// Shows a row in either list's card, the drawing stamp included.
template <typename Card> void fillFeedbackCard(QWidget *card, const QVariant &record)
{
    const auto row = record.value<FeedBackRow>();
    // The cast is unchecked: Card must be the type that the same list's factory creates, as
    // setUpCards pairs them.
    auto *feedbackCard = static_cast<Card *>(card);
    feedbackCard->setFeedBackInfo(row.feedback);
    feedbackCard->setLastItem(row.lastOfPage);
}

} // namespace

WigFeedBack::WigFeedBack(QWidget *parent)
    : CommonDialog(QStringLiteral("意见反馈"), parent), ui(std::make_unique<Ui::WigFeedBack>())
{
    setupForm(*ui);
    m_option = new UserFeedbackOption(this);
    connect(m_option, &UserFeedbackOption::signalAllFeedbackList, this, &WigFeedBack::slotAllFeedbackList);
    connect(m_option, &UserFeedbackOption::signalMyFeedbackList, this, &WigFeedBack::slotMyFeedbackList);
    connect(m_option, &UserFeedbackOption::signalAddFeedback, this, &WigFeedBack::slotAddFeedback);
    connect(m_option, &UserFeedbackOption::signalFeedbackPraise, this, &WigFeedBack::updateMyFeedBackList);

    // The view member stays null here until setUpCards fills it in.
    m_myList = {ui->scrollArea_myFeed, ui->frame_myFeed, ui->verticalLayout_myfeedback, new ListPager(this)};
    m_allList = {ui->scrollArea_allFeed, ui->frame_allFeed, ui->verticalLayout_allfeedback,
                 new ListPager(this)};
    // The user id is read at each request, not captured once. The token goes out with the page
    // number, and showPage hands the reply's user data to the pager to tell whether the reply
    // still counts.
    m_myList.pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->myFeedbackList(Global::instance()->userInfo().allUserId, page, token);
    });
    m_allList.pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->allFeedbackList(Global::instance()->userInfo().allUserId, page, token);
    });
    m_myList.pager->follow(ui->scrollArea_myFeed);
    m_allList.pager->follow(ui->scrollArea_allFeed);
    setUpCards(m_myList);
    setUpCards(m_allList);
    // Show events of the two list tabs reach eventFilter, which loads the list.
    ui->tab_2->installEventFilter(this);
    ui->tab_3->installEventFilter(this);
    m_files = new WidAddFile(getOtherFileDir(), this, true);
    ui->verticalLayout_file->addWidget(m_files);
    m_capture = new ScreenCapture(this);
    connect(m_capture, &ScreenCapture::finished, this, &WigFeedBack::slotProcessReadResult);

    // The chat is in no layout: resizeEvent and the slide animations set its geometry.
    m_chat = new WigChatWidget(this, false);
    m_chat->setFlag(QStringLiteral("singalC2C"));
    connect(m_chat, &WigChatWidget::signalFanhui, this, &WigFeedBack::slotHomePage);
    m_chat->hide();

    ui->checkBox_sjbyj->hide();
    ui->label_3->setText(QStringLiteral("%1/%2").arg(0).arg(kMaxTextLength));
}

WigFeedBack::~WigFeedBack() = default;

// Gives the list its view and tells the view how to create and how to fill a card. The argument
// must be one of the two members themselves, because isOwn compares addresses; a copy of m_myList
// would be taken for the public list.
void WigFeedBack::setUpCards(FeedList &list)
{
    auto *view = new RowWidgetView(list.frame);
    view->setObjectName(isOwn(list) ? QStringLiteral("listView_myFeed") : QStringLiteral("listView_allFeed"));
    view->setFrameShape(QFrame::NoFrame);
    // Cards differ in height (text, steps, attachments); the list grows
    // inside its scroll area, which pages on reaching its end.
    view->setRowHeightsVary(scaleByDpi(9));
    view->setFitsRows(true);
    if (isOwn(list)) {
        view->setRowWidgets(
            [this](QWidget *parent) -> QWidget * {
                // Signals are connected when a card is created, not when it is filled, so a card
                // shown for many records keeps a single connection to each slot.
                auto *card = new WigMyFeedBackItem(parent);
                connect(card, &WigMyFeedBackItem::signalSendApprise, this, &WigFeedBack::slotSendApprise);
                connect(card, &WigMyFeedBackItem::signalChatWithWorker, this,
                        &WigFeedBack::slotChatWithWorker);
                return card;
            },
            &fillFeedbackCard<WigMyFeedBackItem>);
    } else {
        view->setRowWidgets(
            [this](QWidget *parent) -> QWidget * {
                auto *card = new WigFeedBackItem(parent);
                connect(card, &WigFeedBackItem::signalWzt, this, &WigFeedBack::slotWzt);
                // After the card has counted itself: filling it again from
                // the changed record shows the same.
                connect(card, &WigFeedBackItem::signalWzt, this, &WigFeedBack::keepAgreed,
                        Qt::QueuedConnection);
                return card;
            },
            &fillFeedbackCard<WigFeedBackItem>);
    }
    list.layout->addWidget(view);
    list.layout->addStretch();
    list.view = view;
}

// Marks the first row with this id that is not agreed yet: laud 0 with laudNum 4 becomes 1 and 5.
// A row already marked is passed over and so not counted twice. The call is queued, so the list
// may have changed meanwhile; an id no longer in it changes nothing.
void WigFeedBack::keepAgreed(const QString &id)
{
    RowWidgetView *view = m_allList.view;
    for (int row = 0; row < view->rowCount(); ++row) {
        // This is a copy of the record, so the change counts only once setRecord puts it back.
        auto record = view->record(row).value<FeedBackRow>();
        if (record.feedback.id != id || record.feedback.laud != 0)
            continue;
        record.feedback.laud = 1;
        ++record.feedback.laudNum;
        view->setRecord(row, QVariant::fromValue(record));
        return;
    }
}

// Does nothing without an address or a cache path, when the file is already there, or when the
// person was asked for since the last reload. Twenty rows by one author therefore lead to one
// fetch.
void WigFeedBack::fetchHead(const QString &personId, const QString &headUrl)
{
    const QString path = PersonAvatar::cachePath(personId);
    if (headUrl.isEmpty() || path.isEmpty() || QFileInfo::exists(path) || m_headsAsked.contains(personId))
        return;
    // Noted before the fetch starts, so that later rows of the same page do not ask again while it
    // is under way.
    m_headsAsked.insert(personId);
    PersonAvatar::fetch(headUrl, path, this, [this](QString) {
        // One person can appear in both lists, so both are drawn again.
        m_myList.view->refreshRows();
        m_allList.view->refreshRows();
    });
}

void WigFeedBack::clearInput()
{
    // Exclusive boxes refuse to be unchecked one by one.
    for (QCheckBox *box : {ui->checkBox_gnyj, ui->checkBox_jmyj, ui->checkBox_ndxxq, ui->checkBox_fw,
                           ui->checkBox_qt, ui->checkBox_sjbyj}) {
        box->setAutoExclusive(false);
        box->setChecked(false);
        box->setAutoExclusive(true);
    }
    // Emptying the text fires textChanged, which brings the counter back to 0/300.
    ui->textEdit_feed->clear();
    m_files->clear(true);
}

// Each opening starts on the form with nothing filled in. As this leaves the list tabs, going to
// one of them shows it anew and so reloads it.
void WigFeedBack::showEvent(QShowEvent *event)
{
    ui->tabWidget->setCurrentIndex(0);
    clearInput();
    CommonDialog::showEvent(event);
}

// A list is loaded when its tab becomes visible, so each visit begins a new listing. The event
// still goes on to the base class.
bool WigFeedBack::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (watched == ui->tab_2)
            reload(m_myList);
        else if (watched == ui->tab_3)
            reload(m_allList);
    }
    return CommonDialog::eventFilter(watched, event);
}

void WigFeedBack::resizeEvent(QResizeEvent *event)
{
    // m_chat is null until the constructor has created it, hence the check.
    if (m_chat)
        m_chat->setGeometry(frameRect());
    CommonDialog::resizeEvent(event);
}

void WigFeedBack::on_textEdit_feed_textChanged()
{
    QTextEdit *edit = ui->textEdit_feed;
    const QString text = edit->toPlainText();
    // The size counts UTF-16 units, so an emoji outside the basic plane uses two of the 300.
    if (text.size() > kMaxTextLength) {
        // Cut the excess once, from the end, with the caret after the text.
        const QSignalBlocker blocker(edit);
        // Without the blocker this call would fire textChanged and enter the slot again.
        edit->setPlainText(text.left(kMaxTextLength));
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::End);
        edit->setTextCursor(cursor);
    }
    // The length is read from the edit again because the local text is still uncut: a paste of 320
    // shows 300/300, not 320/300.
    ui->label_3->setText(QStringLiteral("%1/%2").arg(edit->toPlainText().size()).arg(kMaxTextLength));
}

void WigFeedBack::on_pushButton_submit_clicked()
{
    // Each checked box adds its code and a comma, and the last comma is chopped off below: "3," is
    // sent as "3". With no box checked the string stays empty and nothing is sent.
    QString type;
    const QVector<QPair<QCheckBox *, QString>> boxes{
        {ui->checkBox_gnyj, QStringLiteral("1")},  {ui->checkBox_jmyj, QStringLiteral("2")},
        {ui->checkBox_ndxxq, QStringLiteral("3")}, {ui->checkBox_fw, QStringLiteral("4")},
        {ui->checkBox_qt, QStringLiteral("5")},    {ui->checkBox_sjbyj, QStringLiteral("6")}};
    for (const auto &box : boxes) {
        if (box.first->isChecked())
            type += box.second + QLatin1Char(',');
    }
    if (type.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请选择意见类型"));
        return;
    }
    type.chop(1);
    const QString content = ui->textEdit_feed->toPlainText();
    if (content.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请输入意见内容"));
        return;
    }
    // The form keeps its contents until slotAddFeedback reports success, so after a failure the
    // user can submit again without retyping.
    m_option->addFeedback(Global::instance()->userInfo().allUserId, type, content, m_files->addedFilePaths(),
                          QString(), kFeedbackClient);
}

void WigFeedBack::slotAddFeedback(bool result)
{
    if (result) {
        Global::showInfoTip(QStringLiteral("提交意见成功"));
        clearInput();
    } else {
        Global::showErrorTip(QStringLiteral("提交意见失败"));
    }
}

void WigFeedBack::on_pushButton_addFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, QStringLiteral("附件"));
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void WigFeedBack::on_pushButton_screen_clicked()
{
    // Emptied first, so that slotProcessReadResult finds the new capture or nothing, and not a
    // picture copied earlier. Whatever the user had on the clipboard is lost.
    QApplication::clipboard()->clear();
    m_capture->start();
}

void WigFeedBack::slotProcessReadResult(int exitCode)
{
    // A capture that ends with another code, or leaves no picture on the clipboard, attaches
    // nothing and shows no message.
    if (exitCode != 0)
        return;
    const QPixmap picture = QApplication::clipboard()->pixmap();
    if (picture.isNull())
        return;
    // "mm" is the minute here too: the name carries no month.
    const QString path = getOtherFileDir() + QStringLiteral("TempFile_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy_mm_dd_hh_mm_ss")) +
                         QStringLiteral(".png");
    if (picture.save(path, "PNG"))
        m_files->addLocalFiles({path});
}

void WigFeedBack::reload(FeedList &list)
{
    // showPage hides this again when a reply comes in, whether or not the reply is used.
    Global::showProgress(mapToGlobal(rect().center()));
    list.area->verticalScrollBar()->setValue(0);
    // A picture that failed is asked for again with the new listing.
    m_headsAsked.clear();
    list.pager->restart();
}

void WigFeedBack::slotMyFeedbackList(UserFeedbackNet::FeedBackList reply)
{
    showPage(m_myList, reply);
}

void WigFeedBack::slotAllFeedbackList(UserFeedbackNet::FeedBackList reply)
{
    showPage(m_allList, reply);
}

// Handles a reply for either list. One that the pager turns away, or that reports failure, leaves
// the rows on screen as they were and never reaches received().
void WigFeedBack::showPage(FeedList &list, const UserFeedbackNet::FeedBackList &reply)
{
    Global::hideProgress();
    // A refused page is asked for again.
    if (!list.pager->accept(m_option->replyUserData()) || !reply.result)
        return;
    // The old rows stay until the first page of the new listing is here; later pages are added
    // below the existing rows.
    if (list.pager->firstOfListing())
        list.view->clearRecords();
    list.pager->received(reply.pageNum, reply.totalPage);
    QVector<QVariant> rows;
    rows.reserve(reply.list.size());
    for (const UserFeedbackNet::FeedBack &feedback : reply.list) {
        // Addresses are compared, not contents, so exactly one entry of the page is marked last
        // even if two records are equal.
        rows.append(QVariant::fromValue(FeedBackRow{feedback, &feedback == &reply.list.last()}));
        const UserFeedbackNet::WorkPersonnel &worker = feedback.workPersonnelBean;
        // Pictures are fetched only where needed: the author's in the public list, the handler's
        // once there is a reply, and in the own list the user's when the opinion is finished and
        // rated.
        if (!isOwn(list) && !feedback.allUserId.isEmpty())
            fetchHead(feedback.allUserId, feedback.headUrl);
        if (!feedback.replyList.isEmpty() && !worker.workPersonnelId.isEmpty())
            fetchHead(worker.workPersonnelId, worker.headUrl);
        if (isOwn(list) && feedback.finish && feedback.praise != 0) {
            const UserNet::UserInfo user = Global::instance()->userInfo();
            fetchHead(user.allUserId, user.headUrl);
        }
    }
    list.view->appendRecords(rows);
    // The count covers the pages loaded so far, so an empty later page does not switch the frame
    // to "noData".
    list.frame->setProperty("status",
                            list.view->rowCount() > 0 ? QStringLiteral("normal") : QStringLiteral("noData"));
    // A style sheet rule that depends on a property is not applied again when the property
    // changes; unpolishing and polishing makes the style look at it anew.
    list.frame->style()->unpolish(list.frame);
    list.frame->style()->polish(list.frame);
}

// The answer to this request is not waited for: the card and its record count the agreement right
// away.
void WigFeedBack::slotWzt(QString id)
{
    m_option->feedbackLaud(Global::instance()->userInfo().allUserId, id);
}

void WigFeedBack::slotSendApprise(QString id, int score, QString content)
{
    m_option->feedbackPraise(Global::instance()->userInfo().allUserId, id, score, content);
}

void WigFeedBack::updateMyFeedBackList(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("评论失败"));
        return;
    }
    // Fetches the own list from its first page so that the new rating shows. Unlike reload, this
    // shows no progress, leaves the scroll bar alone and keeps m_headsAsked.
    m_myList.pager->restart();
}

QRect WigFeedBack::frameRect() const
{
    return QRect(ui->frame->mapTo(this, QPoint(0, 0)), ui->frame->size());
}

QRect WigFeedBack::parkedRect() const
{
    // With a frame 600 wide the chat rests at x = 1200. The size equals that of frameRect, so the
    // slide moves the chat without resizing it.
    return QRect(2 * ui->frame->width(), 0, ui->frame->width(), ui->frame->height());
}

void WigFeedBack::slotChatWithWorker(QString id, QString name)
{
    ImServerDefine::ConvInfo conv;
    conv.conv_id = id;
    conv.conv_name = name;
    conv.conv_type = 1;
    // The conversation is set before the slide starts.
    m_chat->setConvInfo(conv);
    Global::instance()->animateGeometry(m_chat, parkedRect(), frameRect());
}

void WigFeedBack::slotHomePage()
{
    // The same two rectangles in reverse order take the chat out again; the widget is kept for the
    // next conversation.
    Global::instance()->animateGeometry(m_chat, frameRect(), parkedRect());
}

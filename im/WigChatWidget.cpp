/*
 * Runs the chat pane for one conversation at a time: it loads the history in pages, follows new,
 * revoked and deleted messages, and composes text, emoji, pictures, files, videos and screenshots.
 * m_conv names the conversation shown, and answers from IMServerObject are compared with its id
 * before they touch m_msgs and the list model. The ways of sending all end in send(), and a sent
 * message joins the list only when its success is reported back. setConvInfo has to come first,
 * because sending and paging do nothing while the conversation id is empty.
 */
#include "im/WigChatWidget.h"

#include "common/FileKind.h"
#include "common/FileWork.h"
#include "common/Global.h"
#include "common/Media.h"
#include "common/MediaFactory.h"
#include "common/OpenLocalFile.h"
#include "common/UiUtils.h"
#include "home/net/MessageOption.h"
#include "im/ChatFolders.h"
#include "im/ChatListDelegate.h"
#include "im/ChatListModel.h"
#include "im/DlgEmojiPanel.h"
#include "im/EmojiTextObject.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/ScreenCapture.h"
#include "team/net/FriendOption.h"
#include "ui_WigChatWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <limits>

namespace {

constexpr int kSoundFrameMs = 300;
// Longer videos go as files.
constexpr int kMaxVideoSeconds = 16;
// The kElem values go into elem_type of outgoing elements, while the kKind values are compared
// with the result of getFileKind. They are two separate numberings.
constexpr int kElemText = 0;
constexpr int kElemImage = 1;
constexpr int kElemFile = 4;
constexpr int kElemVideo = 9;
constexpr int kKindPicture = 7;
constexpr int kKindVideo = 8;

const QString kNoChatFolderTip = QStringLiteral("无法保存聊天文件");
const QString kTooLargeTip = QStringLiteral("文件过大,须小于2G");

// A message gives a file's size in a 32-bit int: a larger file would go out
// with a wrong, negative size. Tells the user when it is refused.
bool refusedAsTooLarge(qint64 size)
{
    // The limit itself still passes: 2147483647 bytes are accepted, and one byte more is refused.
    if (size <= std::numeric_limits<int>::max())
        return false;
    Global::showErrorTip(kTooLargeTip);
    return true;
}

// Qt evaluates style sheet selectors on dynamic properties when a widget is polished. After
// setProperty the widget would keep its old look without this round trip.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The file in the user's send folder, or "" when it cannot be put there. A
// file that already is the target (sent again from the send folder) is used
// as it is; any other goes through a temporary name, so that the target is
// replaced only by a complete copy. Runs on a worker thread.
QString copyToSendDir(const QString &path, const QString &sendDir)
{
    const QFileInfo source(path);
    // An empty result is the only sign of failure, so callers test for it before they build a
    // message. Folders are refused here too, since isFile is false for them.
    if (path.isEmpty() || sendDir.isEmpty() || !source.isFile())
        return QString();
    // cleanPath folds a doubled separator, so a sendDir of "a/" and a file "b.txt" give "a/b.txt"
    // and not "a//b.txt".
    const QString target = QDir::cleanPath(sendDir + QLatin1Char('/') + source.fileName());
    const QFileInfo targetInfo(target);
    // Canonical paths resolve links and relative parts, so the same file is recognised under two
    // spellings. The test for existence comes first because a missing file has an empty canonical
    // path. Without this shortcut the source would be removed below as the old target.
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == source.canonicalFilePath())
        return target;
    // The name is appended straight to sendDir, which therefore has to end with a separator. The
    // UUID keeps two copies of equally named files apart while both are running on worker threads.
    const QString temporary =
        sendDir + QStringLiteral(".copy-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QFile::copy(path, temporary))
        return QString();
    // QFile::rename does not overwrite, so an existing target has to go before the temporary can
    // take its name. If either step fails, the temporary is deleted and no path is returned.
    if ((targetInfo.exists() && !QFile::remove(target)) || !QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return QString();
    }
    return target;
}

// What a card's details link leads to, by its push type.
enum class CardTarget
{
    None,
    Task,
    Case,
    WorkRecord,
    Agenda,
    ServiceDetails,
    ServiceIndex,
    Selvard,
    Professional,
    Article
};

struct CardAction
{
    CardTarget target = CardTarget::None;
    int page = 0; // the case tab, the messages page or the marketplace page
};

// Turns a card's push type into a destination. The types are compared as whole strings, so "5"
// does not match "50". For example "25" gives the Case target with the documents tab, and a type
// that is not listed gives the default action, for which a click does nothing.
CardAction cardAction(const QString &pushType)
{
    const auto in = [&pushType](std::initializer_list<const char *> types) {
        for (const char *type : types) {
            if (pushType == QLatin1String(type))
                return true;
        }
        return false;
    };
    if (in({"8"}))
        return {CardTarget::Task, Common::TaskMsgPageTask};
    if (in({"13", "50"}))
        return {CardTarget::Case, Common::CasePageDetails};
    if (in({"4", "29"}))
        return {CardTarget::Case, Common::CasePageProgress};
    if (in({"25", "26"}))
        return {CardTarget::Case, Common::CasePageDocuments};
    if (in({"3", "10", "12"}))
        return {CardTarget::WorkRecord, 0};
    if (in({"1", "2"}))
        return {CardTarget::Agenda, 0};
    if (in({"32", "33", "34", "35"}))
        return {CardTarget::ServiceDetails, 0};
    if (in({"36"}))
        return {CardTarget::ServiceIndex, 0};
    if (in({"51", "52"}))
        return {CardTarget::Selvard, Common::SelvardPageEntry};
    if (in({"53"}))
        return {CardTarget::Professional, 0};
    if (in({"54"}))
        return {CardTarget::Selvard, Common::SelvardPageWorkBench};
    if (in({"55"}))
        return {CardTarget::Article, 0};
    if (in({"56", "57", "58", "59", "60", "61", "64"}))
        return {CardTarget::Selvard, Common::SelvardPageOrder};
    if (in({"62"}))
        return {CardTarget::Selvard, Common::SelvardPagePackageOrder};
    if (in({"63"}))
        return {CardTarget::Selvard, Common::SelvardPageOrderMessage};
    return {};
}

// The result goes into image_elem_format of an outgoing picture. A suffix without a code of its
// own gets 255.
int imageFormatOf(const QString &suffix)
{
    if (suffix == QLatin1String("jpg"))
        return 1;
    if (suffix == QLatin1String("gif"))
        return 2;
    if (suffix == QLatin1String("png"))
        return 3;
    if (suffix == QLatin1String("bmp"))
        return 4;
    return 255;
}

} // namespace

// Builds the pane and wires it once for its whole life; changing the conversation later only swaps
// data through setConvInfo. The helper objects are children of the widget and go with it.
WigChatWidget::WigChatWidget(QWidget *parent, bool bTask)
    : QWidget(parent), ui(new Ui::WigChatWidget), m_imObject(new IMServerObject(this)),
      m_friendOption(new FriendOption(this)), m_messageOption(new MessageOption(this)),
      m_probeTimer(new QTimer(this))
{
    ui->setupUi(this);
    // The model and the delegate are made after setupUi because they are constructed with the list
    // view, which does not exist before that.
    m_model = new ChatListModel(ui->ChatListView);
    m_delegate = new ChatListDelegate(ui->ChatListView);

    ui->pushButton_chatEdit->setVisible(bTask);
    ui->pushButton_chatPersons->setProperty("bTask", bTask);
    repolish(ui->pushButton_chatPersons);
    ui->pushButton_chatPersons->hide();
    ui->pushButton_chatHistory->hide();
    ui->pushButton_chatMore->hide();

    QListView *view = ui->ChatListView;
    view->setModel(m_model);
    view->setItemDelegate(m_delegate);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setMouseTracking(true);
    view->setStyleSheet(QStringLiteral("padding-left: 0px;"));
    // These filters feed eventFilter, which tells the sources apart by object: wheel turns on the
    // scroll bar, the mouse leaving the viewport, and key releases in the input box.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    view->verticalScrollBar()->installEventFilter(this);
    installEventFilter(this);

    QTextEdit *edit = ui->ChatWidgetTextEdit;
    // Pasted rich text would bring pictures and formats that are never sent.
    edit->setAcceptRichText(false);
    // The document layout asks this handler to size and draw characters of the emoji object type.
    // It has to be registered before OnSelectEmoji inserts one, or the emoji would have no
    // picture.
    edit->document()->documentLayout()->registerHandler(EmojiTextObject::kEmojiObjectType,
                                                        new EmojiTextObject(this));
    edit->installEventFilter(this);

    // Answers and pushes come from IM library threads; the automatic
    // connections queue them onto this thread.
    connect(m_imObject, &IMServerObject::signalGetConvMsgList, this, &WigChatWidget::slotGetConvMsgList);
    connect(m_imObject, &IMServerObject::signalsendMsg, this, &WigChatWidget::OnSendMsgSuccessRet);
    connect(m_imObject, &IMServerObject::signalMsgDelete, this, &WigChatWidget::OnMsgDeleteRet);
    ImServer *server = ImServer::instance();
    connect(server, &ImServer::signalRevokeMsg, this, &WigChatWidget::slotRevokeMsg);
    connect(server, &ImServer::signalRecvNewC2CMsg, this, &WigChatWidget::slotRecvNewC2CMsg);
    connect(m_friendOption, &FriendOption::signalGetTeamDetailReply, this,
            &WigChatWidget::slotGetTeamDetailReply);
    connect(m_model, &ChatListModel::signalUpdateUi, this, &WigChatWidget::OnUpdateUi);
    connect(m_messageOption, &MessageOption::signalGetModuleStatus, this, &WigChatWidget::OnGetModuleStatus);
    connect(m_delegate, &ChatListDelegate::SigClickImage, this, &WigChatWidget::OnClickImage);
    connect(m_delegate, &ChatListDelegate::SigClickCustomDetails, this, &WigChatWidget::OnClickCustomDetails);
    connect(m_delegate, &ChatListDelegate::SigDownFile, m_model, &ChatListModel::OnDownFile);
    connect(m_delegate, &ChatListDelegate::SigRevokeMsg, this, &WigChatWidget::OnRevokeMsg);
    connect(m_delegate, &ChatListDelegate::SigDeleteMsg, this, &WigChatWidget::OnDeleteMsg);
    connect(m_delegate, &ChatListDelegate::SigClickSound, this, &WigChatWidget::OnClickSound);
    connect(m_delegate, &ChatListDelegate::SigMoreMsg, this, &WigChatWidget::OnMoreMsg);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &WigChatWidget::OnRangeChanged);
    // The saved position follows the reader's scrolling, so that a later
    // change of the range keeps what is on screen where it is.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &WigChatWidget::saveScrollPosition);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &WigChatWidget::OnRowsInserted);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &WigChatWidget::OnRowsAboutToBeRemoved);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &WigChatWidget::OnRowsChanged);

    // Single shot, because one probe can time out only once. startVideoProbe starts the timer and
    // stopVideoProbe stops it.
    m_probeTimer->setSingleShot(true);
    connect(m_probeTimer, &QTimer::timeout, this, &WigChatWidget::OnProbeFailed);

    setFlag(QStringLiteral("normal"));
}

WigChatWidget::~WigChatWidget()
{
    // Only the holder of the pointers is freed here; the widgets it points to are children of this
    // widget and are destroyed by QWidget.
    delete ui;
}

// Switches the pane to another conversation. m_conv is replaced before the request goes out, so
// that a page still on its way for the previous conversation fails the id check in
// slotGetConvMsgList.
void WigChatWidget::setConvInfo(const ImServerDefine::ConvInfo &conv)
{
    m_conv = conv;
    ui->label_chatNameTitle->setText(conv.conv_name);
    m_model->clear();
    m_model->setConvInfo(conv);
    // With both values at zero the first range change computes 0 + max - 0, which is the bottom,
    // so a newly opened conversation shows its newest messages.
    m_savedScrollValue = 0;
    m_savedScrollMax = 0;
    m_msgs.clear();
    m_lastMsg = Json::Value();
    // An empty object and false ask for the first page. OnMoreMsg passes the stored m_lastMsg and
    // true for the older ones.
    m_imObject->getConvMsgList(conv.conv_id, conv.conv_type, Json::Value(Json::objectValue), false);
    // Type 2 is a group conversation, and only there is the button for the members offered.
    ui->pushButton_chatPersons->setVisible(conv.conv_type == 2);
}

void WigChatWidget::setConvName(const QString &name)
{
    m_conv.conv_name = name;
    ui->label_chatNameTitle->setText(name);
}

// Switches between the normal look and the others. The style sheet can select on the flag
// property, and any value but "normal" also centres the title and shows the return button.
void WigChatWidget::setFlag(const QString &flag)
{
    ui->frame_chatTitle->setProperty("flag", flag);
    ui->frame_chatEnter->setProperty("flag", flag);
    repolish(ui->frame_chatTitle);
    repolish(ui->frame_chatEnter);
    const bool normal = flag == QLatin1String("normal");
    ui->label_chatNameTitle->setAlignment(normal ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    ui->pushButton_fanhui->setVisible(!normal);
}

ImServerDefine::ConvInfo WigChatWidget::convInfo() const
{
    return m_conv;
}

void WigChatWidget::appendMessage(const ImServerDefine::MsgC2CMsg &msg)
{
    // m_msgs has to hold the same messages as the model, because deleting and revoking look a
    // message up here by its id. Its order is mixed, with loaded pages starting at their newest
    // message and later arrivals at the end, so it cannot be read as a timeline.
    m_msgs << msg;
    // The model inserts the message's rows; only they are measured, and the
    // view follows them only when it showed the newest row before.
    m_model->addNewMsg(msg);
}

// Takes ownership of the capture and deletes the one before it. Null leaves the pane without one,
// and the next screenshot then creates its own.
void WigChatWidget::setScreenCapture(ScreenCapture *capture)
{
    delete m_screenCapture;
    m_screenCapture = capture;
    if (!capture)
        return;
    capture->setParent(this);
    connect(capture, &ScreenCapture::finished, this, &WigChatWidget::slotProcessReadResult);
}

void WigChatWidget::OnUpdateUi()
{
    // Rows are measured when they are inserted or change: nothing to lay out
    // again here, and a reader scrolled up into the history stays there.
    if (isAtBottom())
        ui->ChatListView->scrollToBottom();
}

// Also true when all rows fit and the bar cannot move, since value and maximum are then equal.
bool WigChatWidget::isAtBottom() const
{
    const QScrollBar *bar = ui->ChatListView->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

// Value and maximum are stored as a pair, because it is their difference, the distance from the
// bottom, that OnRangeChanged restores.
void WigChatWidget::saveScrollPosition(int value)
{
    m_savedScrollValue = value;
    m_savedScrollMax = ui->ChatListView->verticalScrollBar()->maximum();
}

// Asks the delegate for each row's height instead of reading the layout, so it also works for rows
// that the view has not placed yet.
int WigChatWidget::heightOfRows(int first, int last) const
{
    int height = 0;
    for (int row = first; row <= last; ++row)
        height += ui->ChatListView->sizeHintForIndex(m_model->index(row)).height();
    return height;
}

// Only rows added at the end count here. Older pages go in at the top and leave the saved maximum
// alone, so the range change shifts the view by their height. A reader at the bottom is left out
// as well, and so follows the new row. The test on first leaves out the filling of an empty list.
void WigChatWidget::OnRowsInserted(const QModelIndex &, int first, int last)
{
    // Rows added below a reader who scrolled up do not move the rows on
    // screen: they count as if they had been there when the position was saved.
    if (last == m_model->rowCount() - 1 && first > 0 && !isAtBottom())
        m_savedScrollMax += heightOfRows(first, last);
}

// The mirror of OnRowsInserted. It has to run before the removal, while the rows can still be
// measured and rowCount still includes them.
void WigChatWidget::OnRowsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    if (last == m_model->rowCount() - 1 && first > 0 && !isAtBottom())
        m_savedScrollMax -= heightOfRows(first, last);
}

void WigChatWidget::OnRowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // A row whose size changed (a picture that arrived, a revoked message)
    // needs the rows laid out again; the range change then keeps the view.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        // The size is read before and after sizeHintForIndex, whose own result is dropped: the
        // call is made so that the row is measured again. If the sizes agree, the costlier layout
        // of the whole list is skipped.
        const QSize before = m_model->lastMeasuredSize(row);
        ui->ChatListView->sizeHintForIndex(m_model->index(row));
        if (m_model->lastMeasuredSize(row) != before) {
            ui->ChatListView->doItemsLayout();
            return;
        }
    }
}

// Takes in one page of history, either the first one or an older one asked for by OnMoreMsg.
void WigChatWidget::slotGetConvMsgList(QVector<ImServerDefine::MsgC2CMsg> msgs, Json::Value last)
{
    // A page of a conversation opened before, or one that arrived twice
    // (two requests for the same older page), is dropped.
    if (msgs.isEmpty() || msgs.first().message_conv_id != m_conv.conv_id)
        return;
    // A page starts with its newest message, so finding that one id among the loaded messages is
    // enough to recognise a page that is already there.
    const uint64_t newest = msgs.first().message_unique_id;
    for (const ImServerDefine::MsgC2CMsg &loaded : qAsConst(m_msgs)) {
        if (loaded.message_unique_id == newest)
            return;
    }

    // Marks where the next older page begins; OnMoreMsg hands it back with its request.
    m_lastMsg = last;
    QScrollBar *bar = ui->ChatListView->verticalScrollBar();
    // Saved only for older pages. On the first page the zeros from setConvInfo must stay, as they
    // are what sends the view to the bottom.
    if (!m_msgs.isEmpty())
        saveScrollPosition(bar->value());
    m_msgs += msgs;
    // The row that offers more messages stands first, so it is taken away before older rows go in
    // above the loaded ones, and is put back on top afterwards.
    if (m_model->firstRowIsMore())
        m_model->removeMoreRow();
    m_model->addHistory(msgs);
    // A page shorter than HistoryPageSize means that nothing older is left, so the row is not
    // offered again.
    if (msgs.size() >= IMServerObject::HistoryPageSize)
        m_model->addMoreRow();

    // Laid out at once: the range change puts the rows that were on screen
    // back in place, and the first page at the bottom.
    ui->ChatListView->doItemsLayout();
}

// Three cases with a maximum of 1000 show the sum. At value 0, an older page of 600 pixels gives 0
// + 1600 - 1000 = 600, and the same rows stay on screen. At value 1000, a new row of 80 gives
// 1080, the new bottom. At value 200, OnRowsInserted has already raised the saved maximum to 1080,
// so the value remains 200.
void WigChatWidget::OnRangeChanged(int, int max)
{
    // Whatever changed the range (a page, a new message, a picture that
    // arrived, a new width), the distance from the bottom is kept.
    ui->ChatListView->verticalScrollBar()->setValue(m_savedScrollValue + max - m_savedScrollMax);
}

// Reached from the row that offers more and from the wheel, so the same page may be requested
// twice; slotGetConvMsgList drops the second copy. With no messages loaded there is no position to
// continue from.
void WigChatWidget::OnMoreMsg()
{
    if (m_conv.conv_id.isEmpty() || m_msgs.isEmpty())
        return;
    m_imObject->getConvMsgList(m_conv.conv_id, m_conv.conv_type, m_lastMsg, true);
}

void WigChatWidget::slotRecvNewC2CMsg(ImServerDefine::MsgC2CMsg msg, time_t, QString)
{
    // The icon is dealt with before the conversation is compared, so messages for other
    // conversations count as well. For a group the team details are fetched first, and
    // slotGetTeamDetailReply flashes the icon only if the group's setting is "AcceptAndNotify".
    if (msg.message_conv_type == 2)
        m_friendOption->getTeamDetail(Global::instance()->userInfo().allUserId, msg.message_conv_id);
    else
        emit Global::instance()->signalFlashingIcon(true, msg.message_conv_id);

    if (msg.message_elem_array.isEmpty() || m_conv.conv_id.isEmpty() || msg.message_conv_id != m_conv.conv_id)
        return;
    appendMessage(msg);
    // A message counts as read only if the pane is visible. Otherwise the report is held back
    // until showEvent, where one report stands for however many messages came in meanwhile.
    if (isVisible())
        m_imObject->msgReportReaded(m_conv.conv_id, msg.message_conv_type);
    else
        m_readReportPending = true;
}

void WigChatWidget::slotGetTeamDetailReply(FriendNet::GroupDetailInfo info)
{
    if (info.msgFlag == QLatin1String("AcceptAndNotify"))
        emit Global::instance()->signalFlashingIcon(true, info.teamInfo.groupId);
}

void WigChatWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    reportReadIfShown();
}

void WigChatWidget::reportReadIfShown()
{
    if (!m_readReportPending || m_conv.conv_id.isEmpty())
        return;
    m_readReportPending = false;
    m_imObject->msgReportReaded(m_conv.conv_id, m_conv.conv_type);
}

void WigChatWidget::OnSendMsgSuccessRet(ImServerDefine::MsgC2CMsg msg)
{
    // The pane may show another conversation by the time the send succeeds.
    if (msg.message_conv_id == m_conv.conv_id)
        appendMessage(msg);
}

// Only sends the request. The row and the entry in m_msgs stay until OnMsgDeleteRet reports the
// deletion, so a failed request leaves the list unchanged.
void WigChatWidget::OnDeleteMsg(uint64_t msgId)
{
    for (const ImServerDefine::MsgC2CMsg &msg : qAsConst(m_msgs)) {
        if (msg.message_unique_id == msgId)
            m_imObject->deleteMsg(m_conv.conv_id, m_conv.conv_type, msg);
    }
}

void WigChatWidget::OnMsgDeleteRet(QString conv_id, uint64_t message_unique_id)
{
    if (conv_id == m_conv.conv_id) {
        m_model->removeMessage(message_unique_id);
        m_msgs.erase(std::remove_if(m_msgs.begin(), m_msgs.end(),
                                    [&](const ImServerDefine::MsgC2CMsg &msg) {
                                        return msg.message_unique_id == message_unique_id;
                                    }),
                     m_msgs.end());
    }
    // Emitted for other conversations too, because whoever shows the list of conversations may
    // need to refresh the entry.
    emit signalUpdateConv(conv_id);
}

// Like deletion, this only asks; the row changes when ImServer signals the revocation to
// slotRevokeMsg.
void WigChatWidget::OnRevokeMsg(uint64_t msgId)
{
    for (const ImServerDefine::MsgC2CMsg &msg : qAsConst(m_msgs)) {
        if (msg.message_unique_id == msgId)
            m_imObject->revokeMsg(m_conv.conv_id, m_conv.conv_type, msg);
    }
}

void WigChatWidget::slotRevokeMsg(ImServerDefine::RevokeInfo info)
{
    m_model->revokeMsg(info);
}

// Follows a card's link in one of two ways. Services, marketplace pages, professionals and
// articles open at once through a Global signal. Tasks, cases, work records and agendas first have
// their status checked, and OnGetModuleStatus opens them. The page or tab wanted is kept under the
// module id until that answer comes.
void WigChatWidget::OnClickCustomDetails(modelInfo info)
{
    const ImServerDefine::CustomElemData &card = info.msgElem.custom.data;
    if (card.pushType.isEmpty())
        return;
    const CardAction action = cardAction(card.pushType);
    Global *global = Global::instance();
    switch (action.target) {
    case CardTarget::None:
        break;
    case CardTarget::Task:
        m_taskPages.insert(card.moduleId, action.page);
        askModuleStatus(card.moduleId, QStringLiteral("task"));
        break;
    case CardTarget::Case:
        m_caseTabs.insert(card.moduleId, action.page);
        askModuleStatus(card.moduleId, QStringLiteral("lawCase"));
        break;
    case CardTarget::WorkRecord:
        askModuleStatus(card.moduleId, QStringLiteral("workRecord"));
        break;
    case CardTarget::Agenda:
        askModuleStatus(card.moduleId, QStringLiteral("agenda"));
        break;
    case CardTarget::ServiceDetails:
        emit global->signalGotoServiceDetails(card.moduleId);
        break;
    case CardTarget::ServiceIndex:
        emit global->signalGotoServiceIndex();
        break;
    case CardTarget::Selvard:
        emit global->signalGotoSelvard(card.moduleId, Common::ShowSelvardPage(action.page));
        break;
    case CardTarget::Professional:
        emit global->signalGotoProfessional(card.moduleId);
        break;
    case CardTarget::Article:
        emit global->signalGotoLawyerArticle(card.moduleId);
        break;
    }
}

void WigChatWidget::askModuleStatus(const QString &moduleId, const QString &module)
{
    m_messageOption->getModuleStatus(Global::instance()->userInfo().allUserId, moduleId, module);
}

void WigChatWidget::OnGetModuleStatus(bool ret, MessageNet::ModuleStatusInfo info)
{
    if (!ret)
        return;
    // Both maps are emptied of this id before the status is tested, so a refused module leaves no
    // entry behind. Without an entry the case tab falls back to 0 and the task page to
    // TaskMsgPageTask.
    const int caseTab = m_caseTabs.take(info.moduleId);
    const int taskPage = m_taskPages.value(info.moduleId, Common::TaskMsgPageTask);
    m_taskPages.remove(info.moduleId);
    // Status 1 is the only one that lets the module open; for others the user sees the message
    // that came with the answer.
    if (info.status != 1) {
        Global::showErrorTip(info.msg);
        return;
    }
    Global *global = Global::instance();
    if (info.module == QLatin1String("lawCase"))
        emit global->signalGotoCase(info.moduleId, Common::ShowCasePage(caseTab));
    else if (info.module == QLatin1String("workRecord"))
        emit global->signalGotoWorkRecord(info.moduleId);
    else if (info.module == QLatin1String("agenda"))
        emit global->signalGotoSchedule(info.moduleId);
    else if (info.module == QLatin1String("task"))
        emit global->signalGotoTeamTask(info.moduleId, Common::ShowTaskMsgPage(taskPage), 0);
}

void WigChatWidget::OnClickImage(QString path)
{
    // Names and contents come from a peer: only a real picture opens.
    openPicture(path);
}

// Plays a voice message and animates its row. Player and timer are created on the first click and
// then reused, so one sound plays at a time and m_soundMsgId tells which row belongs to it; 0
// stands for none.
void WigChatWidget::OnClickSound(modelInfo info)
{
    const QString path = ChatListModel::chatRecvPath(info.msgElem.sound.sound_elem_file_id);
    if (path.isEmpty())
        return;
    if (!m_soundPlayer)
        m_soundPlayer = Media::createSoundPlayer();
    // Without the media library (Media::factory has said why) nothing plays.
    if (!m_soundPlayer)
        return;
    if (!m_soundTimer) {
        m_soundTimer = new QTimer(this);
        connect(m_soundTimer, &QTimer::timeout, this, &WigChatWidget::OnTimeOut);
    }
    // The timer advances only the row in m_soundMsgId, so the previous row has to be set back
    // before the id is replaced, or it would stay marked as playing.
    if (m_soundMsgId != 0 && m_soundMsgId != info.msgId)
        m_model->setSoundPlaying(m_soundMsgId, false);
    // A missing or unreadable file ends the animation as the end of the sound does.
    m_soundPlayer->play(path, [this] { OnMediaStatusChanged(); });
    m_soundMsgId = info.msgId;
    m_model->setSoundPlaying(m_soundMsgId, true);
    m_soundTimer->start(kSoundFrameMs);
}

void WigChatWidget::OnTimeOut()
{
    m_model->advanceSound(m_soundMsgId);
}

// Ends the animation, both at the end of a sound and when its file cannot be played. The id is
// cleared last because the model needs it to find the row.
void WigChatWidget::OnMediaStatusChanged()
{
    if (m_soundTimer)
        m_soundTimer->stop();
    if (m_soundMsgId != 0)
        m_model->setSoundPlaying(m_soundMsgId, false);
    m_soundMsgId = 0;
}

void WigChatWidget::on_pushButton_fanhui_clicked()
{
    emit signalFanhui();
}

void WigChatWidget::on_pushButton_chatPersons_clicked()
{
    emit signalChatWidgetInfo();
}

void WigChatWidget::on_pushButton_chatEdit_clicked()
{
    emit signalEditInfo(m_conv.conv_id);
}

// Only watches: the events go on to their widgets. As Enter sends on key release, the text box has
// already taken the key press as a line break, which simplified() removes in
// on_pushButton_send_clicked.
bool WigChatWidget::eventFilter(QObject *watched, QEvent *event)
{
    QListView *view = ui->ChatListView;
    if (watched == ui->ChatWidgetTextEdit && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            on_pushButton_send_clicked();
    } else if (watched == view->verticalScrollBar() && event->type() == QEvent::Wheel) {
        // Wheel turns over the rows reach the scroll bar too.
        if (view->verticalScrollBar()->value() == 0 && m_model->firstRowIsMore())
            OnMoreMsg();
    } else if (watched == view->viewport() && event->type() == QEvent::Leave) {
        // After the mouse has left the rows no move over them follows, so a cursor changed by the
        // delegate has to be put back here.
        m_delegate->restoreCursor();
    }
    return QWidget::eventFilter(watched, event);
}

void WigChatWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Bubble heights follow the width.
    ui->ChatListView->doItemsLayout();
}

// Composing and sending.

ImServerDefine::MsgC2CMsg WigChatWidget::newMessage(const ImServerDefine::MsgElemInfo &elem) const
{
    ImServerDefine::MsgC2CMsg msg;
    msg.message_conv_id = m_conv.conv_id;
    msg.message_conv_type = m_conv.conv_type;
    msg.message_client_time = uint64_t(QDateTime::currentSecsSinceEpoch());
    msg.message_status = 1;
    msg.message_is_from_self = true;
    msg.message_is_peer_read = false;
    msg.message_elem_array << elem;
    return msg;
}

// Adds nothing to the list. The message appears when OnSendMsgSuccessRet gets it back, which also
// means that a failed send leaves no row.
void WigChatWidget::send(const ImServerDefine::MsgElemInfo &elem)
{
    if (m_conv.conv_id.isEmpty())
        return;
    m_imObject->sendMsg(m_conv.conv_id, m_conv.conv_type, newMessage(elem));
}

void WigChatWidget::on_pushButton_emoji_clicked()
{
    if (!m_emojiPanel) {
        m_emojiPanel = new DlgEmojiPanel(this);
        connect(m_emojiPanel, &DlgEmojiPanel::signalSelectEmoji, this, &WigChatWidget::OnSelectEmoji);
    }
    const QPoint topLeft = ui->frame_chatOperation->mapToGlobal(QPoint(0, 0));
    // Places the panel directly above the tool bar: with the bar's top at screen height 700 and a
    // panel 260 high, it opens at 440.
    m_emojiPanel->move(topLeft.x(), topLeft.y() - m_emojiPanel->height());
    m_emojiPanel->show();
}

void WigChatWidget::OnSelectEmoji(QString emojiPath)
{
    const int side = scaleByDpi(16);
    const QPixmap picture = loadPixmapWithDefault(emojiPath, QSize(side, side), QString(), 0);
    if (picture.isNull())
        return;
    QTextCharFormat format;
    format.setObjectType(EmojiTextObject::kEmojiObjectType);
    format.setProperty(EmojiTextObject::kPictureProperty, picture);
    // The picture serves only for drawing. The path travels with the character so that textOfInput
    // can turn the emoji back into text.
    format.setProperty(EmojiTextObject::kResourcePathProperty, emojiPath);
    ui->ChatWidgetTextEdit->textCursor().insertText(QString(QChar::ObjectReplacementCharacter), format);
    ui->ChatWidgetTextEdit->setFocus();
}

// Rebuilds plain text from the document, because an emoji is stored there as a bare object
// replacement character. Its name in the message is the file name without ".png".
QString WigChatWidget::textOfInput() const
{
    QString text;
    const QTextDocument *document = ui->ChatWidgetTextEdit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            text += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.objectType() == EmojiTextObject::kEmojiObjectType) {
                // One fragment may hold several emoji of the same format.
                QString token =
                    QFileInfo(format.property(EmojiTextObject::kResourcePathProperty).toString()).fileName();
                token.remove(QStringLiteral(".png"));
                // The fragment's length is the number of emoji in it: two in a row from
                // "x/[a].png" become "[a][a]".
                text += token.repeated(fragment.length());
            } else {
                text += fragment.text();
            }
        }
    }
    return text;
}

void WigChatWidget::on_pushButton_send_clicked()
{
    QTextEdit *edit = ui->ChatWidgetTextEdit;
    if (edit->document()->isEmpty())
        return;
    // simplified() trims the ends and folds each run of white space into one blank, so line breaks
    // are not sent: "a", two breaks and "b" go out as "a b".
    const QString text = textOfInput().simplified();
    edit->clear();
    edit->setFocus();
    // Reached when the box held only blanks or line breaks, for instance after Enter in an empty
    // box: the break makes the document non-empty, yet no text remains. The box was cleared above,
    // so the stray break is gone as well.
    if (text.isEmpty()) {
        Global::showErrorTip(QStringLiteral("内容不能为空"));
        return;
    }
    ImServerDefine::MsgElemInfo elem;
    elem.elem_type = kElemText;
    elem.text_elem_content = text;
    send(elem);
}

void WigChatWidget::on_pushButton_chatAddFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("附件"), QString(), QString(), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    for (const QString &path : paths) {
        // Refused before anything is copied: copying gigabytes for a message
        // that cannot go would only fill the disk.
        if (path.isEmpty() || refusedAsTooLarge(QFileInfo(path).size()))
            continue;
        // completeSuffix starts after the first dot of the name and leaves that dot out, so it is
        // put back: "a.tar.gz" is looked up as ".tar.gz".
        const int kind =
            getFileKind(QStringLiteral("Y"), QLatin1Char('.') + QFileInfo(path).completeSuffix());
        if (kind == kKindPicture)
            sendImage(path);
        else if (kind == kKindVideo)
            startVideoProbe(path);
        else
            sendFile(path);
    }
}

// Sends the picture from where it lies, without a copy in the send folder such as sendFile makes.
void WigChatWidget::sendImage(const QString &path)
{
    ImServerDefine::MsgElemInfo elem;
    elem.elem_type = kElemImage;
    elem.image.image_elem_orig_path = path;
    elem.image.image_elem_level = 0;
    elem.image.image_elem_format = imageFormatOf(QFileInfo(path).completeSuffix());
    send(elem);
}

void WigChatWidget::sendFile(const QString &path)
{
    const QString sendDir = chatSendDir();
    if (sendDir.isEmpty()) {
        Global::showErrorTip(kNoChatFolderTip);
        return;
    }
    // Copies may be large: they run on a worker thread.
    auto *watcher = new QFutureWatcher<QString>(this);
    // Passing this as context ties the lambda to the widget, so it is not called once the widget
    // is gone.
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QString copy = watcher->result();
        if (copy.isEmpty())
            return;
        const QFileInfo info(copy);
        // The file may have grown since it was chosen.
        if (refusedAsTooLarge(info.size()))
            return;
        ImServerDefine::MsgElemInfo elem;
        elem.elem_type = kElemFile;
        elem.file.file_elem_file_path = copy;
        elem.file.file_elem_file_name = info.fileName();
        // The size was tested just above on the same QFileInfo, so the conversion to int loses
        // nothing.
        elem.file.file_elem_file_size = int(info.size());
        send(elem);
    });
    // The future is set after the connection, so that a copy which finishes at once is still
    // noticed.
    watcher->setFuture(FileWork::run([path, sendDir] { return copyToSendDir(path, sendDir); }));
}

// Sends a video together with its cover. The info is captured by value, because finishVideoProbe
// has cleared the probe's own fields before the copy ends.
void WigChatWidget::sendVideo(const VideoInfo &info)
{
    const QString sendDir = chatSendDir();
    if (sendDir.isEmpty()) {
        Global::showErrorTip(kNoChatFolderTip);
        return;
    }
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, info] {
        watcher->deleteLater();
        // The copy stays as the local record; the chosen file is what goes out.
        if (watcher->result().isEmpty())
            return;
        const QFileInfo video(info.videoPath);
        // The cover is read back from its file, so that the width and height sent describe the
        // picture which goes out.
        const QImage cover(info.coverPath);
        ImServerDefine::MsgElemInfo elem;
        elem.elem_type = kElemVideo;
        elem.video.video_elem_video_type = video.completeSuffix();
        elem.video.video_elem_video_size = uint32_t(video.size());
        elem.video.video_elem_video_duration = uint32_t(info.seconds);
        elem.video.video_elem_video_path = info.videoPath;
        elem.video.video_elem_image_type = QStringLiteral("png");
        elem.video.video_elem_image_size = uint32_t(QFileInfo(info.coverPath).size());
        elem.video.video_elem_image_width = uint32_t(cover.width());
        elem.video.video_elem_image_height = uint32_t(cover.height());
        elem.video.video_elem_image_path = info.coverPath;
        send(elem);
    });
    watcher->setFuture(
        FileWork::run([path = info.videoPath, sendDir] { return copyToSendDir(path, sendDir); }));
}

// Learns a video's length and first frame before it is sent. The two arrive in either order, and
// whichever completes the pair calls finishVideoProbe. A failure or the timeout leads to
// OnProbeFailed, which sends the video as a plain file.
void WigChatWidget::startVideoProbe(const QString &path)
{
    if (chatSendDir().isEmpty()) {
        Global::showErrorTip(kNoChatFolderTip);
        return;
    }
    // One probe at a time: a new video replaces the one being probed.
    stopVideoProbe();
    // A non-empty path is the mark of a running probe; the callbacks do nothing without it.
    m_probeVideoPath = path;
    // -1 stands for a length not yet known. 0 cannot serve for that, as a video shorter than a
    // second has it.
    m_probeSeconds = -1;
    m_probeCoverPath.clear();
    if (!m_probe)
        m_probe = Media::createVideoProbe();
    // Without the media library (Media::factory has said why) the video
    // goes as a file, as one whose length cannot be learnt does.
    if (!m_probe) {
        OnProbeFailed();
        return;
    }
    VideoProbeCallbacks callbacks;
    callbacks.duration = [this](qint64 durationMs) {
        OnDurationChanged(durationMs);
    };
    callbacks.firstFrame = [this](const QImage &frame) {
        OnCoverImage(frame);
    };
    callbacks.failed = [this](const QString &) {
        OnProbeFailed();
    };
    m_probe->probe(path, callbacks);
    // Should the probe fail before probe() returns, the timer still starts, but its timeout finds
    // an empty path in OnProbeFailed and does nothing.
    m_probeTimer->start(kVideoProbeTimeoutMs);
}

void WigChatWidget::OnDurationChanged(qint64 durationMs)
{
    if (m_probeVideoPath.isEmpty() || durationMs <= 0)
        return;
    // Whole seconds, rounded down: 15999 ms gives 15 and still goes as a video, while 16000 ms
    // gives 16 and goes as a file.
    m_probeSeconds = int(durationMs / 1000);
    if (!m_probeCoverPath.isEmpty())
        finishVideoProbe();
}

void WigChatWidget::OnCoverImage(QImage img)
{
    // Only the first frame is used; once a cover is stored, later frames are ignored.
    if (m_probeVideoPath.isEmpty() || !m_probeCoverPath.isEmpty())
        return;
    const QString sendDir = chatSendDir();
    const QString coverPath =
        sendDir + QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral("_conver.png");
    if (sendDir.isEmpty() || !img.save(coverPath, "PNG")) {
        OnProbeFailed();
        return;
    }
    // Set only after the save succeeded, so a non-empty cover path means that the picture was
    // written.
    m_probeCoverPath = coverPath;
    if (m_probeSeconds >= 0)
        finishVideoProbe();
}

// The common way out when a video cannot be probed: no media library, an error, the timeout, or a
// cover that cannot be saved. Clearing the path through stopVideoProbe makes a second call
// harmless, so the file goes out once.
void WigChatWidget::OnProbeFailed()
{
    if (m_probeVideoPath.isEmpty())
        return;
    // Copied first, because stopVideoProbe clears the member.
    const QString path = m_probeVideoPath;
    stopVideoProbe();
    sendFile(path);
}

void WigChatWidget::finishVideoProbe()
{
    // The results are gathered before stopVideoProbe resets them. The probe is over before the
    // send begins, so late signals from the player cannot start a second one.
    const VideoInfo info{m_probeVideoPath, m_probeCoverPath, m_probeSeconds};
    stopVideoProbe();
    if (info.seconds < kMaxVideoSeconds)
        sendVideo(info);
    else
        sendFile(info.videoPath);
}

void WigChatWidget::stopVideoProbe()
{
    m_probeTimer->stop();
    // Cleared first: the player's last signals find no probe.
    m_probeVideoPath.clear();
    m_probeCoverPath.clear();
    m_probeSeconds = -1;
    if (m_probe)
        m_probe->stop();
}

// Starts a screenshot. The folder is checked first, since the picture has to be saved there before
// it can be sent.
void WigChatWidget::on_pushButton_screen_clicked()
{
    if (chatSendDir().isEmpty()) {
        Global::showErrorTip(kNoChatFolderTip);
        return;
    }
    if (!m_screenCapture)
        setScreenCapture(new ScreenCapture(this));
    // The result comes back through the clipboard. Emptied beforehand, it cannot offer an older
    // picture as the new screenshot.
    QApplication::clipboard()->clear();
    m_screenCapture->start();
}

// Sends the finished screenshot. A non-zero exit code or a clipboard without a picture ends it
// quietly.
void WigChatWidget::slotProcessReadResult(int exitCode)
{
    if (exitCode != 0)
        return;
    const QImage picture = QApplication::clipboard()->image();
    const QString sendDir = chatSendDir();
    if (picture.isNull() || sendDir.isEmpty())
        return;
    // The time down to milliseconds keeps the names of successive screenshots apart. A file is
    // needed because sendImage passes on a path, not the picture itself.
    const QString path = sendDir + QStringLiteral("TempFile_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss_zzz")) +
                         QStringLiteral(".png");
    if (picture.save(path, "PNG"))
        sendImage(path);
}

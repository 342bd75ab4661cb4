/*
 * Shows one reply, or an answer to a reply, as a row that can be refilled, and sends answers typed
 * in its composer. setRow() puts a row's data into the widget, while measureHeight() uses the same
 * widget to work out heights and overwrites its content in doing so. The composer is made on first
 * use and then kept; opening it by click is signalled, so that the owner can store the state in
 * the row. A sent answer comes back through slotAddCaseRecordReplay(), which passes it on to the
 * owner.
 */
#include "workrecord/WigworRecordReplyItem.h"
#include "ui_WigworRecordReplyItem.h"

#include "common/ElidedText.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "im/QMsgTextEdit.h"
#include "im/WigCommonReplyItem.h"
#include "workrecord/net/CaseRecord.h"

#include <QEvent>

namespace {

constexpr int kMessageHeight = 30;
// Answers sit under their reply, indented as a nested list would hold them.
constexpr int kAnswerLeft = 36;
constexpr int kAnswerRight = 20;

} // namespace

WigworRecordReplyItem::WigworRecordReplyItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigworRecordReplyItem>()), m_option(new CaseRecord(this)),
      m_message(nullptr)
{
    ui->setupUi(this);
    ui->label_deleteWorkRecordReply->hide();
    connect(m_option, &CaseRecord::signalAddCaseRecordReplay, this,
            &WigworRecordReplyItem::slotAddCaseRecordReplay);
    ui->label_headIcon->setFixedSize(scaleByDpi(30), scaleByDpi(30));
    m_message = new QMsgTextEdit(this);
    m_message->setObjectName(QStringLiteral("textEdit_replyMsg"));
    // The text box only displays here; answers are typed in the composer.
    m_message->setEnabled(false);
    // The whole reply is shown, however long it and its "@" names run.
    m_message->setFitsText(scaleByDpi(kMessageHeight));
    m_message->setFrameShape(QFrame::NoFrame);
    ui->horizontalLayout_msg->addWidget(m_message, 1, Qt::AlignTop);
    ui->frame->hide();
    // Labels and frames signal neither clicks nor hovering, so eventFilter() catches those, and
    // the row's own resizing. The casts give the list's entries one common type.
    for (QObject *watched : {static_cast<QObject *>(this), static_cast<QObject *>(ui->label_hf),
                             static_cast<QObject *>(ui->label_deleteWorkRecordReply),
                             static_cast<QObject *>(ui->frame_workReplyBg)})
        watched->installEventFilter(this);
}

WigworRecordReplyItem::~WigworRecordReplyItem() = default;

// The widget may have shown another reply before, so each part that depends on the row is set in
// both cases, such as the margins and the answer icon.
void WigworRecordReplyItem::setRow(const WorkRecordReplyRow &row, const QString &lawCaseId)
{
    m_reply = row.reply;
    m_lawCaseId = lawCaseId;
    m_parentReplyId = row.parentReplyId;
    // A picture not fetched yet draws the default until the list has it.
    setHeadPixmap(PersonAvatar::cachePath(row.reply.replayUserId));
    // The "@" names follow the text.
    m_message->showMessage(row.reply.content + QLatin1Char(' '),
                           row.reply.toUserName.split(QLatin1Char(',')));
    ui->label_recordReplyDate->setText(row.reply.time);
    ui->label_3->hide();
    ui->label_replyUserName->hide();
    ui->label_hf->setVisible(!row.isAnswer());
    if (row.isAnswer())
        layout()->setContentsMargins(kAnswerLeft, 0, kAnswerRight, 0);
    else
        layout()->setContentsMargins(0, 0, 0, 0);
    // The row that holds an open composer keeps it (and what was typed).
    if (row.composerOpen != isComposerOpen())
        toggleComposerQuietly();
    // Elided once the row has its margins: an answer's are wider.
    showName();
}

// Adds the height of the text to the height of everything around it. The latter is laid out once
// per width and kept separately for replies and answers, whose margins differ. If a bare row is 70
// high with a box of 30, others is 40, and a text of 54 gives 94. An open composer or a width
// below 1 gives 0, meaning no measured height.
int WigworRecordReplyItem::measureHeight(const WorkRecordReplyRow &row, int width)
{
    if (row.composerOpen || width <= 0)
        return 0;
    Frame &frame = m_frames[row.isAnswer() ? 1 : 0];
    if (frame.width != width) {
        // A reply without text: the row's parts, and the box at its least.
        WorkRecordReplyRow bare = row;
        bare.reply.content.clear();
        bare.reply.toUserName.clear();
        setRow(bare, QString());
        resize(width, height());
        // The box's width is read below, so the layouts must have taken on the new width first.
        RowWidgetView::settleRowLayouts(this);
        const int whole =
            qBound(minimumHeight(), hasHeightForWidth() ? heightForWidth(width) : sizeHint().height(),
                   maximumHeight());
        frame.width = width;
        frame.others = whole - m_message->heightForWidth(m_message->width());
        // Kept so that later rows of this kind and width can measure their text without another
        // layout.
        frame.textWidth = m_message->viewport()->width();
    }
    // The stamp is filled again before it is drawn.
    return frame.others + m_message->heightOfMessage(row.reply.content + QLatin1Char(' '),
                                                     row.reply.toUserName.split(QLatin1Char(',')),
                                                     frame.textWidth);
}

void WigworRecordReplyItem::showName()
{
    // A name as long as a user may give it would widen the row past its
    // list and push the answer icon out of sight: it ends in an ellipsis,
    // whole as the tip.
    const QString &name = m_reply.replayUserName;
    elideInRow(this, ui->label_userNameReply, name);
    tipWhenElided(ui->label_userNameReply, name);
}

void WigworRecordReplyItem::setHeadPixmap(QString path)
{
    ui->label_headIcon->setPixmap(loadAvatarPixmap(path, ui->label_headIcon->size(), 8));
}

void WigworRecordReplyItem::setAtPersons(bool fullPicker, const QVector<Network::LawyerInfo> &persons)
{
    // A composer already made is updated now; the stored values serve one that is made later.
    if (m_composer)
        m_composer->setAtPersons(fullPicker, persons);
    m_fullPicker = fullPicker;
    m_userList = persons;
}

bool WigworRecordReplyItem::canBeAnswered() const
{
    // isHidden() tells whether the icon itself was hidden. isVisible() would also be false
    // whenever the row or its list is not on screen.
    return !ui->label_hf->isHidden();
}

bool WigworRecordReplyItem::isComposerOpen() const
{
    return m_composer && !m_composer->isHidden();
}

// Sends no signal, because setRow() uses it to follow a state the row already holds;
// toggleComposer() reports a change made by the user.
void WigworRecordReplyItem::toggleComposerQuietly()
{
    const bool open = !isComposerOpen();
    if (open && !m_composer) {
        m_composer = new WigCommonReplyItem(ui->frame, false);
        m_composer->setToolButtonsVisible(false);
        m_composer->setAtPersons(m_fullPicker, m_userList);
        ui->verticalLayout_fhWidget->addWidget(m_composer);
        connect(m_composer, &WigCommonReplyItem::signalContentReply, this,
                &WigworRecordReplyItem::slotContentReply);
    }
    m_composer->setVisible(open);
    ui->frame->setVisible(open);
}

void WigworRecordReplyItem::toggleComposer()
{
    toggleComposerQuietly();
    emit signalComposerToggled(isComposerOpen());
}

void WigworRecordReplyItem::slotContentReply(QString content, QStringList atPerson)
{
    // Closed before the request goes out, so the owner hears of the closing before any answer is
    // added.
    if (isComposerOpen())
        toggleComposer();
    // Answers stay one level deep: answering reply "7" sends "7", while for an answer under reply
    // "3" the parent's "3" is sent.
    const QString replayId = m_parentReplyId.isEmpty() ? m_reply.lawCaseRecordReplayId : m_parentReplyId;
    m_option->addCaseRecordReplay(m_reply.lawCaseRecordId, m_lawCaseId,
                                  Global::instance()->userInfo().allUserId, replayId, content, atPerson);
}

void WigworRecordReplyItem::slotAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply)
{
    // An empty id marks a failed request, and the owner is then told nothing.
    if (reply.lawCaseRecordReplayId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("添加回复失败"));
        return;
    }
    emit signalAnswerAdded(reply);
    emit signalUpdate();
}

void WigworRecordReplyItem::setHover(QWidget *widget, bool entered)
{
    widget->setProperty("enter", entered);
    repolishWidget(widget);
}

bool WigworRecordReplyItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Resize) {
        // A new width changes how much of the name fits, so it is shortened afresh from the full
        // name.
        showName();
    } else if (watched == ui->label_hf && event->type() == QEvent::MouseButtonRelease) {
        toggleComposer();
    } else if (watched == ui->label_hf &&
               (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        setHover(ui->label_hf, event->type() == QEvent::Enter);
    } else if (watched == ui->frame_workReplyBg &&
               (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        setHover(ui->frame_workReplyBg, event->type() == QEvent::Enter);
    }
    return QWidget::eventFilter(watched, event);
}

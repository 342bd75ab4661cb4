#include "workrecord/WigworRecordReplyItem.h"
#include "ui_WigworRecordReplyItem.h"

#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "im/QMsgTextEdit.h"
#include "im/WigCommonReplyItem.h"
#include "workrecord/net/CaseRecord.h"

#include <QEvent>
#include <QTextCursor>

WigworRecordReplyItem::WigworRecordReplyItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigworRecordReplyItem>()), m_option(new CaseRecord(this)),
      m_composer(nullptr), m_message(nullptr)
{
    ui->setupUi(this);
    ui->label_deleteWorkRecordReply->hide();
    connect(m_option, &CaseRecord::signalAddCaseRecordReplay, this,
            &WigworRecordReplyItem::slotAddCaseRecordReplay);
    ui->label_headIcon->setFixedSize(scaleByDpi(30), scaleByDpi(30));
    m_message = new QMsgTextEdit(this);
    m_message->setObjectName(QStringLiteral("textEdit_replyMsg"));
    m_message->setEnabled(false);
    m_message->setFixedHeight(scaleByDpi(30));
    m_message->setFrameShape(QFrame::NoFrame);
    ui->horizontalLayout_msg->addWidget(m_message, 1, Qt::AlignTop);
    m_composer = new WigCommonReplyItem(this, false);
    m_composer->setToolButtonsVisible(false);
    ui->verticalLayout_fhWidget->addWidget(m_composer);
    m_composer->hide();
    ui->frame->hide();
    connect(m_composer, &WigCommonReplyItem::signalContentReply, this,
            &WigworRecordReplyItem::slotContentReply);
    for (QObject *watched : {static_cast<QObject *>(this), static_cast<QObject *>(ui->label_hf),
                             static_cast<QObject *>(ui->label_deleteWorkRecordReply),
                             static_cast<QObject *>(ui->frame_workReplyBg)})
        watched->installEventFilter(this);
    setFixedHeight(m_message->height() + scaleByDpi(60));
}

WigworRecordReplyItem::~WigworRecordReplyItem() = default;

void WigworRecordReplyItem::setReply(const CaseRecordNet::CaseRecordReplyBean &reply,
                                     const QString &lawCaseId, const QString &recordId)
{
    m_reply = reply;
    m_lawCaseId = lawCaseId;
    if (!recordId.isEmpty())
        m_reply.lawCaseRecordId = recordId;
    // An identifier that cannot be a plain file name keeps the default picture.
    PersonAvatar::load(reply.replayUserId, reply.url, this, &WigworRecordReplyItem::setHeadPixmap);
    ui->label_userNameReply->setText(reply.replayUserName);
    m_message->setMsgText(reply.content + QLatin1Char(' '));
    // The "@" names follow the text.
    m_message->moveCursor(QTextCursor::End);
    const QStringList names = reply.toUserName.split(QLatin1Char(','));
    for (const QString &name : names)
        m_message->insertAtPerson(name, QString(), false);
    ui->label_recordReplyDate->setText(reply.time);
    ui->label_3->hide();
    ui->label_replyUserName->hide();
}

void WigworRecordReplyItem::setHeadPixmap(QString path)
{
    ui->label_headIcon->setPixmap(loadAvatarPixmap(path, ui->label_headIcon->size(), 8));
}

void WigworRecordReplyItem::setAtPersons(bool fullPicker, const QVector<Network::LawyerInfo> &persons)
{
    m_composer->setAtPersons(fullPicker, persons);
    m_fullPicker = fullPicker;
    m_userList = persons;
    for (WigworRecordReplyItem *child : childRows())
        child->setAtPersons(fullPicker, persons);
}

QVector<WigworRecordReplyItem *> WigworRecordReplyItem::childRows() const
{
    QVector<WigworRecordReplyItem *> rows;
    for (int i = 0; i < ui->verticalLayout_replyList->count(); ++i) {
        if (auto *row =
                qobject_cast<WigworRecordReplyItem *>(ui->verticalLayout_replyList->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

bool WigworRecordReplyItem::canBeAnswered() const
{
    return !ui->label_hf->isHidden();
}

bool WigworRecordReplyItem::isComposerOpen() const
{
    return !m_composer->isHidden();
}

void WigworRecordReplyItem::addChildRow(const CaseRecordNet::CaseRecordReplyBean &reply)
{
    auto *child = new WigworRecordReplyItem(this);
    connect(child, &WigworRecordReplyItem::signalHeightUpdate, this,
            &WigworRecordReplyItem::slotHeightUpdate);
    child->m_parentReplyId = m_reply.lawCaseRecordReplayId;
    child->setReply(reply, m_lawCaseId, QString());
    child->setAtPersons(m_fullPicker, m_userList);
    child->ui->label_hf->hide();
    setFixedHeight(height() + child->height());
    ui->verticalLayout_replyList->addWidget(child, 0, Qt::AlignTop);
}

void WigworRecordReplyItem::addChildReplies(const QVector<CaseRecordNet::CaseRecordReplyBean> &replies)
{
    for (const CaseRecordNet::CaseRecordReplyBean &reply : replies)
        addChildRow(reply);
}

void WigworRecordReplyItem::toggleComposer()
{
    const bool open = m_composer->isHidden();
    const int delta = open ? m_composer->height() : -m_composer->height();
    m_composer->setVisible(open);
    ui->frame->setVisible(open);
    setFixedHeight(height() + delta);
    emit signalHeightUpdate(delta);
}

void WigworRecordReplyItem::slotContentReply(QString content, QStringList atPerson)
{
    if (isComposerOpen())
        toggleComposer();
    const QString replayId = m_parentReplyId.isEmpty() ? m_reply.lawCaseRecordReplayId : m_parentReplyId;
    m_option->addCaseRecordReplay(m_reply.lawCaseRecordId, m_lawCaseId,
                                  Global::instance()->userInfo().allUserId, replayId, content, atPerson);
}

void WigworRecordReplyItem::slotAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply)
{
    if (reply.lawCaseRecordReplayId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("添加回复失败"));
        return;
    }
    addChildRow(reply);
    emit signalUpdate();
}

void WigworRecordReplyItem::slotHeightUpdate(int height)
{
    setFixedHeight(this->height() + height);
}

void WigworRecordReplyItem::setHover(QWidget *widget, bool entered)
{
    widget->setProperty("enter", entered);
    repolishWidget(widget);
}

bool WigworRecordReplyItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_hf && event->type() == QEvent::MouseButtonRelease) {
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

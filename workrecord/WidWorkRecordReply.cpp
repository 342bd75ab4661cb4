/*
 * Shows one work record and its replies as a flat list in which each top-level reply is directly
 * followed by its answers. loadWorkRecord sends the requests, keeps both ids and empties the page;
 * the slots then fill it as the record and the persons come in. The list holds the rows as values,
 * so a change to a row is made on a copy and written back. slotGetCaseRecordData builds the
 * grouped order, and answerAdded and slotAddCaseRecordReplay keep it when a reply is added.
 */
#include "workrecord/WidWorkRecordReply.h"
#include "ui_WidWorkRecordReply.h"

#include "common/ElidedText.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "im/WigCommonReplyItem.h"
#include "workrecord/WigworRecordReplyItem.h"
#include "workrecord/WorkRecordDir.h"
#include "workrecord/net/CaseRecord.h"

#include <QHash>
#include <QSet>

WidWorkRecordReply::WidWorkRecordReply(QWidget *parent)
    : CommonDialog(QStringLiteral("工作记录回复"), parent), ui(std::make_unique<Ui::WidWorkRecordReply>()),
      m_option(new CaseRecord(this)), m_files(nullptr), m_composer(nullptr), m_replies(nullptr)
{
    setupForm(*ui);
    setTitle(QStringLiteral("工作记录回复"));
    const int margin = scaleByDpi(16);
    ui->verticalLayout_outer->setContentsMargins(margin, margin, margin, margin);
    ui->verticalLayout_record->setSpacing(scaleByDpi(12));
    connect(m_option, &CaseRecord::signalAddCaseRecordReplay, this,
            &WidWorkRecordReply::slotAddCaseRecordReplay);
    connect(m_option, &CaseRecord::signalGetCaseRecordData, this, &WidWorkRecordReply::slotGetCaseRecordData);
    connect(m_option, &CaseRecord::signalgetUserListReplay, this, &WidWorkRecordReply::slotgetUserListReplay);
    m_files = new WidAddFile(getWorkRecordDir(), this, false);
    ui->verticalLayout_file->addWidget(m_files);
    m_composer = new WigCommonReplyItem(this, false);
    m_composer->setToolButtonsVisible(false);
    ui->verticalLayout_replyWidget->addWidget(m_composer);
    connect(m_composer, &WigCommonReplyItem::signalContentReply, this, &WidWorkRecordReply::slotContentReply);

    // The replies grow with the page, which scrolls as a whole.
    m_replies = new RowWidgetView(ui->scrollAreaWidgetContents);
    m_replies->setObjectName(QStringLiteral("listView_replies"));
    m_replies->setFrameShape(QFrame::NoFrame);
    // A reply is shown whole: a row is as high as its text and names take,
    // measured on the list's stamp.
    m_replies->setRowHeightsAt([this](const QVariant &record, int width) {
        // Without a stamp there is nothing to measure with and the height is 0; the QPointer turns
        // null by itself if the stamp is deleted.
        return m_stamp ? m_stamp->measureHeight(record.value<WorkRecordReplyRow>(), width) : 0;
    });
    m_replies->setFitsRows(true);
    // The first function makes row widgets, and the one made without a parent is kept as the
    // measuring stamp. The second fills a widget from a record, so whatever a row shows has to
    // come from its record or from members of this page.
    m_replies->setRowWidgets(
        [this](QWidget *parent) -> QWidget * {
            auto *item = new WigworRecordReplyItem(parent);
            if (!parent)
                m_stamp = item;
            connect(item, &WigworRecordReplyItem::signalUpdate, this, &WidWorkRecordReply::updateWorkRecord);
            // The lambda asks item for its reply when the signal fires, not when it is connected,
            // because the same widget can be filled with another record by then.
            connect(item, &WigworRecordReplyItem::signalComposerToggled, this,
                    [this, item](bool open) { composerToggled(item->reply().lawCaseRecordReplayId, open); });
            connect(item, &WigworRecordReplyItem::signalAnswerAdded, this,
                    [this, item](CaseRecordNet::CaseRecordReplyBean answer) {
                        // Keeps the list at two levels. On a row that shows reply A itself the
                        // parent id is empty and the answer goes under A; on a row that shows an
                        // answer to A the parent id is A, so the new answer goes under A as well.
                        const QString top = item->parentReplyId().isEmpty()
                                                ? item->reply().lawCaseRecordReplayId
                                                : item->parentReplyId();
                        answerAdded(top, answer);
                    });
            return item;
        },
        [this](QWidget *row, const QVariant &record) {
            auto *item = static_cast<WigworRecordReplyItem *>(row);
            item->setRow(record.value<WorkRecordReplyRow>(), m_lawCaseId);
            item->setAtPersons(m_lawCaseId.isEmpty(), m_userList);
        });
    ui->verticalLayout_reply->addWidget(m_replies);
    // The page is as wide as its view: the name in its head is elided
    // again whenever that width changes.
    ui->scrollAreaWidgetContents->installEventFilter(this);
}

WidWorkRecordReply::~WidWorkRecordReply() = default;

void WidWorkRecordReply::loadWorkRecord(const QString &recordId, const QString &lawCaseId)
{
    const QString userId = Global::instance()->userInfo().allUserId;
    m_option->getUserList(lawCaseId, userId);
    m_option->getLawCaseRecordInfo(userId, recordId);
    m_lawCaseId = lawCaseId;
    // Kept apart from m_record, which stays empty until the record arrives: signalUpdate and newly
    // added top-level replies take their record id from here.
    m_recordId = recordId;
    clearPage();
}

// Also run by slotGetCaseRecordData before it fills the page, so a record that arrives twice does
// not double its replies. The duration labels are shown again because a zero duration hides them.
// The two ids and the persons are kept.
void WidWorkRecordReply::clearPage()
{
    m_record = CaseRecordNet::CaseRecordData();
    ui->label_userName->clear();
    ui->label_recordMsg->clear();
    ui->label_workRecordDate->clear();
    ui->label_durationHours->clear();
    ui->label_durationHours->show();
    ui->label_durationMin->clear();
    ui->label_durationMin->show();
    m_files->clear(true);
    m_replies->clearRecords();
}

// The name is taken from m_record and not from the label, which may already hold a shortened text;
// a page that grows wider thus gets the longer name back.
void WidWorkRecordReply::showLawyerName()
{
    // A long name would widen the page past its view: a bar across would
    // appear and the composer and its buttons leave the view.
    const QString &name = m_record.lawyerName;
    elideInRow(ui->scrollAreaWidgetContents, ui->label_userName, name);
    tipWhenElided(ui->label_userName, name);
}

bool WidWorkRecordReply::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollAreaWidgetContents && event->type() == QEvent::Resize)
        showLawyerName();
    return CommonDialog::eventFilter(watched, event);
}

QVector<WorkRecordReplyRow> WidWorkRecordReply::rows() const
{
    QVector<WorkRecordReplyRow> rows;
    rows.reserve(m_replies->rowCount());
    for (int row = 0; row < m_replies->rowCount(); ++row)
        rows.append(m_replies->record(row).value<WorkRecordReplyRow>());
    return rows;
}

QVariant WidWorkRecordReply::rowOf(const CaseRecordNet::CaseRecordReplyBean &reply,
                                   const QString &parentReplyId)
{
    // Each person's picture is fetched once into the shared cache; the rows
    // are drawn again when it arrives.
    PersonAvatar::fetchMissing(reply.replayUserId, reply.url, m_replies,
                               [this](QString) { m_replies->refreshRows(); });
    // An empty parentReplyId marks a top-level row; rows with an id there belong to the group
    // above them. answerAdded finds the end of a group by this field.
    WorkRecordReplyRow row;
    row.reply = reply;
    row.parentReplyId = parentReplyId;
    return QVariant::fromValue(row);
}

int WidWorkRecordReply::rowOfReply(const QString &replyId) const
{
    for (int row = 0; row < m_replies->rowCount(); ++row) {
        if (m_replies->record(row).value<WorkRecordReplyRow>().reply.lawCaseRecordReplayId == replyId)
            return row;
    }
    return -1;
}

void WidWorkRecordReply::composerToggled(const QString &replyId, bool open)
{
    const int row = rowOfReply(replyId);
    // The reply may have left the list, for example when the page was cleared; there is no row to
    // change then.
    if (row < 0)
        return;
    // This is a copy of the row's record, so the new state counts only once setRecord has put it
    // back.
    auto record = m_replies->record(row).value<WorkRecordReplyRow>();
    record.composerOpen = open;
    m_replies->setRecord(row, QVariant::fromValue(record));
}

// Walks from the top-level row over the rows that name it as parent and inserts at the first one
// that does not. With rows A, a1, a2, B and topId A, the walk starts at 1, stops at B in row 3,
// and the answer is inserted there. For the last group the walk ends at rowCount(), which puts the
// answer at the end of the list.
void WidWorkRecordReply::answerAdded(const QString &topId, const CaseRecordNet::CaseRecordReplyBean &answer)
{
    int row = rowOfReply(topId);
    if (row < 0)
        return;
    for (++row; row < m_replies->rowCount(); ++row) {
        if (m_replies->record(row).value<WorkRecordReplyRow>().parentReplyId != topId)
            break;
    }
    m_replies->insertRecords(row, {rowOf(answer, topId)});
}

void WidWorkRecordReply::slotGetCaseRecordData(CaseRecordNet::CaseRecordData record)
{
    clearPage();
    // Has to stand between its neighbours: clearPage would empty m_record again, and
    // showLawyerName reads the name from it.
    m_record = record;
    showLawyerName();
    ui->label_recordMsg->setText(record.content);
    ui->label_workRecordDate->setText(record.startTime);
    ui->label_durationHours->setText(QStringLiteral("%1小时").arg(record.hours));
    // A part that is zero is left out: 2 hours and 0 minutes shows only "2小时".
    ui->label_durationHours->setVisible(record.hours != 0);
    ui->label_durationMin->setText(QStringLiteral("%1分钟").arg(record.minutes));
    ui->label_durationMin->setVisible(record.minutes != 0);
    m_files->setFileList(record.fileList, true, false);

    // Two levels only: answers to a top-level reply hang under it; answers to
    // an answer, or to a reply that is not there, are not shown.
    QVector<CaseRecordNet::CaseRecordReplyBean> topLevel;
    QHash<QString, QVector<CaseRecordNet::CaseRecordReplyBean>> answers;
    // The loop variable is a copy, so the record's id can be written into each reply without
    // changing the received list.
    for (CaseRecordNet::CaseRecordReplyBean reply : qAsConst(record.replayList)) {
        reply.lawCaseRecordId = record.id;
        if (reply.replayId.isEmpty())
            topLevel.append(reply);
        else
            answers[reply.replayId].append(reply);
    }
    // Puts the groups one after another. From A, x answering A, B, and y answering x, the rows
    // become A, x, B: y is stored under x, and only ids of top-level replies are looked up. The
    // reserved size is therefore an upper bound.
    QVector<QVariant> rows;
    rows.reserve(record.replayList.size());
    for (const CaseRecordNet::CaseRecordReplyBean &reply : qAsConst(topLevel)) {
        rows.append(rowOf(reply, QString()));
        // value() gives an empty vector for a reply without answers, so such a reply takes just
        // its own row.
        const QVector<CaseRecordNet::CaseRecordReplyBean> children =
            answers.value(reply.lawCaseRecordReplayId);
        for (const CaseRecordNet::CaseRecordReplyBean &answer : children)
            rows.append(rowOf(answer, reply.lawCaseRecordReplayId));
    }
    m_replies->appendRecords(rows);
}

void WidWorkRecordReply::slotgetUserListReplay(QVector<Network::LawyerInfo> persons)
{
    // Kept for rows filled later, since each filling passes m_userList on; the persons may thus
    // come before or after the record.
    m_userList = persons;
    m_composer->setAtPersons(m_lawCaseId.isEmpty(), persons);
    // The rows take the persons when they are filled again.
    m_replies->refreshRows();
}

void WidWorkRecordReply::slotContentReply(QString content, QStringList atPerson)
{
    // The ids come from the record as it was received, not from the ones given to loadWorkRecord.
    m_option->addCaseRecordReplay(m_record.id, m_record.lawCaseId, Global::instance()->userInfo().allUserId,
                                  QString(), content, atPerson);
}

void WidWorkRecordReply::slotAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply)
{
    m_composer->clear();
    // A reply without an id of its own means that adding it failed: no row is added and no update
    // is reported.
    if (reply.lawCaseRecordReplayId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("添加回复失败"));
        return;
    }
    // An answer to another reply gets no row here; those come from the row it was written in,
    // through signalAnswerAdded and answerAdded.
    if (!reply.replayId.isEmpty())
        return;
    emit signalUpdate(m_recordId);
    reply.lawCaseRecordId = m_recordId;
    // A top-level reply can go straight to the end, because that is behind the last group and
    // splits none.
    m_replies->appendRecords({rowOf(reply, QString())});
}

// Passes on the signalUpdate of a reply row, adding the id of the record this page shows.
void WidWorkRecordReply::updateWorkRecord()
{
    emit signalUpdate(m_recordId);
}

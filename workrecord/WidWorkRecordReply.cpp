#include "workrecord/WidWorkRecordReply.h"
#include "ui_WidWorkRecordReply.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "im/WigCommonReplyItem.h"
#include "workrecord/WigworRecordReplyItem.h"
#include "workrecord/WorkRecordDir.h"
#include "workrecord/net/CaseRecord.h"

#include <QHash>

WidWorkRecordReply::WidWorkRecordReply(QWidget *parent)
    : CommonDialog(QStringLiteral("工作记录回复"), parent), ui(std::make_unique<Ui::WidWorkRecordReply>()),
      m_option(new CaseRecord(this)), m_files(nullptr), m_composer(nullptr)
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
}

WidWorkRecordReply::~WidWorkRecordReply() = default;

void WidWorkRecordReply::loadWorkRecord(const QString &recordId, const QString &lawCaseId)
{
    const QString userId = Global::instance()->userInfo().allUserId;
    m_option->getUserList(lawCaseId, userId);
    m_option->getLawCaseRecordInfo(userId, recordId);
    m_lawCaseId = lawCaseId;
    m_recordId = recordId;
    clearPage();
}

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
    clearLayout(ui->verticalLayout_reply);
}

QVector<WigworRecordReplyItem *> WidWorkRecordReply::rows() const
{
    QVector<WigworRecordReplyItem *> rows;
    for (int i = 0; i < ui->verticalLayout_reply->count(); ++i) {
        if (auto *row = qobject_cast<WigworRecordReplyItem *>(ui->verticalLayout_reply->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

WigworRecordReplyItem *WidWorkRecordReply::addRow(const CaseRecordNet::CaseRecordReplyBean &reply,
                                                  const QString &recordId)
{
    auto *row = new WigworRecordReplyItem(this);
    connect(row, &WigworRecordReplyItem::signalUpdate, this, &WidWorkRecordReply::updateWorkRecord);
    row->setReply(reply, m_lawCaseId, recordId);
    row->setAtPersons(m_lawCaseId.isEmpty(), m_userList);
    return row;
}

void WidWorkRecordReply::slotGetCaseRecordData(CaseRecordNet::CaseRecordData record)
{
    clearPage();
    m_record = record;
    ui->label_userName->setText(record.lawyerName);
    ui->label_recordMsg->setText(record.content);
    ui->label_workRecordDate->setText(record.startTime);
    ui->label_durationHours->setText(QStringLiteral("%1小时").arg(record.hours));
    ui->label_durationHours->setVisible(record.hours != 0);
    ui->label_durationMin->setText(QStringLiteral("%1分钟").arg(record.minutes));
    ui->label_durationMin->setVisible(record.minutes != 0);
    m_files->setFileList(record.fileList, true, false);

    // Two levels only: answers to a top-level reply hang under it; answers to
    // an answer, or to a reply that is not there, are not shown.
    QVector<CaseRecordNet::CaseRecordReplyBean> topLevel;
    QHash<QString, QVector<CaseRecordNet::CaseRecordReplyBean>> answers;
    for (CaseRecordNet::CaseRecordReplyBean reply : qAsConst(record.replayList)) {
        reply.lawCaseRecordId = record.id;
        if (reply.replayId.isEmpty())
            topLevel.append(reply);
        else
            answers[reply.replayId].append(reply);
    }
    for (const CaseRecordNet::CaseRecordReplyBean &reply : qAsConst(topLevel)) {
        WigworRecordReplyItem *row = addRow(reply, QString());
        const QVector<CaseRecordNet::CaseRecordReplyBean> children =
            answers.value(reply.lawCaseRecordReplayId);
        if (!children.isEmpty())
            row->addChildReplies(children);
        ui->verticalLayout_reply->addWidget(row, 0, Qt::AlignTop);
    }
}

void WidWorkRecordReply::slotgetUserListReplay(QVector<Network::LawyerInfo> persons)
{
    m_userList = persons;
    m_composer->setAtPersons(m_lawCaseId.isEmpty(), persons);
    for (WigworRecordReplyItem *row : rows())
        row->setAtPersons(m_lawCaseId.isEmpty(), persons);
}

void WidWorkRecordReply::slotContentReply(QString content, QStringList atPerson)
{
    m_option->addCaseRecordReplay(m_record.id, m_record.lawCaseId, Global::instance()->userInfo().allUserId,
                                  QString(), content, atPerson);
}

void WidWorkRecordReply::slotAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply)
{
    m_composer->clear();
    if (reply.lawCaseRecordReplayId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("添加回复失败"));
        return;
    }
    if (!reply.replayId.isEmpty())
        return;
    emit signalUpdate(m_recordId);
    ui->verticalLayout_reply->addWidget(addRow(reply, m_recordId), 0, Qt::AlignTop);
}

void WidWorkRecordReply::updateWorkRecord()
{
    emit signalUpdate(m_recordId);
}

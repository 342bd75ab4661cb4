#pragma once

#include "common/CommonDialog.h"
#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"

#include <QPointer>

#include <memory>

class CaseRecord;
class RowWidgetView;
class WidAddFile;
class WigCommonReplyItem;
class WigworRecordReplyItem;
struct WorkRecordReplyRow;
namespace Ui {
class WidWorkRecordReply;
}

// "工作记录回复": one work record with its discussion in two levels. The
// user answers the record in the composer under its text, or a reply through
// that reply's icon; "@" offers the case's members, or the full person picker
// when the record is opened without a case. Every added reply is reported by
// signalUpdate so the list can refresh the record's card. The replies come
// all at once with the record, so they are rows drawn from their records:
// only the reply under the mouse (or one the user answers) is a live row.
class WidWorkRecordReply final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WidWorkRecordReply)

public:
    explicit WidWorkRecordReply(QWidget *parent);
    ~WidWorkRecordReply() override;

    // Clears the page and asks for the record and the persons of lawCaseId.
    void loadWorkRecord(const QString &recordId, const QString &lawCaseId);
    void clearPage();

    CaseRecordNet::CaseRecordData record() const { return m_record; }
    // The replies shown, each answer under its top-level reply.
    QVector<WorkRecordReplyRow> rows() const;
    RowWidgetView *replyList() const { return m_replies; }
    WigCommonReplyItem *composer() const { return m_composer; }
    WidAddFile *files() const { return m_files; }

signals:
    void signalUpdate(QString workRecordId);
    void signalReturn();

public slots:
    void slotGetCaseRecordData(CaseRecordNet::CaseRecordData record);
    void slotgetUserListReplay(QVector<Network::LawyerInfo> persons);
    void slotContentReply(QString content, QStringList atPerson);
    void slotAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply);
    void updateWorkRecord();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The record's author, elided to the room the page's head leaves it.
    void showLawyerName();
    QVariant rowOf(const CaseRecordNet::CaseRecordReplyBean &reply, const QString &parentReplyId);
    // The list row of the reply with this id (-1: none).
    int rowOfReply(const QString &replyId) const;
    // A row's composer opened or closed: its row takes the new height.
    void composerToggled(const QString &replyId, bool open);
    // An answer to the top-level reply topId was added: it joins the end of
    // that reply's answers.
    void answerAdded(const QString &topId, const CaseRecordNet::CaseRecordReplyBean &answer);

    std::unique_ptr<Ui::WidWorkRecordReply> ui;
    CaseRecordNet::CaseRecordData m_record;
    QVector<Network::LawyerInfo> m_userList;
    QString m_lawCaseId;
    QString m_recordId;
    CaseRecord *m_option;
    WidAddFile *m_files;
    WigCommonReplyItem *m_composer;
    RowWidgetView *m_replies;
    // The list's stamp, which measures its rows.
    QPointer<WigworRecordReplyItem> m_stamp;
};

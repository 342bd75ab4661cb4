#pragma once

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QWidget>

#include <memory>

class CaseRecord;
class QMsgTextEdit;
class WigCommonReplyItem;
namespace Ui {
class WigworRecordReplyItem;
}

// One reply as a row of the reply list: a top-level reply, or an answer to
// one (shown under it, indented, without a reply icon of its own).
struct WorkRecordReplyRow
{
    CaseRecordNet::CaseRecordReplyBean reply;
    // On an answer: the id of the top-level reply it hangs under.
    QString parentReplyId;
    // Whether the row's composer is open.
    bool composerOpen = false;

    bool isAnswer() const { return !parentReplyId.isEmpty(); }
};

Q_DECLARE_METATYPE(WorkRecordReplyRow)

// One reply under a work record: head picture, name, text with its "@"
// names, time and a reply icon that opens a composer under the row. Answers
// to a reply are rows of their own under it, indented; they cannot be
// answered themselves (answers to an answer join its top-level reply). The
// row's height is its layout's at its width: the reply is shown whole, and
// an open composer adds its own. The composer is built the first time it is
// opened: a list of replies draws its rows with one item, and most replies
// are never answered.
class WigworRecordReplyItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigworRecordReplyItem)

public:
    explicit WigworRecordReplyItem(QWidget *parent);
    ~WigworRecordReplyItem() override;

    // Fills the row; it starts no fetch (the list fetches missing pictures).
    void setRow(const WorkRecordReplyRow &row, const QString &lawCaseId);
    // The height a row of this width takes for the record, found on this
    // item (the list's stamp) without laying out a row for each record: the
    // row's other parts are laid out once per width and kind of row (a
    // reply, an answer), then only the reply's text is measured. 0 for a row
    // with its composer open, which is measured whole.
    int measureHeight(const WorkRecordReplyRow &row, int width);
    void setAtPersons(bool fullPicker, const QVector<Network::LawyerInfo> &persons);

    CaseRecordNet::CaseRecordReplyBean reply() const { return m_reply; }
    QString parentReplyId() const { return m_parentReplyId; }
    bool canBeAnswered() const;
    bool isComposerOpen() const;
    // Null until the composer is first opened.
    WigCommonReplyItem *composer() const { return m_composer; }
    QMsgTextEdit *messageBox() const { return m_message; }
    // Opens or closes the composer, as a click on the reply icon does.
    void toggleComposer();

signals:
    void signalUpdate();
    // An answer to this row was added on the service.
    void signalAnswerAdded(CaseRecordNet::CaseRecordReplyBean answer);
    void signalComposerToggled(bool open);

public slots:
    void setHeadPixmap(QString path);
    void slotContentReply(QString content, QStringList atPerson);
    void slotAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The replier's name, elided to the room the row's width leaves it.
    void showName();
    // Opens or closes the composer, built the first time, without a word.
    void toggleComposerQuietly();
    void setHover(QWidget *widget, bool entered);

    // What measureHeight keeps of one kind of row laid out at one width: the
    // height of its parts but the message box, and the box's text width.
    struct Frame
    {
        int width = -1;
        int others = 0;
        int textWidth = 0;
    };

    std::unique_ptr<Ui::WigworRecordReplyItem> ui;
    Frame m_frames[2];
    CaseRecordNet::CaseRecordReplyBean m_reply;
    bool m_fullPicker = true;
    QVector<Network::LawyerInfo> m_userList;
    QString m_lawCaseId;
    QString m_parentReplyId;
    CaseRecord *m_option;
    WigCommonReplyItem *m_composer = nullptr;
    QMsgTextEdit *m_message;
};

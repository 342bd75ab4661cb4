#pragma once

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class CaseRecord;
class QMsgTextEdit;
class WigCommonReplyItem;
namespace Ui {
class WigworRecordReplyItem;
}

// One reply under a work record: head picture, name, text with its "@"
// names, time and a reply icon that opens a composer under the row. A
// top-level row holds the replies to it as child rows, which cannot be
// answered themselves (answers to a child join its parent). The row keeps its
// own fixed height and reports every change of it to its parent row.
class WigworRecordReplyItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigworRecordReplyItem)

public:
    explicit WigworRecordReplyItem(QWidget *parent);
    ~WigworRecordReplyItem() override;

    void setReply(const CaseRecordNet::CaseRecordReplyBean &reply, const QString &lawCaseId,
                  const QString &recordId);
    void setAtPersons(bool fullPicker, const QVector<Network::LawyerInfo> &persons);
    void addChildReplies(const QVector<CaseRecordNet::CaseRecordReplyBean> &replies);

    CaseRecordNet::CaseRecordReplyBean reply() const { return m_reply; }
    QVector<WigworRecordReplyItem *> childRows() const;
    bool canBeAnswered() const;
    bool isComposerOpen() const;
    WigCommonReplyItem *composer() const { return m_composer; }
    QMsgTextEdit *messageBox() const { return m_message; }
    // Opens or closes the composer, as a click on the reply icon does.
    void toggleComposer();

signals:
    void signalUpdate();
    void signalHeightUpdate(int height);

public slots:
    void setHeadPixmap(QString path);
    void slotContentReply(QString content, QStringList atPerson);
    void slotAddCaseRecordReplay(CaseRecordNet::CaseRecordReplyBean reply);
    void slotHeightUpdate(int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addChildRow(const CaseRecordNet::CaseRecordReplyBean &reply);
    void setHover(QWidget *widget, bool entered);

    std::unique_ptr<Ui::WigworRecordReplyItem> ui;
    CaseRecordNet::CaseRecordReplyBean m_reply;
    bool m_fullPicker = true;
    QVector<Network::LawyerInfo> m_userList;
    QString m_lawCaseId;
    QString m_parentReplyId;
    CaseRecord *m_option;
    WigCommonReplyItem *m_composer;
    QMsgTextEdit *m_message;
};

#pragma once

#include "common/CommonEnums.h"
#include "network/net/CaseRecordNet.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class WidAddFile;
namespace Ui {
class WigWorkRecord;
}

// One work record in a list: author, date, duration, case, text,
// attachments, reply count and share mark, with an "@" button, a reply
// button and a menu of the record's actions. The card talks to no service:
// each action is a signal its owner handles. Editing and deleting are offered
// only on the user's own records, sharing only on records of an advisory
// unit.
class WigWorkRecord final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWorkRecord)

public:
    WigWorkRecord(QWidget *parent, bool showRelationCase);
    ~WigWorkRecord() override;

    void setWorkRecord(const CaseRecordNet::CaseRecordData &record);
    CaseRecordNet::CaseRecordData workRecord() const { return m_record; }
    void setMoreButtonHidden(bool hidden);
    // Hides the "@" and reply row; the menu then offers only edit and delete.
    void setOperateHidden(bool hidden);

    // The menu the more button opens now, with its entries set for the record.
    QMenu *currentMenu();
    QAction *relationCaseAction() const { return m_relationCase; }
    QAction *scheduleAction() const { return m_schedule; }
    QAction *editAction() const { return m_edit; }
    QAction *deleteAction() const { return m_delete; }
    QAction *shareAction() const { return m_share; }
    QAction *cancelShareAction() const { return m_cancelShare; }

signals:
    void signalCaseInfo(QString caseID, Common::ShowCasePage page);
    void signalEditRecord(CaseRecordNet::CaseRecordData record);
    void signalTransformSchedule(CaseRecordNet::CaseRecordData record);
    void signalDeleteWordRecord(QString wordRecord);
    void signalHfWorkRecord(CaseRecordNet::CaseRecordData record);
    void signalShareWorkRecord(QString id, int share);
    void signalWorkRecordAt(QString id, QString relationCase);

public slots:
    void slotRecordSchedule();
    void slotRecordDelete();
    void on_pushButton_hf_clicked();
    void slotRecordEdit();
    void slotRecordRelationCase();
    void on_pushButton_workRecordMore_clicked();
    void slotShareWorkRecord();
    void on_pushButton_workRecordAt_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The names are elided again to the room the card's new width leaves them.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showNames();
    QAction *makeAction(const QString &text, const QString &icon, void (WigWorkRecord::*slot)());
    void setFrameEntered(bool entered);

    std::unique_ptr<Ui::WigWorkRecord> ui;
    CaseRecordNet::CaseRecordData m_record;
    const bool m_showRelationCase;
    WidAddFile *m_files;
    QMenu *m_longMenu;
    QMenu *m_shortMenu;
    QAction *m_relationCase;
    QAction *m_schedule;
    QAction *m_edit;
    QAction *m_delete;
    QAction *m_share;
    QAction *m_cancelShare;
    bool m_hasAdvisoryUnit = false;
    bool m_shortMenuMode = false;
};

#pragma once

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"
#include "workrecord/net/WorkRecordNet.h"

#include <QWidget>

#include <memory>

class CaseRecord;
class DlgAddPerson;
class DlgAddWorkRecord;
class DlgAtPerson;
class DlgWorkRecordTimeQuantum;
class DlgWorkRedord;
class FriendOption;
class ListPager;
class RowWidgetView;
class WidWorkRecordReply;
class WigAddModifySchedule;
class WigWorkRecord;
namespace Ui {
class WigWorkRecordManager;
}

// The work-record list: cards of six records a page under a bar with "新建
// 记录", "导出记录", a search box, a date range and an author filter. The
// records are rows of a view that draws each card from its record; only the
// card under the mouse, and cards the user has used, are widgets. Scope 0
// is the page of the main navigation (the user's records, the author filter
// preset to the user), 1 a case's tab, 2 a stage link's panel (it shows what
// the panel hands in and asks nothing itself), 3 an advisory unit's work
// bench. The page owns the record editor, the reply page, the export dialog
// and a schedule form that slides in over it.
class WigWorkRecordManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWorkRecordManager)

public:
    static constexpr int PageSize = 6;
    // The space between two cards.
    static constexpr int CardGap = 10;

    WigWorkRecordManager(int scope, QWidget *parent);
    ~WigWorkRecordManager() override;

    void setLawCaseId(const QString &lawCaseId);
    void setLawCaseAndStageLink(const QString &lawCaseId, const QString &stageLinkId);
    void setAdvisoryUnitId(const QString &advisoryUnitId);
    // Refills the author filter with "全部" selected, without a request.
    void resetRecordPerson(const QVector<Network::LawyerInfo> &members);
    void clearRecordList();
    void setTopBarVisible(bool visible);
    void setReturnVisible(bool visible);
    void showRecordList(const QVector<CaseRecordNet::CaseRecordData> &records);
    // Opens the editor for a new record of the case and stage link set last.
    void addWorkRecord();
    // Opens the reply page of a record named from elsewhere.
    void showWorkRecord(const QString &workRecordId);

    int scope() const { return m_scope; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString stageLinkId() const { return m_stageLinkId; }
    QString advisoryUnitId() const { return m_advisoryUnitId; }
    int recordCount() const;
    CaseRecordNet::CaseRecordData record(int row) const;
    // The card of a row as a widget, made now and kept on its row when the
    // row has none.
    WigWorkRecord *card(int row);
    RowWidgetView *recordView() const;
    DlgAddWorkRecord *editor() const { return m_editor; }
    WidWorkRecordReply *replyPage() const { return m_replyPage; }
    DlgWorkRedord *exportDialog() const { return m_export; }
    DlgWorkRecordTimeQuantum *timeQuantum() const { return m_timeQuantum; }
    WigAddModifySchedule *scheduleForm() const { return m_schedule; }
    DlgAtPerson *atPersonPicker() const { return m_atPerson; }
    DlgAddPerson *addPersonPicker() const { return m_addPerson; }

signals:
    void signalFanhui();
    void signalUpDateWorkRecordList();
    void signalSettingSchedule(CaseRecordNet::CaseRecordData record);

public slots:
    void slotUpDateWorkRecordListWai();
    void slotGoHome();
    void slotReturn();
    void slotEditRecord(CaseRecordNet::CaseRecordData record);
    void slotTransformSchedule(CaseRecordNet::CaseRecordData record);
    void slotHfWorkRecord(CaseRecordNet::CaseRecordData record);
    void slotWorkRecordNotice(bool res);
    void slotShareWorkRecord(QString id, int share);
    void slotDeleteWordRecord(QString recordId);
    void on_pushButton_exportRecord_clicked();
    void slotGetLawCaseRecordList(CaseRecordNet::CaseRecordDataListReply reply);
    void slotUpDateWorkRecordListNei();
    void slotDeleteRecord(bool result);
    void on_pushButton_newRecord_clicked();
    void on_comboBox_workRecordPerson_currentIndexChanged(int index);
    void setRecordPerson(QVector<Network::LawyerInfo> members);
    void slotSetCaseJionMember(QVector<Network::LawyerInfo> members);
    void slotShareLawCaseRecord(bool ok, QString msg);
    void slotAtMember(QString workRecordId, QString relationCase);
    void slotSetCheckName(QVector<Network::LawyerInfo> nameList);
    void slotgetUserListReplay(QVector<Network::LawyerInfo> reply);
    void on_dateTimeButton_clicked();
    void on_lineEdit_sarch_editingFinished();
    void slotUpdateRecord(QString workRecordId);
    void slotGetCaseRecordData(CaseRecordNet::CaseRecordData reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks for a page of the records the bar's filters and the last search choose.
    void getLawCaseRecordList(int pageNum, const QString &token);
    void reload(const QString &keyword);
    void removeCards();
    int rowOf(const QString &workRecordId) const;
    // Keeps the row's record as a card changed it, so that it is drawn so.
    void updateRecord(const CaseRecordNet::CaseRecordData &record);
    WigWorkRecord *makeCard(QWidget *parent);
    void fitStageLinkPanel(int rowsHeight);
    void openFullPersonPicker();
    QRect outsideRect() const;

    std::unique_ptr<Ui::WigWorkRecordManager> ui;
    const int m_scope;
    bool m_showRelationCase;
    QString m_lawCaseId;
    QString m_stageLinkId;
    QString m_advisoryUnitId;
    // The search of the listing shown.
    QString m_keyword;
    // The next records shown replace those shown.
    bool m_replace = true;
    QString m_noticeRecordId;
    // The record whose replies were opened from its card.
    QString m_replyRecordId;
    RowWidgetView *m_view;
    CaseRecord *m_option;
    FriendOption *m_friendOption;
    DlgAddWorkRecord *m_editor = nullptr;
    WigAddModifySchedule *m_schedule = nullptr;
    WidWorkRecordReply *m_replyPage = nullptr;
    DlgWorkRedord *m_export = nullptr;
    DlgAtPerson *m_atPerson = nullptr;
    DlgAddPerson *m_addPerson = nullptr;
    DlgWorkRecordTimeQuantum *m_timeQuantum = nullptr;
    // Pages the list through the page's scroll area; only the newest listing's pages are taken.
    ListPager *m_pager;
};

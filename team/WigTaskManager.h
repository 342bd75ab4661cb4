#pragma once

#include "team/net/TeamNet.h"

#include <QVector>
#include <QWidget>

class DlgAddEditTask;
class ListPager;
class QComboBox;
class QLineEdit;
class RowWidgetView;
class TeamOption;
class WidTeamListItem;
class WigReplyTask;

// The team tasks of one case or advisory unit: a state filter (to do,
// tracking, done), a search, pages of 20 rows appended as the list scrolls,
// and publishing, opening, modifying and deleting tasks. Owners set the
// scope before showing the page; every showing loads the first page.
class WigTaskManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTaskManager)

public:
    explicit WigTaskManager(QWidget *parent);
    ~WigTaskManager() override;

    void setLawCaseId(const QString &lawCaseId);
    void setAdvisoryUnitId(const QString &advisoryUnitId);
    void setTaskType(int taskType);

    QString lawCaseId() const { return m_lawCaseId; }
    QString advisoryUnitId() const { return m_advisoryUnitId; }
    int taskType() const { return m_taskType; }
    DlgAddEditTask *editDialog() const { return m_editDialog; }
    WigReplyTask *detailDialog() const { return m_detailDialog; }
    RowWidgetView *rowsView() const { return m_rowsView; }
    // The row's own widget (made now when the row has none).
    WidTeamListItem *rowAt(int row) const;

signals:
    void signalReturn();
    void signalUpdateTaskNum(int type, int num);

public slots:
    void on_pushButton_pubTask_clicked();
    void slotGetTeamCaseTaskList(TeamNet::TeamCaseTaskBeanReply reply);
    void slotDeleteTask(bool ok);
    void slotGetTeamCaseTask(TeamNet::TeamCaseTaskBean task);
    void slotModify(QString id);
    void slotDelete(QString id);
    void slotButtonClicked(int index);
    void slotClickedTeamItem(QString id);
    void on_pushButton_fanhui_clicked();
    void on_lineEdit_sarch_textChanged(const QString &text);
    void slotUpdateTaskList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void reloadFirstPage();
    // Sends the request for one page of the tasks; the pager calls it.
    void requestTaskList(int pageNum, const QString &token);
    void clearRows();
    void showEmptyState();

    TeamOption *m_teamOption = nullptr;
    DlgAddEditTask *m_editDialog = nullptr;
    WigReplyTask *m_detailDialog = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_states = nullptr;
    // Shows the "no data" picture while the list is empty.
    QWidget *m_rowsWidget = nullptr;
    RowWidgetView *m_rowsView = nullptr;

    QString m_lawCaseId;
    QString m_advisoryUnitId;
    int m_taskType = 0;
    int m_status = 100;
    ListPager *m_pager = nullptr;
};

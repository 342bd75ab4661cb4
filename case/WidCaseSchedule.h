#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class WigAddModifySchedule;
class WigScheduleList;
namespace Ui {
class WidCaseSchedule;
}

// The schedule entries of one case, filtered by kind, keyword and the member
// who created them. New and edited entries open in the schedule editor, which
// slides in over the panel tied to the case.
class WidCaseSchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidCaseSchedule)

public:
    explicit WidCaseSchedule(QWidget *parent);
    ~WidCaseSchedule() override;

    void setCaseMembers(const QVector<Network::LawyerInfo> &members);
    void setLawCaseId(const QString &caseId);

    WigScheduleList *scheduleList() const { return m_list; }
    WigAddModifySchedule *editor() const { return m_editor; }

signals:
    void signalReturn();

public slots:
    void slotReturn();
    void slotEditSchedule(QString schedleId);
    void slotUpdateSchelue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_pushButton_newCaseSchedul_clicked();
    void on_lineEdit_sarch_textChanged(const QString &text);
    void on_comboBox_caseSchedule_currentIndexChanged(int index);
    void on_comboBox_schedulePerson_currentIndexChanged(int index);
    void on_pushButton_fanhui_clicked();

private:
    void search(int kind, const QString &keyword);
    void slideEditorIn();

    std::unique_ptr<Ui::WidCaseSchedule> ui;
    WigScheduleList *m_list;
    WigAddModifySchedule *m_editor;
    QString m_lawCaseId;
};

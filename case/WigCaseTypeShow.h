#pragma once

#include "case/net/CaseTagDefine.h"
#include "case/net/LawCaseNet.h"

#include <QWidget>

#include <memory>

class CaseTagModel;
class CaseTagOption;
class DragTableView;
class LawCaseOption;
class ListPager;
class QListWidgetItem;
class QMenu;
class QTimer;
namespace Ui {
class WigCaseTypeShow;
}

// The case categories of the user, or of the advisory unit the case module
// works in: a drag-sorted list of categories with add, rename and delete,
// beside the user's cases, twenty per page, each ticked when the selected
// category holds it. "保存" gives the category exactly the ticked cases. The
// category named "全部" stands for all cases and cannot be changed.
class WigCaseTypeShow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseTypeShow)

public:
    explicit WigCaseTypeShow(QWidget *parent);
    ~WigCaseTypeShow() override;

    void setAdvisoryUnitId(const QString &advisoryUnitId);
    void setCaseManage(const QString &caseManage);
    // Starts afresh: the first page of cases and the category list.
    void reloadTags();

    DragTableView *tagList() const { return m_tagList; }
    CaseTagModel *model() const { return m_model; }
    QMenu *contextMenu() const { return m_menu; }

    static constexpr int SearchDelayMs = 200;
    static constexpr int PageSize = 20;

signals:
    void signalReturn();
    void signalUpdateCaseTag();
    void signalUpdateCaseList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_pushButton_fanhui_clicked();
    void on_pushButton_addCaseTag_clicked();
    void slotGetLawCaseTagList(QVector<CaseTagDefine::CaseTag> tags);
    void slotEditLawCaseTag(bool ok, QString msg);
    void slotUpdateLawCaseRelation(bool ok);
    void slotDeleteLawCaseTag(bool ok);
    void slotGetTagLawCaseIds(QStringList reply);
    void slotGetLawCaseList(LawCaseNet::LawCaseReply reply);
    void slotTypeListWidgetClicked(QListWidgetItem *item);
    void on_comboBox_caseType_currentIndexChanged(int index);
    void on_pushButton_Ok_clicked();
    void slotRenameCaseTag();
    void slotDeleteCaseTag();
    void on_lineEdit_caseTagSarch_textChanged(const QString &text);
    void slotUpdateSort();
    void slotTimeout();

private:
    void showTagName();
    void restartCases();
    // Sends the request for one page of the cases; the pager calls it.
    void requestCasePage(int page, const QString &token);
    void refreshTagList();
    void requestTagList();
    void selectTag(QListWidgetItem *item);
    int tagType() const { return m_advisoryUnitId.isEmpty() ? 0 : 1; }
    QString currentItemId() const;

    std::unique_ptr<Ui::WigCaseTypeShow> ui;
    CaseTagOption *m_tagOption;
    LawCaseOption *m_caseOption;
    DragTableView *m_tagList;
    CaseTagModel *m_model;
    QMenu *m_menu;
    QTimer *m_searchTimer;
    ListPager *m_casePager;
    QString m_currentTag;
    // The selected category's name, which its head shows elided.
    QString m_currentTagName;
    QString m_allTag;
    bool m_allTagSelected = false;
    // The first category of a fresh list is selected without offering
    // "保存"; a click on a category offers it once its cases have arrived.
    bool m_offerSave = false;
    QString m_advisoryUnitId;
    QString m_caseManage;
};

#pragma once

#include "case/net/LawCaseNet.h"
#include "common/CommonEnums.h"
#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

class DlgAddCase;
class DlgAddPerson;
class LawCaseOption;
class QAction;
class QMenu;
class WigCaseFileList;
class WigCaseList;
class WigCaseTypeShow;
class WigCloseCase;
namespace Ui {
class WigCaseHomePage;
}

// The first page of the case module: a header of filters and actions above
// either the case cards or the documents of all cases. It carries out what a
// card asks for (modify, co-handling lawyers, close or restore, delete, pin,
// quit) and slides the case categories page in over itself.
//
// An embedded page (the home dashboard's case panel) hides the status and
// search-type filters and the categories button; its list shows the set the
// dashboard last chose through filterCaseList.
class WigCaseHomePage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseHomePage)

public:
    WigCaseHomePage(QWidget *parent, bool embedded);
    ~WigCaseHomePage() override;

    void filterCaseList(const QString &status, const QString &parameter, bool request);
    void setAdvisoryUnitId(const QString &advisoryUnitId);
    void setCaseManage(const QString &caseManage);
    // Reloads whichever list is shown.
    void updateCaseList();

    WigCaseList *caseList() const { return m_caseList; }
    WigCaseFileList *fileList() const { return m_fileList; }
    WigCaseTypeShow *typeShow() const { return m_typeShow; }
    QMenu *sortMenu() const { return m_sortMenu; }
    DlgAddCase *caseForm() const { return m_caseForm; }
    DlgAddPerson *personPicker() const { return m_personPicker; }
    WigCloseCase *closeDialog() const { return m_closeDialog; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalCaseBaseInfo(QString caseId, Common::ShowCasePage showPage, bool bAdd);
    void signalUnitRelevanceCase(QString advisoryUnitId);
    void signalFanhui();
    void signalUpdateCaseInfo(LawCaseNet::CaseDetailTwo detail);

public slots:
    void on_pushButton_addCase_clicked();
    void on_pushButton_sort_clicked();
    void on_pushButton_caseTypeSet_clicked();
    void on_pushButton_unitRelevanceCase_clicked();
    void on_comboBox_caseStaus_currentIndexChanged(int index);
    void on_comboBox_caseSarcheType_currentIndexChanged(int index);
    void on_lineEdit_sarch_textChanged(const QString &text);
    void slotCreatetime();
    void slotCaseDynamic();
    void slotCaseNum();
    void slotModify(QString caseId);
    void slotAddPerson(QString caseId);
    void slotCluster(QString caseId, QString caseStatus);
    void slotDelete(QString caseId);
    void slotTopping(QString caseId, int top);
    void slotQuitCase(QString caseId);
    void slotGetLawCaseInfo(LawCaseNet::CaseDetailTwo detail);
    void slotGetLawCaseMember(LawCaseNet::Members members);
    void slotChossePerson(QVector<Network::LawyerInfo> persons);
    void slotAddCaseSucceed(LawCaseNet::AddCaseReply reply);
    void slotUpdateCaseSucceed(LawCaseNet::CaseDetailTwo detail);
    void slotFanhuiHomePage();
    void slotUpdateLawCaseMember(QVector<Network::LawyerInfo> members, bool result);
    void slotCloseLawCase(bool result);
    void slotDeleteLawCase(bool result);
    void slotUpdateLawCaseTop(bool result);
    void slotQuitLawCase(bool result);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct StatusFilter
    {
        QString status;
        QString jointType;
    };
    StatusFilter statusFilter() const;
    void sortBy(QAction *action, const QString &order);
    void checkSortAction(QAction *action);
    void ensureCaseForm();
    void onShow();

    std::unique_ptr<Ui::WigCaseHomePage> ui;
    const bool m_embedded;
    LawCaseOption *m_caseOption;
    WigCaseList *m_caseList;
    WigCaseFileList *m_fileList;
    QMenu *m_sortMenu;
    QAction *m_createdAction;
    QAction *m_dynamicAction;
    QAction *m_caseNumAction;
    WigCaseTypeShow *m_typeShow;
    DlgAddCase *m_caseForm = nullptr;
    DlgAddPerson *m_personPicker = nullptr;
    WigCloseCase *m_closeDialog = nullptr;
    QString m_currentCaseId;
    QString m_sortOrder;
    // The case list left for the file list keeps its cards and order.
    bool m_keepCaseList = false;
    QString m_advisoryUnitId;
    // What the host chose last through filterCaseList; an embedded page
    // shows this set every time it is shown.
    QString m_hostStatus = QStringLiteral("2101");
    QString m_hostParameter;
};

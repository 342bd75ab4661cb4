#pragma once

#include "common/CommonDialog.h"
#include "common/CommonEnums.h"
#include "common/RequestGeneration.h"
#include "contacts/net/UserContactNet.h"

class DlgContactGroupList;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;
class UserContactOption;
class WigAdviserStarClass;

// Adds or edits a person or unit contact: name, kind, sex (persons), grade
// (legal-adviser units), the typed detail lines the service offers for the
// kind, and, when editing, the contact's cases. Saving waits for the
// service: success closes the dialog, failure keeps what was entered.
class DlgAddEditContact final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddEditContact)

public:
    explicit DlgAddEditContact(QWidget *parent);
    ~DlgAddEditContact() override;

    // Prepares one use; the caller shows the dialog afterwards.
    void setEditInfo(bool isAdd, const QString &contactId, const QString &groupId, const QString &category);

signals:
    void signalUpdate();
    void signalAddGroup();
    void signalShowCase(QString caseId, Common::ShowCasePage showPage);

private slots:
    void on_pushButton_OK_clicked();
    void slotTabSwich(int index);
    void slotGetContactsDetail(UserContactNet::ContactsDetail reply);
    void slotEditContacts(bool reply);
    void slotCheckBox(int index);
    void on_comboBox_grade_currentIndexChanged(int index);
    void on_pushButton_contactModifyGroup_clicked();
    void slotCheckedGroup(QString id, QString name);
    void slotGetContactLawCaseList(QVector<UserContactNet::ContactsCase> reply);
    void on_listView_doubleClicked(const QModelIndex &index);
    void on_lineEdit_ContactCaseSarch_textChanged(const QString &text);

private:
    void buildForm();
    QWidget *buildBasePage();
    QWidget *buildDetailPage();
    QWidget *buildCasePage();
    void setCategory(const QString &category);
    void requestDetail();
    void fillDetailTypes(const QVector<ContactDetailType> &typeList1,
                         const QVector<ContactDetailType> &typeList2);
    void fillDetailItems(QVBoxLayout *layout, const QVector<ContactDetailItem> &items);
    QVector<ContactDetailItem> detailItems() const;
    void showTab(int index);

    bool m_isAdd = true;
    QString m_category;
    // The category the newest detail request asked the types of.
    QString m_askedCategory;
    QString m_contactId;
    QString m_groupId;
    UserContactOption *m_option = nullptr;
    DlgContactGroupList *m_groupList = nullptr;
    QStandardItemModel *m_caseModel = nullptr;
    WigAdviserStarClass *m_stars = nullptr;
    RequestGeneration m_detailGeneration;

    QFrame *m_head = nullptr;
    QCheckBox *m_person = nullptr;
    QCheckBox *m_unit = nullptr;
    QComboBox *m_grade = nullptr;
    QPushButton *m_baseTab = nullptr;
    QPushButton *m_caseTab = nullptr;
    QButtonGroup *m_tabs = nullptr;
    QButtonGroup *m_kinds = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_sexLabel = nullptr;
    QComboBox *m_sex = nullptr;
    QLabel *m_gradeLabel = nullptr;
    QFrame *m_gradeFrame = nullptr;
    QVBoxLayout *m_baseLayout = nullptr;
    QVBoxLayout *m_detailLayout = nullptr;
    QLineEdit *m_caseSearch = nullptr;
    QListView *m_cases = nullptr;
    QPushButton *m_ok = nullptr;
};

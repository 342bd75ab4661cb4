/*
 * Declares the one form that serves both adding and modifying a case. Setters put a stored case,
 * its money rows and the mode into the form, and the const getters gather what is entered into the
 * structures of the network layer. Public slots take the service's dictionary and save replies as
 * well as the choices made in the pickers, and two signals report a saved case to the host. Flags
 * at the end of the class hold the mode, the sending state and which choices the user has changed.
 */
#pragma once

#include "case/net/AddCaseInfo.h"
#include "case/net/LawCaseNet.h"
#include "common/CommonDialog.h"
#include "common/RequestGeneration.h"
#include "contacts/net/UserContactNet.h"
#include "network/net/NetworkDefine.h"

#include <memory>

// Forward declarations are enough here because the class only keeps pointers to these types.
// Members held by value, such as the case detail and the request generation, need their full
// headers.
class DateTimeCalendar;
class DlgAddPerson;
class DlgContact;
class FindEdit;
class LawCaseOption;
class QComboBox;
class WigAddThird;
class WigAyManager;
class WigMandator;
class WigMoneyAccount;
namespace Ui {
class DlgAddCase;
}

// The form in which a lawyer creates a case or modifies one. It waits for
// the service's answer: a refused case keeps everything entered.
class DlgAddCase final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddCase)

public:
    explicit DlgAddCase(QWidget *parent);
    // Must be defined where Ui::DlgAddCase is complete, because the unique_ptr member deletes that
    // type there.
    ~DlgAddCase() override;

    void setAddMode(bool add);
    void setAdvisoryUnitId(const QString &id);
    void setCaseDetail(const LawCaseNet::CaseDetailTwo &detail);
    void clearForm(bool addFirstMandator);

    LawCaseNet::AddCaseInfo getCaseInfo() const;
    QVector<LawCaseNet::LawCaseMoney> getMoneyList() const;
    QVector<QString> getMemberList() const;
    QVector<LawCaseNet::CasePrincipal> getMandatorList() const;
    void setMoneyList(const QVector<LawCaseNet::LawCaseMoney> &list);

    // The parts the tests and hosting pages reach.
    WigAyManager *ayManager() const { return m_ayManager; }
    // These accessors hand out the raw member without giving up ownership. The members start as
    // null, so a result is null until the widget has been created.
    FindEdit *courtEdit() const { return m_courtEdit; }
    WigAddThird *addThird() const { return m_addThird; }
    DlgAddPerson *personPicker() const { return m_addPerson; }
    DlgContact *contactPicker() const { return m_contact; }
    DateTimeCalendar *datePicker() const { return m_calendar; }

    // Qt calls this only for objects on which the dialog was installed as a filter; returning true
    // keeps the event from reaching the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalAddCaseSucceed(LawCaseNet::AddCaseReply reply);
    void signalUpdateCaseSucceed(LawCaseNet::CaseDetailTwo reply);

public slots:
    void slotGetCausenature(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotGetHearprocedure(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotGetLitigationrole(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotGetLawChargeType(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotGetAllCourt(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotAddLawCase(LawCaseNet::AddCaseReply reply);
    void slotUpdateLawCaseInfo(LawCaseNet::CaseDetailTwo reply);
    void setMandator(QVector<UserContactNet::ContactListItem> contacts);
    void slotAddMandatorWidget();
    void slotDeleteMandatorWidget();
    void slotOpenContact();
    void setMember(QVector<Network::LawyerInfo> lawyers);
    void slotDateTime(QString dateTime);
    void slotCloseMoneyWidget();
    void slotSljgTextChanged(QString text);

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_cancle_clicked();
    void on_pushButton_addLawer_clicked();
    void on_pushButton_addMoney_clicked();
    void on_dateTimeButton_clicked();
    // Qt emits currentIndexChanged for changes made by code too, not just by the user, and passes
    // -1 when no entry is current, for example after the combo was cleared.
    void on_comboBox_ajlx_currentIndexChanged(int index);
    void on_comboBox_dlcx_currentIndexChanged(int index);
    void slotTransferFinished(QString fileId, bool succeeded);

private:
    void addFirstMandator();
    void connectMandator(WigMandator *row);
    WigMoneyAccount *createMoneyWidget(const LawCaseNet::LawCaseMoney &money);
    void resetCaseTypeRows();
    void lineUpTabFields();
    void openDatePicker();
    void showMessage(const QString &text);
    void setSending(bool sending);
    QString comboValue(const QComboBox *combo, bool touched, const QString &storedName,
                       const QString &storedId) const;

    // Owns just the structure of widget pointers; the widgets themselves are children in the
    // dialog's Qt object tree.
    std::unique_ptr<Ui::DlgAddCase> ui;
    LawCaseOption *m_caseOption = nullptr;
    DlgAddPerson *m_addPerson = nullptr;
    DlgContact *m_contact = nullptr;
    DateTimeCalendar *m_calendar = nullptr;
    WigAyManager *m_ayManager = nullptr;
    FindEdit *m_courtEdit = nullptr;
    // Typing sends one suggestion request per key; only the newest answer
    // matches the text.
    RequestGeneration m_courtGeneration;
    WigAddThird *m_addThird = nullptr;
    LawCaseNet::CaseDetailTwo m_caseDetail;
    QVector<Network::LawyerInfo> m_members;
    QString m_lawCaseId;
    QString m_moneyCaseId;
    QString m_advisoryUnitId;
    // A new dialog starts in add mode.
    bool m_addMode = true;
    bool m_caseTypesLoaded = false;
    bool m_sending = false;
    // Whether the user changed a dictionary choice since the form was filled;
    // an untouched one keeps the stored case's identifier.
    bool m_typeTouched = false;
    bool m_procedureTouched = false;
    bool m_roleTouched = false;
    bool m_chargeTouched = false;
};

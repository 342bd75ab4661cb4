/*
 * Runs the form that creates a case or changes a stored one. setAddMode() picks the mode and
 * empties the form; for a change, setCaseDetail() must follow it, since the emptying also drops
 * the stored case. Showing the form requests the case types and charge types, a chosen type
 * requests its procedures, and a chosen procedure its roles; as each list arrives, the stored
 * case's name is looked up in it. On confirmation getCaseInfo() collects all fields, and m_sending
 * blocks a second request until a reply or a failed transfer ends the first.
 */
#include "case/DlgAddCase.h"

#include "case/WigAddThird.h"
#include "case/WigAyManager.h"
#include "case/WigMandator.h"
#include "case/WigMoneyAccount.h"
#include "case/net/LawCaseOption.h"
#include "common/DateTimeCalendar.h"
#include "common/FindEdit.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgContact.h"
#include "contacts/WigLawerSecret.h"
#include "ui_DlgAddCase.h"

#include <QDate>
#include <QEvent>
#include <QRegularExpressionValidator>

namespace {

// The case type names are compared with the text of the type box, which comes from the server's
// dictionary, to decide which rows the form shows. A type named differently there would be treated
// as having a cause of action but no procedure or role.
const QString kCivil = QStringLiteral("民事案件");
const QString kCriminal = QStringLiteral("刑事案件");
const QString kAdministrative = QStringLiteral("行政案件");
const QString kAdviser = QStringLiteral("法律顾问");
const QString kOther = QStringLiteral("其他");
const QString kAmountCaption = QStringLiteral("标的额(元)：");
// Grid positions come from a running index: the lawyer at index 7 stands in row 7 / 5 = 1, column
// 7 % 5 = 2.
constexpr int kLawyersPerRow = 5;
constexpr int kPaymentsPerRow = 3;

// Gives an empty string both for the blank entry and for a box with no current entry, so callers
// test for "nothing chosen" in one way.
QString currentData(const QComboBox *combo)
{
    return combo->currentData().toString();
}

// Entry 0 is blank and has an empty id, which is why clearForm() can go back to index 0 for
// "nothing chosen". Unless the caller blocks signals, clearing and refilling emit
// currentIndexChanged, so the box's handler runs with an empty id on the way.
void fillCombo(QComboBox *combo, const QVector<LawCaseNet::CaseCommonReply> &entries)
{
    combo->clear();
    combo->addItem(QString(), QString());
    for (const LawCaseNet::CaseCommonReply &entry : entries)
        combo->addItem(entry.name, entry.id);
}

// A name the box does not offer leaves the current entry as it is; this is the normal case while a
// dictionary is still on its way.
void selectText(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The form asks for its dictionaries again each time it is shown; a reply that comes after the user has
// chosen must not take the choice away. Returns whether an earlier choice was kept.
bool refillKeepingChoice(QComboBox *combo, const QVector<LawCaseNet::CaseCommonReply> &entries)
{
    // The id has to be read before the refill wipes it. Signals are blocked because the passing
    // blank entry would otherwise run the case type's handler, which empties the procedure, the
    // role and the causes that belong to the kept choice. The block ends with this function, so a
    // selectText() by the caller does run the handler.
    const QString chosen = currentData(combo);
    const QSignalBlocker blocker(combo);
    fillCombo(combo, entries);
    const int index = chosen.isEmpty() ? -1 : combo->findData(chosen);
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

} // namespace

DlgAddCase::DlgAddCase(QWidget *parent)
    : CommonDialog(QStringLiteral("新建案件"), parent), ui(std::make_unique<Ui::DlgAddCase>()),
      m_caseOption(new LawCaseOption(this))
{
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox_ajlx, ui->comboBox_dlcx, ui->comboBox_role, ui->comboBox_sflx});
    connect(m_caseOption, &LawCaseOption::signalGetCausenature, this, &DlgAddCase::slotGetCausenature);
    connect(m_caseOption, &LawCaseOption::signalGetHearprocedure, this, &DlgAddCase::slotGetHearprocedure);
    connect(m_caseOption, &LawCaseOption::signalGetLitigationrole, this, &DlgAddCase::slotGetLitigationrole);
    connect(m_caseOption, &LawCaseOption::signalGetLawChargeType, this, &DlgAddCase::slotGetLawChargeType);
    connect(m_caseOption, &LawCaseOption::signalGetAllCourt, this, &DlgAddCase::slotGetAllCourt);
    connect(m_caseOption, &LawCaseOption::signalAddLawCase, this, &DlgAddCase::slotAddLawCase);
    connect(m_caseOption, &LawCaseOption::signalUpdateLawCaseInfo, this, &DlgAddCase::slotUpdateLawCaseInfo);
    connect(m_caseOption, &NetworkOption::signalTransferFinished, this, &DlgAddCase::slotTransferFinished);

    addFirstMandator();
    // The dialog filters its own events to notice its Show event, on which eventFilter() requests
    // the dictionaries.
    installEventFilter(this);
    ui->lineEdit_sasj->installEventFilter(this);
    ui->lineEdit_sasj->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Without focus the date cannot be typed; it changes through the calendar, which a click on
    // the field or on the button opens.
    ui->lineEdit_sasj->setFocusPolicy(Qt::NoFocus);

    m_addThird = new WigAddThird(this);
    ui->verticalLayout_third->addWidget(m_addThird);
    m_addPerson = new DlgAddPerson(this);
    connect(m_addPerson, &DlgAddPerson::signalChossePerson, this, &DlgAddCase::setMember);
    m_calendar = new DateTimeCalendar(this, false);
    connect(m_calendar, &DateTimeCalendar::signalDateTime, this, &DlgAddCase::slotDateTime);
    m_ayManager = new WigAyManager(this);
    ui->horizontalLayout_ay->addWidget(m_ayManager);
    m_courtEdit = new FindEdit(this);
    ui->horizontalLayout_sljg->addWidget(m_courtEdit);
    // textEdited comes from typing only, so the court name that setCaseDetail() puts in starts no
    // search.
    connect(m_courtEdit, &QLineEdit::textEdited, this, &DlgAddCase::slotSljgTextChanged);
    m_contact = new DlgContact(this);
    connect(m_contact, &DlgContact::signalContacts, this, &DlgAddCase::setMandator);

    // Only the user's own choices count as touching a dictionary field; a
    // changed case type or procedure also discards what depends on it.
    connect(ui->comboBox_ajlx, qOverload<int>(&QComboBox::activated), this,
            [this] { m_typeTouched = m_procedureTouched = m_roleTouched = true; });
    connect(ui->comboBox_dlcx, qOverload<int>(&QComboBox::activated), this,
            [this] { m_procedureTouched = m_roleTouched = true; });
    connect(ui->comboBox_role, qOverload<int>(&QComboBox::activated), this, [this] { m_roleTouched = true; });
    connect(ui->comboBox_sflx, qOverload<int>(&QComboBox::activated), this,
            [this] { m_chargeTouched = true; });

    const int spacing = scaleByDpi(15);
    ui->verticalLayout->setSpacing(spacing);
    ui->VBox_mandator->setSpacing(spacing);
    ui->verticalLayout_third->setSpacing(spacing);
    ui->gridLayout_base->setVerticalSpacing(spacing);
    ui->gridLayout_court->setVerticalSpacing(spacing);
    ui->verticalLayout_money->setSpacing(spacing);
    ui->label_ajmc->setFixedWidth(scaleByDpi(90));
    ui->label_hbls->setFixedWidth(scaleByDpi(90));
    // Has to come after the party editor is created and the name label has its fixed width, as
    // both are measured.
    lineUpTabFields();
    m_ayManager->installEventFilter(this);
    // Amounts take digits only, so a sign or a decimal point cannot be typed; an empty field is
    // accepted.
    const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    ui->lineEdit_bde->setValidator(new QRegularExpressionValidator(digits, ui->lineEdit_bde));
    ui->lineEdit_lsf->setValidator(new QRegularExpressionValidator(digits, ui->lineEdit_lsf));
}

// Defined here, where Ui::DlgAddCase is a complete type: the unique_ptr needs that to delete it.
DlgAddCase::~DlgAddCase() = default;

// The four tabs start their fields at one distance from the edge, where the
// first tab's name field starts (after its mark and its label), so the fields
// read as one column whichever tab is shown. Each distance is summed from the
// margins and spacings the layouts really take (some are the style's, which
// rounds them its own way at each density), so the column holds at any
// density. The parties' fields sit two layouts deeper, in the party editor
// and its entry, so their page gives up the part of its margin they take (and
// where that is not enough, the first tab moves its fields in as far); the
// label columns of 基本信息 (in a scroll area, as the first tab) and 受理机构
// (without one) take the width they lack. The scroll areas draw no frame.
void DlgAddCase::lineUpTabFields()
{
    // The name field follows the mark and the label, hence two spacings. With a mark of 10, a
    // label of 90 and a spacing of 6, it starts at 10 + 90 + 12 = 112 from the layout's margin.
    const int nameField = ui->label_2->maximumWidth() + ui->label_ajmc->maximumWidth() +
                          2 * ui->horizontalLayout_name->spacing();
    const int pageMargin = ui->verticalLayout_tab1->contentsMargins().left();
    QMargins first = ui->verticalLayout->contentsMargins();
    // Takes the larger of the present margin and what the party fields need. With a name field at
    // 112, a page margin of 9 and a present margin of 20, a party indent of 120 asks for -1 and
    // the margin stays 20, while an indent of 150 asks for 29 and moves the first tab's fields in.
    first.setLeft(qMax(first.left(), m_addThird->fieldIndent() - pageMargin - nameField));
    ui->verticalLayout->setContentsMargins(first);
    // inScroll is measured from the edge of the scroll area's contents, inPage from the edge of
    // the tab page. With a margin of 20 and a name field at 112 they are 132 and 141 for a page
    // margin of 9.
    const int inScroll = first.left() + nameField;
    const int inPage = pageMargin + inScroll;
    // The fields stand in the column after the labels, so the label column gets what is left of
    // the distance once the margin and one gap are taken off: 132 - 9 - 6 = 117 for a margin of 9
    // and a spacing of 6.
    ui->gridLayout_base->setColumnMinimumWidth(0, inScroll - ui->verticalLayout_2->contentsMargins().left() -
                                                      ui->gridLayout_base->horizontalSpacing());
    ui->gridLayout_court->setColumnMinimumWidth(0, inPage - ui->verticalLayout_3->contentsMargins().left() -
                                                       ui->gridLayout_court->horizontalSpacing());
    QMargins partyList = ui->verticalLayout_third->contentsMargins();
    partyList.setLeft(0);
    ui->verticalLayout_third->setContentsMargins(partyList);
    QMargins parties = ui->verticalLayout_tab4->contentsMargins();
    // Cannot become negative, because the margin chosen for the first tab makes inPage at least as
    // large as the party indent. An inPage of 141 and an indent of 120 leave 21.
    parties.setLeft(inPage - m_addThird->fieldIndent());
    ui->verticalLayout_tab4->setContentsMargins(parties);
}

void DlgAddCase::setAddMode(bool add)
{
    m_addMode = add;
    if (add) {
        setTitle(QStringLiteral("新建案件"));
        m_members.clear();
        ui->pushButton_OK->setText(QStringLiteral("创建"));
    } else {
        setTitle(QStringLiteral("修改案件"));
        ui->pushButton_OK->setText(QStringLiteral("修改"));
    }
    // Adding starts with one empty principal row; for a change the rows come from setCaseDetail().
    clearForm(add);
    ui->tabWidget->setCurrentIndex(0);
}

void DlgAddCase::setAdvisoryUnitId(const QString &id)
{
    m_advisoryUnitId = id;
}

void DlgAddCase::clearForm(bool addFirst)
{
    ui->lineEdit_caseName->clear();
    clearLayout(ui->VBox_mandator);
    if (addFirst)
        addFirstMandator();
    clearLayout(ui->gridLayout_law);
    ui->lineEdit_sasj->clear();
    // Leaving a chosen type runs its handler, which empties the procedure and role boxes and shows
    // the default rows again. If the blank entry is already current, no signal comes and nothing
    // further happens.
    ui->comboBox_ajlx->setCurrentIndex(0);
    m_ayManager->clearAy();
    ui->lineEdit_lslah->clear();
    ui->lineEdit_bde->clear();
    ui->comboBox_sflx->setCurrentIndex(0);
    ui->lineEdit_lsf->clear();
    ui->lineEdit_bz->clear();
    ui->comboBox_dlcx->setCurrentIndex(0);
    m_courtEdit->clear();
    ui->lineEdit_sljgah->clear();
    clearLayout(ui->gridLayout_money);
    m_addThird->clearParties();
    ui->comboBox_role->setCurrentIndex(0);
    // The stored case and the touched flags must go together with the fields: comboValue() falls
    // back on the stored ids while a box is untouched, so a new case would otherwise be sent with
    // the ids of the one edited before.
    m_caseDetail = LawCaseNet::CaseDetailTwo();
    m_moneyCaseId.clear();
    m_typeTouched = m_procedureTouched = m_roleTouched = m_chargeTouched = false;
}

void DlgAddCase::setCaseDetail(const LawCaseNet::CaseDetailTwo &detail)
{
    clearForm(false);
    // Set before any box is filled, because selecting the case type below runs its handler at
    // once, and that reads the causes from m_caseDetail.
    m_caseDetail = detail;
    const LawCaseNet::LawCaseInfo &info = detail.lawCaseInfo;
    ui->lineEdit_caseName->setText(info.name);
    setMandator(detail.contactsList);
    setMember(detail.lawCaseMember);
    ui->lineEdit_sasj->setText(info.starttime);
    selectText(ui->comboBox_ajlx, info.causenaturename);
    m_ayManager->setAyList(info.causeNames);
    ui->lineEdit_lslah->setText(info.casenum);
    ui->lineEdit_bde->setText(info.targetmoney);
    selectText(ui->comboBox_sflx, info.chargeTypeName);
    ui->lineEdit_lsf->setText(info.servermoney);
    ui->lineEdit_bz->setText(info.description);
    m_courtEdit->setText(info.courtname);
    ui->lineEdit_sljgah->setText(info.courtnum);
    setMoneyList(detail.lawCaseMoney);
    // With no parties stored, the editor stays as clearForm() left it.
    if (!detail.caseRole.isEmpty())
        m_addThird->setParties(detail.caseRole);
    // Payment rows the user adds later are given this id; it is empty while a new case is being
    // entered.
    m_moneyCaseId = info.lawCaseId;
    m_lawCaseId = info.lawCaseId;
    m_advisoryUnitId = info.advisoryUnitId;
    // The type selected above has only just asked for its procedures. Where these names are not in
    // the boxes yet, nothing is selected here, and slotGetHearprocedure() and
    // slotGetLitigationrole() pick them when the lists arrive.
    selectText(ui->comboBox_dlcx, info.hearprocedurename);
    selectText(ui->comboBox_role, info.litigationrolename);
}

// Gives the id to send for a dictionary field. If the stored type has the id "3" and its list has
// not arrived, the box is blank, yet "3" is sent and the case keeps its type. Once the user has
// touched the field, the box alone decides, even when it is blank.
QString DlgAddCase::comboValue(const QComboBox *combo, bool touched, const QString &storedName,
                               const QString &storedId) const
{
    // Until the dictionary offers the stored name again (or the user picks
    // something else), the stored case keeps its own choice.
    if (!touched && !storedId.isEmpty() &&
        combo->findText(storedName, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return storedId;
    return currentData(combo);
}

LawCaseNet::AddCaseInfo DlgAddCase::getCaseInfo() const
{
    const LawCaseNet::LawCaseInfo &stored = m_caseDetail.lawCaseInfo;
    LawCaseNet::AddCaseInfo info;
    info.name = ui->lineEdit_caseName->text();
    info.causenatureId =
        comboValue(ui->comboBox_ajlx, m_typeTouched, stored.causenaturename, stored.causenatureId);
    // A changed type marks the procedure and the role as touched too, so the stored ids, which
    // belong to the old type, are not sent along with the new one.
    info.hearprocedureId =
        comboValue(ui->comboBox_dlcx, m_procedureTouched, stored.hearprocedurename, stored.hearprocedureId);
    info.litigationroleId =
        comboValue(ui->comboBox_role, m_roleTouched, stored.litigationrolename, stored.litigationroleId);
    info.causeNames = m_ayManager->getAyList();
    info.targetmoney = ui->lineEdit_bde->text();
    info.servermoney = ui->lineEdit_lsf->text();
    info.starttime = ui->lineEdit_sasj->text();
    info.chargeTypeId =
        comboValue(ui->comboBox_sflx, m_chargeTouched, stored.chargeTypeName, stored.chargeTypeId);
    info.description = ui->lineEdit_bz->text();
    info.casenum = ui->lineEdit_lslah->text();
    info.courtname = m_courtEdit->text();
    info.courtnum = ui->lineEdit_sljgah->text();
    info.caseRole = m_addThird->getParties();
    info.lawCaseMoney = getMoneyList();
    info.lawCaseMember = getMemberList();
    info.lawCasePrincipal = getMandatorList();
    return info;
}

QVector<LawCaseNet::LawCaseMoney> DlgAddCase::getMoneyList() const
{
    QVector<LawCaseNet::LawCaseMoney> list;
    QGridLayout *grid = ui->gridLayout_money;
    // Walks the cells row by row, so the payments come out in the order they are seen; the
    // layout's own item index follows insertion instead. A QGridLayout does not shrink its row
    // count when widgets leave, so empty cells are expected and skipped.
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            if (auto *money = item ? qobject_cast<WigMoneyAccount *>(item->widget()) : nullptr)
                list.append(money->getData());
        }
    }
    return list;
}

// Reads the ids from the chips in the same row-by-row order in which setMember() places them.
QVector<QString> DlgAddCase::getMemberList() const
{
    QVector<QString> list;
    QGridLayout *grid = ui->gridLayout_law;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            if (auto *chip = item ? qobject_cast<WigLawerSecret *>(item->widget()) : nullptr)
                list.append(chip->lawyerInfo().allUserId);
        }
    }
    return list;
}

QVector<LawCaseNet::CasePrincipal> DlgAddCase::getMandatorList() const
{
    QVector<LawCaseNet::CasePrincipal> list;
    for (int i = 0; i < ui->VBox_mandator->count(); ++i) {
        auto *row = qobject_cast<WigMandator *>(ui->VBox_mandator->itemAt(i)->widget());
        if (!row)
            continue;
        const LawCaseNet::CasePrincipal principal = row->getMandator();
        // A row with neither a contact nor a name is left out. The check for at least one
        // principal in on_pushButton_OK_clicked() depends on this, since an untouched form still
        // has its first, blank row.
        if (!principal.contactsId.isEmpty() || !principal.name.isEmpty())
            list.append(principal);
    }
    return list;
}

bool DlgAddCase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The filter sees the click although the cause editor is disabled, because filters run
        // before the widget itself discards mouse events. That makes it possible to say why the
        // editor does not respond.
        if (watched == m_ayManager && !m_ayManager->isEnabled())
            Global::showWarningTip(QStringLiteral("请先选择案件类型"));
        if (watched == ui->lineEdit_sasj)
            openDatePicker();
    }
    if (watched == this && event->type() == QEvent::Show) {
        const QString userId = Global::instance()->userInfo().allUserId;
        // Only the two lists that depend on nothing else are requested here. Procedures need a
        // case type and roles need both, so they follow from the handlers of those boxes.
        m_caseOption->getCausenature(userId);
        m_caseOption->getLawChargeType(userId);
    }
    return CommonDialog::eventFilter(watched, event);
}

void DlgAddCase::slotGetCausenature(QVector<LawCaseNet::CaseCommonReply> reply)
{
    const bool kept = refillKeepingChoice(ui->comboBox_ajlx, reply);
    // Set before selectText(), which runs the type's handler at once: the handler puts the stored
    // causes in only when this flag is set.
    m_caseTypesLoaded = true;
    if (!kept)
        selectText(ui->comboBox_ajlx, m_caseDetail.lawCaseInfo.causenaturename);
}

void DlgAddCase::slotGetHearprocedure(QVector<LawCaseNet::CaseCommonReply> reply)
{
    // Signals are left on here, so the roles follow. The refill passes through the blank entry,
    // which empties the role box, and selecting the stored procedure then requests the roles for
    // it.
    fillCombo(ui->comboBox_dlcx, reply);
    selectText(ui->comboBox_dlcx, m_caseDetail.lawCaseInfo.hearprocedurename);
}

void DlgAddCase::slotGetLitigationrole(QVector<LawCaseNet::CaseCommonReply> reply)
{
    fillCombo(ui->comboBox_role, reply);
    selectText(ui->comboBox_role, m_caseDetail.lawCaseInfo.litigationrolename);
}

void DlgAddCase::slotGetLawChargeType(QVector<LawCaseNet::CaseCommonReply> reply)
{
    // Nothing depends on the charge type, so only the box itself has to be brought up to date.
    if (!refillKeepingChoice(ui->comboBox_sflx, reply))
        selectText(ui->comboBox_sflx, m_caseDetail.lawCaseInfo.chargeTypeName);
}

void DlgAddCase::slotGetAllCourt(QVector<LawCaseNet::CaseCommonReply> reply)
{
    // A reply that does not answer the latest search is dropped. If "a" and then "ab" are typed
    // and the answer for "a" comes last, it would otherwise replace the suggestions for "ab".
    if (!m_courtGeneration.isCurrent(m_caseOption->replyUserData()))
        return;
    FindEdit::FindData data;
    for (const LawCaseNet::CaseCommonReply &court : qAsConst(reply))
        data.insert(court.id, qMakePair(court.name, QVariant::fromValue(court)));
    m_courtEdit->setFindData(data);
}

void DlgAddCase::slotAddLawCase(LawCaseNet::AddCaseReply reply)
{
    // Unlocked for both outcomes: after a refusal the form stays open with its contents and can be
    // sent again. On success it is closed before the signal goes out, so receivers run with the
    // form already gone from the screen.
    setSending(false);
    if (!reply.result) {
        Global::showErrorTip(QStringLiteral("添加案件失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("添加案件成功"));
    close();
    emit signalAddCaseSucceed(reply);
}

void DlgAddCase::slotUpdateLawCaseInfo(LawCaseNet::CaseDetailTwo reply)
{
    setSending(false);
    if (!reply.result) {
        Global::showErrorTip(QStringLiteral("修改案件失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("修改案件成功"));
    close();
    emit signalUpdateCaseSucceed(reply);
}

// Success is left to the reply slots, which unlock the form after looking at the result.
void DlgAddCase::slotTransferFinished(QString fileId, bool succeeded)
{
    Q_UNUSED(fileId)
    // The request layer has told the user; the form may be sent again.
    if (!succeeded)
        setSending(false);
}

void DlgAddCase::setSending(bool sending)
{
    m_sending = sending;
    ui->pushButton_OK->setEnabled(!sending);
}

// This row can add further rows but has no delete connection, so it stays; rows from
// slotAddMandatorWidget() are the other way round.
void DlgAddCase::addFirstMandator()
{
    auto *row = new WigMandator(this);
    connect(row, &WigMandator::signalAdd, this, &DlgAddCase::slotAddMandatorWidget);
    connect(row, &WigMandator::signalOpenContact, this, &DlgAddCase::slotOpenContact);
    row->setFirst(true);
    ui->VBox_mandator->addWidget(row);
}

// Connects all three signals, because setMandator() uses it for the first row and the later ones
// alike.
void DlgAddCase::connectMandator(WigMandator *row)
{
    connect(row, &WigMandator::signalAdd, this, &DlgAddCase::slotAddMandatorWidget);
    connect(row, &WigMandator::signalDelete, this, &DlgAddCase::slotDeleteMandatorWidget);
    connect(row, &WigMandator::signalOpenContact, this, &DlgAddCase::slotOpenContact);
}

void DlgAddCase::slotAddMandatorWidget()
{
    auto *row = new WigMandator(this);
    connect(row, &WigMandator::signalDelete, this, &DlgAddCase::slotDeleteMandatorWidget);
    connect(row, &WigMandator::signalOpenContact, this, &DlgAddCase::slotOpenContact);
    row->setFirst(false);
    ui->VBox_mandator->addWidget(row);
}

// Must be reached by a row's signal, since sender() tells which row to remove. The row is still
// inside its own signal at this point, so it is deleted later rather than at once, and hidden
// because leaving the layout does not take it off the screen.
void DlgAddCase::slotDeleteMandatorWidget()
{
    auto *row = qobject_cast<QWidget *>(sender());
    if (!row)
        return;
    ui->VBox_mandator->removeWidget(row);
    row->hide();
    row->deleteLater();
}

void DlgAddCase::slotOpenContact()
{
    m_contact->setCheckedContacts({});
    m_contact->show();
}

// Replaces all rows by one for each contact, with the first marked as such. An empty list changes
// nothing, so the rows already there stay.
void DlgAddCase::setMandator(QVector<UserContactNet::ContactListItem> contacts)
{
    if (contacts.isEmpty())
        return;
    clearLayout(ui->VBox_mandator);
    for (int i = 0; i < contacts.size(); ++i) {
        auto *row = new WigMandator(this);
        connectMandator(row);
        row->setFirst(i == 0);
        row->setMandator(contacts.at(i));
        ui->VBox_mandator->addWidget(row);
    }
}

void DlgAddCase::on_pushButton_addLawer_clicked()
{
    // The picker starts from m_members, the list setMember() last placed in the form, and hands
    // its result back to setMember().
    m_addPerson->clearSelection();
    m_addPerson->setSelectedPersons(m_members, m_caseDetail.lawCaseInfo.allUserId);
    m_addPerson->show();
}

void DlgAddCase::setMember(QVector<Network::LawyerInfo> lawyers)
{
    clearLayout(ui->gridLayout_law);
    for (int i = 0; i < lawyers.size(); ++i) {
        auto *chip = new WigLawerSecret(this, true);
        chip->setLawyerInfo(lawyers.at(i));
        ui->gridLayout_law->addWidget(chip, i / kLawyersPerRow, i % kLawyersPerRow,
                                      Qt::AlignLeft | Qt::AlignTop);
    }
    m_members = lawyers;
}

// Leaves the arrow to the caller, because it depends on where the row will stand.
WigMoneyAccount *DlgAddCase::createMoneyWidget(const LawCaseNet::LawCaseMoney &money)
{
    auto *row = new WigMoneyAccount(this);
    connect(row, &WigMoneyAccount::signalClose, this, &DlgAddCase::slotCloseMoneyWidget);
    row->setData(money);
    return row;
}

void DlgAddCase::setMoneyList(const QVector<LawCaseNet::LawCaseMoney> &list)
{
    clearLayout(ui->gridLayout_money);
    for (int i = 0; i < list.size(); ++i) {
        WigMoneyAccount *row = createMoneyWidget(list.at(i));
        // The arrow leads on to the next payment, so only the last one goes without. Of four
        // payments, index 2 ends the first grid row with its arrow shown, and index 3 stands in
        // row 1, column 0 with it hidden.
        row->setArrowHidden(i == list.size() - 1);
        ui->gridLayout_money->addWidget(row, i / kPaymentsPerRow, i % kPaymentsPerRow,
                                        Qt::AlignLeft | Qt::AlignTop);
    }
}

void DlgAddCase::on_pushButton_addMoney_clicked()
{
    LawCaseNet::LawCaseMoney money;
    money.lawCaseId = m_moneyCaseId;
    const int count = ui->gridLayout_money->count();
    if (count == 0) {
        setMoneyList({money});
        return;
    }
    // The last row stands at the highest position the grid holds.
    QWidget *last = nullptr;
    // Item indexes follow insertion, so the position is compared instead. Of five payments the
    // last stands in row 1, column 1, as 1 * 3 + 1 = 4, and the new one goes to row 5 / 3 = 1,
    // column 5 % 3 = 2. This needs a grid without gaps, which slotCloseMoneyWidget() keeps by
    // laying the rest out again.
    for (int i = 0; i < count; ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        ui->gridLayout_money->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (row * kPaymentsPerRow + column == count - 1)
            last = ui->gridLayout_money->itemAt(i)->widget();
    }
    if (auto *lastRow = qobject_cast<WigMoneyAccount *>(last))
        lastRow->setArrowHidden(false);
    WigMoneyAccount *row = createMoneyWidget(money);
    row->setArrowHidden(true);
    ui->gridLayout_money->addWidget(row, count / kPaymentsPerRow, count % kPaymentsPerRow,
                                    Qt::AlignLeft | Qt::AlignTop);
}

void DlgAddCase::slotCloseMoneyWidget()
{
    auto *row = qobject_cast<QWidget *>(sender());
    if (!row)
        return;
    // Taken out of the grid first, so that getMoneyList() no longer finds it.
    ui->gridLayout_money->removeWidget(row);
    row->setParent(nullptr);
    row->deleteLater();
    if (ui->gridLayout_money->count() == 0) {
        clearLayout(ui->gridLayout_money);
        return;
    }
    // What the other rows hold is collected before setMoneyList() clears the grid, so typed
    // amounts survive the new layout. If the second of five is closed, the third moves to its
    // place and the arrows are set anew.
    setMoneyList(getMoneyList());
}

void DlgAddCase::on_dateTimeButton_clicked()
{
    openDatePicker();
}

void DlgAddCase::openDatePicker()
{
    m_calendar->setDateTime(ui->lineEdit_sasj->text());
    m_calendar->show();
}

void DlgAddCase::slotDateTime(QString dateTime)
{
    ui->lineEdit_sasj->setText(dateTime);
}

void DlgAddCase::slotSljgTextChanged(QString text)
{
    // Each edit takes a new generation number, which travels with the request and lets
    // slotGetAllCourt() recognise the answer to the latest text.
    m_caseOption->getAllCourt(Global::instance()->userInfo().allUserId, text, m_courtGeneration.next());
}

// Runs for the user's choice and for entries selected by code alike. It adapts the visible rows to
// the type and then requests its procedures, whose arrival brings the roles in turn.
void DlgAddCase::on_comboBox_ajlx_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    const QString typeId = currentData(ui->comboBox_ajlx);
    // The blank entry has no procedures, roles or causes, so what depends on the type is emptied
    // and no request is sent.
    if (typeId.isEmpty()) {
        ui->comboBox_role->clear();
        ui->comboBox_dlcx->clear();
        m_ayManager->clearAy();
        resetCaseTypeRows();
        return;
    }
    const QString name = ui->comboBox_ajlx->currentText();
    const bool hasCause = name != kAdviser;
    ui->label_ay->setVisible(hasCause);
    m_ayManager->setVisible(hasCause);
    m_ayManager->setEnabled(hasCause);
    if (hasCause)
        m_ayManager->setCauseNatureId(typeId);
    if (m_caseTypesLoaded)
        m_ayManager->setAyList(m_caseDetail.lawCaseInfo.causeNames);
    // Only the three kinds of court case have a procedure and a role for the client; other types
    // hide these rows.
    const bool hasProcedure = name == kCivil || name == kCriminal || name == kAdministrative;
    ui->label_dlcx->setVisible(hasProcedure);
    ui->comboBox_dlcx->setVisible(hasProcedure);
    ui->label_ssjs->setVisible(hasProcedure);
    ui->comboBox_role->setVisible(hasProcedure);
    ui->label_bde->setText(name == kCriminal ? QStringLiteral("涉案金额(元):") : kAmountCaption);
    // Has to come after the rows were hidden above: this type shows them all again, but with the
    // cause editor disabled.
    if (name == kOther)
        resetCaseTypeRows();
    m_caseOption->getHearprocedure(Global::instance()->userInfo().allUserId, typeId);
}

void DlgAddCase::resetCaseTypeRows()
{
    ui->label_ay->show();
    m_ayManager->show();
    ui->label_dlcx->show();
    ui->comboBox_dlcx->show();
    ui->label_ssjs->show();
    ui->comboBox_role->show();
    // While it is disabled, a click on the cause editor brings the tip from eventFilter() that
    // asks for a case type.
    m_ayManager->setEnabled(false);
    ui->label_bde->setText(kAmountCaption);
}

void DlgAddCase::on_comboBox_dlcx_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    const QString procedureId = currentData(ui->comboBox_dlcx);
    // Roles are looked up by type and procedure together, so without a procedure the box is
    // emptied instead of asking the server.
    if (procedureId.isEmpty()) {
        ui->comboBox_role->clear();
        return;
    }
    m_caseOption->getLitigationrole(Global::instance()->userInfo().allUserId, currentData(ui->comboBox_ajlx),
                                    procedureId);
}

void DlgAddCase::showMessage(const QString &text)
{
    auto *box = new MessageBox(this);
    // show() returns at once, so the box cannot live on the stack; it deletes itself when closed.
    // Being application modal, it still keeps the user from the form until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setText(text, QStringLiteral("确定"));
    box->show();
}

void DlgAddCase::on_pushButton_OK_clicked()
{
    // Backs up the disabled button, so that one case is not sent twice while a reply is due.
    if (m_sending)
        return;
    const LawCaseNet::AddCaseInfo info = getCaseInfo();
    if (info.name.isEmpty()) {
        showMessage(QStringLiteral("案件名不能为空!"));
        return;
    }
    if (info.lawCasePrincipal.isEmpty()) {
        showMessage(QStringLiteral("请至少填写一个委托人!"));
        return;
    }
    const UserNet::UserInfo user = Global::instance()->userInfo();
    // Locked before the request starts: if a failure were reported during the call itself, locking
    // afterwards would leave the button disabled with no reply to come.
    setSending(true);
    // A new case is filed under the user's office; a change names the case by the id that
    // setCaseDetail() stored.
    if (m_addMode)
        m_caseOption->addLawCase(user.allUserId, user.allOfficeId, info, m_advisoryUnitId);
    else
        m_caseOption->updateLawCaseInfo(user.allUserId, m_lawCaseId, info, m_advisoryUnitId);
}

void DlgAddCase::on_pushButton_cancle_clicked()
{
    close();
}

/*
 * Runs the form for a single professional service. showSubject asks for the service, and the reply
 * fills the widgets and picks view or edit mode through setMode; the buttons then send the form or
 * a bare status change, and finishOperation handles the answer. The two choice lists load on their
 * own when the dialog is shown, so service and lists may arrive in either order: m_choicesPending
 * remembers a service that came first, and the list that completes the pair selects its choices.
 * Commit and save need both lists and no request under way.
 */
#include "marketplace/WigEditProfessional.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/SheetDrawnRows.h"
#include "marketplace/net/ProfessionalServicesOption.h"
#include "ui_WigEditProfessional.h"

#include <QEvent>

WigEditProfessional::WigEditProfessional(QWidget *parent)
    : CommonDialog(QStringLiteral("编辑专业服务"), parent), ui(std::make_unique<Ui::WigEditProfessional>()),
      m_option(new ProfessionalServicesOption(this))
{
    setObjectName(QStringLiteral("WigEditProfessional"));
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox_serviceType, ui->comboBox_classify});
    setTitle(QStringLiteral("编辑专业服务"));
    connect(m_option, &ProfessionalServicesOption::signalGetLawyerSubjectInfo, this,
            &WigEditProfessional::slotGetLawyerSubjectInfo);
    connect(m_option, &ProfessionalServicesOption::signalServiceTypeList, this,
            &WigEditProfessional::slotServiceTypeList);
    connect(m_option, &ProfessionalServicesOption::signalGetAdvisoryType, this,
            &WigEditProfessional::slotGetAdvisoryType);
    connect(m_option, &ProfessionalServicesOption::signalUpdateLawyerSubjectStatus, this,
            &WigEditProfessional::slotUpdateLawyerSubjectStatus);
    connect(m_option, &ProfessionalServicesOption::signalUpdateOrAddLawyerSubject, this,
            &WigEditProfessional::slotUpdateOrAddLawyerSubject);
    // A request that never reached the service gives the buttons back, and a
    // list it was loading is asked for again on the next showing.
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        // A finished transfer is not yet an answer: the slots above read the result and release
        // the buttons.
        if (succeeded)
            return;
        setWaiting(false);
        // The failed request is not identified here, so both lists still asked for fall back to
        // missing. A loaded list keeps its state and is not requested again.
        for (ListState *state : {&m_serviceTypes, &m_classifications}) {
            if (*state == ListAsked)
                *state = ListMissing;
        }
    });
    // The dialog filters its own events too, because its Show event starts the loading of the
    // lists.
    installEventFilter(this);
    ui->comboBox_serviceType->installEventFilter(this);
    ui->comboBox_classify->installEventFilter(this);
    // The service's text is shown as it is, never as markup.
    ui->textEdit->setAcceptRichText(false);
    // Ends in updateButtons, so commit and save start disabled while the lists are missing.
    clearForm();
}

WigEditProfessional::~WigEditProfessional() = default;

// Edit and view mode leave the fields alone, because slotGetLawyerSubjectInfo has filled them just
// before. An unknown mode shows the dialog with the title and editability it already had.
void WigEditProfessional::setMode(int mode)
{
    switch (mode) {
    case ModeAdd:
        clearForm();
        setTitle(QStringLiteral("新增专业服务"));
        m_editable = true;
        break;
    case ModeEdit:
        setTitle(QStringLiteral("编辑专业服务"));
        m_editable = true;
        break;
    case ModeView:
        setTitle(QStringLiteral("专业服务详情"));
        m_editable = false;
        break;
    default:
        show();
        return;
    }
    for (QWidget *editor :
         std::initializer_list<QWidget *>{ui->lineEdit_title, ui->spinBox_professionalPrice,
                                          ui->comboBox_serviceType, ui->comboBox_classify, ui->textEdit})
        editor->setEnabled(m_editable);
    // View mode offers only the recall, the other two modes only commit and save.
    ui->pushButton_recall->setVisible(!m_editable);
    ui->pushButton_commit->setVisible(m_editable);
    ui->pushButton_save->setVisible(m_editable);
    updateButtons();
    show();
}

void WigEditProfessional::showSubject(const QString &id)
{
    // clearForm empties m_requestedId, so the id is stored after it; the other way round the reply
    // would be dropped.
    clearForm();
    m_requestedId = id;
    m_option->getLawyerSubjectInfo(id);
}

void WigEditProfessional::clearForm()
{
    // collectForm starts from m_subject, so an old one left here would pass its id and hidden
    // fields on to a new service.
    m_subject = ProfessionalNet::LawyerSubject();
    m_requestedId.clear();
    m_choicesPending = false;
    ui->lineEdit_title->clear();
    ui->spinBox_professionalPrice->setValue(1);
    // A box with entries goes back to index 0, an empty one to -1, which means no choice.
    ui->comboBox_serviceType->setCurrentIndex(ui->comboBox_serviceType->count() > 0 ? 0 : -1);
    ui->comboBox_classify->setCurrentIndex(ui->comboBox_classify->count() > 0 ? 0 : -1);
    ui->textEdit->clear();
    setWaiting(false);
}

bool WigEditProfessional::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        askMissingLists();
    // Hovering must not move the choice of a closed list.
    if (event->type() == QEvent::MouseMove &&
        (watched == ui->comboBox_serviceType || watched == ui->comboBox_classify))
        return true;
    return CommonDialog::eventFilter(watched, event);
}

// Each state changes before its request goes out: a second showing sends nothing twice, and a
// failure reported during the call can still set it back to missing.
void WigEditProfessional::askMissingLists()
{
    if (m_serviceTypes == ListMissing) {
        m_serviceTypes = ListAsked;
        m_option->serviceTypeList();
    }
    if (m_classifications == ListMissing) {
        m_classifications = ListAsked;
        m_option->getAdvisoryType();
    }
}

bool WigEditProfessional::listsLoaded() const
{
    return m_serviceTypes == ListLoaded && m_classifications == ListLoaded;
}

// Shared end of both list requests; state is the caller's member, changed in place.
void WigEditProfessional::fillList(QComboBox *box, ListState &state, bool result,
                                   const QVector<Network::CommonStrPair> &items)
{
    // A second answer would append every entry again.
    if (state == ListLoaded)
        return;
    if (!result) {
        state = ListMissing;
        return;
    }
    // The name is what the lawyer sees; the id rides along as item data, which collectForm reads
    // back.
    for (const Network::CommonStrPair &item : items)
        box->addItem(item.name, item.id);
    state = ListLoaded;
    // Whichever list comes last makes the choice for a service that was waiting.
    if (listsLoaded() && m_choicesPending)
        selectChoices();
    updateButtons();
}

void WigEditProfessional::slotServiceTypeList(bool result, const QVector<Network::CommonStrPair> &types)
{
    fillList(ui->comboBox_serviceType, m_serviceTypes, result, types);
}

void WigEditProfessional::slotGetAdvisoryType(bool result, const QVector<Network::CommonStrPair> &types)
{
    fillList(ui->comboBox_classify, m_classifications, result, types);
}

void WigEditProfessional::selectChoices()
{
    m_choicesPending = false;
    // No reply carries the service type's id: its name finds it.
    const int type = ui->comboBox_serviceType->findText(m_subject.servicename, Qt::MatchExactly);
    // An unknown name leaves the current entry, whereas an unknown classification below falls back
    // to the first one.
    if (type >= 0)
        ui->comboBox_serviceType->setCurrentIndex(type);
    const int classify = ui->comboBox_classify->findData(m_subject.weixinAdvisoryTypeId, Qt::UserRole,
                                                         Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->comboBox_classify->setCurrentIndex(classify >= 0 ? classify
                                                         : (ui->comboBox_classify->count() ? 0 : -1));
}

void WigEditProfessional::slotGetLawyerSubjectInfo(bool result, const QString &msg,
                                                   const ProfessionalNet::LawyerSubject &reply)
{
    // If A is asked for and then B, A's late reply carries the wrong id and is dropped. A reply
    // without an id passes, so that a failure can still be reported.
    if (m_requestedId.isEmpty() || (!reply.id.isEmpty() && reply.id != m_requestedId))
        return;
    if (!result) {
        Global::showErrorTip(msg);
        return;
    }
    // Kept whole, so that fields the form does not show go back unchanged when it is saved.
    m_subject = reply;
    ui->lineEdit_title->setText(reply.subject);
    ui->spinBox_professionalPrice->setValue(reply.price);
    ui->textEdit->setPlainText(reply.content);
    if (listsLoaded())
        selectChoices();
    else
        m_choicesPending = true;
    const bool readOnly =
        reply.status == ProfessionalNet::StatusListed || reply.status == ProfessionalNet::StatusWaitingReview;
    setMode(readOnly ? ModeView : ModeEdit);
}

// Overwrites only the five edited fields in a copy of m_subject. A box without a choice yields an
// empty id.
ProfessionalNet::LawyerSubject WigEditProfessional::collectForm() const
{
    ProfessionalNet::LawyerSubject subject = m_subject;
    subject.content = ui->textEdit->toPlainText();
    subject.price = ui->spinBox_professionalPrice->value();
    subject.serviceType = ui->comboBox_serviceType->currentData().toString();
    subject.subject = ui->lineEdit_title->text();
    subject.weixinAdvisoryTypeId = ui->comboBox_classify->currentData().toString();
    return subject;
}

void WigEditProfessional::sendSubject(int status)
{
    ProfessionalNet::LawyerSubject subject = collectForm();
    subject.status = status;
    // Blocks a second click until finishOperation or a failed transfer releases the buttons.
    setWaiting(true);
    m_option->updateOrAddLawyerSubject(subject);
}

void WigEditProfessional::on_pushButton_commit_clicked()
{
    sendSubject(ProfessionalNet::StatusWaitingReview);
}

void WigEditProfessional::on_pushButton_save_clicked()
{
    sendSubject(ProfessionalNet::StatusDraft);
}

// Sends only the id and the new status; the form's contents play no part.
void WigEditProfessional::on_pushButton_recall_clicked()
{
    qCDebug(lcApp).noquote() << "info.id" << m_subject.id;
    setWaiting(true);
    m_option->updateLawyerSubjectStatus(m_subject.id, ProfessionalNet::StatusDraft);
}

void WigEditProfessional::setWaiting(bool waiting)
{
    m_waiting = waiting;
    updateButtons();
}

void WigEditProfessional::updateButtons()
{
    // Saving before both lists are in would overwrite the stored type with
    // whatever stood first.
    ui->pushButton_commit->setEnabled(!m_waiting && listsLoaded());
    ui->pushButton_save->setEnabled(!m_waiting && listsLoaded());
    // Recalling sends no types, so it need not wait for the lists.
    ui->pushButton_recall->setEnabled(!m_waiting);
}

// Common end of saving, submitting and recalling. A refusal leaves the dialog open with its
// contents; a success tells the listeners before closing.
void WigEditProfessional::finishOperation(bool result, const QString &msg)
{
    setWaiting(false);
    if (!result) {
        Global::showErrorTip(QStringLiteral("操作失败,%1").arg(msg));
        return;
    }
    emit signalUpdateList();
    Global::showInfoTip(QStringLiteral("操作成功"));
    close();
}

void WigEditProfessional::slotUpdateLawyerSubjectStatus(bool result, const QString &msg)
{
    finishOperation(result, msg);
}

void WigEditProfessional::slotUpdateOrAddLawyerSubject(bool result, const QString &msg,
                                                       const ProfessionalNet::LawyerSubject &)
{
    finishOperation(result, msg);
}

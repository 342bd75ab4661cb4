/*
 * Lists the flow templates as cards and applies one to the case given in showForCase. Each Show
 * event requests the list afresh, and the reply rebuilds the card grid. Preview, new template and
 * import are further pages of the stacked widget, and each returns to page 0 by its signalReturn.
 * Applying a template and importing from another case both pass caseTakesTemplate, send their
 * request and close at once; the outcome arrives afterwards, and success is passed on by
 * signalAplyTemplateSucceed. Creating or deleting a template reloads the list once the service has
 * confirmed it.
 */
#include "case/DlgTemplateLibrary.h"
#include "ui_DlgTemplateLibrary.h"

#include "case/WidgetTemplateLibrary.h"
#include "case/WigImportTemplateFromCase.h"
#include "case/WigNewTemplate.h"
#include "case/WigTempaltePreview.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/UiUtils.h"

#include <QEvent>

namespace {
constexpr int GridColumns = 3;
const QString Succeeded = QStringLiteral("1");
} // namespace

DlgTemplateLibrary::DlgTemplateLibrary(QWidget *parent)
    : CommonDialog(QStringLiteral("流程模板库"), parent), ui(std::make_unique<Ui::DlgTemplateLibrary>())
{
    {
        // Only frame_template is kept from the form. It has to leave holder before the block ends,
        // since holder destroys its remaining children.
        QWidget holder;
        ui->setupUi(&holder);
        resize(holder.size());
        setContentWidget(ui->frame_template);
    }
    // Connects the button slots by name to the dialog itself, as setupUi only knew holder.
    connectFormSlotsByName(this);

    m_option = new LawCaseOption(this);
    connect(m_option, &LawCaseOption::signalGetLawCaseFlowTemplet, this,
            &DlgTemplateLibrary::slotGetLawCaseFlowTemplet);
    connect(m_option, &LawCaseOption::signalGetLawCaseFlowTempletInfo, this,
            &DlgTemplateLibrary::slotGetLawCaseFlowTempletInfo);
    connect(m_option, &LawCaseOption::signalDeleteLawCaseFlowTemplet, this,
            &DlgTemplateLibrary::slotDeleteLawCaseFlowTemplet);
    connect(m_option, &LawCaseOption::signalAddLawCaseFlowByTemplet, this,
            &DlgTemplateLibrary::slotAddLawCaseFlowByTemplet);
    connect(m_option, &LawCaseOption::signalImportLawCaseFlowStage, this,
            &DlgTemplateLibrary::slotImportLawCaseFlowStage);
    connect(m_option, &LawCaseOption::signalAddLawCaseFlowTemplet, this,
            &DlgTemplateLibrary::slotAddLawCaseFlowTemplet);
    // Lets eventFilter see the dialog's own Show event, which starts the loading.
    installEventFilter(this);

    m_preview = new WigTempaltePreview(this);
    connect(m_preview, &WigTempaltePreview::signalReturn, this, &DlgTemplateLibrary::slotShowFirstPage);
    connect(m_preview, &WigTempaltePreview::signalAplyTemplate, this, &DlgTemplateLibrary::slotApplyTemplet);
    ui->stackedWidget->addWidget(m_preview);

    m_newTemplate = new WigNewTemplate(this);
    connect(m_newTemplate, &WigNewTemplate::signalReturn, this, &DlgTemplateLibrary::slotShowFirstPage);
    // The new-template page reports its save itself. Its reply takes the same way as one from
    // m_option, so both give the same tip and reload the list.
    connect(m_newTemplate, &WigNewTemplate::signalNewTemplateReply, this,
            [this](const LawCaseNet::SaveTempletReply &reply) { slotAddLawCaseFlowTemplet(reply); });
    ui->stackedWidget->addWidget(m_newTemplate);

    m_import = new WigImportTemplateFromCase(this);
    connect(m_import, &WigImportTemplateFromCase::signalReturn, this, &DlgTemplateLibrary::slotShowFirstPage);
    connect(m_import, &WigImportTemplateFromCase::signalAplyTemplate, this,
            &DlgTemplateLibrary::slotAplyTemplateFromCase);
    ui->stackedWidget->addWidget(m_import);
    ui->stackedWidget->setCurrentIndex(0);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
DlgTemplateLibrary::~DlgTemplateLibrary() = default;

QString DlgTemplateLibrary::allUserId() const
{
    return Global::instance()->userInfo().allUserId;
}

QGridLayout *DlgTemplateLibrary::cardGrid() const
{
    return ui->gridLayout_weidget;
}

// The case and its stages are stored before show(), so they are in place when the user can first
// apply a template. An empty stageList means that the case has no flow yet and may take one.
void DlgTemplateLibrary::showForCase(const QString &lawCaseId, const QVector<LawCaseNet::Stage> &stageList)
{
    m_lawCaseId = lawCaseId;
    m_stageList = stageList;
    ++m_openCount;
    show();
}

bool DlgTemplateLibrary::eventFilter(QObject *watched, QEvent *event)
{
    // Every opening starts on the card page with fresh data, and the inner pages are also set
    // back, so none reappears where it was left last time.
    if (watched == this && event->type() == QEvent::Show) {
        m_option->getLawCaseFlowTemplet(allUserId());
        ui->stackedWidget->setCurrentIndex(0);
        m_preview->slotShowFirstPage();
        m_newTemplate->slotShowFirstPage();
        m_import->slotShowFirstPage();
    }
    return CommonDialog::eventFilter(watched, event);
}

void DlgTemplateLibrary::slotShowFirstPage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void DlgTemplateLibrary::on_pushButton_newTemplate_clicked()
{
    // Clears what an earlier, perhaps abandoned, template left in the page before it is shown.
    m_newTemplate->reset();
    ui->stackedWidget->setCurrentWidget(m_newTemplate);
}

void DlgTemplateLibrary::on_pushButton_importFromCase_clicked()
{
    m_import->reloadFirstPage();
    ui->stackedWidget->setCurrentWidget(m_import);
}

void DlgTemplateLibrary::slotGetLawCaseFlowTemplet(QVector<LawCaseNet::TempletInfoDetail> reply)
{
    // The grid is rebuilt on every reply, so the old cards must go or the new ones would land in
    // occupied cells.
    clearLayout(ui->gridLayout_weidget);
    // This first card stands for no stored template: it is given none, and its preview and delete
    // signals are not connected.
    auto *custom = new WidgetTemplateLibrary(ui->scrollAreaWidgetContents);
    connect(custom, &WidgetTemplateLibrary::signalApplyTemplet, this, &DlgTemplateLibrary::slotApplyTemplet);
    custom->setTempletLabelsVisible(false);
    ui->gridLayout_weidget->addWidget(custom, 0, 0);
    // Cell 0 is taken by the card above, so templates start at 1. With three columns the second
    // template is cell 2, in row 0 and column 2, and the third is cell 3, in row 1 and column 0.
    int cell = 1;
    for (const LawCaseNet::TempletInfoDetail &templet : qAsConst(reply)) {
        auto *card = new WidgetTemplateLibrary(ui->scrollAreaWidgetContents);
        connect(card, &WidgetTemplateLibrary::signalPreviewTemplet, this,
                &DlgTemplateLibrary::slotPreviewTemplet);
        connect(card, &WidgetTemplateLibrary::signalApplyTemplet, this,
                &DlgTemplateLibrary::slotApplyTemplet);
        connect(card, &WidgetTemplateLibrary::signalDeleteTemplet, this,
                &DlgTemplateLibrary::slotDeleteTemplet);
        card->setTemplet(templet);
        ui->gridLayout_weidget->addWidget(card, cell / GridColumns, cell % GridColumns);
        ++cell;
    }
}

void DlgTemplateLibrary::slotPreviewTemplet(QString templetId)
{
    if (!templetId.isEmpty())
        m_option->getLawCaseFlowTempletInfo(allUserId(), templetId);
}

// The page changes only now that the details are here, so the preview never opens with the
// previous template's content.
void DlgTemplateLibrary::slotGetLawCaseFlowTempletInfo(LawCaseNet::TempletInfoDetail reply)
{
    m_preview->setTemplet(reply);
    ui->stackedWidget->setCurrentWidget(m_preview);
}

// Guards both ways of giving the case a flow. It judges by the stages passed to showForCase, not
// by asking the service, and tells the user itself when it refuses, so callers just return.
bool DlgTemplateLibrary::caseTakesTemplate() const
{
    if (m_stageList.isEmpty())
        return true;
    Global::showErrorTip(QStringLiteral("该案件已使用过模板"));
    return false;
}

void DlgTemplateLibrary::slotApplyTemplet(QString templetId)
{
    if (!caseTakesTemplate())
        return;
    m_option->addLawCaseFlowByTemplet(allUserId(), m_lawCaseId, templetId);
    close();
}

// The dialog was closed when the request was sent, so a failure shows up only as a tip, and the
// opener hears only of success.
void DlgTemplateLibrary::slotAddLawCaseFlowByTemplet(LawCaseNet::UseTempletReply reply)
{
    if (reply.code != Succeeded) {
        Global::showErrorTip(QStringLiteral("模板应用失败"));
        return;
    }
    emit signalAplyTemplateSucceed(true);
    close();
}

void DlgTemplateLibrary::slotDeleteTemplet(QString templetId)
{
    if (!templetId.isEmpty())
        m_option->deleteLawCaseFlowTemplet(allUserId(), templetId);
}

// The card stays until the service confirms; then the list is requested again instead of removing
// the single card.
void DlgTemplateLibrary::slotDeleteLawCaseFlowTemplet(QString code)
{
    if (code != Succeeded) {
        Global::showErrorTip(QStringLiteral("删除模板失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除模板成功"));
    m_option->getLawCaseFlowTemplet(allUserId());
}

// Copies the stages of caseId into the current case and, if bSave is set, also stores them as a
// template. These are two independent requests: each has its own reply slot, and one can fail
// while the other succeeds.
void DlgTemplateLibrary::slotAplyTemplateFromCase(LawCaseNet::TempletInfoDetail stuTemplate, QString caseId,
                                                  bool bSave)
{
    if (!caseTakesTemplate())
        return;
    m_option->importLawCaseFlowStage(allUserId(), m_lawCaseId, caseId, QStringLiteral("0"));
    if (bSave)
        m_option->addLawCaseFlowTemplet(allUserId(), stuTemplate.name, stuTemplate.describe,
                                        stuTemplate.publisher, stuTemplate.templetType,
                                        stuTemplate.stageList);
    close();
}

void DlgTemplateLibrary::slotImportLawCaseFlowStage(QString code)
{
    if (code != Succeeded) {
        Global::showErrorTip(QStringLiteral("模板应用失败"));
        return;
    }
    emit signalAplyTemplateSucceed(true);
    close();
}

// Handles saves from the new-template page and those made along with an import, so either way the
// new card appears through a reload.
void DlgTemplateLibrary::slotAddLawCaseFlowTemplet(LawCaseNet::SaveTempletReply reply)
{
    if (reply.code != Succeeded) {
        Global::showErrorTip(QStringLiteral("新增模板失败"));
        return;
    }
    m_option->getLawCaseFlowTemplet(allUserId());
    Global::showInfoTip(QStringLiteral("新增模板成功"));
}

/*
 * Lists cases page by page, previews the clicked case's flow and passes a chosen template on with
 * the case's id. A change of type or keyword goes through reloadFirstPage to the pager, which
 * calls the request lambda; answers come back in slotGetLawCaseList, where the pager decides
 * whether they still count. A click asks for the flow, and the preview page appears only when
 * slotGetLawCaseFlowStage has it. Each list item carries its whole case record under
 * Qt::WhatsThisRole, and both the click and the apply step read it there.
 */
#include "case/WigImportTemplateFromCase.h"
#include "ui_WigImportTemplateFromCase.h"

#include "case/net/LawCaseOption.h"
#include "case/wigImportWidget.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "common/SheetDrawnRows.h"

#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {
QString allUserId()
{
    return Global::instance()->userInfo().allUserId;
}
} // namespace

WigImportTemplateFromCase::WigImportTemplateFromCase(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigImportTemplateFromCase>()),
      m_option(new LawCaseOption(this)), m_pager(new ListPager(this))
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox_caseType});
    {
        // Filling the combo is no choice of the user's and loads nothing.
        const QSignalBlocker blocker(ui->comboBox_caseType);
        // setupUi has already connected the slots by name, and the first item moves the index from
        // -1 to 0; unblocked, that would restart the pager before it has its request.
        ui->comboBox_caseType->addItem(QStringLiteral("全部"), QString());
    }
    m_model = new QStandardItemModel(ui->listView);
    ui->listView->setModel(m_model);
    ui->listView->setAlternatingRowColors(true);
    ui->listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview = new wigImportWidget(this);
    ui->stackedWidget->addWidget(m_preview);
    ui->stackedWidget->setCurrentIndex(0);

    connect(m_option, &LawCaseOption::signalGetCausenature, this,
            &WigImportTemplateFromCase::slotGetCausenature);
    connect(m_option, &LawCaseOption::signalGetLawCaseList, this,
            &WigImportTemplateFromCase::slotGetLawCaseList);
    connect(m_option, &LawCaseOption::signalGetLawCaseFlowStage, this,
            &WigImportTemplateFromCase::slotGetLawCaseFlowStage);
    // The first request asks for page 0, which the service answers as page 1.
    m_pager->setFirstPage(0);
    // Runs for each page asked for: the type is read from the combo at that moment, the keyword is
    // the one reloadFirstPage kept. The token goes along with the request, and slotGetLawCaseList
    // hands the answer's user data to accept.
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->getLawCaseList(allUserId(), page, QString(), QString(), QString(), QString(), m_keyword,
                                 QString(), ui->comboBox_caseType->currentData().toString(), QString(),
                                 PageSize, QString(), token);
    });
    m_pager->follow(ui->listView);
    connect(m_preview, &wigImportWidget::signalReturn, this, &WigImportTemplateFromCase::slotShowFirstPage);
    connect(m_preview, &wigImportWidget::signalAplyTemplate, this,
            &WigImportTemplateFromCase::slotAplyTemplate);
    installEventFilter(this);
}

WigImportTemplateFromCase::~WigImportTemplateFromCase() = default;

bool WigImportTemplateFromCase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show && !m_typesLoaded) {
        // Set first so that hiding and showing the page again does not ask twice;
        // slotGetCausenature appends, so a second answer would double the types.
        m_typesLoaded = true;
        m_option->getCausenature(allUserId());
    }
    return QWidget::eventFilter(watched, event);
}

void WigImportTemplateFromCase::slotGetCausenature(QVector<LawCaseNet::CaseCommonReply> reply)
{
    for (const LawCaseNet::CaseCommonReply &type : qAsConst(reply))
        ui->comboBox_caseType->addItem(type.name, type.id);
    // The first entry is already current and appending does not move it, so on the usual path no
    // change is signalled and no listing starts.
    ui->comboBox_caseType->setCurrentIndex(0);
}

void WigImportTemplateFromCase::reloadFirstPage()
{
    // The new listing starts before any row goes: emptying the list moves
    // the scroll bar, which must not page the former listing.
    m_keyword = ui->lineEdit->text();
    m_pager->restart();
}

void WigImportTemplateFromCase::on_pushButton_sarch_clicked()
{
    reloadFirstPage();
}

void WigImportTemplateFromCase::on_comboBox_caseType_currentIndexChanged(int)
{
    reloadFirstPage();
}

void WigImportTemplateFromCase::on_lineEdit_textChanged(const QString &)
{
    reloadFirstPage();
}

void WigImportTemplateFromCase::slotGetLawCaseList(LawCaseNet::LawCaseReply reply)
{
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    if (m_pager->firstOfListing()) {
        // Back to the top first: a scroll bar left at the former list's end
        // would otherwise page the new listing as soon as it is laid out.
        ui->listView->verticalScrollBar()->setValue(0);
        m_model->removeRows(0, m_model->rowCount());
    }
    // Reported before the empty check, so the pager learns the page numbers of an empty answer
    // too.
    m_pager->received(reply.pageNum, reply.totalPage);
    if (reply.list.isEmpty())
        return;
    for (const LawCaseNet::LawCase &lawCase : qAsConst(reply.list)) {
        auto *item = new QStandardItem(lawCase.name);
        item->setData(QVariant::fromValue(lawCase), Qt::WhatsThisRole);
        m_model->appendRow(item);
    }
}

void WigImportTemplateFromCase::on_listView_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const auto lawCase = index.data(Qt::WhatsThisRole).value<LawCaseNet::LawCase>();
    m_option->getLawCaseFlowStage(allUserId(), lawCase.lawCaseId);
}

void WigImportTemplateFromCase::slotGetLawCaseFlowStage(QVector<LawCaseNet::Stage> reply)
{
    m_preview->setCaseStages(reply);
    ui->stackedWidget->setCurrentWidget(m_preview);
}

void WigImportTemplateFromCase::slotAplyTemplate(LawCaseNet::TempletInfoDetail stuTemplate, bool bSave)
{
    // The preview is given only the stages, so the case id comes from the list's current row;
    // without one nothing is emitted, not even the return.
    const QModelIndex current = ui->listView->currentIndex();
    if (!current.isValid())
        return;
    const auto lawCase = current.data(Qt::WhatsThisRole).value<LawCaseNet::LawCase>();
    emit signalAplyTemplate(stuTemplate, lawCase.lawCaseId, bSave);
    emit signalReturn();
}

void WigImportTemplateFromCase::slotShowFirstPage()
{
    // Only the page changes; rows, type and keyword stay as they were.
    ui->stackedWidget->setCurrentIndex(0);
}

void WigImportTemplateFromCase::on_pushButton_return_clicked()
{
    emit signalReturn();
}

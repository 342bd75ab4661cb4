/*
 * Lets the user link cases to an advisory unit and choose which are hidden. Setting the unit,
 * changing the status filter or typing in the search box each leads to loadCaseList, and the
 * answer goes through slotGetAdvisoryUnitLawCaseList into the table model. The model collects the
 * user's changes until OK posts them. Unlike a form that closes on posting, this one stays open
 * until the service has confirmed.
 */
#include "advisory/DlgRelevanceCase.h"
#include "ui_DlgRelevanceCase.h"

#include "advisory/RelevanceCaseModel.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

// Compared with the row of comboBox_caseStaus, so the order of its entries must match.
enum CaseStatusFilter
{
    AllCases = 0,
    OpenCases = 1,
    ClosedCases = 2
};

// Gives the status code for the request. AllCases, and -1 when no row is selected, fall to the
// default and yield an empty text.
QString caseStatusText(int filter)
{
    switch (filter) {
    case OpenCases:
        return QStringLiteral("2101");
    case ClosedCases:
        return QStringLiteral("2102");
    default:
        return QString();
    }
}

} // namespace

DlgRelevanceCase::DlgRelevanceCase(QWidget *parent)
    : CommonDialog(QStringLiteral("关联案件"), parent), ui(std::make_unique<Ui::DlgRelevanceCase>()),
      m_option(new AdvisoryUnitOption(this)), m_model(nullptr)
{
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox_caseStaus});
    setTitle(QStringLiteral("关联案件"));
    // The form's own title is Designer's "Form"; the window bears the bar's.
    setWindowTitle(QStringLiteral("关联案件"));
    {
        // The form opens on the cases in progress without asking yet.
        const QSignalBlocker blocker(ui->comboBox_caseStaus);
        ui->comboBox_caseStaus->setCurrentIndex(OpenCases);
    }
    QTableView *table = ui->tableView;
    m_model = new RelevanceCaseModel(table);
    // The model must be set before the resize modes below, which refer to columns 0 and 1 and need
    // them to exist.
    table->setModel(m_model);
    table->setAlternatingRowColors(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    // A hidden header still lays out its columns, so the resize modes set on it keep working.
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // The names take what the hide choice beside them leaves; a long name
    // keeps to its one line and ends in an ellipsis (a second line would be
    // cut by the row).
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(scaleByDpi(40));
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryUnitLawCaseList, this,
            &DlgRelevanceCase::slotGetAdvisoryUnitLawCaseList);
    connect(m_option, &AdvisoryUnitOption::signalUpdateLawCaseRelation, this,
            &DlgRelevanceCase::slotUpdateLawCaseRelation);
}

DlgRelevanceCase::~DlgRelevanceCase() = default;

// Loads at once, with whatever filter and search text the form holds.
void DlgRelevanceCase::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    loadCaseList();
}

// Each call takes a new number from m_generation, which comes back with the reply. Typing three
// letters sends three requests, and only the answer to the third passes isCurrent().
void DlgRelevanceCase::loadCaseList()
{
    m_option->getAdvisoryUnitLawCaseList(Global::instance()->userInfo().allUserId, m_advisoryUnitId,
                                         caseStatusText(ui->comboBox_caseStaus->currentIndex()),
                                         ui->lineEdit_sarch->text(), m_generation.next());
}

void DlgRelevanceCase::on_lineEdit_sarch_textChanged(const QString &)
{
    loadCaseList();
}

void DlgRelevanceCase::on_comboBox_caseStaus_currentIndexChanged(int)
{
    loadCaseList();
}

void DlgRelevanceCase::slotGetAdvisoryUnitLawCaseList(QVector<AdvisoryUnitNet::UnitRelevanceCase> cases)
{
    // Only the newest filter's answer is shown.
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    // The vector is this slot's own copy, so it can be adjusted before the model receives it.
    for (AdvisoryUnitNet::UnitRelevanceCase &relevance : cases) {
        // A case of another unit is offered as not linked to this one.
        if (relevance.advisoryUnitId != m_advisoryUnitId) {
            relevance.linked = false;
            relevance.hidden = false;
        }
    }
    m_model->clear();
    m_model->setCaseList(cases);
}

void DlgRelevanceCase::on_pushButton_ok_clicked()
{
    const QVector<AdvisoryUnitNet::UnitRelevanceCase> changed = m_model->changedCases();
    // Without changes there is nothing to post, and the form just closes.
    if (changed.isEmpty()) {
        close();
        return;
    }
    m_option->updateLawCaseRelation(Global::instance()->userInfo().allUserId, m_advisoryUnitId, changed);
}

// After a failure the form stays open with the choices intact, so the user can press OK again.
void DlgRelevanceCase::slotUpdateLawCaseRelation(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("关联案件失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("关联案件成功"));
    emit signalUpdateUnit();
    close();
}

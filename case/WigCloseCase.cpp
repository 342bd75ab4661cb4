/*
 * Closes or reopens one case through a single request object. setCaseInfo stores the case id and
 * the wanted status, then either shows the dialog to ask for a reason or sends the request at
 * once. Showing the dialog fetches the list of reasons, and the confirm button sends the stored id
 * and status with the chosen text, so setCaseInfo has to run before it. The answer to either
 * request leaves through signalCloseLawCase.
 */
#include "case/WigCloseCase.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "ui_WigCloseCase.h"

#include <QEvent>

namespace {
const QString kClosed = QStringLiteral("2102");
const QString kInProgress = QStringLiteral("2101");
} // namespace

WigCloseCase::WigCloseCase(QWidget *parent)
    : CommonDialog(QStringLiteral("结案原因"), parent), ui(std::make_unique<Ui::WigCloseCase>()),
      m_caseOption(new LawCaseOption(this))
{
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox_endCaseRecord});
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseCloseRecord, this,
            &WigCloseCase::slotGetLawCaseCloseRecord);
    connect(m_caseOption, &LawCaseOption::signalCloseLawCase, this, &WigCloseCase::signalCloseLawCase);
    installEventFilter(this);
}

WigCloseCase::~WigCloseCase() = default;

void WigCloseCase::setCaseInfo(const QString &lawCaseId, const QString &status)
{
    // Any status but the two known ones would be sent empty or unknown and
    // could leave the case in no state at all.
    if (status != kClosed && status != kInProgress)
        return;
    m_lawCaseId = lawCaseId;
    m_status = status;
    if (status == kClosed) {
        show();
        return;
    }
    // A reopen carries no reason: the one last picked may belong to another case.
    m_caseOption->closeLawCase(Global::instance()->userInfo().allUserId, m_lawCaseId, m_status, QString());
}

void WigCloseCase::slotGetLawCaseCloseRecord(QStringList list)
{
    // Clearing first keeps a second showing from listing the reasons twice. Empty entries are
    // dropped because the confirm button refuses an empty reason.
    ui->comboBox_endCaseRecord->clear();
    for (const QString &reason : qAsConst(list)) {
        if (!reason.isEmpty())
            ui->comboBox_endCaseRecord->addItem(reason);
    }
}

bool WigCloseCase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        m_caseOption->getLawCaseCloseRecord(Global::instance()->userInfo().allUserId);
    return CommonDialog::eventFilter(watched, event);
}

void WigCloseCase::on_pushButton_ok_clicked()
{
    const QString reason = ui->comboBox_endCaseRecord->currentText();
    if (reason.isEmpty()) {
        Global::showErrorTip(QStringLiteral("原因不能为空"));
        return;
    }
    m_caseOption->closeLawCase(Global::instance()->userInfo().allUserId, m_lawCaseId, m_status, reason);
    // The dialog closes without waiting for the answer, so a refusal is known only to whoever
    // listens to signalCloseLawCase.
    close();
}

void WigCloseCase::on_pushButton_cancle_clicked()
{
    close();
}

/*
 * Copies a case's details into labels and a grid of payment tiles. setCaseDetail is the full
 * refresh: it empties the panel, then fills in the main data, members, payments and clients.
 * setCaseInfo and setMembers can also be called alone to refresh their own labels, and then leave
 * the payments and clients as they are.
 */
#include "case/CaseInfoShow.h"

#include "case/WigMoneyAccount.h"
#include "common/UiUtils.h"
#include "ui_CaseInfoShow.h"

namespace {

// Compared with the case's nature name to choose the amount caption, so it must match that text
// exactly.
const QString CriminalCase = QStringLiteral("刑事案件");

// The amount is inserted as text, without parsing or rounding: "12000" becomes "12000 元". An empty
// amount still shows the unit.
QString amountText(const QString &amount)
{
    return QStringLiteral("%1 元").arg(amount);
}

QString lawyerNames(const QVector<Network::LawyerInfo> &members)
{
    QStringList names;
    for (const Network::LawyerInfo &member : members)
        names << member.realname;
    return names.join(QLatin1Char(','));
}

} // namespace

// The panel owns the generated ui object and deletes it in the destructor; the widgets themselves
// are children of the panel.
CaseInfoShow::CaseInfoShow(QWidget *parent) : QWidget(parent), ui(new Ui::CaseInfoShow)
{
    ui->setupUi(this);
}

CaseInfoShow::~CaseInfoShow()
{
    delete ui;
}

void CaseInfoShow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The scroll area sizes the rows before the sheet's font reaches their
    // labels; where the page is too short for them, it grows them to their
    // true minimum while they are being shown, a resize Qt never lays out.
    // Laid out again now, the rows have the height their font gives from
    // the first picture on.
    ui->scrollAreaWidgetContents->layout()->invalidate();
}

void CaseInfoShow::clearInfo()
{
    // A new value label in the form has to be added here as well, or it can keep the previous
    // case's text when no new one is set.
    const QList<QLabel *> values{ui->label_caseNameCaseInfoShow,
                                 ui->label_ajlx,
                                 ui->label_reason,
                                 ui->label_litigant,
                                 ui->label_procedure,
                                 ui->label_acceptOrg,
                                 ui->label_acceptID,
                                 ui->label_lawID,
                                 ui->label_biaodi,
                                 ui->label_chargeType,
                                 ui->label_lawFee,
                                 ui->label_beizhuCaseInfoShow,
                                 ui->label_undertaker,
                                 ui->label_mandator};
    for (QLabel *label : values)
        label->clear();
    // The tiles are created anew for each case, so the old ones must go or they would share grid
    // cells with the new.
    clearLayout(ui->gridLayout_Account);
}

void CaseInfoShow::setCaseDetail(const LawCaseNet::CaseDetailTwo &detail)
{
    // Comes first, since the payment loop below adds tiles starting from the first cell again.
    clearInfo();
    setCaseInfo(detail.lawCaseInfo);
    setMembers(detail.lawCaseMember);

    const QVector<LawCaseNet::LawCaseMoney> &payments = detail.lawCaseMoney;
    for (int j = 0; j < payments.size(); ++j) {
        auto *row = new WigMoneyAccount(this);
        // The tile only displays here, as this panel sends no changes.
        row->setEditable(false);
        row->setData(payments.at(j));
        // The last payment has no successor, so its arrow is hidden. A single payment therefore
        // shows none.
        if (j == payments.size() - 1)
            row->setArrowHidden(true);
        ui->gridLayout_Account->addWidget(row, j / m_accountColumns, j % m_accountColumns,
                                          Qt::AlignLeft | Qt::AlignTop);
    }

    // An empty contact list leaves the label blank.
    QStringList clients;
    for (const UserContactNet::ContactListItem &contact : detail.contactsList)
        clients << contact.name;
    ui->label_mandator->setText(clients.join(QLatin1Char(',')));
}

void CaseInfoShow::setCaseInfo(const LawCaseNet::LawCaseInfo &info)
{
    ui->label_caseNameCaseInfoShow->setText(info.name);
    // The cause names are joined without a separator, so they read as one continuous text.
    ui->label_reason->setText(info.causeNames.join(QString()));
    ui->label_litigant->setText(info.litigationrolename);
    ui->label_procedure->setText(info.hearprocedurename);
    ui->label_acceptOrg->setText(info.courtname);
    ui->label_lawID->setText(info.casenum);
    ui->label_acceptID->setText(info.courtnum);
    ui->label_biaodi->setText(amountText(info.targetmoney));
    ui->label_chargeType->setText(info.chargeTypeName);
    ui->label_lawFee->setText(amountText(info.servermoney));
    ui->label_beizhuCaseInfoShow->setText(info.description);
    ui->label_ajlx->setText(info.causenaturename);
    ui->label_createTime->setText(info.starttime);
    // Set on every call, for both outcomes, so that switching from a criminal case to another kind
    // also restores the ordinary caption.
    ui->label_9_bde->setText(info.causenaturename == CriminalCase ? QStringLiteral("涉案金额：")
                                                                  : QStringLiteral("标的额："));
}

void CaseInfoShow::setMembers(const QVector<Network::LawyerInfo> &members)
{
    // Replaces the whole text, so members must be the complete list and not just the additions.
    ui->label_undertaker->setText(lawyerNames(members));
}

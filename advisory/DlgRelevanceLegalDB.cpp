/*
 * Lets the user tick the legal databases linked to one advisory unit and saves the ticks as one
 * complete list. Setting the unit id empties the rows, locks the save button and requests the
 * unit's databases through the option object. A successful answer fills the model and unlocks the
 * button. The click then sends the ticked ids, and the result of that update comes back as a tip,
 * with the dialog closing on success.
 */
#include "advisory/DlgRelevanceLegalDB.h"
#include "ui_DlgRelevanceLegalDB.h"

#include "advisory/RelevanceLegalDBModel.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "document/net/LegalDatabaseOption.h"

#include <QHeaderView>

DlgRelevanceLegalDB::DlgRelevanceLegalDB(QWidget *parent)
    : CommonDialog(QStringLiteral("关联资料库"), parent), ui(std::make_unique<Ui::DlgRelevanceLegalDB>()),
      m_option(new LegalDatabaseOption(this)), m_model(nullptr)
{
    setupForm(*ui);
    setTitle(QStringLiteral("关联资料库"));
    // The form's own title is Designer's "Form"; the window bears the bar's.
    setWindowTitle(QStringLiteral("关联资料库"));
    XTableView *table = ui->tableView;
    m_model = new RelevanceLegalDBModel(table);
    table->setModel(m_model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    // Without tracking, Qt delivers mouse moves only while a button is held, which is too few for
    // a hover shade.
    table->setMouseTracking(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(scaleByDpi(40));
    connect(m_option, &LegalDatabaseOption::sigGetUnitLegalDatabaseList, this,
            &DlgRelevanceLegalDB::OnGetUnitLegalDatabaseList);
    connect(m_option, &LegalDatabaseOption::sigUpdateLegalDatabaseUnit, this,
            &DlgRelevanceLegalDB::OnUpdateLegalDatabaseUnit);
    connect(table, &XTableView::sigHoverRow, this, &DlgRelevanceLegalDB::slotHoverRow);
}

// The destructor is defined here because the header only forward-declares the Ui class, and
// unique_ptr needs the complete type to delete it.
DlgRelevanceLegalDB::~DlgRelevanceLegalDB() = default;

void DlgRelevanceLegalDB::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    // Ticks of another unit must not be saved as this one's.
    m_model->setLegalDatabaseList({});
    ui->pushButton->setEnabled(false);
    m_option->getUnitLegalDatabaseList(advisoryUnitId);
}

void DlgRelevanceLegalDB::OnGetUnitLegalDatabaseList(bool res,
                                                     QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> infos)
{
    // A failed answer leaves the rows empty and the button disabled, as setAdvisoryUnitId() left
    // them. Enabling it here would let the user save an empty set over the unit's links.
    if (!res)
        return;
    m_model->setLegalDatabaseList(infos);
    ui->pushButton->setEnabled(true);
}

void DlgRelevanceLegalDB::OnUpdateLegalDatabaseUnit(bool res)
{
    // On failure the dialog stays open with its ticks, so the user can press the button again.
    if (!res) {
        Global::showErrorTip(QStringLiteral("关联失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("关联成功"));
    close();
}

void DlgRelevanceLegalDB::on_pushButton_clicked()
{
    // With nothing ticked the list is empty and is still sent, since the ids stand for the whole
    // set and not for changes.
    QStringList ids;
    for (const LegalDatabaseNet::UnitLegalDatabaseInfo &database : m_model->checkedLegalDatabases())
        ids << database.legalDatabaseId;
    m_option->updateLegalDatabaseUnit(ids, m_advisoryUnitId);
}

void DlgRelevanceLegalDB::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}

/*
 * Shows the documents of a case as a tree that CaseDocTreeLoader fills through the model, and
 * emits the ticked ones on confirmation.
 */
#include "case/DlgInstrumentSelect.h"

#include "ui_DlgInstrumentSelect.h"

#include "case/CaseDocTreeLoader.h"
#include "common/UiUtils.h"

#include <QStandardItemModel>

DlgInstrumentSelect::DlgInstrumentSelect(QWidget *parent)
    : CommonDialog(tr("选择文书"), parent), ui(std::make_unique<Ui::DlgInstrumentSelect>())
{
    setupForm(*ui);
    m_model = new QStandardItemModel(ui->treeView);
    m_tree = new CaseDocTreeLoader(m_model, this);
    // Items of a standard model are editable by default, so a double click would otherwise open an
    // editor on the entry.
    ui->treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->treeView->setFocusPolicy(Qt::NoFocus);
    ui->treeView->setHeaderHidden(true);
    ui->treeView->setModel(m_model);
    ui->treeView->setIconSize(QSize(scaleByDpi(22), scaleByDpi(22)));
}

DlgInstrumentSelect::~DlgInstrumentSelect() = default;

void DlgInstrumentSelect::setInfo(const QString &caseName, const QString &lawCaseId)
{
    m_tree->load(caseName, lawCaseId);
}

void DlgInstrumentSelect::on_pushButton_clicked()
{
    // Emitted without checking that anything is ticked.
    emit sigSelectFiles(m_tree->checkedFiles());
    close();
}

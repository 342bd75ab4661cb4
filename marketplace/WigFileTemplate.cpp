/*
 * Lists the sample files of a stage link and opens one on a double click. loadTemplateFiles sends
 * the request, slotGetTemplateFileList hands the answer to the model, and a double click downloads
 * the row's file to a local path, which slotDownloadFinished opens. The table stays hidden until a
 * list with at least one file has arrived.
 */
#include "marketplace/WigFileTemplate.h"
#include "ui_WigFileTemplate.h"

#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "marketplace/FlowTemplateFileModel.h"
#include "marketplace/net/SelvardOrderOption.h"
#include "network/net/FileNetOption.h"

#include <QHeaderView>

WigFileTemplate::WigFileTemplate(QWidget *parent)
    : CommonDialog(tr("文档范例"), parent), ui(new Ui::WigFileTemplate), m_files(new FileNetOption(this)),
      m_option(new SelvardOrderOption(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("WigFileTemplate"));
    QTableView *table = ui->tableView;
    m_model = new FlowTemplateFileModel(table);
    table->setModel(m_model);
    table->horizontalHeader()->setObjectName(QStringLiteral("WigCaseDetailsThird"));
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    table->hide();

    connect(m_option, &SelvardOrderOption::signalGetTemplateFileList, this,
            &WigFileTemplate::slotGetTemplateFileList);
    connect(m_files, &NetworkOption::signalDownloadFinished, this, &WigFileTemplate::slotDownloadFinished);
}

WigFileTemplate::~WigFileTemplate() = default;

void WigFileTemplate::loadTemplateFiles(const QString &stageLinkId)
{
    m_option->getTemplateFileList(stageLinkId);
}

void WigFileTemplate::slotGetTemplateFileList(bool result, const QVector<Network::AllFileModel> &files)
{
    // A failed answer leaves the rows and the table's visibility as they were.
    if (!result)
        return;
    m_model->setRows(files);
    QHeaderView *header = ui->tableView->horizontalHeader();
    // Columns 1 and 2 get a fixed width scaled to the screen, and column 0 stretches over what is
    // left.
    header->resizeSection(1, scaleByDpi(120));
    header->resizeSection(2, scaleByDpi(120));
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->tableView->setVisible(!files.isEmpty());
}

void WigFileTemplate::on_tableView_doubleClicked(const QModelIndex &index)
{
    const Network::AllFileModel file = m_model->rowAt(index.row());
    // The id names the folder of the local copy, so a row without one cannot be downloaded.
    if (file.allFileId.isEmpty())
        return;
    // Each stored file has a folder of its own: another file of the same
    // name never writes over the copy that one is open from.
    const QString target = ownCopyPath(getContractDir(), file.allFileId, file.name);
    // An empty target means there is no usable local path, and the double click then does nothing.
    if (!target.isEmpty())
        m_files->downloadFile(file.id, file.allFileId, file.url, target, QString());
}

void WigFileTemplate::slotDownloadFinished(const QString &fileName)
{
    openDownloadedFile(fileName);
}

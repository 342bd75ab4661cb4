#include "common/WidAddFile.h"
#include "ui_WidAddFile.h"

#include "common/UiUtils.h"
#include "common/WigFile.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>

namespace {

// Rows are laid out for 40 px chips with 2 px between them.
const int kRowPitch = 42;
const int kTableExtra = 2;
const int kEmptyHeight = 5;

// Each cell holds its chip in a small holder, so that closing ranks after a
// removal moves the chips themselves: a chip keeps a download it has started.
// The chip fills its cell, half the list's width, so a name is shortened
// only where the list itself leaves no room for it.
QWidget *holderFor(WigFile *chip)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(chip);
    return holder;
}

} // namespace

WidAddFile::WidAddFile(const QString &downloadFolder, QWidget *parent, bool closable)
    : QWidget(parent), ui(new Ui::WidAddFile), m_closable(closable), m_downloadFolder(downloadFolder)
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setColumnCount(2);
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The table is always exactly as high as its rows.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setRowCount(0);
    table->setFixedHeight(0);
    table->hide();
    setFixedHeight(kEmptyHeight);
}

WidAddFile::~WidAddFile()
{
    delete ui;
}

void WidAddFile::setDownloadFolder(const QString &folder)
{
    m_downloadFolder = folder;
}

WigFile *WidAddFile::chipAt(int row, int column) const
{
    QWidget *holder = ui->tableWidget->cellWidget(row, column);
    return holder ? holder->findChild<WigFile *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void WidAddFile::addLocalFiles(const QStringList &paths)
{
    if (!paths.isEmpty())
        ui->tableWidget->show();
    for (const QString &path : paths) {
        Network::AllFileModel file;
        file.name = QFileInfo(path).fileName();
        file.path = path;
        addFileChip(file, true);
    }
}

void WidAddFile::addFileChip(const Network::AllFileModel &file, bool recordPath)
{
    auto *chip = new WigFile(this, m_closable);
    connect(chip, &WigFile::signalDeleteFile, this, &WidAddFile::slotDeleteFile);
    chip->setDownloadFolder(m_downloadFolder);
    // Only what the user added here is a local file: a record of the
    // service is its file however the record marks itself.
    Network::AllFileModel shown = file;
    shown.isLocal = recordPath;
    chip->setFileInfo(shown);
    placeChip(chip);
    if (recordPath)
        m_addedPaths << file.path;
}

void WidAddFile::placeChip(WigFile *chip)
{
    QTableWidget *table = ui->tableWidget;
    const int rows = table->rowCount();
    int row = rows - 1;
    int column = 1;
    if (2 * rows == m_chipCount) {
        table->insertRow(rows);
        row = rows;
        column = 0;
    }
    // Under the application style sheet a polished chip is 40 px high.
    chip->ensurePolished();
    table->setRowHeight(row, chip->height());
    table->setCellWidget(row, column, holderFor(chip));
    ++m_chipCount;
    updateHeights();
}

void WidAddFile::updateHeights()
{
    ui->tableWidget->setFixedHeight(kRowPitch * ui->tableWidget->rowCount() + kTableExtra);
    setFixedHeight(ui->tableWidget->height() + scaleByDpi(8));
}

void WidAddFile::removeAllChips()
{
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (WigFile *chip = chipAt(row, column))
                chip->deleteLater();
        }
    }
    // Clearing the table schedules the holders for deletion.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(2);
    m_chipCount = 0;
}

void WidAddFile::clear(bool resetLists)
{
    removeAllChips();
    if (resetLists) {
        m_deletedIds.clear();
        m_addedPaths.clear();
    }
    m_keptIds.clear();
    ui->tableWidget->hide();
    setFixedHeight(kEmptyHeight);
}

void WidAddFile::setFileList(const QVector<Network::AllFileModel> &files, bool resetLists, bool recordKeptIds)
{
    clear(resetLists);
    if (!files.isEmpty())
        ui->tableWidget->show();
    for (const Network::AllFileModel &file : files) {
        addFileChip(file, false);
        if (recordKeptIds && !file.allFileId.isEmpty())
            m_keptIds << file.allFileId;
    }
}

void WidAddFile::slotDeleteFile()
{
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            WigFile *chip = chipAt(row, column);
            if (!chip || chip != sender())
                continue;
            const Network::AllFileModel file = chip->fileInfo();
            if (!file.allFileId.isEmpty()) {
                m_deletedIds << file.allFileId;
                m_keptIds.removeOne(file.allFileId);
            }
            m_addedPaths.removeOne(file.path);
            chip->setParent(nullptr);
            chip->deleteLater();
            table->removeCellWidget(row, column);
            --m_chipCount;
            relayoutChips();
            return;
        }
    }
    table->setFixedHeight(kRowPitch * table->rowCount() + kTableExtra);
    if (table->rowCount() == 0) {
        table->hide();
        setFixedHeight(kEmptyHeight);
    }
}

void WidAddFile::relayoutChips()
{
    QTableWidget *table = ui->tableWidget;
    QVector<WigFile *> chips;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            if (WigFile *chip = chipAt(row, column)) {
                // Out of its holder before the table discards the holder.
                chip->setParent(this);
                chips << chip;
            }
        }
    }
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(2);
    m_chipCount = 0;
    table->hide();
    setFixedHeight(kEmptyHeight);
    if (!chips.isEmpty())
        table->show();
    for (WigFile *chip : chips)
        placeChip(chip);
}

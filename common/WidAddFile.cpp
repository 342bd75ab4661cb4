#include "common/WidAddFile.h"
#include "ui_WidAddFile.h"

#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "common/WigFile.h"

#include <QFileInfo>
#include <QResizeEvent>

#include <utility>

namespace {

// Rows are laid out for 40 px chips with 2 px between them.
const int kAttachmentRowPitch = 42;
const int kAttachmentChipHeight = 40;
const int kAttachmentTableExtra = 2;
const int kAttachmentEmptyHeight = 5;

// The files of one row: one or two.
struct AttachmentRowFiles
{
    QVector<AttachmentEntry> files;
};

// One row of the list: two chips side by side, each half the row, so a
// name is shortened only where the list itself leaves no room for it.
class AttachmentChipRow final : public QWidget
{
public:
    AttachmentChipRow(QWidget *parent, bool closable) : QWidget(parent)
    {
        setFixedHeight(kAttachmentRowPitch);
        for (WigFile *&chip : m_chips)
            chip = new WigFile(this, closable);
    }

    // Both chips, the hidden one too.
    WigFile *chipWidget(int column) const { return m_chips[column]; }
    WigFile *chip(int column) const
    {
        return column >= 0 && column < 2 && !m_chips[column]->isHidden() ? m_chips[column] : nullptr;
    }
    // The file a chip of this row shows (serial 0: none).
    int serialOf(const QObject *chip) const
    {
        for (int column = 0; column < 2; ++column) {
            if (m_chips[column] == chip)
                return m_serials[column];
        }
        return 0;
    }

    void showFiles(const AttachmentRowFiles &row)
    {
        // A chip that shows one of the row's files keeps it, wherever it
        // stands: after a removal closes ranks, a download it started stays
        // with its file.
        const int count = row.files.size();
        if ((count > 0 && m_serials[1] == row.files.at(0).serial) ||
            (count > 1 && m_serials[0] == row.files.at(1).serial)) {
            std::swap(m_chips[0], m_chips[1]);
            std::swap(m_serials[0], m_serials[1]);
            placeChips();
        }
        for (int column = 0; column < 2; ++column) {
            WigFile *chip = m_chips[column];
            if (column >= count) {
                chip->hide();
                m_serials[column] = 0;
                continue;
            }
            const AttachmentEntry &entry = row.files.at(column);
            if (m_serials[column] != entry.serial) {
                m_serials[column] = entry.serial;
                chip->showFile(entry.file, entry.downloadFolder);
            }
            chip->show();
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeChips();
    }

private:
    void placeChips()
    {
        const int half = width() / 2;
        m_chips[0]->setGeometry(0, 0, half, kAttachmentChipHeight);
        m_chips[1]->setGeometry(half, 0, width() - half, kAttachmentChipHeight);
    }

    WigFile *m_chips[2] = {nullptr, nullptr};
    int m_serials[2] = {0, 0};
};

} // namespace

Q_DECLARE_METATYPE(AttachmentRowFiles)

WidAddFile::WidAddFile(const QString &downloadFolder, QWidget *parent, bool closable)
    : QWidget(parent), ui(new Ui::WidAddFile), m_closable(closable), m_downloadFolder(downloadFolder)
{
    ui->setupUi(this);
    RowWidgetView *rows = ui->tableWidget;
    // The list is always exactly as high as its rows; the form around it scrolls.
    rows->setFitsRows(true);
    rows->setRowWidgets(
        [this](QWidget *parent) {
            auto *row = new AttachmentChipRow(parent, m_closable);
            for (int column = 0; column < 2; ++column)
                connect(row->chipWidget(column), &WigFile::signalDeleteFile, this,
                        &WidAddFile::slotDeleteFile);
            return row;
        },
        [](QWidget *row, const QVariant &record) {
            static_cast<AttachmentChipRow *>(row)->showFiles(record.value<AttachmentRowFiles>());
        });
    connect(rows, &RowWidgetView::rowsHeightChanged, this, &WidAddFile::fitHeight);
    rows->hide();
    setFixedHeight(kAttachmentEmptyHeight);
}

WidAddFile::~WidAddFile()
{
    delete ui;
}

void WidAddFile::setDownloadFolder(const QString &folder)
{
    m_downloadFolder = folder;
}

WigFile *WidAddFile::chipAt(int row, int column)
{
    auto *shown = static_cast<AttachmentChipRow *>(ui->tableWidget->rowWidget(row));
    return shown ? shown->chip(column) : nullptr;
}

QVariant WidAddFile::rowRecord(int row) const
{
    return QVariant::fromValue(AttachmentRowFiles{m_entries.mid(2 * row, 2)});
}

void WidAddFile::appendFiles(const QVector<Network::AllFileModel> &files, bool local)
{
    if (files.isEmpty())
        return;
    RowWidgetView *rows = ui->tableWidget;
    const int firstNew = m_entries.size();
    for (const Network::AllFileModel &file : files) {
        // Only what the user added here is a local file: a record of the
        // service is its file however the record marks itself.
        Network::AllFileModel shown = file;
        shown.isLocal = local;
        m_entries.append(AttachmentEntry{m_nextSerial++, shown, m_downloadFolder});
    }
    // A row left half full takes the first new file.
    int row = firstNew / 2;
    if (firstNew % 2 == 1)
        rows->setRecord(row++, rowRecord(firstNew / 2));
    QVector<QVariant> records;
    for (; 2 * row < m_entries.size(); ++row)
        records.append(rowRecord(row));
    rows->appendRecords(records);
    rows->show();
    if (local) {
        for (row = firstNew / 2; row < rows->rowCount(); ++row)
            rows->rowWidget(row);
    }
    fitHeight();
}

void WidAddFile::addLocalFiles(const QStringList &paths)
{
    QVector<Network::AllFileModel> files;
    for (const QString &path : paths) {
        Network::AllFileModel file;
        file.name = QFileInfo(path).fileName();
        file.path = path;
        files.append(file);
    }
    appendFiles(files, true);
    m_addedPaths << paths;
}

void WidAddFile::clear(bool resetLists)
{
    m_entries.clear();
    ui->tableWidget->clearRecords();
    if (resetLists) {
        m_deletedIds.clear();
        m_addedPaths.clear();
    }
    m_keptIds.clear();
    ui->tableWidget->hide();
    setFixedHeight(kAttachmentEmptyHeight);
}

void WidAddFile::setFileList(const QVector<Network::AllFileModel> &files, bool resetLists, bool recordKeptIds)
{
    clear(resetLists);
    appendFiles(files, false);
    if (!recordKeptIds)
        return;
    for (const Network::AllFileModel &file : files) {
        if (!file.allFileId.isEmpty())
            m_keptIds << file.allFileId;
    }
}

void WidAddFile::slotDeleteFile()
{
    auto *row = dynamic_cast<AttachmentChipRow *>(sender() ? sender()->parent() : nullptr);
    const int serial = row ? row->serialOf(sender()) : 0;
    int index = 0;
    while (index < m_entries.size() && m_entries.at(index).serial != serial)
        ++index;
    if (serial == 0 || index == m_entries.size())
        return;
    const Network::AllFileModel file = m_entries.at(index).file;
    if (!file.allFileId.isEmpty()) {
        m_deletedIds << file.allFileId;
        m_keptIds.removeOne(file.allFileId);
    }
    m_addedPaths.removeOne(file.path);
    m_entries.remove(index);
    // The files after it close ranks.
    RowWidgetView *rows = ui->tableWidget;
    const int rowsLeft = (m_entries.size() + 1) / 2;
    for (int changed = index / 2; changed < rowsLeft; ++changed)
        rows->setRecord(changed, rowRecord(changed));
    if (rows->rowCount() > rowsLeft)
        rows->removeRecord(rowsLeft);
    if (m_entries.isEmpty()) {
        rows->hide();
        setFixedHeight(kAttachmentEmptyHeight);
        return;
    }
    fitHeight();
}

void WidAddFile::fitHeight()
{
    if (m_entries.isEmpty())
        return;
    setFixedHeight(ui->tableWidget->rowsHeight() + kAttachmentTableExtra + scaleByDpi(8));
}

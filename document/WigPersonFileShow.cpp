/*
 * Shows one person's files as a foldable block: a header above a tile grid that is always tall
 * enough for its rows. m_files mirrors what the grid was given, because a resize lays the tiles
 * out again from it through setFiles. Changes in the number of tiles or in folding go through
 * updateHeight, which sizes the grid and then the block. eventFilter handles what the child
 * widgets don't report by signals: resizing, dropped files and clicks on the fold label. Clicks
 * and rename answers from the grid are passed on as the block's own signals.
 */
#include "document/WigPersonFileShow.h"

#include "ui_WigPersonFileShow.h"

#include "common/Constants.h"
#include "common/ElidedText.h"
#include "common/Global.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "document/TableWidget.h"
#include "document/WigFileIconShow.h"
#include "network/net/ImageThread.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMargins>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace {

// Each grid row is one tile high plus a small gap.
int rowPitch()
{
    // The tile height is scaled by itself, exactly as the tile does it; scaling the sum could
    // round differently and cut off a pixel per row.
    return scaleByDpi(FILE_TILE_SIZE.height()) + scaleByDpi(6);
}

} // namespace

WigPersonFileShow::WigPersonFileShow(int kind, QWidget *parent)
    : QWidget(parent), ui(new Ui::WigPersonFileShow), m_grid(new TableWidget(kind, this, false)),
      m_avatarSize(scaledAvatarSize40().width())
{
    ui->setupUi(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            &WigPersonFileShow::slotTableWidgetCellDoubleClicked);
    connect(m_grid, &TableWidget::signalClickedIndex, this, &WigPersonFileShow::slotClickedIndex);
    connect(m_grid, &TableWidget::signalModifyFileOrFolderReply, this,
            &WigPersonFileShow::signalModifyFileOrFolderReply);
    ui->verticalLayout_widget->addWidget(m_grid);
    // The tiles wrap into rows as high as the grid: it never scrolls.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->installEventFilter(this);
    // Item views receive mouse and drag events on the viewport, while the resize that matters
    // comes to the grid itself, so both are watched.
    m_grid->viewport()->installEventFilter(this);
    ui->label_unfold->installEventFilter(this);
    // The uploader's name takes the width the head leaves it: a long one
    // ends in an ellipsis, whole as the tip, and never widens the page.
    ui->label_name->setSizePolicy(QSizePolicy::Ignored, ui->label_name->sizePolicy().verticalPolicy());
    ui->label_name->installEventFilter(this);
    ui->horizontalLayout->setStretchFactor(ui->label_name, 1);
    ui->label_head->setFixedSize(m_avatarSize, m_avatarSize);
}

// Defaulted here because destroying the unique_ptr needs the complete Ui class.
WigPersonFileShow::~WigPersonFileShow() = default;

void WigPersonFileShow::setPersonFiles(const LawCaseNet::LawCaseDocListByUserReply &group)
{
    setPerson(group.allUserId, group.lawyerName, group.headUrl);
    setFiles(group.docList);
}

void WigPersonFileShow::setPerson(const QString &userId, const QString &name, const QString &headUrl)
{
    m_userId = userId;
    m_name = name;
    elideToOwnWidths({{ui->label_name, m_name}});
    const QString path = SafePath::joinInside(cacheDir(DIR_HEAD_IMAGE),
                                              SafePath::safeFileName(userId) + QStringLiteral(".png"));
    const QString scheme = QUrl(headUrl).scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    // A download needs a usable cache path, no picture there yet and a web address. A picture
    // already cached under the user's id is shown without asking the network.
    if (path.isEmpty() || QFileInfo::exists(path) || headUrl.isEmpty() || !web) {
        setHeadPixmap(path);
        return;
    }
    auto *thread = new ImageThread(headUrl, path);
    // Connected before start(), so that even a quick finish is heard. With this block as receiver,
    // Qt drops the connection when the block is destroyed.
    connect(thread, &ImageThread::signalIamgeFinish, this, &WigPersonFileShow::setHeadPixmap);
    thread->start();
}

void WigPersonFileShow::setHeadPixmap(const QString &path)
{
    ui->label_head->setPixmap(loadAvatarPixmap(path, ui->label_head->size(), 8));
}

void WigPersonFileShow::setFiles(const QVector<Network::CaseFile> &files)
{
    // On a resize the argument is m_files itself; assigning a QVector to itself leaves it
    // unchanged.
    m_files = files;
    // As many tiles to a row as the grid holds inside the block's margins
    // and its own frame.
    const QMargins margins = ui->verticalLayout_widget->contentsMargins();
    const int room = width() - margins.left() - margins.right() - 2 * m_grid->frameWidth();
    // Whole tiles only: a width of 700 with margins of 10 on both sides and a frame of 1 leaves
    // 678, which holds 6 tiles of 100, and the other 78 stay free.
    m_grid->setFiles(files, room / scaleByDpi(FILE_TILE_SIZE.width()));
    updateHeight();
}

void WigPersonFileShow::addFile(const Network::CaseFile &file, bool startRename)
{
    // An empty block has no person yet, so the first file added gives it the signed-in user's
    // header.
    if (m_grid->rowCount() == 0) {
        const UserNet::UserInfo user = Global::instance()->userInfo();
        setPerson(user.allUserId, user.name, user.headUrl);
    }
    m_grid->addFile(file, startRename);
    // The next resize rebuilds the grid from m_files; a file missing here would vanish then.
    m_files.append(file);
    updateHeight();
}

void WigPersonFileShow::removeFiles(const QStringList &ids)
{
    m_grid->removeFiles(ids);
    // Without this the removed tiles would come back with the next resize.
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&ids](const Network::CaseFile &file) { return ids.contains(file.id); }),
                  m_files.end());
}

void WigPersonFileShow::updateFile(const Network::CaseFile &file)
{
    m_grid->updateFile(file);
    // The stored copy is replaced too, or a resize would bring back the old record. An id not
    // found here leaves m_files as it was.
    for (Network::CaseFile &stored : m_files) {
        if (stored.id == file.id) {
            stored = file;
            break;
        }
    }
}

void WigPersonFileShow::clearFiles()
{
    m_grid->clearTiles();
}

bool WigPersonFileShow::isCurrentUser() const
{
    return m_userId == Global::instance()->userInfo().allUserId;
}

void WigPersonFileShow::startRename(bool on)
{
    if (!on)
        return;
    // With no current cell, row and column are both -1.
    const QModelIndex current = m_grid->currentIndex();
    if (WigFileIconShow *tile = m_grid->tileAt(current.row(), current.column()))
        tile->setRenaming(true);
}

void WigPersonFileShow::setCurrent(bool current)
{
    m_current = current;
    // Only the selection goes; Qt keeps the current index, which startRename reads.
    if (!current)
        m_grid->clearSelection();
}

void WigPersonFileShow::slotClickedIndex(const QModelIndexList &indexs)
{
    QVector<Network::CaseFile> clicked;
    for (const QModelIndex &index : indexs) {
        // Cells without a file, such as the rest of the last row, are left out. The signal is sent
        // even when nothing remains, so a listener also learns of an empty selection.
        if (const std::optional<Network::CaseFile> file = m_grid->fileAt(index.row(), index.column()))
            clicked.append(*file);
    }
    emit signalClickedFile(clicked);
}

void WigPersonFileShow::slotTableWidgetCellDoubleClicked(int row, int column)
{
    if (const std::optional<Network::CaseFile> file = m_grid->fileAt(row, column))
        emit signalCellDouble(*file);
}

void WigPersonFileShow::updateHeight()
{
    // While folded the grid is hidden and takes no room in the layout, so its height can wait
    // until it opens. Three rows at a pitch of 106 give 318.
    if (m_expanded)
        m_grid->setFixedHeight(m_grid->rowCount() * rowPitch());
    // Exactly what the header, the line, the margins and (while open) the
    // grid need: nothing overlaps the next block, and folding gives the
    // grid's room back. The grid's row keeps its own measure until told.
    ui->verticalLayout_widget->invalidate();
    layout()->invalidate();
    setFixedHeight(layout()->sizeHint().height());
}

bool WigPersonFileShow::eventFilter(QObject *watched, QEvent *event)
{
    const bool onGrid = watched == m_grid || watched == m_grid->viewport();
    switch (event->type()) {
    case QEvent::Resize:
        // The column count depends on the block's width alone, so the height change that setFiles
        // makes doesn't lead to another count.
        if (watched == m_grid || watched == ui->label_unfold)
            setFiles(m_files);
        else if (watched == ui->label_name)
            elideToOwnWidths({{ui->label_name, m_name}});
        break;
    case QEvent::DragEnter:
        if (onGrid) {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            drag->setDropAction(drag->proposedAction());
            // Without an accepted enter event Qt would send neither the moves nor the drop.
            // Returning true keeps the grid's own drag handling out of it.
            drag->accept();
            return true;
        }
        break;
    case QEvent::DragMove:
        if (onGrid) {
            event->accept();
            return true;
        }
        break;
    case QEvent::Drop:
        if (onGrid) {
            const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
            if (data && data->hasUrls() && !data->urls().isEmpty()) {
                // Only the first address of a drop is used; one that isn't a local file gives an
                // empty path and is dropped silently.
                const QString path = data->urls().first().toLocalFile();
                if (!path.isEmpty())
                    emit signalUpLoadFile(path);
            }
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == ui->label_unfold) {
            // The order matters: updateHeight reads m_expanded, and the layout counts the grid
            // only while it is visible, so both are set before it runs.
            m_expanded = !m_expanded;
            ui->label_unfold->setProperty("unfold", m_expanded);
            // Polishing again makes the style sheet notice the changed "unfold" property.
            ui->label_unfold->style()->unpolish(ui->label_unfold);
            ui->label_unfold->style()->polish(ui->label_unfold);
            m_grid->setVisible(m_expanded);
            updateHeight();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

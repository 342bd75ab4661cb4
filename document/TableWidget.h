#pragma once

#include "network/net/NetworkDefine.h"

#include <QModelIndexList>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <optional>

class FileTileDelegate;
class WigFileIconShow;

// A grid of document tiles, filled row by row with a given number of tiles
// per row. Removing tiles closes the gaps in the old order.
// The cells keep records, not widgets: one hidden tile (the stamp) draws
// every visible cell, and one live tile (WigFileIconShow) stands over the
// cell under the mouse with its hover look, tips, rename editor and menu. A
// live tile the user pressed, typed in or opened the menu of stays on its
// cell as the cell's own (its rename or delete request belongs to that
// document); the next cell under the mouse gets a new one. So a folder of any
// size shows every document at the cost of its records.
// Each tile renames and deletes its own document; the grid drops the
// documents whose deletion succeeded and passes rename answers on.
class TableWidget : public QTableWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TableWidget)

public:
    // kind is the document source of the owner, withMenu whether each tile
    // offers its own delete and rename menu.
    TableWidget(int kind, QWidget *parent, bool withMenu);
    ~TableWidget() override;

    // perRow below one still places one tile per row, so a narrow view
    // shows its documents in one column instead of none.
    void setFiles(const QVector<Network::CaseFile> &files, int perRow);
    void addFile(const Network::CaseFile &file, bool rename);
    void clearTiles();
    void removeFiles(QStringList ids);
    void updateFile(const Network::CaseFile &file);
    // Builds the grid again from the remaining documents, in their order.
    void relayout();

    // The document in a cell, or none for an empty one.
    std::optional<Network::CaseFile> fileAt(int row, int column) const;
    // The cell's own tile, made now when it has none; null for an empty cell.
    WigFileIconShow *tileAt(int row, int column);
    // Whether a cell is drawn by a tile widget rather than the stamp.
    bool hasTile(const QModelIndex &index) const;
    // The records of every tile, row by row.
    QVector<Network::CaseFile> files() const { return m_files; }
    int tilesPerRow() const { return m_perRow; }
    int tileCount() const { return m_files.size(); }

signals:
    void signalClickedIndex(QModelIndexList indexes);
    void signalModifyFileOrFolderReply(Network::CaseFile reply, bool result, QString message);

public slots:
    void slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result);
    void slotDeleteFileReply(const QStringList &ids, bool result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void updateGeometries() override;

private:
    WigFileIconShow *newTile(QWidget *parent);
    int indexOf(int row, int column) const;
    void hoverAt(const QPoint &pos);
    void hoverUnderCursor();
    // The live tile leaves its cell: kept there when used, hidden otherwise.
    void hideLive();
    void keepLiveOnItsCell();
    void keepOnCell(WigFileIconShow *tile, const QModelIndex &index);
    void dropTiles();

    const int m_kind;
    const bool m_withMenu;
    int m_perRow = 0;
    QVector<Network::CaseFile> m_files;
    FileTileDelegate *m_delegate;
    WigFileIconShow *m_live = nullptr;
    QPersistentModelIndex m_liveIndex;
    // The user pressed, typed in or asked for the menu of the live tile.
    bool m_liveUsed = false;
    // The cells' own tiles; they go when the grid is filled again.
    QVector<QPair<QPointer<WigFileIconShow>, QPersistentModelIndex>> m_own;
};

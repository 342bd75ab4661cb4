#pragma once

#include "network/net/NetworkDefine.h"

#include <QModelIndexList>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

class WigFileIconShow;

// A grid of document tiles (WigFileIconShow), filled row by row with a given
// number of tiles per row, up to a bounded number of tiles. Removing tiles closes the gaps in the old order.
// Each tile renames and deletes its own document; the grid drops the tiles
// whose deletion succeeded and passes rename answers on.
class TableWidget : public QTableWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TableWidget)

public:
    // kind is the document source of the owner, withMenu whether each tile
    // offers its own delete and rename menu.
    TableWidget(int kind, QWidget *parent, bool withMenu);

    // perRow below one still places one tile per row, so a narrow view
    // shows its documents in one column instead of none.
    void setFiles(const QVector<Network::CaseFile> &files, int perRow);
    void addFile(const Network::CaseFile &file, bool rename);
    void clearTiles();
    void removeFiles(QStringList ids);
    void updateFile(const Network::CaseFile &file);
    // Builds the grid again from the remaining tiles, in their order.
    void relayout();

    // The tile in a cell, or null for an empty one.
    WigFileIconShow *tileAt(int row, int column) const;
    // The records of every tile, row by row.
    QVector<Network::CaseFile> files() const;
    int tilesPerRow() const { return m_perRow; }
    int tileCount() const { return m_tileCount; }

signals:
    void signalClickedIndex(QModelIndexList indexes);
    void signalModifyFileOrFolderReply(Network::CaseFile reply, bool result, QString message);

public slots:
    void slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result);
    void slotDeleteFileReply(const QStringList &ids, bool result);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    WigFileIconShow *newTile(const Network::CaseFile &file);
    void place(WigFileIconShow *tile, int row, int column);

    const int m_kind;
    const bool m_withMenu;
    int m_perRow = 0;
    int m_tileCount = 0;
};

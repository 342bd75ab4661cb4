#pragma once

#include "network/net/NetworkDefine.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class WigFile;

namespace Ui {
class WidAddFile;
}

// The attachment list of a form: one chip per file in a borderless two-column
// table, hidden while empty. It keeps what the form sends when it saves: the
// local files added, the server files the user removed and the server files
// still attached. The form chooses, uploads and sends; the list only shows,
// removes and opens files.
class WidAddFile final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidAddFile)

public:
    // downloadFolder receives double-clicked server files (a path ending in "/");
    // closable gives every chip a close button.
    WidAddFile(const QString &downloadFolder, QWidget *parent, bool closable);
    ~WidAddFile() override;

    void addLocalFiles(const QStringList &paths);
    // Replaces all chips. resetLists also forgets added and removed files;
    // recordKeptIds records the files' allFileId as still attached.
    void setFileList(const QVector<Network::AllFileModel> &files, bool resetLists, bool recordKeptIds);
    void clear(bool resetLists);

    QStringList addedFilePaths() const { return m_addedPaths; }
    QStringList deletedFileIds() const { return m_deletedIds; }
    QStringList fileIds() const { return m_keptIds; }

    // Chips created afterwards download into folder; existing chips keep theirs.
    void setDownloadFolder(const QString &folder);
    void setDownloadDir(const QString &folder) { setDownloadFolder(folder); }

    int chipCount() const { return m_chipCount; }
    // The chip in a cell of the table, or null.
    WigFile *chipAt(int row, int column) const;

public slots:
    void slotDeleteFile();

private:
    void addFileChip(const Network::AllFileModel &file, bool recordPath);
    void placeChip(WigFile *chip);
    void removeAllChips();
    void relayoutChips();
    void updateHeights();

    Ui::WidAddFile *ui;
    QStringList m_deletedIds;
    QStringList m_addedPaths;
    int m_chipCount = 0;
    bool m_closable;
    QStringList m_keptIds;
    QString m_downloadFolder;
};

#pragma once

#include "network/net/NetworkDefine.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class WigFile;

// One file of an attachment list, as its row shows it.
struct AttachmentEntry
{
    // Tells two entries of one path apart, and a chip whether it still shows
    // its file.
    int serial = 0;
    Network::AllFileModel file;
    // Where a double-click downloads it: the folder when it was added.
    QString downloadFolder;
};

namespace Ui {
class WidAddFile;
}

// The attachment list of a form: one chip per file, two to a row, hidden
// while empty. The rows are drawn from the files (RowWidgetView): a group's
// thousand files make the chips of the rows in sight and of the row under
// the mouse, not a chip each. It keeps what the form sends when it saves:
// the local files added, the server files the user removed and the server
// files still attached. The form chooses, uploads and sends; the list only
// shows, removes and opens files.
class WidAddFile final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidAddFile)

public:
    // downloadFolder receives double-clicked server files (a path ending in "/");
    // closable gives every chip a close button.
    WidAddFile(const QString &downloadFolder, QWidget *parent, bool closable);
    ~WidAddFile() override;

    // The files the user adds keep chips of their own, which show how far
    // the form's upload got.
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

    int chipCount() const { return m_entries.size(); }
    // The chip in a place of the list, made and kept on its row now when the
    // row has none; null where no file is.
    WigFile *chipAt(int row, int column);

public slots:
    void slotDeleteFile();

private:
    void appendFiles(const QVector<Network::AllFileModel> &files, bool local);
    QVariant rowRecord(int row) const;
    void fitHeight();

    Ui::WidAddFile *ui;
    QStringList m_deletedIds;
    QStringList m_addedPaths;
    bool m_closable;
    QStringList m_keptIds;
    QString m_downloadFolder;
    QVector<AttachmentEntry> m_entries;
    int m_nextSerial = 1;
};

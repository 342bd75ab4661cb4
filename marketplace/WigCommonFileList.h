#pragma once

#include "network/net/NetworkDefine.h"

#include <QModelIndex>
#include <QStringList>
#include <QVector>
#include <QWidget>

class DeleteDelegate;
class FileNetOption;
class ResultFileModel;

namespace Ui {
class WigCommonFileList;
}

// An order's file table, used by the result area, each submission of its
// history and the client's files. It lists either the files the lawyer has
// picked to submit (local mode: each row can be deleted, a double click opens
// the file) or files stored by the service (a double click downloads the file
// into the contract folder and opens it).
class WigCommonFileList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCommonFileList)

public:
    explicit WigCommonFileList(QWidget *parent);
    ~WigCommonFileList() override;

    // Adds to the files picked so far (the same file picked twice is listed
    // twice) and shows them all.
    void addLocalFiles(const QVector<Network::CaseFile> &files, bool local);
    // Shows the given files; the picked ones are kept aside.
    void setFiles(const QVector<Network::CaseFile> &files, bool local);
    void clearFiles();
    // The paths of the picked files shown, in row order; empty for server files.
    QStringList localFilePaths() const;
    // Fixes the height to the rows' (0 without rows) and returns it.
    int fitHeight();

private slots:
    void slotDeleteFlowFile(int row);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slotDownloadFinished(const QString &fileName);
    void slotHoverRow(int row);

private:
    void layoutColumns();

    Ui::WigCommonFileList *ui;
    ResultFileModel *m_model;
    DeleteDelegate *m_delegate;
    FileNetOption *m_files;
    QVector<Network::CaseFile> m_pendingFiles;
};

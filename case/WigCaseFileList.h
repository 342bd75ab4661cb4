#pragma once

#include "case/net/LawCaseDocNet.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <memory>

class CaseFileInfoModel;
class FileNetOption;
class LawCaseOption;
class ListPager;
class QFileSystemWatcher;
class QModelIndex;
class QTimer;
namespace Ui {
class WigCaseFileList;
}

// The documents of all the user's cases, searched by keyword and loaded page
// by page. A double-click downloads a document into its case's local folder
// and opens it; from then on every save of that copy is sent back as the new
// content of the same server file.
class WigCaseFileList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseFileList)

public:
    explicit WigCaseFileList(QWidget *parent);
    ~WigCaseFileList() override;

    // Restarts the list at page 1 with the keyword.
    void search(const QString &keyword);

    CaseFileInfoModel *model() const { return m_model; }

    // How long a copy must stay unchanged after a change report before it is
    // uploaded, so that the editor has finished writing it.
    static constexpr int SaveSettleMs = 500;

private slots:
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slotDownloadFinished(QString fileName);
    void slotFileChanged(QString filePath);
    void slotGetLawCaseFileList(LawCaseNet::LawCaseFileReply reply);
    void slotHoverRow(int row);
    void slotFileUploadUpdateReply(bool result);

private:
    // The open-files key of a local copy, empty when none.
    QString keyOf(const QString &path) const;
    void uploadCopy(const QString &path);

    std::unique_ptr<Ui::WigCaseFileList> ui;
    LawCaseOption *m_caseOption;
    FileNetOption *m_fileOption;
    CaseFileInfoModel *m_model;
    QFileSystemWatcher *m_watcher;
    // id + "," + allFileId -> local copy.
    QMap<QString, QString> m_openFiles;
    // Copies being downloaded: their change reports are the download's own.
    QSet<QString> m_downloading;
    // One settle timer per watched copy; each report restarts it.
    QHash<QString, QTimer *> m_saveTimers;
    ListPager *m_pager;
    QString m_keyword;
};

#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QVector>

class FileNetOption;
class LawCaseOption;
class QFileSystemWatcher;
class QTimer;
class TableWidget;

namespace Ui {
class DlgEnclosureManager;
}

// "查看附件": the attachments of one case document as tiles, with an upload
// button and the document's remark. An attachment opened from here is
// watched; every real change of its local copy goes back to the service as
// a new version.
class DlgEnclosureManager final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgEnclosureManager)

public:
    explicit DlgEnclosureManager(QWidget *parent);
    ~DlgEnclosureManager() override;

    void setDocument(const Network::CaseFile &document);
    // Sends the chosen files as attachments of the document.
    void uploadFiles(const QStringList &paths);

    Network::CaseFile document() const { return m_document; }
    TableWidget *grid() const { return m_grid; }

    // How long a change must rest before it is sent; tests shorten it.
    static void setSettleMs(int ms);

signals:
    void signalUpdate();

public slots:
    void on_pushButton_upLoadFile_clicked();
    void on_pushButton_save_clicked();
    void slotTableWidgetCellDoubleClicked(int row, int column);
    void slotDownloadFinished(const QString &fileName);
    void slotDownloadFailed(const QString &fileName);
    void slotFileChanged(const QString &filePath);
    void slotGetLawCaseDocInfo(const QString &desCription, const QVector<Network::CaseFile> &caseFiles);
    void slotFileUploadReply(bool result, const QVector<Network::CaseFile> &files);
    void slotUpdateFileRemarkReply(bool result);
    void slotFileUploadUpdateReply(bool result, const Network::CaseFile &reply, const QString &md5);

private:
    // The attachment a local copy was downloaded from: its edits go back to
    // this one only.
    struct OpenedAttachment
    {
        QString id;
        QString allFileId;
    };

    void sendIfChanged(const QString &filePath);
    void sendIfHashChanged(const QString &filePath, const OpenedAttachment &attachment,
                           const QByteArray &md5);

    Ui::DlgEnclosureManager *ui;
    LawCaseOption *m_caseOption;
    FileNetOption *m_fileNet;
    QFileSystemWatcher *m_watcher;
    TableWidget *m_grid;
    Network::CaseFile m_document;
    // Every local copy opened from here, by its path; each attachment has a
    // path of its own.
    QHash<QString, OpenedAttachment> m_opened;
    // The MD5 the service holds for each local copy, and the one sent last.
    QHash<QString, QByteArray> m_storedMd5;
    QHash<QString, QByteArray> m_sentMd5;
    QSet<QString> m_downloading;
    QHash<QString, QTimer *> m_settleTimers;
    QHash<QString, int> m_hashGenerations;
};

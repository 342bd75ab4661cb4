/*
 * Searches case documents page by page and keeps opened local copies in step with the server. List
 * replies pass through the pager into the model. A double-click records the copy in m_openFiles,
 * downloads it, opens it and puts it under a file watcher. A later change report starts a settle
 * timer, and its timeout uploads the copy under the ids it was opened with. m_downloading
 * separates the writes of a download from those of the user.
 */
#include "case/WigCaseFileList.h"

#include "ui_WigCaseFileList.h"

#include "case/CaseFileInfoModel.h"
#include "case/net/LawCaseOption.h"
#include "common/CaseFolders.h"
#include "common/EmptyNotice.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/UiUtils.h"
#include "network/net/FileNetOption.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QTimer>

WigCaseFileList::WigCaseFileList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCaseFileList), m_caseOption(new LawCaseOption(this)),
      m_fileOption(new FileNetOption(this)), m_model(nullptr), m_watcher(new QFileSystemWatcher(this)),
      m_pager(new ListPager(this))
{
    ui->setupUi(this);
    m_model = new CaseFileInfoModel(ui->tableView);
    ui->tableView->setModel(m_model);
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setShowGrid(false);
    ui->tableView->setFocusPolicy(Qt::NoFocus);
    ui->tableView->setIconSize(QSize(24, 24));
    ui->tableView->verticalHeader()->setDefaultSectionSize(scaleByDpi(42));
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableView->horizontalHeader()->setObjectName(QStringLiteral("docTableViewHeader"));
    ui->tableView->hide();

    connect(m_fileOption, &NetworkOption::signalDownloadFinished, this,
            &WigCaseFileList::slotDownloadFinished);
    connect(m_fileOption, &FileNetOption::signalFileUploadUpdateReply, this,
            &WigCaseFileList::slotFileUploadUpdateReply);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseFileList, this,
            &WigCaseFileList::slotGetLawCaseFileList);
    connect(ui->tableView, &XTableView::sigHoverRow, this, &WigCaseFileList::slotHoverRow);
    // The pager decides when a page is needed and calls this with the page number and a token. The
    // token travels with the request, and the reply slot lets the pager check the reply before the
    // model is touched.
    m_pager->setRequest(m_caseOption, [this](int page, const QString &token) {
        m_caseOption->getLawCaseFileList(Global::instance()->userInfo().allUserId, m_keyword, page, token);
    });
    m_pager->follow(ui->tableView);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &WigCaseFileList::slotFileChanged);
}

WigCaseFileList::~WigCaseFileList() = default;

void WigCaseFileList::search(const QString &keyword)
{
    // The keyword must be stored before the restart, because the request callback reads m_keyword
    // when the pager calls it.
    m_keyword = keyword;
    m_pager->restart();
}

void WigCaseFileList::slotGetLawCaseFileList(LawCaseNet::LawCaseFileReply reply)
{
    if (!m_pager->accept(m_caseOption->replyUserData()))
        return;
    // The first reply of a listing replaces the rows, and later pages are added below them.
    if (m_pager->firstOfListing())
        m_model->setList(reply.list);
    else
        m_model->appendList(reply.list);
    m_pager->received(reply.pageNum, reply.totalPage);
    // Emptiness is judged by the model, not by this reply, so an empty later page does not hide
    // rows that are already loaded.
    const bool empty = m_model->rowCount() == 0;
    ui->tableView->setVisible(!empty);
    EmptyNotice::setShown(this, empty,
                          m_keyword.isEmpty() ? QStringLiteral("输入文件名，搜索案件中的文件")
                                              : QStringLiteral("没有找到名称相符的文件"));
}

void WigCaseFileList::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}

void WigCaseFileList::on_tableView_doubleClicked(const QModelIndex &index)
{
    const LawCaseNet::LawCaseFileItem item = m_model->item(index.row());
    if (item.url.isEmpty())
        return;
    // Each document gets a folder of its own, named by its stored file, so
    // that two documents of one case with the same name never share a copy
    // and a save always goes back to the document it came from.
    const QString localPath = ownCopyPath(getDocInfoDir(item.name),
                                          item.allFileId.isEmpty() ? item.id : item.allFileId, item.fileName);
    if (localPath.isEmpty())
        return;
    // Ids "12" and "a7" give the key "12,a7", which uploadCopy splits again to address the upload.
    // Opening the same document again replaces its entry.
    m_openFiles.insert(item.id + QLatin1Char(',') + item.allFileId, localPath);
    // The copy is marked before the download starts, so change reports caused by the download are
    // ignored. A settle timer left from an earlier save is stopped too, or it could fire in the
    // middle of the download.
    m_downloading.insert(localPath);
    if (QTimer *timer = m_saveTimers.value(localPath))
        timer->stop();
    m_fileOption->downloadFile(item.id, item.allFileId, item.url, localPath, QString());
}

QString WigCaseFileList::keyOf(const QString &path) const
{
    // The map is keyed by document, so finding a path means a walk over the values. The empty
    // result doubles as the test for a path this list did not open.
    for (auto it = m_openFiles.cbegin(); it != m_openFiles.cend(); ++it) {
        if (it.value() == path)
            return it.key();
    }
    return QString();
}

void WigCaseFileList::slotDownloadFinished(QString fileName)
{
    if (keyOf(fileName).isEmpty())
        return;
    m_downloading.remove(fileName);
    openDownloadedFile(fileName);
    // Opening a document again finds its path already watched, so it is added only when the
    // watcher does not hold it.
    if (!m_watcher->files().contains(fileName))
        m_watcher->addPath(fileName);
}

void WigCaseFileList::slotFileChanged(QString filePath)
{
    if (m_downloading.contains(filePath) || keyOf(filePath).isEmpty())
        return;
    // The timer is made at the first report and reused afterwards. Each report starts the wait
    // anew: with 500 ms, reports at 0, 200 and 400 ms lead to a single upload at about 900 ms.
    QTimer *timer = m_saveTimers.value(filePath);
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(SaveSettleMs);
        connect(timer, &QTimer::timeout, this, [this, filePath] { uploadCopy(filePath); });
        m_saveTimers.insert(filePath, timer);
    }
    timer->start();
}

void WigCaseFileList::uploadCopy(const QString &path)
{
    // An unknown path yields an empty key, which splits into one part and fails the size check.
    // The file is tested as well, because it may have been removed or renamed while the timer ran.
    const QStringList parts = keyOf(path).split(QLatin1Char(','));
    if (parts.size() != 2 || m_downloading.contains(path) || !QFileInfo::exists(path))
        return;
    // An editor that saves by writing a new file and renaming it over the
    // old one ends the watch on the old file: watch the new one.
    if (!m_watcher->files().contains(path))
        m_watcher->addPath(path);
    Global::showInfoTip(QStringLiteral("此次修改将自更新到服务器"));
    m_fileOption->fileUploadUpdate(Global::instance()->userInfo().allUserId, parts.at(0), parts.at(1),
                                   {path});
}

void WigCaseFileList::slotFileUploadUpdateReply(bool result)
{
    // The user was told the server copy follows the saved one.
    if (!result)
        Global::showErrorTip(QStringLiteral("修改未能更新到服务器"));
}

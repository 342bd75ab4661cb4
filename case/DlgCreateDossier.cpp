/*
 * Keeps an ordered list of a case's documents in step with the service and fetches the files made
 * from it. setLawCaseId() loads the tree and the stored list; adding, removing or dragging rows
 * then leads to saveDossierList(), which sends all rows in their current order. The catalogue and
 * the PDF follow one path: a request, a reply with a URL, then a download into the case's dossier
 * folder. m_openAfterDownload tells the shared finish handler whether to open the result.
 */
#include "case/DlgCreateDossier.h"

#include "ui_DlgCreateDossier.h"

#include "case/CaseDocTreeLoader.h"
#include "case/net/DossierOption.h"
#include "common/CaseFolders.h"
#include "common/DragTableView.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "network/net/FileNetOption.h"

#include <QFile>
#include <QStandardItemModel>

namespace {

// Under this role each row stores its two ids as one string, written by appendEntry() and split
// again by saveDossierList().
constexpr int kIdRole = Qt::WhatsThisRole;
const QString kCaseDocModule = QStringLiteral("lawCaseDoc");

} // namespace

DlgCreateDossier::DlgCreateDossier(QWidget *parent)
    : CommonDialog(tr("生成卷宗"), parent), ui(std::make_unique<Ui::DlgCreateDossier>()),
      m_caseName(tr("本案文书"))
{
    setupForm(*ui);
    m_list = new DragTableView(ui->frame);
    m_list->setObjectName(QStringLiteral("caseTagListWidget"));
    // The user can select one unbroken block of rows, which the left arrow then removes in one go.
    m_list->setSelectionMode(QAbstractItemView::ContiguousSelection);
    ui->verticalLayout_listWidget->addWidget(m_list);

    m_model = new QStandardItemModel(ui->treeView);
    m_tree = new CaseDocTreeLoader(m_model, this);
    ui->treeView->setHeaderHidden(true);
    ui->treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->treeView->setFocusPolicy(Qt::NoFocus);
    ui->treeView->setIconSize(QSize(scaleByDpi(22), scaleByDpi(22)));
    ui->treeView->setModel(m_model);

    m_dossier = new DossierOption(this);
    m_fileNet = new FileNetOption(this);
    connect(m_dossier, &DossierOption::signalGetDossierList, this, &DlgCreateDossier::slotGetDossierList);
    connect(m_dossier, &DossierOption::signalSaveDossier, this, &DlgCreateDossier::slotSaveDossier);
    connect(m_dossier, &DossierOption::signalSaveDossierContent, this,
            &DlgCreateDossier::slotSaveDossierContent);
    connect(m_dossier, &DossierOption::signalMergePdfCatalog, this, &DlgCreateDossier::slotMergePdfCatalog);
    connect(m_dossier, &DossierOption::signalMakePDF, this, &DlgCreateDossier::slotMakePDF);
    connect(m_fileNet, &NetworkOption::signalDownloadFinished, this,
            [this](const QString &fileName) { slotDownloadFinished(fileName); });
    connect(m_list, &DragTableView::signalUpdateSort, this, &DlgCreateDossier::slotUpdateSort);
}

DlgCreateDossier::~DlgCreateDossier() = default;

// Only stores the values and loads nothing. Call it before setLawCaseId(), which passes the stored
// name to the tree; the name also decides the folder and file names of downloads.
void DlgCreateDossier::setCaseInfo(const QString &caseName, const QString &lawCaseId)
{
    m_caseName = caseName;
    m_lawCaseId = lawCaseId;
}

void DlgCreateDossier::setLawCaseId(const QString &lawCaseId)
{
    m_list->clearItems();
    m_lawCaseId = lawCaseId;
    m_tree->load(m_caseName, lawCaseId);
    // The new generation number travels with the request, so that after a quick change of case the
    // answer for the earlier one can be recognised and dropped.
    m_dossier->getDossierList(Global::instance()->userInfo().allUserId, lawCaseId, m_listGeneration.next());
}

void DlgCreateDossier::appendEntry(const QString &name, const QString &allFileId, const QString &lawCaseDocId)
{
    auto *item = new QListWidgetItem(name);
    // Ids "12" and "34" are stored as "12;34". The order matters, because saveDossierList() reads
    // them back by position.
    item->setData(kIdRole, allFileId + QLatin1Char(';') + lawCaseDocId);
    // The list widget takes ownership of the item here.
    m_list->addItem(item);
}

void DlgCreateDossier::slotGetDossierList(DossierDefine::GetDossierReply reply)
{
    // Only the answer for the case now shown may fill the list that is saved.
    if (!m_listGeneration.isCurrent(m_dossier->replyUserData()))
        return;
    // The reply replaces the rows instead of adding to them, so a repeated answer leaves no
    // duplicates.
    m_list->clearItems();
    for (const Network::CaseFile &file : qAsConst(reply.list))
        appendEntry(file.name, file.allFileId, file.lawCaseDocId);
    ui->textEdit_remark->setPlainText(reply.content);
}

void DlgCreateDossier::on_pushButton_right_clicked()
{
    // For a document from the tree, its own id serves as the lawCaseDocId; rows from the service
    // bring that id in a separate field.
    for (const Network::CaseFile &file : m_tree->checkedFiles()) {
        // Folders and the case itself are no documents of the dossier.
        if (file.isFile != QLatin1String("N"))
            appendEntry(file.name, file.allFileId, file.id);
    }
    saveDossierList();
}

void DlgCreateDossier::on_pushButton_left_clicked()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Deleting a QListWidgetItem also takes it out of its widget. This is possible inside the loop
    // because selectedItems() returned a separate list of pointers.
    for (QListWidgetItem *item : selected)
        delete item;
    saveDossierList();
}

void DlgCreateDossier::slotUpdateSort()
{
    saveDossierList();
}

void DlgCreateDossier::saveDossierList()
{
    // Rows are read from top to bottom, so the position in this vector carries the order the user
    // dragged them into. An emptied list is sent as well, as an empty vector.
    QVector<DossierDefine::DossierItem> items;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *entry = m_list->item(row);
        const QStringList parts = entry->data(kIdRole).toString().split(QLatin1Char(';'));
        DossierDefine::DossierItem item;
        item.name = entry->text();
        // "12;34" splits into two parts and fills both ids. Text without a semicolon gives a
        // single part, and the row is then sent with its name alone.
        if (parts.size() > 1) {
            item.allFileId = parts.at(0);
            item.lawCaseDocId = parts.at(1);
        }
        items.append(item);
    }
    m_dossier->saveDossier(Global::instance()->userInfo().allUserId, m_lawCaseId, items);
}

void DlgCreateDossier::slotSaveDossier(bool result)
{
    if (result)
        return;
    // The list on screen is not what the service keeps: show the kept one.
    Global::showErrorTip(tr("卷宗保存失败"));
    m_dossier->getDossierList(Global::instance()->userInfo().allUserId, m_lawCaseId);
}

void DlgCreateDossier::on_pushButton_SaveRemark_clicked()
{
    // The remark has its own request, so saving it does not send the document list, and changing
    // the list does not send the remark.
    m_dossier->saveDossierContent(Global::instance()->userInfo().allUserId, m_lawCaseId,
                                  ui->textEdit_remark->toPlainText());
}

void DlgCreateDossier::slotSaveDossierContent(bool result)
{
    if (result)
        Global::showInfoTip(tr("修改备注成功"));
}

void DlgCreateDossier::on_pushButton_preview_clicked()
{
    m_dossier->mergePdfCatalog(Global::instance()->userInfo().allUserId, m_lawCaseId);
}

QString DlgCreateDossier::dossierFile(const QString &name) const
{
    // The case name picks the folder here, and callers also put it into the file name: with the
    // initial name the PDF is called "本案文书_文书.pdf".
    return SafePath::joinInside(getDossierDir(m_caseName), name);
}

void DlgCreateDossier::download(const QString &url, const QString &path)
{
    // Without a user folder the file would land in the working folder.
    if (path.isEmpty()) {
        Global::showErrorTip(tr("本地卷宗文件夹不可用"));
        return;
    }
    m_fileNet->downloadFile(QString(), QString(), url, path, QString());
}

void DlgCreateDossier::slotMergePdfCatalog(QString result)
{
    // Has to be set before the download starts, because the finish handler learns nothing but the
    // file name. The catalogue opens by itself; the PDF reply sets the flag to false.
    m_openAfterDownload = true;
    // An empty reply holds no URL, so there is nothing to fetch.
    if (result.isEmpty())
        return;
    download(result, dossierFile(m_caseName + QStringLiteral("_卷宗目录.xls")));
}

void DlgCreateDossier::on_pushButton_createPdf_clicked()
{
    m_dossier->makePDF(Global::instance()->userInfo().allUserId, m_lawCaseId);
}

void DlgCreateDossier::slotMakePDF(QString result)
{
    if (result.isEmpty())
        Global::showErrorTip(tr("文书生成失败"));
    else
        Global::showInfoTip(tr("文书生成成功"));
    m_openAfterDownload = false;
    // Remembered apart from the download so that the open button can find the file later. It is
    // empty when the case has no dossier folder, and download() then reports that.
    m_pdfPath = dossierFile(m_caseName + QStringLiteral("_文书.pdf"));
    if (!result.isEmpty())
        download(result, m_pdfPath);
}

void DlgCreateDossier::slotDownloadFinished(QString fileName)
{
    if (m_openAfterDownload)
        openDownloadedFile(fileName);
}

void DlgCreateDossier::on_pushButton_openPdf_clicked()
{
    // The path is known before the file has arrived, so its presence on disk is checked as well.
    // Without a path or a file the button does nothing.
    if (!m_pdfPath.isEmpty() && QFile::exists(m_pdfPath))
        openDownloadedFile(m_pdfPath);
}

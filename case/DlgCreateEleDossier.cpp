/*
 * Loads the dossier catalogue through a chain of asynchronous requests and edits the files filed
 * under the current type. requestCategories fills the box, its answer starts requestTypes, and
 * that answer makes the first type current and asks for its files through slotUpdateDossierDlg.
 * These three requests carry a generation token, so an outdated answer is dropped on arrival.
 * m_currentType, m_lawCaseId and m_parentNodeId are shared by the filing, upload and export
 * handlers, so setDossierFolder, which sets the ids and starts the chain, comes before them.
 */
#include "case/DlgCreateEleDossier.h"

#include "ui_DlgCreateEleDossier.h"

#include "case/DlgDossiderSplitPdf.h"
#include "case/DlgInstrumentSelect.h"
#include "case/DossierFileRows.h"
#include "case/WigDossierItem.h"
#include "case/WigDossierTypeItem.h"
#include "case/WigDossierTypeManage.h"
#include "case/net/LawCaseEleDossierOption.h"
#include "common/DragTableView.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/OpenLocalFile.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "document/DlgUpLoadFile.h"
#include "network/net/FileNetOption.h"

#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QMap>
#include <QPushButton>

using LawCaseEleDossierDefine::DossierFileInfo;
using LawCaseEleDossierDefine::DossierTypeInfo;

namespace {

// Category and type answers arrive through one signal; this prefix in the user data tells
// slotGetDossierType which of the two it has.
const QString kParentType = QStringLiteral("parentType");
const QString kChildType = QStringLiteral("childType");
// Stands between prefix and token: with a token of 7 the user data would read "parentType:7".
const QChar kKindSeparator = QLatin1Char(':');

} // namespace

DlgCreateEleDossier::DlgCreateEleDossier(QWidget *parent)
    : CommonDialog(tr("电子卷宗"), parent), ui(std::make_unique<Ui::DlgCreateEleDossier>()),
      m_option(new LawCaseEleDossierOption(this)), m_fileNet(new FileNetOption(this))
{
    // setupUi looks for on_... slots on the widget it is given, here the inner form, so the
    // dialog's own slots are bound separately at the end of the constructor.
    auto *form = new QWidget(this);
    ui->setupUi(form);
    // A plain list, whose rows the style sheet draws (Qt's own drop-down rows ignore it).
    ui->comboBox->setView(new QListView(ui->comboBox));
    resize(form->size());
    setContentWidget(form);

    m_fileList = new DragTableView(form);
    m_fileList->setObjectName(QStringLiteral("caseTagListWidget"));
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->verticalLayout_right->addWidget(m_fileList);
    connect(m_fileList, &DragTableView::signalUpdateSort, this, &DlgCreateEleDossier::slotUpdateSort);
    // A dossier type may hold a thousand files: they are rows drawn from
    // their records, only the file under the mouse is a live row.
    m_fileRows = new DossierFileRows(
        m_fileList,
        [this](QWidget *parent) {
            auto *row = new WigDossierItem(parent);
            // Connected where the row is made, because slotDeleteDossierItem finds the row to
            // delete through sender().
            connect(row, &WigDossierItem::sigDeleteDossierItem, this,
                    &DlgCreateEleDossier::slotDeleteDossierItem);
            return row;
        },
        [this](WigDossierItem *row, const DossierFileInfo &file) {
            row->setFileInfo(file);
            // m_caseName is read at each call and not captured, so a row filled after setCaseInfo
            // gets the new name.
            row->setCaseName(m_caseName);
        });

    connect(m_option, &LawCaseEleDossierOption::signalGetDossierType, this,
            &DlgCreateEleDossier::slotGetDossierType);
    connect(m_option, &LawCaseEleDossierOption::signalGetDossierFile, this,
            &DlgCreateEleDossier::slotGetDossierFile);
    connect(m_option, &LawCaseEleDossierOption::signalDeleteDossierFile, this,
            &DlgCreateEleDossier::slotDeleteDossierFile);
    connect(m_option, &LawCaseEleDossierOption::signalAddDossierFile, this,
            &DlgCreateEleDossier::slotAddDossierFile);
    connect(m_option, &LawCaseEleDossierOption::signalUpdateDossierSort, this,
            &DlgCreateEleDossier::slotUpdateDossierSort);
    connect(m_option, &LawCaseEleDossierOption::signalExportDossier, this,
            &DlgCreateEleDossier::slotExportDossier);
    // The one download started on m_fileNet is the exported PDF, so its end can go straight to
    // opening the file.
    connect(m_fileNet, &NetworkOption::signalDownloadFinished, this,
            &DlgCreateEleDossier::slotDownloadFinished);

    // No type is known yet: the three buttons that need one start disabled and wait for the first
    // type list.
    setCurrentType(DossierTypeInfo());
    connectFormSlotsByName(this);
    // Made after the slots are bound: its own "pushButton" must not reach
    // the form's "选择文书" slot.
    m_messageBox = new MessageBox(this);
}

DlgCreateEleDossier::~DlgCreateEleDossier() = default;

// Stores the values and sends no request; they are read when a row is filled, a dialog opened or a
// request built.
void DlgCreateEleDossier::setCaseInfo(const QString &caseName, const QString &lawCaseId)
{
    m_caseName = caseName;
    m_lawCaseId = lawCaseId;
}

void DlgCreateEleDossier::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

void DlgCreateEleDossier::setDossierFolder(const QString &lawCaseId, const QString &parentNodeId)
{
    // Both ids are set before the chain starts, since its last request, for the files, is sent
    // with m_lawCaseId.
    m_lawCaseId = lawCaseId;
    m_parentNodeId = parentNodeId;
    requestCategories();
}

void DlgCreateEleDossier::requestCategories()
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    // The empty second argument asks for the top level, the categories; requestTypes passes a
    // category id in its place.
    m_option->getDossierType(user.allUserId, QString(), user.allOfficeId,
                             kParentType + kKindSeparator + m_categoryGeneration.next());
}

// Types have a generation of their own, so asking for them does not outdate a category request
// that is still on its way.
void DlgCreateEleDossier::requestTypes(const QString &categoryId)
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    m_option->getDossierType(user.allUserId, categoryId, user.allOfficeId,
                             kChildType + kKindSeparator + m_typeGeneration.next());
}

void DlgCreateEleDossier::setCurrentType(const DossierTypeInfo &info)
{
    m_currentType = info;
    const bool usable = !info.dossierTypeId.isEmpty();
    // All three depend on m_currentType: the first two lead to filing under its id, the third
    // exports its parentId.
    for (QPushButton *button : {ui->pushButton, ui->pushButton_2, ui->pushButton_3})
        button->setEnabled(usable);
}

void DlgCreateEleDossier::slotGetDossierType(bool, QVector<DossierTypeInfo> list, QString userData)
{
    // Cases, folders and categories change quicker than the service answers:
    // each list takes only the answer to its newest request.
    const QString kind = userData.section(kKindSeparator, 0, 0);
    // Without an end index, section() returns all that follows the first separator, so the token
    // comes back whole.
    const QString token = userData.section(kKindSeparator, 1);
    if (kind == kParentType) {
        if (!m_categoryGeneration.isCurrent(token))
            return;
        // clear() and the first addItem move the box's index and so call
        // on_comboBox_currentIndexChanged. With the flag up those calls are ignored, and
        // requestTypes goes out once, from the end of this branch.
        m_filling = true;
        ui->comboBox->clear();
        // A list that does not start with a category is no catalogue: the box
        // stays empty and ignores itself until a good answer comes.
        if (list.isEmpty() || !list.first().parentId.isEmpty())
            return;
        for (const DossierTypeInfo &category : qAsConst(list))
            ui->comboBox->addItem(QIcon(), category.name, category.dossierTypeId);
        m_filling = false;
        if (ui->comboBox->count() > 0)
            requestTypes(ui->comboBox->currentData().toString());
        return;
    }
    if (kind != kChildType || !m_typeGeneration.isCurrent(token))
        return;
    clearLayout(ui->verticalLayout_type);
    if (list.isEmpty() || list.first().parentId.isEmpty()) {
        // A category without dossier types has nothing to list, file into or
        // export; keeping the previous type current would file and export
        // under a category the box no longer shows.
        setCurrentType(DossierTypeInfo());
        m_fileList->clearItems();
        m_fileList->hide();
        return;
    }
    for (int i = 0; i < list.size(); ++i) {
        auto *entry = new WigDossierTypeItem(i + 1, this);
        connect(entry, &WigDossierTypeItem::sigClicked, this, &DlgCreateEleDossier::slotItemClicked);
        entry->setTypeInfo(list.at(i));
        ui->verticalLayout_type->addWidget(entry);
        // The first type is taken as current without a click, so the file list always has a type
        // to load after a good answer.
        if (i == 0) {
            setCurrentType(list.at(i));
            entry->setSelected(true);
        }
    }
    // The stretch keeps the entries at the top. It is a layout item without a widget, which loops
    // over this layout have to allow for.
    ui->verticalLayout_type->addStretch(1);
    slotUpdateDossierDlg();
}

void DlgCreateEleDossier::on_comboBox_currentIndexChanged(int index)
{
    // An index of -1 means that the box has no current item, so there is no category to ask for.
    if (m_filling || index < 0)
        return;
    requestTypes(ui->comboBox->itemData(index).toString());
}

void DlgCreateEleDossier::slotItemClicked()
{
    // The entry is known only through sender(), so a direct call of this slot finds none and does
    // nothing.
    auto *clicked = qobject_cast<WigDossierTypeItem *>(sender());
    if (!clicked)
        return;
    setCurrentType(clicked->typeInfo());
    for (int i = 0; i < ui->verticalLayout_type->count(); ++i) {
        auto *entry = qobject_cast<WigDossierTypeItem *>(ui->verticalLayout_type->itemAt(i)->widget());
        // The cast gives null for the trailing stretch, hence the first test. The clicked entry is
        // left out and its own selected state is not touched here.
        if (entry && entry != clicked)
            entry->setSelected(false);
    }
    slotUpdateDossierDlg();
}

void DlgCreateEleDossier::slotUpdateDossierDlg()
{
    // Emptied at once, so that files of the previous type cannot be dragged or deleted under the
    // new one while the answer is awaited.
    m_fileList->clearItems();
    // A type without an identifier lists nothing; an answer still on its way
    // for the previous type must not fill the list either.
    const QString token = m_fileGeneration.next();
    if (m_currentType.dossierTypeId.isEmpty())
        return;
    m_option->getDossierFile(Global::instance()->userInfo().allUserId, m_currentType.dossierTypeId,
                             m_lawCaseId, token);
}

void DlgCreateEleDossier::slotGetDossierFile(bool, QVector<DossierFileInfo> list)
{
    // The signal has no parameter for the token, so it is read back from m_option while this reply
    // is being handled.
    if (!m_fileGeneration.isCurrent(m_option->replyUserData()))
        return;
    m_fileList->clearItems();
    for (const DossierFileInfo &file : qAsConst(list)) {
        // Filled before it joins the list: the list lays out each item once.
        auto *item = new QListWidgetItem;
        DossierFileRows::setFile(item, file);
        m_fileList->addItem(item);
    }
    // An empty list is hidden altogether; the next answer that holds files shows it again.
    m_fileList->setVisible(!list.isEmpty());
}

void DlgCreateEleDossier::slotUpdateSort()
{
    // The whole order is sent, not just the moved row: if C is dragged to the front of A, B, C,
    // the ids go out as C, A, B.
    QStringList ids;
    for (int i = 0; i < m_fileList->count(); ++i)
        ids << DossierFileRows::file(m_fileList->item(i)).dossierFileId;
    m_option->updateDossierSort(Global::instance()->userInfo().allUserId, ids);
}

void DlgCreateEleDossier::slotUpdateDossierSort(bool, QString) {}

void DlgCreateEleDossier::slotDeleteDossierItem()
{
    auto *row = qobject_cast<WigDossierItem *>(sender());
    if (!row)
        return;
    // The question comes before the request, and anything but acceptance leaves the file alone.
    m_messageBox->setText(QStringLiteral("是否删除文书文书"), QStringLiteral("确定"));
    m_messageBox->setCancelText(QStringLiteral("取消"));
    if (m_messageBox->exec() != QDialog::Accepted)
        return;
    // The row may be destroyed before the service answers; the QPointer then turns null instead of
    // dangling.
    m_deletingRow = row;
    m_option->deleteDossierFile(Global::instance()->userInfo().allUserId, row->fileInfo().dossierFileId);
}

void DlgCreateEleDossier::slotDeleteDossierFile(bool res, QString)
{
    // The item stays in the list until the service confirms, so a failed deletion leaves the view
    // as it was.
    if (!res) {
        Global::showErrorTip(tr("删除失败"));
        return;
    }
    Global::showInfoTip(tr("删除成功"));
    // The row asked is the live row or its file's own: its file's item goes.
    for (int i = 0; m_deletingRow && i < m_fileList->count(); ++i) {
        if (DossierFileRows::file(m_fileList->item(i)).dossierFileId ==
            m_deletingRow->fileInfo().dossierFileId) {
            // takeItem gives up ownership, so the item has to be deleted here. One row goes and
            // the list is not loaded again.
            delete m_fileList->takeItem(i);
            break;
        }
    }
    m_deletingRow = nullptr;
}

void DlgCreateEleDossier::on_pushButton_clicked()
{
    // Created and connected on first use only. Connecting on each click would call slotSelectFiles
    // several times for one selection and file it as often.
    if (!m_picker) {
        m_picker = new DlgInstrumentSelect(this);
        connect(m_picker, &DlgInstrumentSelect::sigSelectFiles, this, &DlgCreateEleDossier::slotSelectFiles);
    }
    // Set on each opening, because the kept picker may have been made for another case.
    m_picker->setInfo(m_caseName, m_lawCaseId);
    m_picker->show();
}

void DlgCreateEleDossier::slotSelectFiles(QVector<Network::CaseFile> files)
{
    // Folders and the case root carry no stored file and are left out.
    QMap<int, QString> sorted;
    // The number grows only when a file is taken, so positions have no gaps: a folder followed by
    // files A and B gives 1 for A and 2 for B.
    int n = 1;
    for (const Network::CaseFile &file : qAsConst(files)) {
        if (!file.allFileId.isEmpty())
            sorted.insert(n++, file.allFileId);
    }
    // The files go under the type that is current when the selection arrives, not the one current
    // when the picker was opened.
    m_option->addDossierFile(Global::instance()->userInfo().allUserId, m_currentType.dossierTypeId,
                             m_lawCaseId, sorted);
}

void DlgCreateEleDossier::on_pushButton_2_clicked()
{
    if (!m_upload) {
        m_upload = new DlgUpLoadFile(0, this);
        connect(m_upload, &DlgUpLoadFile::signalFileUploadReply, this,
                &DlgCreateEleDossier::slotFileUploadReply);
    }
    // The dialog is reused while the case and folder may change, so the target is given again each
    // time.
    m_upload->setUploadTarget(m_lawCaseId, m_parentNodeId);
    m_upload->show();
}

void DlgCreateEleDossier::slotFileUploadReply(bool result, QVector<Network::CaseFile> reply)
{
    if (!result || reply.isEmpty()) {
        Global::showErrorTip(QStringLiteral("新增失败"));
        return;
    }
    // Uploading only stores the files. This second request files them under the current type,
    // numbered from 1 in the order of the reply.
    QMap<int, QString> sorted;
    for (int i = 0; i < reply.size(); ++i)
        sorted.insert(i + 1, reply.at(i).allFileId);
    m_option->addDossierFile(Global::instance()->userInfo().allUserId, m_currentType.dossierTypeId,
                             m_lawCaseId, sorted);
}

void DlgCreateEleDossier::slotAddDossierFile(bool res, QString)
{
    if (!res) {
        Global::showErrorTip(tr("添加失败"));
        return;
    }
    Global::showInfoTip(tr("添加成功"));
    // The new files are not added by hand: the list is asked for again and shows what the service
    // now holds.
    slotUpdateDossierDlg();
}

void DlgCreateEleDossier::on_pushButton_type_edit_clicked()
{
    if (!m_typeManage) {
        m_typeManage = new WigDossierTypeManage(this);
        connect(m_typeManage, &WigDossierTypeManage::sigRefreshDossierType, this,
                &DlgCreateEleDossier::slotRefreshDossierType);
    }
    m_typeManage->show();
}

void DlgCreateEleDossier::slotRefreshDossierType()
{
    // Categories themselves may have changed, so the chain restarts at its top; the box then
    // returns to the first category and its first type.
    requestCategories();
}

void DlgCreateEleDossier::on_pushButton_3_clicked()
{
    const QString proposed = SafePath::joinInside(QDir::homePath(), m_caseName + QStringLiteral(".pdf"));
    // Kept in a member because the path is needed only in slotExportDossier, once the service has
    // built the PDF.
    m_exportPath = QFileDialog::getSaveFileName(this, tr("选择文件"), proposed, QStringLiteral("*.pdf"),
                                                nullptr, QFileDialog::DontUseNativeDialog);
    // Cancelling gives an empty path. Leaving before showProgress matters, as only the export's
    // answer hides the progress again.
    if (m_exportPath.isEmpty())
        return;
    Global::showProgress(mapToGlobal(rect().center()));
    // The parentId of the current type is its category, so the export takes in the sibling types
    // too.
    m_option->exportDossier(Global::instance()->userInfo().allUserId, m_currentType.parentId, m_lawCaseId);
}

void DlgCreateEleDossier::slotExportDossier(bool res, QString url)
{
    // Hidden before the result is looked at, so a failed export does not leave the progress
    // standing.
    Global::hideProgress();
    if (!res)
        return;
    Global::showInfoTip(tr("生成卷宗成功"));
    // The answer brings an address and not the PDF itself, so a download to the path chosen
    // earlier follows.
    m_fileNet->downloadFile(QString(), QString(), url, m_exportPath, QString());
    emit Global::instance()->signalShowTranferFileDlg();
}

void DlgCreateEleDossier::slotDownloadFinished(QString fileName)
{
    openDownloadedFile(fileName);
}

void DlgCreateEleDossier::on_pushButton_uploadEleDossier_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("选择卷宗"), QDir::homePath(), tr("请选择PDF文件 (*.pdf)"),
                                     nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (!m_split) {
        m_split = new DlgDossiderSplitPdf(this);
        // The split dialog files its pieces on its own; its signal makes this list load them.
        connect(m_split, &DlgDossiderSplitPdf::sigUpdateDossierDlg, this,
                &DlgCreateEleDossier::slotUpdateDossierDlg);
    }
    // Starts the kept dialog afresh for the chosen PDF: setDossierInfo drops the splits of the
    // previous one.
    m_split->setDossierInfo(m_lawCaseId, m_caseName, m_parentNodeId, path);
    m_split->show();
}

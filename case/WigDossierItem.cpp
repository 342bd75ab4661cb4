#include "case/WigDossierItem.h"

#include "ui_WigDossierItem.h"

#include "case/net/LawCaseEleDossierOption.h"
#include "common/CaseFolders.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/UiUtils.h"
#include "network/net/FileNetOption.h"

#include <QEvent>
#include <QLayout>
#include <QSignalBlocker>

WigDossierItem::WigDossierItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigDossierItem>()),
      m_option(new LawCaseEleDossierOption(this)), m_fileNet(new FileNetOption(this))
{
    ui->setupUi(this);
    // The list draws its rows from one parentless widget, which its layout
    // would keep at least as wide as its parts want; a live row takes the
    // list's width whatever its parts want: so does the drawn one.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    installEventFilter(this);
    connect(m_fileNet, &NetworkOption::signalDownloadFinished, this, &WigDossierItem::slotDownloadFinished);
}

WigDossierItem::~WigDossierItem() = default;

void WigDossierItem::setFileInfo(const LawCaseEleDossierDefine::DossierFileInfo &info)
{
    m_file = info;
    ui->label->setToolTip(info.fileName);
    elideName();
    // Filling shows the file's switches: only a change the user makes goes
    // to the service.
    const QSignalBlocker bottom(ui->checkBox_bottomPage);
    const QSignalBlocker top(ui->checkBox_topPage);
    ui->checkBox_bottomPage->setChecked(info.showBottomPage);
    ui->checkBox_topPage->setChecked(info.showTopPage);
}

void WigDossierItem::elideName()
{
    // Before its first layout the label has no width of its own yet.
    const int width = ui->label->width();
    ui->label->setText(ui->label->isVisible() && width > 0
                           ? elideText(m_file.fileName, ui->label->font(), width)
                           : m_file.fileName);
}

// The switches take effect on the service at once; its answer is not
// awaited, so the box keeps what the user chose. The record takes the
// switch too: the list draws its rows from the records, and a row drawn
// with the old flag would undo the user's choice on screen.
void WigDossierItem::on_checkBox_bottomPage_stateChanged(int)
{
    m_file.showBottomPage = ui->checkBox_bottomPage->isChecked();
    m_option->updateDossierFileBottomPage(m_file.dossierFileId, m_file.showBottomPage);
    emit fileChanged(m_file);
}

void WigDossierItem::on_checkBox_topPage_stateChanged(int)
{
    m_file.showTopPage = ui->checkBox_topPage->isChecked();
    m_option->updateDossierFileTopPage(m_file.dossierFileId, m_file.showTopPage);
    emit fileChanged(m_file);
}

void WigDossierItem::on_pushButton_dossierItem_delete_clicked()
{
    emit sigDeleteDossierItem();
}

bool WigDossierItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonDblClick)
        openFile();
    return QWidget::eventFilter(watched, event);
}

void WigDossierItem::openFile()
{
    // Each stored file has a folder of its own: another file of the same
    // name never writes over the copy that one is open from.
    const QString path =
        ownCopyPath(getDossierDir(m_caseName),
                    m_file.allFileId.isEmpty() ? m_file.dossierFileId : m_file.allFileId, m_file.fileName);
    // The waiting indicator only goes with a download that really started:
    // one refused (the file is already on its way, no folder) ends nowhere
    // that would hide it again.
    bool started = false;
    const QMetaObject::Connection watch =
        connect(m_fileNet, &NetworkOption::signalTransferFile, this, [&started] { started = true; });
    m_fileNet->downloadFile(QString(), m_file.allFileId, m_file.url, path, QString());
    disconnect(watch);
    if (started)
        Global::showProgress(mapToGlobal(rect().center()));
}

void WigDossierItem::slotDownloadFinished(QString fileName, QString)
{
    openDownloadedFile(fileName);
    Global::hideProgress();
}

void WigDossierItem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    elideName();
}

/*
 * Moves a stack of pages along with the status of an order's result. Requests leave through
 * m_option and come back as signals with a success flag; after an upload or a status change the
 * result is fetched again, so the page follows the service's answer and not the click. Only
 * setLawCaseId and the re-upload button switch to page 0 on their own. setLawCaseId has to come
 * first, since uploads, refetches and the history use the id it stores, while m_resultId is filled
 * by the result answer.
 */
#include "marketplace/WigOrderResultArea.h"
#include "ui_WigOrderResultArea.h"

#include "common/Global.h"
#include "common/SlidePanel.h"
#include "marketplace/WigCommitHistory.h"
#include "marketplace/WigCommonFileList.h"
#include "marketplace/net/SelvardOrderOption.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>

#include <limits>

namespace {

constexpr int kResultSlideMs = 500;
// Serves both as the lowest status with a page and as the value sent to withdraw a submission.
constexpr int kResultBeingEdited = -1;
constexpr int kResultRejected = 2;

// A file picked for submission: its name, the time it was picked, its size
// and where it lies.
Network::CaseFile pickedResultFile(const QString &path, const QString &pickedAt)
{
    const QFileInfo info(path);
    Network::CaseFile file;
    file.name = info.fileName();
    file.updated = pickedAt;
    // The size field is narrower than what QFileInfo returns. A 3 GB file is therefore recorded as
    // 2147483647 bytes instead of wrapping to a negative number.
    file.size = int(qMin<qint64>(info.size(), std::numeric_limits<int>::max()));
    file.url = path;
    return file;
}

} // namespace

WigOrderResultArea::WigOrderResultArea(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigOrderResultArea), m_option(new SelvardOrderOption(this))
{
    ui->setupUi(this);
    m_fileList = new WigCommonFileList(this);
    ui->verticalLayout_fileList->addWidget(m_fileList);
    ui->verticalLayout_resultArea->setStretchFactor(ui->verticalLayout_fileList, 1);
    // The history panel is in no layout, because it has to cover the whole area; resizeEvent and
    // the slot that opens it set its geometry by hand.
    m_history = new WigCommitHistory(this);
    m_history->hide();
    // The area paints its own ground: it lies on the flow page's stack.
    setAttribute(Qt::WA_StyledBackground, true);

    connect(m_option, &SelvardOrderOption::signalGetLawCaseServiceResultInfo, this,
            &WigOrderResultArea::slotGetLawCaseServiceResultInfo);
    connect(m_option, &SelvardOrderOption::signalUpdateResultInfo, this, &WigOrderResultArea::slotUpdateInfo);
    connect(m_option, &SelvardOrderOption::signalUploadServiceResultFile, this,
            &WigOrderResultArea::slotUploadServiceResultFile);
    connect(m_option, &SelvardOrderOption::signalGetLawCaseServiceResultList, this,
            &WigOrderResultArea::slotGetLawCaseServiceResultList);
    connect(m_history, &WigCommitHistory::signalFanhui, this, &WigOrderResultArea::slotFanhui);
}

WigOrderResultArea::~WigOrderResultArea()
{
    delete ui;
}

void WigOrderResultArea::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
    m_fileList->clearFiles();
    // Page 0 stays up until the answer arrives, and also when the request fails.
    ui->stackedWidget->setCurrentIndex(0);
    m_option->getLawCaseServiceResultInfo(lawCaseId);
}

void WigOrderResultArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_history->setGeometry(rect());
}

void WigOrderResultArea::showProgress()
{
    Global::showProgress(mapToGlobal(rect().center()));
}

void WigOrderResultArea::on_pushButton_uploadFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("选择文件"), QStringLiteral("/home"),
                                                            QStringLiteral("(*.doc *.docx)"), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    if (paths.isEmpty())
        return;
    // Taken once before the loop, so files picked together carry the same time. Nothing is sent
    // here: the files wait in the list until they are committed.
    const QString pickedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    QVector<Network::CaseFile> files;
    for (const QString &path : paths)
        files << pickedResultFile(path, pickedAt);
    m_fileList->addLocalFiles(files, true);
}

void WigOrderResultArea::on_pushButton_commitCheck_clicked()
{
    // The progress display stays until slotUploadServiceResultFile or, for the history,
    // slotGetLawCaseServiceResultList hides it; a new request that shows it needs such a
    // counterpart.
    showProgress();
    m_option->uploadServiceResultFile(m_lawCaseId, m_fileList->localFilePaths());
}

void WigOrderResultArea::on_pushButton_revocation_clicked()
{
    // Withdrawing means setting the result back to -1. The page changes only after slotUpdateInfo
    // has fetched the result again.
    m_option->updateServiceResultStatus(m_resultId, kResultBeingEdited);
}

// A local step: the service still holds the rejected status until new files are committed. The
// upload button must be shown explicitly, because the answer with status 2 has hidden it.
void WigOrderResultArea::on_pushButton_reUpload_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
    ui->pushButton_uploadFile->show();
    m_fileList->clearFiles();
}

void WigOrderResultArea::on_pushButton_commitHistory_clicked()
{
    showProgress();
    m_option->getLawCaseServiceResultList(m_lawCaseId);
}

void WigOrderResultArea::slotGetLawCaseServiceResultInfo(bool result,
                                                         const SelvardOrderNet::ResultAreaInfo &info)
{
    if (!result)
        return;
    m_resultId = info.resultId;
    // A status the page does not know leaves the page where it is.
    if (info.status >= kResultBeingEdited && info.status <= kResultRejected)
        ui->stackedWidget->setCurrentIndex(info.status + 1);
    // Pages are numbered one above the status: -1 opens page 0, 0 page 1, 1 page 2 and 2 page 3.
    // Picking files is offered for a negative status only, so a submitted or judged result cannot
    // be added to.
    ui->pushButton_uploadFile->setVisible(info.status < 0);
    ui->label_shbtg_tip->setText(tr("审核不通过：") + info.opinion);
    m_fileList->setFiles(info.docList, false);
}

void WigOrderResultArea::slotUpdateInfo(bool result)
{
    // On failure the files and the page stay untouched; they are cleared only once the service has
    // accepted the change.
    if (!result) {
        Global::showErrorTip(tr("操作失败"));
        return;
    }
    m_fileList->clearFiles();
    m_option->getLawCaseServiceResultInfo(m_lawCaseId);
}

void WigOrderResultArea::slotUploadServiceResultFile(bool result)
{
    // Hidden before the outcome is looked at, so a failed upload does not leave it standing. The
    // picked files also stay in the list then, ready for another commit.
    Global::hideProgress();
    if (result)
        m_option->getLawCaseServiceResultInfo(m_lawCaseId);
    else
        Global::showErrorTip(tr("上传文件失败"));
}

void WigOrderResultArea::slotGetLawCaseServiceResultList(
    bool result, const QVector<SelvardOrderNet::ResultAreaInfo> &results)
{
    Global::hideProgress();
    if (!result)
        return;
    // Filled before the slide starts, so the panel does not come in with the entries of an earlier
    // request.
    m_history->setHistory(results);
    // Where the one shared slide is busy elsewhere the panel just appears:
    // it must then already cover the area.
    m_history->setGeometry(rect());
    SlidePanel::slideIn(m_history, this, kResultSlideMs);
}

void WigOrderResultArea::slotFanhui()
{
    // sender() is the panel whose signal is being handled. It is null when the slot is called as a
    // plain function, and then nothing slides.
    if (auto *panel = qobject_cast<QWidget *>(sender()))
        SlidePanel::slideOut(panel, this, kResultSlideMs);
}

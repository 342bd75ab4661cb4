/*
 * Edits one entry in a form and sends it when the user confirms. setMode picks the fields,
 * setContent fills them and drops the files picked for the entry before, and setLegalDatabaseId
 * asks for the types, whose choosers are built when the answer arrives. Picked cover and video
 * paths wait in members until the save collects them with the types and attachments. Answers come
 * back through signals, so slots check the current state before they touch the form.
 */
#include "document/DlgAddArticle.h"

#include "common/Constants.h"
#include "common/DlgPictureEdit.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/Media.h"
#include "common/MediaFactory.h"
#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "document/WigSelectArticleType.h"
#include "document/net/LegalDatabaseOption.h"
#include "network/net/FileNetOption.h"
#include "network/net/ImageThread.h"
#include "network/net/UserNet.h"
#include "network/net/WebAddress.h"
#include "ui_DlgAddArticle.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QUrl>

namespace {

const QString kCoverStyle = QStringLiteral("border-image: url(%1);");
const QString kNoCover = QStringLiteral(":/images/source/add.png");
const QString kVideoStyle = QStringLiteral("border-image:url(%1);");
const QString kNoVideo = QStringLiteral(":/images/LegalDatabase/addVideo.png");
const QString kPickedCoverName = QStringLiteral("legalDatabaseArticleCover.png");

// The path is worked out at each call from the current user's name, so it follows a change of
// user.
QString otherFileDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_OTHER_FILE);
}

} // namespace

DlgAddArticle::DlgAddArticle(QWidget *parent)
    : CommonDialog(QStringLiteral("新增文章"), parent), ui(new Ui::DlgAddArticle),
      m_picEdit(new DlgPictureEdit(this, scaleByDpi(200), scaleByDpi(200), 2, 2)),
      m_option(new LegalDatabaseOption(this)), m_fileOption(new FileNetOption(this))
{
    setupForm(*ui);
    setTitle(QStringLiteral("新增文章"));
    setObjectName(QStringLiteral("DlgAddArticle"));
    m_files = new WidAddFile(otherFileDir(), this, true);
    auto *fileLayout = new QVBoxLayout(ui->frame_file);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(m_files);

    connect(m_picEdit, &DlgPictureEdit::signalPicEditOk, this, &DlgAddArticle::OnPicEditOk);
    connect(m_option, &LegalDatabaseOption::sigGetLegalDatabaseTypeList, this,
            &DlgAddArticle::OnGetLegalDatabaseTypeList);
    connect(m_option, &LegalDatabaseOption::sigUpdateLegalDatabaseContent, this,
            &DlgAddArticle::OnUpdateLegalDatabaseContent);
    // A save that never got its answer may be sent again.
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        if (!succeeded) {
            Global::hideProgress();
            setSaving(false);
        }
    });
    connect(m_fileOption, &NetworkOption::signalDownloadFinished, this, &DlgAddArticle::OnDownloadFinished);
    // Failures count only while a video is being fetched; the progress display belongs to Global,
    // and a save may be using it.
    connect(m_fileOption, &NetworkOption::signalTransferFinished, this,
            [this](const QString &, bool succeeded) {
                if (!succeeded && m_downloading) {
                    m_downloading = false;
                    Global::hideProgress();
                }
            });
}

DlgAddArticle::~DlgAddArticle()
{
    delete ui;
}

void DlgAddArticle::setMode(bool add, bool article)
{
    // Both flags are kept for the save: m_article decides the kind that is sent, and m_add whether
    // a video file is required and which messages are shown.
    m_add = add;
    m_article = article;
    if (article) {
        setTitle(add ? QStringLiteral("新增文章") : QStringLiteral("编辑文章"));
    } else {
        setTitle(add ? QStringLiteral("新增视频") : QStringLiteral("编辑视频"));
        ui->label_videoTip->setText(add ? QStringLiteral("上传相关视频")
                                        : QStringLiteral("点击下载播放视频"));
    }
    ui->textEdit->setVisible(article);
    ui->frame_videoUpload->setVisible(!article);
}

void DlgAddArticle::setContent(const LegalDatabaseNet::LegalDatabaseContentInfo &info)
{
    m_info = info;
    ui->lineEdit_title->setText(info.title);
    ui->lineEdit_synopsis->setText(info.synopsis);
    ui->textEdit->setPlainText(info.content);
    // Paths picked for the entry shown before must go, or the next save would send those files
    // with this entry.
    m_coverPath.clear();
    m_videoPath.clear();
    // The editor outlives one showing, so the folder is set again instead of keeping the one the
    // constructor worked out.
    m_files->setDownloadFolder(otherFileDir());
    m_files->clear(true);

    // The stored cover is cached under the entry's id; the id comes from the
    // service, so the name is held inside the user's folder.
    m_storedCoverPath.clear();
    if (!info.imgFileUrl.isEmpty())
        m_storedCoverPath =
            SafePath::joinInside(otherFileDir(), info.legalDatabaseContentId + QStringLiteral(".png"));
    // The path is empty when the entry has no cover, and also when joinInside gives no path for
    // its id. Both show the placeholder.
    if (m_storedCoverPath.isEmpty()) {
        setCoverStyle(kNoCover);
    } else if (!WebAddress::isWeb(QUrl(info.imgFileUrl))) {
        // Without a web address there is nothing to fetch, so the button is pointed at the cache
        // file as it is. The slot lets this through because m_coverPath was cleared above.
        OnIamgeFinish(m_storedCoverPath);
    } else {
        auto *thread = new ImageThread(info.imgFileUrl, m_storedCoverPath);
        // Connected before the start, so that a quick fetch cannot finish unheard.
        connect(thread, &ImageThread::signalIamgeFinish, this, &DlgAddArticle::OnIamgeFinish);
        thread->start();
    }

    m_files->setFileList(info.fileList, true, false);
}

void DlgAddArticle::setLegalDatabaseId(const QString &id)
{
    // The answer comes later and hands the choosers m_info.typeIds as they are then, so the
    // entry's content has to be set first.
    m_legalDatabaseId = id;
    m_option->getLegalDatabaseTypeList(id);
}

void DlgAddArticle::OnGetLegalDatabaseTypeList(bool, QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> infos)
{
    // A refused list leaves no choosers; a save then asks for a type.
    clearLayout(ui->verticalLayout_articleType);
    for (const LegalDatabaseNet::LegalDatabaseTypeInfo &info : qAsConst(infos)) {
        auto *chooser = new WigSelectArticleType(this);
        connect(chooser, &WigSelectArticleType::SigChecked, this, &DlgAddArticle::OnRadioButtonChecked);
        chooser->setTypeInfo(info, m_info.typeIds);
        ui->verticalLayout_articleType->addWidget(chooser);
    }
    // The stretch keeps the choosers together at the top. It is a layout item without a widget,
    // which is why the loops over this layout test the cast for null.
    ui->verticalLayout_articleType->addStretch(1);
}

void DlgAddArticle::OnRadioButtonChecked()
{
    // At most one main type across the choosers; child types stay as they are.
    for (int i = 0; i < ui->verticalLayout_articleType->count(); ++i) {
        // sender() is the chooser just checked, so this slot has to be reached through its signal;
        // called directly, it would spare no chooser.
        auto *chooser =
            qobject_cast<WigSelectArticleType *>(ui->verticalLayout_articleType->itemAt(i)->widget());
        if (chooser && chooser != sender() && chooser->mainTypeButton()->isChecked())
            chooser->mainTypeButton()->setChecked(false);
    }
}

void DlgAddArticle::on_pushButton_articleAddCover_clicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("选择图片"), QStringLiteral("/home/"),
        QStringLiteral("请选择图片 (*.png *.jpg *.bmp)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Nothing is taken over yet: the cover changes only when the picture editor reports its crop
    // to OnPicEditOk.
    m_picEdit->setImagePath(path);
    m_picEdit->show();
}

void DlgAddArticle::OnPicEditOk(QPixmap pix)
{
    // Every crop goes to the same file: only the last one is sent.
    const QString path = SafePath::joinInside(otherFileDir(), kPickedCoverName);
    if (path.isEmpty() || !pix.save(path, "PNG")) {
        Global::showErrorTip(QStringLiteral("封面保存失败"));
        return;
    }
    // Set only after the crop is on disk, so a failed save never puts forward a path that was not
    // written. From here on a late fetch of the stored cover is ignored.
    m_coverPath = path;
    setCoverStyle(path);
}

void DlgAddArticle::OnIamgeFinish(QString path)
{
    // A cover picked meanwhile, or another entry shown since, keeps its look.
    if (path != m_storedCoverPath || !m_coverPath.isEmpty())
        return;
    setCoverStyle(path);
}

void DlgAddArticle::setCoverStyle(const QString &path)
{
    ui->pushButton_articleAddCover->setStyleSheet(path.isEmpty() ? QString() : kCoverStyle.arg(path));
}

// One button, two uses: with a stored video it opens or fetches that video, otherwise it picks a
// local one. An entry with a stored video never gets to the file dialog, so m_videoPath stays
// empty for it.
void DlgAddArticle::on_pushButton_legalDbVideo_add_clicked()
{
    if (!m_info.videoFileUrl.isEmpty()) {
        // The stored video is kept under the last part of its address, held
        // inside the user's folder; without that folder nothing is fetched.
        // Each video has a folder of its own there: another video whose
        // address ends the same never passes for this one.
        const QString videoKey = m_info.videoFileId.isEmpty() ? m_info.videoFileUrl : m_info.videoFileId;
        // The last part of /files/a/clip.mp4 is clip.mp4. The key keeps it apart from the clip.mp4
        // of another video.
        const QString path =
            ownCopyPath(otherFileDir(), videoKey, m_info.videoFileUrl.section(QLatin1Char('/'), -1));
        if (path.isEmpty())
            return;
        if (QFileInfo::exists(path)) {
            openDownloadedFile(path);
            return;
        }
        if (!WebAddress::isWeb(QUrl(m_info.videoFileUrl)))
            return;
        // Set before the request starts, since the failure handler hides the progress only while
        // this is true.
        m_downloading = true;
        m_fileOption->downloadFile(QString(), m_info.videoFileId, m_info.videoFileUrl, path, QString());
        Global::showInfoTip(QStringLiteral("正在下载中，请稍候"));
        Global::showProgress(mapToGlobal(rect().center()));
        return;
    }
    // Cancelling the dialog gives an empty path, which also undoes an earlier pick.
    m_videoPath = QFileDialog::getOpenFileName(this, QStringLiteral("选择视频"), QStringLiteral("/home/"),
                                               QStringLiteral("请选择视频 (*.mp4 *.3gp *.avi *.mpeg)"),
                                               nullptr, QFileDialog::DontUseNativeDialog);
    // An empty preview path is what lets OnCoverImage accept a frame, so each pick has to clear
    // it.
    m_previewPath.clear();
    if (m_videoPath.isEmpty()) {
        if (m_probe)
            m_probe->stop();
        return;
    }
    // Creation is tried again at each pick for as long as it has given nothing.
    if (!m_probe)
        m_probe = Media::createVideoProbe();
    // Without the media library (Media::factory has said why) the picked
    // video is still saved, only its first frame is not shown.
    if (!m_probe)
        return;
    VideoProbeCallbacks callbacks;
    callbacks.firstFrame = [this](const QImage &frame) {
        OnCoverImage(frame);
    };
    m_probe->probe(m_videoPath, callbacks);
}

void DlgAddArticle::OnCoverImage(QImage img)
{
    // Only the first frame of a picked video is wanted.
    if (!m_previewPath.isEmpty() || m_videoPath.isEmpty())
        return;
    // A video named clip.mp4 gets the preview clip.mp4_conver.png in the cache folder.
    const QString path = SafePath::joinInside(cacheDir(QString()), QFileInfo(m_videoPath).fileName() +
                                                                       QStringLiteral("_conver.png"));
    if (path.isEmpty())
        return;
    // From here the test at the top turns away further frames, including those that arrive before
    // the probe has stopped.
    m_previewPath = path;
    img.save(path);
    ui->pushButton_legalDbVideo_add->setStyleSheet(kVideoStyle.arg(path));
    qCDebug(lcApp) << "_converPath = " << path;
    m_probe->stop();
}

void DlgAddArticle::OnDownloadFinished(QString fileName, QString)
{
    m_downloading = false;
    Global::hideProgress();
    openDownloadedFile(fileName);
}

void DlgAddArticle::on_pushButton_articleAddFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("附件"), QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void DlgAddArticle::on_pushButton_articleAdd_ok_clicked()
{
    // Types are gathered from all choosers, main and child alike, and checked before anything is
    // sent. The title and synopsis are not checked here and go as typed, even when empty.
    QStringList typeIds;
    for (int i = 0; i < ui->verticalLayout_articleType->count(); ++i) {
        if (auto *chooser =
                qobject_cast<WigSelectArticleType *>(ui->verticalLayout_articleType->itemAt(i)->widget()))
            typeIds += chooser->checkedTypeIds();
    }
    if (typeIds.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请选择分类"));
        return;
    }
    // The kind follows the editor's mode: a video keeps being a video when
    // only its texts change, and a new one needs its file.
    const QString videoPath = m_article ? QString() : m_videoPath;
    // Editing only the title of a video passes here with no path: the request then carries type 2
    // and an empty video path. Adding a video without a file stops here.
    if (!m_article && m_add && videoPath.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请选择视频"));
        return;
    }
    m_type = m_article ? 1 : 2;
    Global::showInfoTip(QStringLiteral("正在上传"));
    Global::showProgress(mapToGlobal(rect().center()));
    // The button is locked before the request goes out, so that the answer or a failed transfer is
    // what unlocks it.
    setSaving(true);
    // The entry id is the one from the last setContent, in add mode too. For a video the text box
    // is hidden, but the text setContent put there is still sent.
    m_option->updateLegalDatabaseContent(
        m_info.legalDatabaseContentId, m_legalDatabaseId, ui->lineEdit_title->text(),
        ui->lineEdit_synopsis->text(), ui->textEdit->toPlainText(), QString::number(m_type), m_coverPath,
        videoPath, typeIds, m_files->addedFilePaths(), m_files->deletedFileIds());
}

void DlgAddArticle::OnUpdateLegalDatabaseContent(bool res)
{
    // Progress and button are reset before the result is looked at, so a refused save leaves the
    // dialog open with its input and ready for another try.
    Global::hideProgress();
    setSaving(false);
    if (!res) {
        Global::showErrorTip(m_add ? QStringLiteral("添加失败") : QStringLiteral("编辑失败"));
        return;
    }
    Global::showInfoTip(m_add ? QStringLiteral("添加成功") : QStringLiteral("编辑成功"));
    emit SigRefreshArticleList();
    close();
}

void DlgAddArticle::setSaving(bool saving)
{
    // One save at a time: a second click would add the entry twice.
    ui->pushButton_articleAdd_ok->setEnabled(!saving);
}

void DlgAddArticle::showEvent(QShowEvent *event)
{
    // The placeholder comes back at each showing, because the frame of a video picked earlier
    // would otherwise stay on the button.
    ui->pushButton_legalDbVideo_add->setStyleSheet(kVideoStyle.arg(kNoVideo));
    CommonDialog::showEvent(event);
}

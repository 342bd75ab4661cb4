/*
 * Shows and edits the lawyer's profile. Each showing asks for the stored profile, and
 * slotLawyerInfo rebuilds the page from the answer. A picked image photo is uploaded at once,
 * while new style photos wait in their layout and removed ones in m_delFileIds until
 * validateAndSave sends them with the texts. Both kinds go through the same picture editor, and
 * m_pickMode tells slotPicEditOk which one is being cropped. After a successful save, m_fromWizard
 * decides which signal goes out.
 */
#include "marketplace/WigFillInfomation.h"
#include "ui_WigFillInfomation.h"

#include "common/DlgPictureEdit.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/SafePath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigLawyerAdvisoryType.h"
#include "marketplace/WigMapLocation.h"
#include "marketplace/WigSelfIntroductionTemplate.h"
#include "marketplace/WigfczPic.h"
#include "marketplace/net/SelvardOption.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>

namespace {

constexpr int kProfileSideMargin = 30;
constexpr int kProfileSpacing = 26;
constexpr int kProfileHeadRadius = 8;
constexpr int kPhotoCropWidth = 300;
constexpr int kPhotoCropHeight = 200;
// A fixed name: each newly picked image photo replaces the file of the one before.
const QString kPickedImagePhoto = QStringLiteral("hetongLawyerxxz.png");

// border-image stretches the picture over the whole frame, whatever its own size.
QString profilePhotoStyle(const QString &path)
{
    return QStringLiteral("border-image: url(%1);").arg(path);
}

} // namespace

WigFillInfomation::WigFillInfomation(QWidget *parent, bool standalone)
    : QWidget(parent), ui(std::make_unique<Ui::WigFillInfomation>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    connect(m_option, &SelvardOption::signalLawyerInfo, this, &WigFillInfomation::slotLawyerInfo);
    connect(m_option, &SelvardOption::signalContentTemplet, this, &WigFillInfomation::slotContentTemplet);
    connect(m_option, &SelvardOption::signalUpdateLawyerInfo, this, &WigFillInfomation::slotUpdateLawyerInfo);
    ui->pushButton_save->setVisible(standalone);
    ui->verticalLayout_content->setContentsMargins(scaleByDpi(kProfileSideMargin), 0,
                                                   scaleByDpi(kProfileSideMargin), 0);
    ui->verticalLayout_content->setSpacing(scaleByDpi(kProfileSpacing));
    ui->label_SelvardHeadIcon->setFixedSize(scaledAvatarSize47());
    // Labels and frames have no clicked signal, so their mouse releases are caught in eventFilter;
    // the page itself is watched for its Show event.
    for (QObject *watched :
         std::initializer_list<QObject *>{ui->label_SelvardHeadIcon, this, ui->frame_xxz, ui->label_slmb})
        watched->installEventFilter(this);

    m_advisoryTypes = new WigLawyerAdvisoryType(this, false);
    ui->horizontalLayout_scly->addWidget(m_advisoryTypes);
    connect(Global::instance(), &Global::signalModifyHead, this, &WigFillInfomation::updateHeader);
    m_templates = new WigSelfIntroductionTemplate(this);
    connect(m_templates, &WigSelfIntroductionTemplate::signalUseTemplate, ui->textEdit_grjj,
            &QTextEdit::setPlainText);
    m_map = new WigMapLocation(this);
    connect(m_map, &WigMapLocation::signalPosition, this, &WigFillInfomation::slotPosition);
    // The crop size of 300 by 200 has the same 3 to 2 proportion as the last two arguments.
    m_pictureEditor =
        new DlgPictureEdit(this, scaleByDpi(kPhotoCropWidth), scaleByDpi(kPhotoCropHeight), 3, 2);
    connect(m_pictureEditor, &DlgPictureEdit::signalPicEditOk, this, &WigFillInfomation::slotPicEditOk);
}

WigFillInfomation::~WigFillInfomation() = default;

bool WigFillInfomation::eventFilter(QObject *watched, QEvent *event)
{
    // The profile is fetched anew on each showing, and its answer replaces what the fields hold.
    if (watched == this && event->type() == QEvent::Show) {
        m_option->lawyerInfo();
        updateHeader();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_SelvardHeadIcon)
            emit SelvardGlobal::instance()->signalModifyHeader();
        else if (watched == ui->frame_xxz)
            pickPhoto(PickImagePhoto);
        else if (watched == ui->label_slmb)
            m_option->contentTemplet(1);
    }
    return QWidget::eventFilter(watched, event);
}

void WigFillInfomation::updateHeader()
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    const QString path = PersonAvatar::cachePath(user.allUserId);
    // Without a picture address there is nothing to fetch, so the label is drawn straight from the
    // cache path, even an empty one.
    if (path.isEmpty() || user.headUrl.isEmpty()) {
        setHeadPixmap(path);
        return;
    }
    PersonAvatar::fetch(user.headUrl, path, this, [this](QString done) { setHeadPixmap(done); });
}

void WigFillInfomation::setHeadPixmap(QString path)
{
    ui->label_SelvardHeadIcon->setPixmap(
        loadAvatarPixmap(path, ui->label_SelvardHeadIcon->size(), kProfileHeadRadius));
}

// With the button hidden, a click on the frame still opens the file choice, so the photo can be
// replaced.
void WigFillInfomation::showImagePhoto(const QString &path)
{
    ui->frame_xxz->setStyleSheet(profilePhotoStyle(path));
    ui->pushButton_xxzUpload->hide();
}

void WigFillInfomation::slotxxzPixmap(QString path)
{
    // A download that wrote nothing leaves the upload button in place.
    if (QFileInfo::exists(path))
        showImagePhoto(path);
    m_imagePhotoPath = path;
}

// takeAt hands over only the layout item, so the widget has to be released separately. Dropping
// its parent removes it from the page at once, before deleteLater runs.
void WigFillInfomation::clearStylePhotos()
{
    while (QLayoutItem *item = ui->horizontalLayout_fcz->takeAt(0)) {
        if (QWidget *photo = item->widget()) {
            photo->setParent(nullptr);
            photo->deleteLater();
        }
        delete item;
    }
}

void WigFillInfomation::slotLawyerInfo(bool result, const SelvardNet::HetongLawyerInfo &info)
{
    if (!result)
        return;
    // The noted deletions belong to the photos shown until now, which are about to be rebuilt from
    // the answer.
    m_delFileIds.clear();
    m_imagePhotoPath.clear();
    clearStylePhotos();
    // Follows the stored profile and not the download, so a picture that fails to load does not
    // block saving.
    m_hasImagePhoto = !info.topImage.isEmpty();
    // The user's id keeps the files of different accounts apart: id 42 gives 42_xxz.png.
    const QString topImagePath =
        SafePath::joinInside(getHeadImageDir(), info.lawyerInfo.allUserId + QStringLiteral("_xxz.png"));
    if (!info.topImage.isEmpty() && !topImagePath.isEmpty())
        PersonAvatar::fetch(info.topImage, topImagePath, this, [this](QString done) { slotxxzPixmap(done); });
    ui->textEdit_grjj->setPlainText(info.lawyerInfo.description);
    ui->lineEdit_contractOfficeAddr->setText(info.lawyerInfo.address);
    // The office stays where it is unless the lawyer picks another place.
    m_latitude = info.lawyerInfo.latitude.toDouble();
    m_longitude = info.lawyerInfo.longitude.toDouble();
    m_advisoryTypes->setAdvisoryTypes(info.advisoryTypeIds, info.advisoryTypeList);
    for (const SelvardNet::FileInfo &photo : info.fcFiles)
        addStylePhoto(photo);
}

void WigFillInfomation::addStylePhoto(const SelvardNet::FileInfo &info)
{
    auto *photo = new WigfczPic(this);
    connect(photo, &WigfczPic::signalClosefcz, this, &WigFillInfomation::slotClosefcz);
    photo->setFileInfo(info);
    ui->horizontalLayout_fcz->addWidget(photo);
}

// Finds the photo through sender(), so it works only when called by a photo's signal; otherwise
// index stays -1 and nothing happens.
void WigFillInfomation::slotClosefcz()
{
    auto *photo = qobject_cast<WigfczPic *>(sender());
    const int index = photo ? ui->horizontalLayout_fcz->indexOf(photo) : -1;
    if (index < 0)
        return;
    // A stored photo must be deleted by the service on the next save; a local one was never sent,
    // so removing its widget is enough.
    if (!photo->fileInfo().local)
        m_delFileIds << photo->fileInfo().id;
    delete ui->horizontalLayout_fcz->takeAt(index);
    photo->setParent(nullptr);
    // The photo is still emitting its signal here, so it must not be deleted directly.
    photo->deleteLater();
}

void WigFillInfomation::slotContentTemplet(bool result,
                                           const QVector<SelvardNet::InfoTemplateInfo> &templates)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("获取模板失败"));
        return;
    }
    m_templates->setTemplates(templates);
    m_templates->show();
}

void WigFillInfomation::pickPhoto(PickMode mode)
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("上传形象照"), QStringLiteral("/home/"),
                                     QStringLiteral("请选择形象照 (*.png *.jpg *.bmp)"));
    editPhoto(mode, path);
}

// show() does not wait for the crop, so the kind is kept for slotPicEditOk. A cancelled file
// choice gives an empty path and returns before anything changes.
void WigFillInfomation::editPhoto(PickMode mode, const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    m_pictureEditor->setImagePath(path);
    m_pictureEditor->show();
    m_pickMode = mode;
}

void WigFillInfomation::on_pushButton_xxzUpload_clicked()
{
    pickPhoto(PickImagePhoto);
}

void WigFillInfomation::on_pushButton_uploadfcz_clicked()
{
    pickPhoto(PickStylePhoto);
}

void WigFillInfomation::slotPicEditOk(QPixmap pix)
{
    if (m_pickMode == PickImagePhoto) {
        const QString path = SafePath::joinInside(getHeadImageDir(), kPickedImagePhoto);
        // If the file cannot be written, the earlier photo and m_hasImagePhoto stay as they are.
        if (path.isEmpty() || !pix.save(path, "PNG"))
            return;
        m_hasImagePhoto = true;
        showImagePhoto(path);
        m_option->updateLawyerTopimage(path);
        return;
    }
    // A new number for each photo keeps the files apart until they are sent: counter 4 becomes 5
    // and gives hetongLawyerfcz5.png.
    ++m_stylePhotoCounter;
    const QString path = SafePath::joinInside(
        getHeadImageDir(), QStringLiteral("hetongLawyerfcz%1.png").arg(m_stylePhotoCounter));
    if (path.isEmpty() || !pix.save(path, "PNG"))
        return;
    SelvardNet::FileInfo photo;
    photo.path = path;
    photo.url = path;
    // Marks the photo as not yet stored: validateAndSave uploads it, and slotClosefcz notes no
    // deletion for it.
    photo.local = true;
    addStylePhoto(photo);
}

void WigFillInfomation::on_pushButton_contractOfficeAddr_clicked()
{
    m_map->show();
}

// Longitude comes first here, but updateLawyerInfo takes latitude first.
void WigFillInfomation::slotPosition(double longitude, double latitude, QString address)
{
    m_longitude = longitude;
    m_latitude = latitude;
    ui->lineEdit_contractOfficeAddr->setText(address);
    m_map->close();
}

// The checks are reported in the order listed, and the first that fails shows its message and
// stops the save.
void WigFillInfomation::validateAndSave(bool fromWizard)
{
    struct ProfileCheck
    {
        bool fails;
        const char *message;
    };
    const ProfileCheck checks[] = {
        {Global::instance()->userInfo().headUrl.isEmpty(), "请上传头像"},
        {!m_hasImagePhoto, "请上传形象照"},
        {ui->textEdit_grjj->toPlainText().isEmpty(), "请填写个人简介"},
        {ui->horizontalLayout_fcz->count() == 0, "请上传风采照"},
        {ui->lineEdit_contractOfficeAddr->text().isEmpty(), "请填写办公地址"},
        {m_advisoryTypes->checkedTypeIds().isEmpty(), "请选择擅长领域"},
    };
    for (const ProfileCheck &check : checks) {
        if (check.fails) {
            Global::showErrorTip(QString::fromUtf8(check.message));
            return;
        }
    }
    // The answer arrives later in slotUpdateLawyerInfo, which needs to know who started the save.
    m_fromWizard = fromWizard;
    QStringList newPhotos;
    // Only local photos are sent. With two stored photos, one of them closed, and one new photo,
    // the request carries one id to delete and one path to upload.
    for (int i = 0; i < ui->horizontalLayout_fcz->count(); ++i) {
        auto *photo = qobject_cast<WigfczPic *>(ui->horizontalLayout_fcz->itemAt(i)->widget());
        if (photo && photo->fileInfo().local)
            newPhotos << photo->fileInfo().path;
    }
    m_option->updateLawyerInfo(m_latitude, m_longitude, ui->lineEdit_contractOfficeAddr->text(),
                               ui->textEdit_grjj->toPlainText(), m_advisoryTypes->checkedTypeIds(),
                               m_delFileIds, newPhotos);
}

void WigFillInfomation::on_pushButton_save_clicked()
{
    validateAndSave(false);
}

void WigFillInfomation::slotUpdateLawyerInfo(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("保存失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("保存成功"));
    // The flag is cleared only on success; after a failure the next validateAndSave sets it again.
    if (m_fromWizard) {
        m_fromWizard = false;
        emit siganlUpdateFillInfoSuccess(true);
    } else {
        emit SelvardGlobal::instance()->signalGotoStep();
    }
}

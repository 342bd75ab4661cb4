#include "usercenter/DlgModifyHeader.h"
#include "ui_DlgModifyHeader.h"

#include "common/DlgPictureEdit.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/SafePath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "network/net/UserNetOption.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
constexpr int kHeadCropSize = 200;
const QString kHeadUploadName = QStringLiteral("modifyHeadUpload.png");
} // namespace

DlgModifyHeader::DlgModifyHeader(QWidget *parent)
    : CommonDialog(QStringLiteral("修改头像"), parent), ui(std::make_unique<Ui::DlgModifyHeaderForm>()),
      m_option(new UserNetOption(this)),
      m_editor(new DlgPictureEdit(this, scaleByDpi(kHeadCropSize), scaleByDpi(kHeadCropSize), 1, 1))
{
    setObjectName(QStringLiteral("DlgModifyHeader"));
    setupForm(*ui);
    connect(m_editor, &DlgPictureEdit::signalPicEditOk, this, &DlgModifyHeader::slotPicEditOk);
    connect(m_option, &UserNetOption::signalModifyUserHead, this,
            [this](UserNet::modifyHead reply, QString) { slotModifyUserHead(reply); });
}

DlgModifyHeader::~DlgModifyHeader() = default;

void DlgModifyHeader::showHead(const QPixmap &pixmap)
{
    const QSize size = ui->label_head->size();
    ui->label_head->setPixmap(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DlgModifyHeader::loadHeadImage(const QString &url, const QString &name)
{
    m_picked = QPixmap();
    const QString path = SafePath::joinInside(getHeadImageDir(), name + QStringLiteral(".png"));
    const auto show = [this](QString done) {
        showHead(loadAvatarPixmap(done, ui->label_head->size(), 0));
    };
    if (path.isEmpty() || url.isEmpty() || QFileInfo::exists(path))
        show(path);
    else
        PersonAvatar::fetch(url, path, this, show);
}

void DlgModifyHeader::on_pushButton_chooseHead_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("选择头像"), QString(),
                                                      QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"));
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    m_editor->setImagePath(path);
    m_editor->show();
}

void DlgModifyHeader::slotPicEditOk(QPixmap pixmap)
{
    m_picked = pixmap;
    showHead(pixmap);
}

void DlgModifyHeader::on_pushButton_headOk_clicked()
{
    if (!m_picked.isNull()) {
        const QString path = SafePath::joinInside(getHeadImageDir(), kHeadUploadName);
        if (!path.isEmpty() && m_picked.save(path, "PNG"))
            m_option->modifyUserHead(Global::instance()->userInfo().allUserId, path);
    }
    close();
}

void DlgModifyHeader::slotModifyUserHead(UserNet::modifyHead reply)
{
    if (!reply.result || reply.headUrl.isEmpty()) {
        Global::showErrorTip(QStringLiteral("修改头像失败"));
        return;
    }
    UserNet::UserInfo user = Global::instance()->userInfo();
    user.headUrl = reply.headUrl;
    Global::instance()->setUserInfo(user);
    Global::showInfoTip(QStringLiteral("修改头像成功"));
    emit Global::instance()->signalModifyHead();
}

#include "usercenter/DlgModifyHeader.h"
#include "ui_DlgModifyHeader.h"

#include "common/Global.h"
#include "common/SelvardFolders.h"
#include "network/net/UserNet.h"
#include "network/net/UserNetOption.h"
#include "usercenter/WigImageView.h"

#include <QFile>

DlgModifyHeader::DlgModifyHeader(QWidget *parent)
    : CommonDialog(QStringLiteral("修改头像"), parent), ui(std::make_unique<Ui::DlgModifyHeader>()),
      m_userNet(new UserNetOption(this))
{
    setupForm(*ui);
    m_imageView = new WigImageView(this);
    ui->horizontalLayout_widget->addWidget(m_imageView);
    // The zoom follows the wheel alone; the hidden slider still counts its steps.
    ui->pushButton_reduce->hide();
    ui->horizontalSlider->hide();
    ui->pushButton_add->hide();
    m_lastSliderValue = ui->horizontalSlider->value();
    connect(m_imageView, &WigImageView::signalValueChange, this, &DlgModifyHeader::slotValueChange);
    connect(m_userNet, &UserNetOption::signalModifyUserHead, this, &DlgModifyHeader::slotModifyUserHead);
}

DlgModifyHeader::~DlgModifyHeader() = default;

void DlgModifyHeader::loadHeadImage(const QString &url, const QString &name)
{
    m_imageView->loadHeadImage(url, name);
}

void DlgModifyHeader::on_pushButton_choosePic_clicked()
{
    m_imageView->choosePicture();
}

void DlgModifyHeader::slotValueChange(int value)
{
    ui->horizontalSlider->setValue(ui->horizontalSlider->value() + value);
}

// One change of the slider is one zoom step, however far it moved.
void DlgModifyHeader::on_horizontalSlider_valueChanged(int value)
{
    if (value < m_lastSliderValue)
        m_imageView->zoomOut();
    else
        m_imageView->zoomIn();
    m_lastSliderValue = value;
}

void DlgModifyHeader::on_pushButton_headcancle_clicked()
{
    close();
}

// Only a picture the user really has is uploaded: the default picture a
// failed fetch leaves would replace the user's own head image.
void DlgModifyHeader::on_pushButton_headOK_clicked()
{
    const QPixmap pix = m_imageView->headPixmap();
    const QString dir = getHeadImageDir();
    if (m_imageView->hasOwnPicture() && !dir.isEmpty()) {
        const QString path = dir + QStringLiteral("changeHead.png");
        QFile::remove(path);
        if (pix.save(path))
            m_userNet->modifyUserHead(Global::instance()->userInfo().allUserId, path);
    }
    close();
}

void DlgModifyHeader::slotModifyUserHead(UserNet::modifyHead head, QString)
{
    if (!head.result) {
        Global::showErrorTip(QStringLiteral("修改头像失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("修改头像成功"));
    Global *hub = Global::instance();
    UserNet::UserInfo user = hub->userInfo();
    user.headUrl = head.headUrl;
    hub->setUserInfo(user);
    emit hub->signalModifyHead();
}

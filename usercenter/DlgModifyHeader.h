#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserNetDefine.h"

#include <memory>

class UserNetOption;
class WigImageView;

namespace Ui {
class DlgModifyHeader;
}

// "修改头像": shows the current head image, lets the user pick and crop a new
// one and uploads it. A new head image goes into Global's user record and is
// announced with Global::signalModifyHead. Owners make it once and call
// loadHeadImage before each showing.
class DlgModifyHeader final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgModifyHeader)

public:
    explicit DlgModifyHeader(QWidget *parent);
    ~DlgModifyHeader() override;

    void loadHeadImage(const QString &url, const QString &name);
    WigImageView *imageView() const { return m_imageView; }

private slots:
    void on_pushButton_choosePic_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_pushButton_headcancle_clicked();
    void on_pushButton_headOK_clicked();
    void slotValueChange(int value);
    void slotModifyUserHead(UserNet::modifyHead head, QString err);

private:
    std::unique_ptr<Ui::DlgModifyHeader> ui;
    WigImageView *m_imageView = nullptr;
    int m_lastSliderValue = 0;
    UserNetOption *m_userNet = nullptr;
};

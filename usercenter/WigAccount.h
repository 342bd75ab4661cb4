#pragma once

#include "network/net/UserNetDefine.h"

#include <QWidget>

#include <memory>

class DlgModifyHeader;
class UserNetOption;

namespace Ui {
class WigAccount;
}

// The user centre's account page: head image, name, phone, e-mail, law
// office, practising-certificate number and postal address. Every showing
// reads them from the service; "保存" sends name, number, address and office.
// Phone and e-mail are changed on the privacy and security page.
class WigAccount final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAccount)

public:
    explicit WigAccount(QWidget *parent);
    ~WigAccount() override;

signals:
    void signalCancel();

public slots:
    void setHeadPixmap(QString path);
    void slotSelectLawOffice();
    void slotCancel();
    void slotOfficeInfo(QString name, QString id);
    void on_btn_save_clicked();
    void slotUpdateUserInfo(UserNet::UpdateUserInfoReply result);
    void updateUserInfo(UserNet::UpdateUserInfoReply result);
    void slotModifyHead();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fetches the user's head image anew into the cache and shows it.
    void refreshHeadImage();

    std::unique_ptr<Ui::WigAccount> ui;
    DlgModifyHeader *m_headEditor = nullptr;
    UserNetOption *m_userNet = nullptr;
};

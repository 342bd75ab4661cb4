#pragma once

#include "network/net/UserNet.h"
#include "network/net/UserNetDefine.h"

#include <QWidget>

#include <memory>

class CodeCountdown;
class CredentialStore;
class MessageOption;
class UserNetOption;

namespace Ui {
class WigSafety;
}

// The user centre's privacy and security page: who may find the user, the
// daily article of law, and the password, phone and e-mail changes (the
// last two with a code the service sends).
class WigSafety final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSafety)

public:
    explicit WigSafety(QWidget *parent);
    ~WigSafety() override;

signals:
    // A phone or e-mail change went through; the user centre closes.
    void signalCloseDlg();

public slots:
    void slotCheckBtn();
    void slotPhoneModify();
    void slotEmailModify();
    void slotPasswordModify();
    void slotResetPasswordReply(UserNet::ResetPasswordReply reply, QString err);
    void slotChangePhoneReply(UserNet::ChangePhoneReply reply, QString err);
    void slotChangeEmailReply(UserNet::ChangeEmailReply reply, QString err);
    void slotCodeForChangePhoneReply(UserNet::CodeChangePhoneReply reply, QString err);
    void slotCodeForChangeEmailReply(UserNet::CodeChangeEmailReply reply, QString err);
    void slotGetUserPrivacyConfigReply(UserNet::UserPrivacyConfig config, QString err);
    void slotStatusReplay(QString result, QString err);
    void slotUpdateLawArticlesShow(bool result);

private slots:
    void on_cbo_all_clicked(bool checked);
    void on_cbo_office_clicked(bool checked);
    void on_cbo_team_clicked(bool checked);
    void on_cbo_none_clicked(bool checked);
    void on_pushButton_getPhoneCode_clicked();
    void on_pushButton_getEmailCode_clicked();
    void on_radioButton_article_clicked(bool checked);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearPrivacy();
    // Takes a changed phone or e-mail into Global's record and this page's copy.
    void storeContact(const QString &phone, const QString &email);

    std::unique_ptr<Ui::WigSafety> ui;
    UserNet::UserInfo m_user;
    UserNetOption *m_userNet = nullptr;
    MessageOption *m_messageNet = nullptr;
    CredentialStore *m_credentials = nullptr;
    CodeCountdown *m_phoneCountdown = nullptr;
    CodeCountdown *m_emailCountdown = nullptr;
    UserNet::UserPrivacyConfig m_privacy;
    // What the requests on their way asked for, taken when their answer says yes.
    QString m_sentPassword;
    QString m_sentPhone;
    QString m_sentEmail;
};

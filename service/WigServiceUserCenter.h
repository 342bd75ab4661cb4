#pragma once

#include "service/net/ServiceDefine.h"

#include <QStringList>
#include <QWidget>

class DlgVerificationCode;
class ServiceOption;

namespace Ui {
class WigServiceUserCenter;
}

// The lawyer's practising-certificate form: number and photos as the service
// keeps them, reloaded on every showing; photos can be added from disk and
// removed, and "保存" has the service check the certificate.
class WigServiceUserCenter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceUserCenter)

public:
    explicit WigServiceUserCenter(QWidget *parent = nullptr);
    ~WigServiceUserCenter() override;

    void addPicture(const QString &source, const QString &name, const QString &localPath,
                    const QString &fileId, bool isLocal);
    // The stored photos removed since the last loading.
    QStringList deletedFileIds() const { return m_deletedFileIds; }

signals:
    void signalCertificationResult(QString result, QString msg);

public slots:
    void on_pushButton_save_clicked();
    void slotCloseZjz();
    void slotGetLawyerLicense(bool result, ServiceDefine::LawyerLicenseInfo info);
    void slotCheckLawyerLicense(QString result, QString msg);
    void on_pushButton_uploadZjz_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList m_deletedFileIds;
    ServiceOption *m_option;
    DlgVerificationCode *m_codeDialog = nullptr;
    Ui::WigServiceUserCenter *ui;
};

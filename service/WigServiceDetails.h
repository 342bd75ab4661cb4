#pragma once

#include "service/net/ServiceDefine.h"

#include <QWidget>

class ScreenCapture;
class ServiceOption;

namespace Ui {
class WigServiceDetails;
}

// The detail of one consultation, slid in over its list: the client's
// question, every lawyer's answers, and, while the service allows it, the
// composer that replies with text, Word files or a screenshot. One reply is
// out at a time; its text stays in the composer until the service accepts it.
class WigServiceDetails final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceDetails)

public:
    explicit WigServiceDetails(QWidget *parent = nullptr);
    ~WigServiceDetails() override;

    void setDetails(const ServiceDefine::AdvisoryDetails &details);
    // Replaces the screen capture (tests); the panel owns it.
    void setScreenCapture(ScreenCapture *capture);

signals:
    void signalFanhui();

public slots:
    void OnIamgeFinish(QString path);
    void on_pushButton_fanhui_clicked();
    void on_pushButton_service_send_clicked();
    void on_pushButton_service_annex_clicked();
    void on_pushButton_service_cut_clicked();
    void slotAddPersonAdvisoryReply(bool result, ServiceDefine::Reply info);
    void slotProcessReadResult(int exitCode);

private:
    void sendReply(const QVector<QString> &filePaths);
    void setSending(bool sending);
    void slotRequestEnded(const QString &fileId, bool succeeded);

    ServiceOption *m_option;
    ServiceDefine::AdvisoryDetails m_details;
    ScreenCapture *m_capture = nullptr;
    // The consultation a reply is out for; empty while none is.
    QString m_sendingAdvisoryId;
    Ui::WigServiceDetails *ui;
};

#pragma once

#include "network/net/FileNetDefine.h"

#include <QWidget>

#include <memory>

class FileNetOption;

namespace Ui {
class WigUpdateVersions;
}

// The user centre's software-update page. Every showing asks the service
// whether a newer version exists; when one does, "更新" hands over to the
// updater and quits.
class WigUpdateVersions final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigUpdateVersions)

public:
    explicit WigUpdateVersions(QWidget *parent);
    ~WigUpdateVersions() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotVersion(FileNetDefine::VersionInfo verInfo);
    void on_pushButton_updateVersions_clicked();

private:
    std::unique_ptr<Ui::WigUpdateVersions> ui;
    FileNetOption *m_fileNet = nullptr;
    QString m_updateUrl;
};

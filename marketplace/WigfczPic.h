#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigfczPic;
}

// One style photo of the lawyer's profile as a thumbnail with a close
// button: a photo from the service (downloaded into the head-image folder)
// or one picked on this computer (local).
class WigfczPic final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigfczPic)

public:
    explicit WigfczPic(QWidget *parent);
    ~WigfczPic() override;

    void setFileInfo(const SelvardNet::FileInfo &info);
    SelvardNet::FileInfo fileInfo() const { return m_info; }

signals:
    void signalClosefcz();

public slots:
    void on_pushButton_fczClose_clicked();
    void slotfczPixmap(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigfczPic> ui;
    SelvardNet::FileInfo m_info;
    // Where the picture lies on this computer; "" before a download ends.
    QString m_shownPath;
};

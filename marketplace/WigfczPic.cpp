/*
 * Shows one picture as a small thumbnail, taken from a local path or fetched into the head-image
 * folder first. setFileInfo picks the way, and both end in slotfczPixmap, which also records the
 * path that a double click opens.
 */
#include "marketplace/WigfczPic.h"
#include "ui_WigfczPic.h"

#include "common/OpenLocalFile.h"
#include "common/PersonAvatar.h"
#include "common/SafePath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"

#include <QEvent>

namespace {
constexpr int kStylePhotoSize = 60;
constexpr int kStylePhotoPictureSize = 46;
} // namespace

WigfczPic::WigfczPic(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigfczPic>())
{
    ui->setupUi(this);
    setFixedSize(scaleByDpi(kStylePhotoSize), scaleByDpi(kStylePhotoSize));
    ui->label_lawyerFcz->setFixedSize(scaleByDpi(kStylePhotoPictureSize), scaleByDpi(kStylePhotoPictureSize));
    // QLabel has no double-click signal, so eventFilter watches the label's events.
    ui->label_lawyerFcz->installEventFilter(this);
}

WigfczPic::~WigfczPic() = default;

void WigfczPic::setFileInfo(const SelvardNet::FileInfo &info)
{
    m_info = info;
    if (info.local) {
        slotfczPixmap(info.url);
        return;
    }
    // Cleared before the fetch starts, so a double click during the download can't open the
    // previous picture.
    m_shownPath.clear();
    const QString path = SafePath::joinInside(getHeadImageDir(), info.filename);
    // Without a usable path or a URL nothing is fetched; the empty path also keeps double clicks
    // without effect.
    if (path.isEmpty() || info.url.isEmpty()) {
        slotfczPixmap(QString());
        return;
    }
    PersonAvatar::fetch(info.url, path, this, [this](QString done) { slotfczPixmap(done); });
}

void WigfczPic::slotfczPixmap(QString path)
{
    m_shownPath = path;
    ui->label_lawyerFcz->setPixmap(loadAvatarPixmap(path, ui->label_lawyerFcz->size(), 0));
}

void WigfczPic::on_pushButton_fczClose_clicked()
{
    emit signalClosefcz();
}

bool WigfczPic::eventFilter(QObject *watched, QEvent *event)
{
    // The copy on this computer opens, through the guard for downloaded files.
    if (watched == ui->label_lawyerFcz && event->type() == QEvent::MouseButtonDblClick &&
        !m_shownPath.isEmpty())
        openDownloadedFile(m_shownPath);
    // The double click is passed on, not swallowed.
    return QWidget::eventFilter(watched, event);
}

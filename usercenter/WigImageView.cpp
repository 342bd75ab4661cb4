/*
 * Previews a head image, either loaded for a person or freshly cropped. Both ways end in
 * m_headPixmap, with m_ownPicture telling whether it is a real picture, and paintEvent draws that
 * pixmap at the current zoom. The wheel changes nothing itself: it reports its steps through
 * signalValueChange, while zoomIn and zoomOut alter the factor.
 */
#include "usercenter/WigImageView.h"

#include "common/DlgPictureEdit.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStyleOption>
#include <QWheelEvent>

WigImageView::WigImageView(QWidget *parent) : QLabel(parent)
{
    setFixedSize(scaleByDpi(180), scaleByDpi(180));
    m_pictureEditor = new DlgPictureEdit(this, scaleByDpi(180), scaleByDpi(180), 1, 1);
    connect(m_pictureEditor, &DlgPictureEdit::signalPicEditOk, this, &WigImageView::slotPicEditOk);
}

void WigImageView::loadHeadImage(const QString &url, const QString &name)
{
    PersonAvatar::load(name, url, this, &WigImageView::slotImage);
}

void WigImageView::slotImage(QString path)
{
    m_headPixmap = loadAvatarPixmap(path, size(), 8);
    // Judged from the file, not from the pixmap, which may be just the default picture.
    m_ownPicture = !path.isEmpty() && QImageReader(path).canRead();
    update();
}

void WigImageView::choosePicture()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Pelvano头像选择"), QStringLiteral("/home/"),
        QStringLiteral("请选择上传的头像 (*.png *.jpg *.bmp)"), nullptr, QFileDialog::DontUseNativeDialog);
    // Cancelling the file dialog gives an empty path and leaves the preview as it was.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    m_pictureEditor->setImagePath(path);
    m_pictureEditor->show();
}

void WigImageView::slotPicEditOk(QPixmap pix)
{
    m_headPixmap =
        roundedPixmap(pix.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), scaleByDpi(8));
    m_ownPicture = !m_headPixmap.isNull();
    setPixmap(m_headPixmap);
    update();
}

void WigImageView::zoomIn()
{
    m_zoom += ZoomStep;
    update();
}

void WigImageView::zoomOut()
{
    m_zoom -= ZoomStep;
    // The picture never shrinks to nothing or turns over.
    if (m_zoom <= 0) {
        m_zoom += 2 * ZoomStep;
        return;
    }
    update();
}

void WigImageView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units, so it reports 1 or -1; smaller movements divide to 0.
    emit signalValueChange(event->angleDelta().y() / 120);
}

void WigImageView::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_headPixmap.isNull())
        return;

    // The picture fits inside the view's frame with its proportions kept,
    // centred, zoomed about the centre. Fitted to the whole view, a round
    // picture lost its edge to the frame.
    const QRect room = contentsRect();
    // In a room of 180 by 180, a picture of 300 by 200 is fitted to 180 by 120.
    const QSize fitted = m_headPixmap.size().scaled(room.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(QRectF(room).center());
    painter.scale(m_zoom, m_zoom);
    // The rectangle is centred on the origin, which translate has moved to the middle of the room,
    // so scaling leaves the centre in place.
    painter.drawPixmap(QRectF(-fitted.width() / 2.0, -fitted.height() / 2.0, fitted.width(), fitted.height()),
                       m_headPixmap, QRectF(m_headPixmap.rect()));
}

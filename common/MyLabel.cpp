/*
 * Shows one picture from a file and lets the user move and zoom it. The path, zoom steps, pan
 * offset and rotation are the whole view state: handlers change them and ask for a repaint, and
 * paintEvent works out the drawing from them each time. The decoded picture is cached, so dragging
 * and zooming do not read the file again.
 */
#include "common/MyLabel.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>

MyLabel::MyLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::OpenHandCursor);
}

void MyLabel::setImagePath(const QString &path)
{
    m_imagePath = path;
    // The owner may hand the same path again with new contents: read it afresh.
    m_imageLoaded = false;
}

void MyLabel::setRotation(int degrees)
{
    m_rotation = degrees;
    update();
}

// Fits the width first, then lets the height limit it and derives the width back from the height.
// A 400 x 300 image on a 200 x 100 canvas gets height 150, cut to 100, and so width 133. A smaller
// image is not enlarged. The check for an empty image also keeps the ratio from dividing by zero.
QSize MyLabel::fittedSize(const QSize &image, const QSize &canvas)
{
    if (image.isEmpty())
        return QSize();
    const double ratio = double(image.width()) / image.height();
    int h = int(qMin(image.width(), canvas.width()) / ratio);
    h = qMin(h, canvas.height());
    const int w = int(ratio * h);
    return QSize(w, h);
}

const QImage &MyLabel::image()
{
    if (!m_imageLoaded) {
        // Set before reading, so a file that cannot be read is tried once and not at every paint;
        // setImagePath allows the next try.
        m_imageLoaded = true;
        m_image = QImage();
        QFile file(m_imagePath);
        if (!m_imagePath.isEmpty() && file.open(QIODevice::ReadOnly)) {
            // The format is told by the contents: chosen files need not have a telling suffix.
            QByteArray bytes = file.readAll();
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer);
            reader.setDecideFormatFromContent(true);
            m_image = reader.read();
        }
    }
    return m_image;
}

void MyLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_imagePath.isNull())
        return;
    const QImage &picture = image();
    const QSize drawn = fittedSize(picture.size(), size());
    if (drawn.isEmpty())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter applies these to the picture in reverse: scale, rotate, then move. So the
    // picture turns and grows about its own centre, and the pan stays in canvas pixels at any zoom
    // or angle.
    painter.translate(width() / 2 + m_panOffset.x(), height() / 2 + m_panOffset.y());
    painter.rotate(m_rotation);
    painter.scale(zoomFactor(), zoomFactor());
    painter.drawImage(QRect(-(drawn.width() / 2), -(drawn.height() / 2), drawn.width(), drawn.height()),
                      picture);
}

void MyLabel::mousePressEvent(QMouseEvent *event)
{
    setCursor(Qt::ClosedHandCursor);
    m_lastPos = event->pos();
    m_isPressed = true;
}

void MyLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    // Adds only the way since the last event, so m_lastPos must follow: a drag from 10 over 14 to
    // 20 adds 4 and then 6.
    m_panOffset += event->pos() - m_lastPos;
    m_lastPos = event->pos();
    update();
}

void MyLabel::mouseReleaseEvent(QMouseEvent *)
{
    m_isPressed = false;
    setCursor(Qt::OpenHandCursor);
}

void MyLabel::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() > 0)
        OnZoomInImage();
    else
        OnZoomOutImage();
    update();
}

void MyLabel::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("选择图片"), this, &MyLabel::OnSelectImage);
    menu.addSeparator();
    menu.addAction(QStringLiteral("放大"), this, &MyLabel::OnZoomInImage);
    menu.addAction(QStringLiteral("缩小"), this, &MyLabel::OnZoomOutImage);
    menu.addAction(QStringLiteral("还原"), this, &MyLabel::OnPresetImage);
    menu.exec(event->globalPos());
}

void MyLabel::OnSelectImage()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Image"), QStringLiteral("./"),
        QStringLiteral("Images (*.png *.xpm *.jpg)"), nullptr, QFileDialog::DontUseNativeDialog);
    setImagePath(path);
    // Zoom and pan start afresh only for a file that exists; the rotation is left to its owner.
    if (QFile::exists(path)) {
        m_zoomSteps = kUnitZoomSteps;
        m_panOffset = QPoint();
    }
    // Also when cancelled: the canvas then shows no picture.
    update();
}

void MyLabel::OnZoomInImage()
{
    ++m_zoomSteps;
    update();
}

void MyLabel::OnZoomOutImage()
{
    // Stops at one step, a factor of 0.05: zero would make the picture vanish and a negative
    // factor would turn it over.
    if (--m_zoomSteps <= 0) {
        m_zoomSteps = 1;
        return;
    }
    update();
}

// Leaves the rotation as it is.
void MyLabel::OnPresetImage()
{
    m_zoomSteps = kUnitZoomSteps;
    m_panOffset = QPoint();
    update();
}

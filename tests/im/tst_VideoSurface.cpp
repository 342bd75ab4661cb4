/*
 * Checks the surface that takes video frames from a player: which pixel formats it offers, and
 * that a valid frame leaves it as a QImage through signalCoverImage. The frames are built from a
 * QImage, so no media file is played.
 */
#include "common/VideoSurface.h"

#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>

// Frames a player would present, made up here.
class tst_VideoSurface : public QObject
{
    Q_OBJECT

private slots:
    void formats();
    void framesBecomePictures();
};

void tst_VideoSurface::formats()
{
    VideoSurface surface;
    const QList<QVideoFrame::PixelFormat> expected{QVideoFrame::Format_RGB32, QVideoFrame::Format_BGR24};
    QCOMPARE(surface.supportedPixelFormats(), expected);
    QCOMPARE(surface.supportedPixelFormats(QAbstractVideoBuffer::GLTextureHandle), expected);
}

void tst_VideoSurface::framesBecomePictures()
{
    VideoSurface surface;
    QSignalSpy covers(&surface, &VideoSurface::signalCoverImage);
    // A default-made frame is invalid: present() refuses it and no picture is signalled.
    QVERIFY(!surface.present(QVideoFrame()));
    QCOMPARE(covers.size(), 0);

    // Sides of 7 and 5 tell width from height, and 200 against 50 tells red from blue.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(3, 2, QColor(200, 100, 50));
    QVERIFY(surface.present(QVideoFrame(image)));
    QVERIFY(surface.present(QVideoFrame(image)));
    // One picture per frame, each a copy that outlives the frame.
    QCOMPARE(covers.size(), 2);
    const QImage picture = covers.first().first().value<QImage>();
    QCOMPARE(picture.size(), QSize(7, 5));
    QCOMPARE(picture.pixelColor(3, 2), QColor(200, 100, 50));
    QCOMPARE(picture.pixelColor(0, 0), QColor(10, 20, 30));
}

QTEST_MAIN(tst_VideoSurface)
#include "tst_VideoSurface.moc"

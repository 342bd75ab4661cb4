/*
 * Hands frames made in memory to VideoSurface::present() and reads the resulting pictures back
 * from a spy on signalCoverImage. No player takes part, and the counts are compared right after
 * present(), so the signal has to be emitted during that call.
 */
#include "media/VideoSurface.h"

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
    // The lists are compared in order, so swapping the two formats fails the test.
    const QList<QVideoFrame::PixelFormat> expected{QVideoFrame::Format_RGB32, QVideoFrame::Format_BGR24};
    QCOMPARE(surface.supportedPixelFormats(), expected);
    QCOMPARE(surface.supportedPixelFormats(QAbstractVideoBuffer::GLTextureHandle), expected);
}

void tst_VideoSurface::framesBecomePictures()
{
    VideoSurface surface;
    QSignalSpy covers(&surface, &VideoSurface::signalCoverImage);
    // An invalid frame is refused by the return value and emits no picture.
    QVERIFY(!surface.present(QVideoFrame()));
    QCOMPARE(covers.size(), 0);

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

    // Plain 24-bit frames, blue first, as an uncompressed video gives them.
    QVideoFrame bgr(4 * 3 * 2, QSize(4, 2), 4 * 3, QVideoFrame::Format_BGR24);
    // Two rows of four 3-byte pixels make 24 bytes without padding. The bytes can be reached only
    // while the frame is mapped.
    QVERIFY(bgr.map(QAbstractVideoBuffer::WriteOnly));
    for (int i = 0; i < bgr.mappedBytes(); i += 3) {
        bgr.bits()[i] = 30;
        bgr.bits()[i + 1] = 20;
        bgr.bits()[i + 2] = 10;
    }
    // A frame mapped for writing cannot be mapped again for reading.
    bgr.unmap();
    QVERIFY(surface.present(bgr));
    QCOMPARE(covers.size(), 3);
    const QImage plain = covers.last().first().value<QImage>();
    QCOMPARE(plain.size(), QSize(4, 2));
    QCOMPARE(plain.pixelColor(3, 1), QColor(10, 20, 30));
}

QTEST_MAIN(tst_VideoSurface)
#include "tst_VideoSurface.moc"

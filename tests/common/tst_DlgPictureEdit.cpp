/*
 * Checks the picture editor in three layers: the canvas that draws, turns, zooms and pans a
 * picture, the cut box that moves and resizes over it, and the dialog that joins them and hands
 * over the framed part. Drawing is measured by loading plain red pictures and finding the bounds
 * of the red pixels in a rendered widget. The box is driven by synthetic mouse events, each drag
 * beginning with a hover that selects the grip. File dialogs are answered by zero timers that fire
 * inside their modal loop.
 */
#include "TestTimeouts.h"
#include "common/CutDialog.h"
#include "common/DlgPictureEdit.h"
#include "common/MyLabel.h"
#include "common/PhotoShotDialog.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Pixels are compared exactly with this colour, so a pixel that is blended at an edge or darkened
// does not count as picture.
const QColor kRed(255, 0, 0);

// The format is passed to save() explicitly, so the file name may carry an extension that does not
// match the contents. PNG and BMP both keep the red exact; a lossy format would break the pixel
// comparison.
QString writeImage(const QTemporaryDir &dir, const QString &name, const QSize &size,
                   const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kRed);
    const QString path = dir.filePath(name);
    image.save(path, format);
    return path;
}

// The bounding box of the pure red pixels of a rendered widget.
QRect redArea(QWidget *widget)
{
    // grab() also renders a widget that was never shown, which lets the canvas tests do without a
    // window. The result is in pixels of the image, equal to widget coordinates at a device pixel
    // ratio of 1.
    const QImage shot = widget->grab().toImage();
    QRect area;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == kRed)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The global position is worked out from the widget's place at the moment of sending, so a box
// that has moved since the last event yields a different global point for the same pos.
void mouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
           Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Grips the box at pos (as hovering there would) and drags it by delta.
void dragBox(CutDialog *box, const QPoint &pos, const QPoint &delta)
{
    // The move without a button comes first because it tells the box which edge, corner or inner
    // area lies under the cursor. The press and the drag then act on that choice.
    mouse(box, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    mouse(box, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    mouse(box, QEvent::MouseMove, pos + delta, Qt::NoButton, Qt::LeftButton);
    mouse(box, QEvent::MouseButtonRelease, pos + delta, Qt::LeftButton, Qt::NoButton);
}

} // namespace

class tst_DlgPictureEdit : public QObject
{
    Q_OBJECT

private slots:
    void rotationSteps();
    void showResetsRotation();
    void fittedSize_data();
    void fittedSize();
    void canvasDrawsFittedAndZoomed();
    void zoomOutStopsAtFloor();
    void dragPansAndPresetRestores();
    void selectImage();
    void cancelledSelectionShowsNothing();
    void edgeResizeKeepsRatio();
    void ratioDoesNotDrift();
    void lowBoxOnlyGrows();
    void boxStaysInsideOverlay();
    void showCentresBoxAtInitialSize();
    void okHandsOverFramedPart();

private:
    // Holds the pictures the tests write and is removed together with the test object. The tests
    // share it, so two pictures with one name would overwrite each other.
    QTemporaryDir m_dir;
};

void tst_DlgPictureEdit::rotationSteps()
{
    // The numbers are the box's initial width and height followed by the two parts of its ratio.
    DlgPictureEdit dialog(nullptr, 200, 200, 1, 1);
    auto *clockwise = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Clockwise"));
    auto *counter = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Counterclockwise"));
    auto *slider = dialog.findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *canvas = dialog.findChild<MyLabel *>(QStringLiteral("CutPicLabel"));
    QVERIFY(clockwise && counter && slider && canvas);

    // The fourth click has to wrap from 270 to 0 rather than reach 360. Dialog, slider and canvas
    // each report the angle and must agree after every step.
    for (int expected : {90, 180, 270, 0}) {
        clockwise->click();
        QCOMPARE(dialog.rotation(), expected);
        QCOMPARE(slider->value(), expected);
        QCOMPARE(canvas->rotation(), expected);
    }
    counter->click();
    QCOMPARE(dialog.rotation(), 270);
    QCOMPARE(canvas->rotation(), 270);

    slider->setValue(45);
    QCOMPARE(dialog.rotation(), 45);
    QCOMPARE(canvas->rotation(), 45);
    // The buttons turn by 90 degrees from the present angle instead of jumping to the next
    // quarter: 45 - 90 = -45, which is brought back into range as 315.
    counter->click();
    QCOMPARE(dialog.rotation(), 315);
}

void tst_DlgPictureEdit::showResetsRotation()
{
    DlgPictureEdit dialog(nullptr, 200, 200, 1, 1);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Clockwise"))->click();
    QCOMPARE(dialog.rotation(), 90);
    // Rotating beforehand gives the show something to undo; all three holders of the angle have to
    // return to 0.
    dialog.show();
    QCOMPARE(dialog.rotation(), 0);
    QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("horizontalSlider"))->value(), 0);
    QCOMPARE(dialog.findChild<MyLabel *>(QStringLiteral("CutPicLabel"))->rotation(), 0);
}

void tst_DlgPictureEdit::fittedSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QSize>("drawn");

    // The scale is the smaller of the two side ratios and at most 1. Here 480 / 4000 and 360 /
    // 3000 are both 0.12, so the picture fills the canvas exactly.
    QTest::newRow("large landscape fills the canvas")
        << QSize(4000, 3000) << QSize(480, 360) << QSize(480, 360);
    QTest::newRow("small picture is not enlarged") << QSize(200, 100) << QSize(480, 360) << QSize(200, 100);
    // The sides allow 4.8 and 0.36. The smaller one wins, giving 100 × 0.36 = 36 by 360.
    QTest::newRow("tall picture is limited by the height")
        << QSize(100, 1000) << QSize(480, 360) << QSize(36, 360);
    QTest::newRow("wide picture is limited by the width")
        << QSize(2000, 100) << QSize(480, 360) << QSize(480, 24);
    // A default QSize is invalid, with both sides at -1, and has to come back as it is instead of
    // being scaled.
    QTest::newRow("no picture") << QSize() << QSize(480, 360) << QSize();
}

void tst_DlgPictureEdit::fittedSize()
{
    QFETCH(QSize, image);
    QFETCH(QSize, canvas);
    QFETCH(QSize, drawn);
    QCOMPARE(MyLabel::fittedSize(image, canvas), drawn);
}

void tst_DlgPictureEdit::canvasDrawsFittedAndZoomed()
{
    MyLabel canvas;
    canvas.resize(480, 360);
    canvas.setImagePath(writeImage(m_dir, QStringLiteral("big.png"), QSize(4000, 3000)));
    QCOMPARE(redArea(&canvas), QRect(0, 0, 480, 360));

    // The format comes from the contents, not from the name.
    canvas.setImagePath(writeImage(m_dir, QStringLiteral("small.dat"), QSize(200, 100), "BMP"));
    // The picture keeps its size and is centred: (480 - 200) / 2 = 140 and (360 - 100) / 2 = 130.
    QCOMPARE(redArea(&canvas), QRect(140, 130, 200, 100));

    canvas.setImagePath(writeImage(m_dir, QStringLiteral("small.png"), QSize(200, 100)));
    QCOMPARE(redArea(&canvas), QRect(140, 130, 200, 100));
    for (int i = 0; i < 20; ++i)
        canvas.OnZoomInImage();
    // Twenty steps of 0.05 added to 1.0. QCOMPARE allows doubles a small relative error, so the
    // rounding gathered over the steps does no harm.
    QCOMPARE(canvas.zoomFactor(), 2.0);
    // Zooming keeps the centre: 400 × 200 leaves margins of 40 at the sides and 80 above and
    // below.
    QCOMPARE(redArea(&canvas), QRect(40, 80, 400, 200));

    // Rotated a quarter turn the picture stands upright.
    canvas.OnPresetImage();
    canvas.setRotation(90);
    QCOMPARE(redArea(&canvas).size(), QSize(100, 200));

    // A file that is no picture draws nothing.
    QFile junk(m_dir.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    canvas.setImagePath(junk.fileName());
    // The canvas showed a red picture just before, so an empty area also proves that a failed load
    // drops the old picture.
    QVERIFY(redArea(&canvas).isNull());
}

void tst_DlgPictureEdit::zoomOutStopsAtFloor()
{
    // Nineteen steps of 0.05 lead from 1.0 to 0.05. One more would reach 0, where the picture
    // would vanish, so it has to be refused.
    MyLabel canvas;
    for (int i = 0; i < 19; ++i)
        canvas.OnZoomOutImage();
    QCOMPARE(canvas.zoomFactor(), 0.05);
    canvas.OnZoomOutImage();
    QCOMPARE(canvas.zoomFactor(), 0.05);
    for (int i = 0; i < 5; ++i)
        canvas.OnZoomOutImage();
    QCOMPARE(canvas.zoomFactor(), 0.05);
    canvas.OnZoomInImage();
    // One step in gives 0.1 straight away, so the refused steps must not have been saved up.
    QCOMPARE(canvas.zoomFactor(), 0.1);

    // Zooming in has no limit; the wheel zooms one step either way.
    for (int i = 0; i < 200; ++i)
        canvas.OnZoomInImage();
    QCOMPARE(canvas.zoomFactor(), 10.1);
    // An angle delta of 120 is one notch of an ordinary wheel, and positive means away from the
    // user. One notch up leads from 10.1 to 10.15, and the two down below lead to 10.05.
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &up);
    QCOMPARE(canvas.zoomFactor(), 10.15);
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &down);
    QApplication::sendEvent(&canvas, &down);
    QCOMPARE(canvas.zoomFactor(), 10.05);
}

void tst_DlgPictureEdit::dragPansAndPresetRestores()
{
    MyLabel canvas;
    canvas.resize(300, 300);
    mouse(&canvas, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(canvas.cursor().shape(), Qt::ClosedHandCursor);
    mouse(&canvas, QEvent::MouseMove, QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
    mouse(&canvas, QEvent::MouseMove, QPoint(25, 45), Qt::NoButton, Qt::LeftButton);
    mouse(&canvas, QEvent::MouseButtonRelease, QPoint(25, 45), Qt::LeftButton, Qt::NoButton);
    // The offset is the last position less the press, (25 - 10, 45 - 10). The detour over (30, 25)
    // must leave no trace, which fails if a move is added to the offset twice.
    QCOMPARE(canvas.panOffset(), QPoint(15, 35));
    QCOMPARE(canvas.cursor().shape(), Qt::OpenHandCursor);

    // Moves without a button do not pan.
    mouse(&canvas, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    QCOMPARE(canvas.panOffset(), QPoint(15, 35));

    canvas.OnZoomInImage();
    canvas.OnPresetImage();
    QCOMPARE(canvas.panOffset(), QPoint());
    QCOMPARE(canvas.zoomFactor(), 1.0);
}

void tst_DlgPictureEdit::selectImage()
{
    const QString path = writeImage(m_dir, QStringLiteral("chosen.png"), QSize(50, 50));
    MyLabel canvas;
    // Zoom and offset are moved away from their defaults first, as the reset after choosing a
    // picture could not be seen otherwise.
    canvas.OnZoomInImage();
    mouse(&canvas, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    mouse(&canvas, QEvent::MouseMove, QPoint(7, 3), Qt::NoButton, Qt::LeftButton);

    // OnSelectImage blocks in the file dialog's own event loop, so the timer is queued beforehand
    // and fires once that dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open Image"));
        dialog->selectFile(path);
        // QFileDialog::accept() is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    canvas.OnSelectImage();
    QCOMPARE(canvas.imagePath(), path);
    QCOMPARE(canvas.zoomFactor(), 1.0);
    QCOMPARE(canvas.panOffset(), QPoint());
}

void tst_DlgPictureEdit::cancelledSelectionShowsNothing()
{
    MyLabel canvas;
    canvas.resize(200, 200);
    canvas.setImagePath(writeImage(m_dir, QStringLiteral("shown.png"), QSize(50, 50)));
    canvas.OnZoomInImage();
    // Makes sure that a picture was on the canvas, so that the empty one after cancelling means
    // something.
    QVERIFY(!redArea(&canvas).isNull());

    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->reject();
    });
    canvas.OnSelectImage();
    // Cancelling replaces the path with an empty one and does not keep the picture shown before.
    QVERIFY(canvas.imagePath().isEmpty());
    QVERIFY(redArea(&canvas).isNull());
    // Nothing was chosen, so the view is not reset.
    QCOMPARE(canvas.zoomFactor(), 1.05);
}

void tst_DlgPictureEdit::edgeResizeKeepsRatio()
{
    QWidget canvas;
    canvas.resize(600, 500);
    // The box starts centred in the 600 × 500 canvas: (600 - 300) / 2 and (500 - 200) / 2 both
    // give 150.
    PhotoShotDialog overlay(&canvas, 300, 200, 3, 2);
    canvas.show();
    CutDialog *box = overlay.cutBox();
    QCOMPARE(overlay.geometry(), QRect(0, 0, 600, 500));
    QCOMPARE(box->geometry(), QRect(150, 150, 300, 200));

    // The right edge dragged 30 px outwards: the height follows the ratio.
    dragBox(box, QPoint(299, 100), QPoint(30, 0));
    // The width leads when a side edge is dragged: 330 × 2 / 3 = 220. The top-left corner stays in
    // place.
    QCOMPARE(box->geometry(), QRect(150, 150, 330, 220));

    // The top-left corner dragged outwards: the bottom-right corner stays.
    const QRect before = box->geometry();
    dragBox(box, QPoint(0, 0), QPoint(-12, -12));
    QCOMPARE(box->geometry().bottomRight(), before.bottomRight());
    QCOMPARE(box->geometry().height(), 232);
    // At a corner the height leads: 220 + 12 = 232, and the width becomes 232 × 3 / 2 = 348 rather
    // than 330 + 12 = 342.
    QCOMPARE(box->geometry().width(), 232 * 3 / 2);

    // A corner dragged across its diagonal's grain changes nothing.
    const QRect cornered = box->geometry();
    // One direction would shrink the box and the other enlarge it, so there is no common change of
    // size to follow.
    dragBox(box, QPoint(0, 0), QPoint(10, -10));
    QCOMPARE(box->geometry(), cornered);
}

void tst_DlgPictureEdit::ratioDoesNotDrift()
{
    QWidget canvas;
    canvas.resize(800, 800);
    PhotoShotDialog overlay(&canvas, 300, 200, 3, 2);
    canvas.show();
    CutDialog *box = overlay.cutBox();

    const QVector<QPair<QPoint, QPoint>> steps = {
        {QPoint(299, 100), QPoint(7, 0)},    // right edge
        {QPoint(100, 0), QPoint(0, -11)},    // top edge
        {QPoint(0, 50), QPoint(-5, 0)},      // left edge
        {QPoint(120, 199), QPoint(0, -13)},  // bottom edge
        {QPoint(0, 0), QPoint(9, 4)},        // top-left corner
        {QPoint(299, 199), QPoint(-3, -17)}, // bottom-right corner
    };
    // Every drag starts from the result of the one before, so a rounding error that was carried
    // along would grow over the eighteen drags and break the comparison.
    for (int round = 0; round < 3; ++round) {
        for (const auto &step : steps) {
            const QRect r = box->geometry();
            // Grip points are given for a 300 × 200 box; map them onto the present one.
            const QPoint grip(step.first.x() * (r.width() - 1) / 299,
                              step.first.y() * (r.height() - 1) / 199);
            dragBox(box, grip, step.second);
            const QRect after = box->geometry();
            // Whole pixels cannot always meet the ratio both ways. A width of 307 gives a height
            // of 204, but 204 gives back 306, so it is enough that one side follows from the
            // other.
            QVERIFY2(after.width() == after.height() * 3 / 2 || after.height() == after.width() * 2 / 3,
                     qPrintable(QStringLiteral("%1x%2").arg(after.width()).arg(after.height())));
        }
    }
}

void tst_DlgPictureEdit::lowBoxOnlyGrows()
{
    CutDialog box(nullptr, 101, 101, 1, 1);
    const QRect start(10, 10, 101, 101);

    // Dragging the bottom edge up by 5: 101 px high may still shrink, to 96.
    box.setGeometry(start);
    // Hovering over row 100, the last of 101, selects the bottom edge. resizedRect depends on that
    // choice, and no press is needed since the test calls it directly.
    QMouseEvent hover(QEvent::MouseMove, QPoint(50, 100), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &hover);
    const QRect shrunk = box.resizedRect(start, 0, -5);
    QCOMPARE(shrunk.size(), QSize(96, 96));
    QCOMPARE(shrunk.topLeft(), start.topLeft());

    // At 96 px another shrinking step is refused, a step above 100 px is not.
    QCOMPARE(box.resizedRect(shrunk, 0, -1), shrunk);
    // 96 + 4 is exactly 100 and still refused, while 96 + 5 = 101 is accepted below. The limit is
    // a size to be exceeded, not one to be reached.
    QCOMPARE(box.resizedRect(shrunk, 0, 4), shrunk);
    QCOMPARE(box.resizedRect(shrunk, 0, 5).size(), QSize(101, 101));
}

void tst_DlgPictureEdit::boxStaysInsideOverlay()
{
    QWidget canvas;
    canvas.resize(400, 300);
    PhotoShotDialog overlay(&canvas, 200, 100, 2, 1);
    canvas.show();
    CutDialog *box = overlay.cutBox();
    QCOMPARE(box->pos(), QPoint(100, 100));

    // Moving against a border stops the box at that border.
    dragBox(box, QPoint(100, 50), QPoint(-500, 20));
    // The axes are limited separately: x would be -400 and stops at 0, while y still moves from
    // 100 to 120.
    QCOMPARE(box->pos(), QPoint(0, 120));
    dragBox(box, QPoint(100, 50), QPoint(700, 700));
    // The furthest corner is the overlay's size less the box's: 400 - 200 and 300 - 100.
    QCOMPARE(box->pos(), QPoint(200, 200));
    QCOMPARE(box->size(), QSize(200, 100));

    // Growing past the overlay is refused.
    dragBox(box, QPoint(199, 50), QPoint(10, 0));
    // Ten more pixels would end at 410 in an overlay 400 wide. The whole step is dropped; the box
    // is neither cut to the border nor pushed back.
    QCOMPARE(box->geometry(), QRect(200, 200, 200, 100));
}

void tst_DlgPictureEdit::showCentresBoxAtInitialSize()
{
    QWidget canvas;
    canvas.resize(600, 500);
    PhotoShotDialog overlay(&canvas, 300, 200, 3, 2);
    canvas.show();
    CutDialog *box = overlay.cutBox();
    dragBox(box, QPoint(299, 100), QPoint(30, 0));
    dragBox(box, QPoint(100, 100), QPoint(-40, 25));
    // Confirms that the two drags had an effect, since the comparison after showing again would
    // otherwise hold without any reset.
    QVERIFY(box->geometry() != QRect(150, 150, 300, 200));

    // Just the canvas is hidden and shown; the overlay is its child and has to notice that by
    // itself and put back both the place and the size of the box.
    canvas.hide();
    canvas.show();
    QCOMPARE(box->geometry(), QRect(150, 150, 300, 200));

    // The overlay follows the canvas.
    canvas.resize(700, 520);
    QCOMPARE(overlay.geometry(), QRect(0, 0, 700, 520));
}

void tst_DlgPictureEdit::okHandsOverFramedPart()
{
    DlgPictureEdit dialog(nullptr, 120, 80, 3, 2);
    dialog.setImagePath(writeImage(m_dir, QStringLiteral("photo.png"), QSize(4000, 3000)));
    QSignalSpy ok(&dialog, &DlgPictureEdit::signalPicEditOk);
    dialog.show();
    // Gives the window system time to expose the window before the part is cut out, and fails
    // after TestEnv::waitMs instead of waiting forever.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, TestEnv::waitMs));
    auto *box = dialog.findChild<CutDialog *>();
    QVERIFY(box);
    QCOMPARE(box->size(), QSize(120, 80));

    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_pic_cut"))->click();
    // The click runs its handlers before it returns, so the signal can be counted at once without
    // waiting.
    QCOMPARE(ok.count(), 1);
    const QPixmap picture = ok.first().first().value<QPixmap>();
    // The picture handed over has the size of the box on screen, not that of the matching part of
    // the 4000 × 3000 original.
    QCOMPARE(picture.size(), QSize(120, 80));
    // Inside the box the picture is not darkened.
    QCOMPARE(picture.toImage().pixelColor(60, 40), kRed);
    // Confirming also closes the editor, after the picture has been handed over.
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(tst_DlgPictureEdit)
#include "tst_DlgPictureEdit.moc"

/*
 * Tests the inline object that puts emoji pictures into a QTextDocument. One test checks that its
 * intrinsic size is 24 by 24 at 144 DPI whatever the format holds; the other paints onto a
 * transparent canvas, row by row, and looks at single pixels. Both rely on main having fixed the
 * DPI before the application exists.
 */
#include "common/UiUtils.h"
#include "im/EmojiTextObject.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTextCharFormat>
#include <QTextDocument>

class tst_EmojiTextObject : public QObject
{
    Q_OBJECT

private slots:
    void sizeFollowsTheDpi();
    void drawsOnlyPictures_data();
    void drawsOnlyPictures();
};

void tst_EmojiTextObject::sizeFollowsTheDpi()
{
    QCOMPARE(currentLogicalDpi(), 144.0);
    // 4097 is QTextFormat::UserObject (4096) plus 1, the range Qt leaves to applications.
    QCOMPARE(int(EmojiTextObject::kEmojiObjectType), 4097);
    EmojiTextObject object;
    QTextDocument document;
    QTextCharFormat format;
    format.setObjectType(EmojiTextObject::kEmojiObjectType);
    QCOMPARE(object.intrinsicSize(&document, 0, format), QSizeF(24, 24));
    format.setProperty(EmojiTextObject::kPictureProperty, QStringLiteral("no picture"));
    QCOMPARE(object.intrinsicSize(&document, 0, format), QSizeF(24, 24));
}

void tst_EmojiTextObject::drawsOnlyPictures_data()
{
    QTest::addColumn<QVariant>("property");
    QTest::addColumn<bool>("drawn");

    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QTest::newRow("pixmap") << QVariant(pixmap) << true;
    QTest::newRow("image") << QVariant(image) << true;
    QTest::newRow("text") << QVariant(QStringLiteral("[微笑]")) << false;
    QTest::newRow("nothing") << QVariant() << false;
}

void tst_EmojiTextObject::drawsOnlyPictures()
{
    QFETCH(QVariant, property);
    QFETCH(bool, drawn);

    EmojiTextObject object;
    QTextDocument document;
    QTextCharFormat format;
    format.setObjectType(EmojiTextObject::kEmojiObjectType);
    // The row without a value leaves the property unset, so drawObject meets a format that has no
    // picture entry.
    if (property.isValid())
        format.setProperty(EmojiTextObject::kPictureProperty, property);
    QImage canvas(40, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    object.drawObject(&painter, QRectF(0, 0, 24, 24), &document, 0, format);
    painter.end();
    // Scaled into the whole rectangle, nothing outside it.
    QCOMPARE(canvas.pixelColor(20, 20), drawn ? QColor(Qt::red) : QColor(Qt::transparent));
    // The rectangle ends at 24, so (30, 30) must stay clear, while (20, 20) is red only if the 8
    // by 8 picture was enlarged.
    QCOMPARE(canvas.pixelColor(30, 30).alpha(), 0);
}

// The inline object is checked on a 144 DPI screen.
int main(int argc, char *argv[])
{
    // Qt reads this while it starts up, so it has to be set before QApplication is constructed.
    qputenv("QT_FONT_DPI", "144");
    QApplication app(argc, argv);
    tst_EmojiTextObject test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_EmojiTextObject.moc"

#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QFont;
class QLabel;
class QLayout;
class QWidget;

// Layouts are drawn in pixels for a 96 DPI screen. The functions without a
// DPI argument read the primary screen's logical DPI at every call (96 when
// there is no screen), so widgets built after a DPI change get the new value.

// The primary screen's logical DPI, or 96 without a GUI application or screen.
double currentLogicalDpi();

// n × DPI / 96, truncated toward zero.
int scaleByDpi(int n);
int scaleByDpi(int n, double dpi);

// Head-image sizes and the default table row height, scaled like scaleByDpi.
QSize scaledAvatarSize40();
QSize scaledAvatarSize40(double dpi);
QSize scaledAvatarSize47();
QSize scaledAvatarSize47(double dpi);
int scaledTableRowHeight();
int scaledTableRowHeight(double dpi);

// Every "<digits>px" (any letter case) with the digits × dpi / 96, rounded.
QString scaleStyleSheetPx(double dpi, const QString &styleSheet);

// The start of text, short enough to lay out at once. Names and titles come
// from the service and may be of any length; measuring, eliding or drawing
// one whole can stall the window for seconds. Never ends in half of a
// surrogate pair.
QString shownText(const QString &text);

// The text broken into lines of at most width pixels, anywhere in a word.
QString wrapTextToWidth(const QFont &font, const QString &text, int width);

// The text elided at the right end when it is wider than width.
QString elideText(const QString &text, const QFont &font, int width);

// Sets the label's text, elided to the label's current width when too wide.
void elideLabelText(QLabel *label, const QString &text, bool middle = false);

// Sets the label's text, elided in the label's font to the room its line
// leaves it at row's current width: the width the line has without the
// text, less its other parts at their preferred widths (for a label in a
// column, the room the column has in the line across it). The label's own
// width is no measure: a long text shown before would have grown it, and a
// row drawn from one widget is filled before it has its width. Call it
// again when row is resized.
void elideInRow(QWidget *row, QLabel *label, const QString &text);

// A copy with corners rounded by radius pixels.
QPixmap roundedPixmap(const QPixmap &pixmap, int radius);

// The picture of the file at path scaled to size with rounded corners, or
// the default head image (not rounded) when the file is missing or no picture.
QPixmap loadAvatarPixmap(const QString &path, const QSize &size, int radius);

// As loadAvatarPixmap, with the caller's default picture. Results are kept
// in QPixmapCache per file, size and the file's modification time.
QPixmap loadPixmapWithDefault(const QString &path, const QSize &size, const QString &defaultPath, int radius);

// The picture of the file at path (format read from its content), decoded
// to fit within bound keeping its aspect ratio; smaller pictures keep their
// size. Null when the file is no picture.
QImage readScaledImage(const QString &path, const QSize &bound);

// Lower-case hexadecimal MD5 of the file's contents; empty when the file
// cannot be opened or cannot be read to its end.
QByteArray fileMd5(const QString &path);

// "1.50 KB": the byte count in B, KB, MB or GB with two decimals.
QString formatByteSize(qint64 bytes);

// Takes every item out of the layout: widgets lose their parent (so they
// hide at once) and are deleted when control returns to the event loop;
// spacers and nested layouts are deleted, the widgets of a nested layout
// are left alone.
void clearLayout(QLayout *layout);

// Unpolishes and polishes the widget so the style sheet reads its dynamic properties again.
void repolishWidget(QWidget *widget);

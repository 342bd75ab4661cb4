#include "common/UiUtils.h"
#include "common/LogCategories.h"

#include <QBitmap>
#include <QBoxLayout>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QStyle>
#include <QVector>
#include <QWidget>

#include <climits>

namespace {

constexpr double kBaseDpi = 96.0;
const QString kDefaultHeadImage = QStringLiteral(":/images/ic_black_list.png");

int truncatedScale(int n, double dpi)
{
    return static_cast<int>(dpi / kBaseDpi * n);
}

// Length of the character starting at i: 2 for a surrogate pair, so that a
// line break never splits one.
int charLength(const QString &text, int i)
{
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

} // namespace

double currentLogicalDpi()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return kBaseDpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : kBaseDpi;
}

int scaleByDpi(int n)
{
    return scaleByDpi(n, currentLogicalDpi());
}

int scaleByDpi(int n, double dpi)
{
    return truncatedScale(n, dpi);
}

QSize scaledAvatarSize40()
{
    return scaledAvatarSize40(currentLogicalDpi());
}

QSize scaledAvatarSize40(double dpi)
{
    const int side = truncatedScale(40, dpi);
    return QSize(side, side);
}

QSize scaledAvatarSize47()
{
    return scaledAvatarSize47(currentLogicalDpi());
}

QSize scaledAvatarSize47(double dpi)
{
    const int side = truncatedScale(47, dpi);
    return QSize(side, side);
}

int scaledTableRowHeight()
{
    return scaledTableRowHeight(currentLogicalDpi());
}

int scaledTableRowHeight(double dpi)
{
    return truncatedScale(38, dpi);
}

QString scaleStyleSheetPx(double dpi, const QString &styleSheet)
{
    // One pass that copies the sheet in runs between the sizes it rewrites:
    // every run of digits directly followed by "px" (any letter case). The
    // application's sheet is tens of kilobytes and is scaled before the first
    // window shows, so this must stay linear and cheap per character: plain
    // UTF-16 units, the value read while its digits are passed. At the base
    // resolution every size stays as written: the sheet is handed on as it is.
    if (dpi == kBaseDpi)
        return styleSheet;
    const ushort *const data = styleSheet.utf16();
    const int size = styleSheet.size();
    const auto isDigit = [data](int at) {
        return ushort(data[at] - '0') <= 9;
    };
    // Setting the 0x20 bit lowers an ASCII capital; no other unit becomes
    // 'p' or 'x' by it.
    const auto isPx = [data, size](int at) {
        return at + 1 < size && (data[at] | 0x20) == 'p' && (data[at + 1] | 0x20) == 'x';
    };
    // A size too large for an int is left as written rather than wrapped:
    // its value is held just past the largest int.
    constexpr qint64 kTooLarge = qint64(INT_MAX) + 1;
    QString result;
    result.reserve(size + size / 8);
    int copied = 0;
    int i = 0;
    while (i < size) {
        if (!isDigit(i)) {
            ++i;
            continue;
        }
        qint64 value = 0;
        int end = i;
        for (; end < size && isDigit(end); ++end)
            value = qMin(value * 10 + (data[end] - '0'), kTooLarge);
        if (isPx(end) && value < kTooLarge) {
            const double scaled = double(value) * dpi / kBaseDpi + 0.5;
            if (scaled < static_cast<double>(INT_MAX)) {
                result.append(styleSheet.constData() + copied, i - copied);
                result.append(QString::number(static_cast<int>(scaled)));
                copied = end;
            }
        }
        i = end;
    }
    result.append(styleSheet.constData() + copied, size - copied);
    return result;
}

QString shownText(const QString &text)
{
    // Far more than any line or tooltip shows.
    constexpr int kShownChars = 1000;
    if (text.size() <= kShownChars)
        return text;
    const int cut = text.at(kShownChars - 1).isHighSurrogate() ? kShownChars - 1 : kShownChars;
    return text.left(cut);
}

QString wrapTextToWidth(const QFont &font, const QString &text, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    QString rest = shownText(text);
    // Each round takes at least one character off rest, so the loop ends
    // whatever the width.
    while (!rest.isEmpty() && metrics.horizontalAdvance(rest) > width) {
        int sum = 0;
        int breakAt = -1;
        for (int i = 0; i < rest.size(); i += charLength(rest, i)) {
            sum += metrics.horizontalAdvance(rest.mid(i, charLength(rest, i)));
            if (sum >= width) {
                breakAt = i;
                break;
            }
        }
        // The characters add up to less than the whole text measures: the
        // rest is as good a last line as any.
        if (breakAt < 0)
            break;
        // A first character that alone fills the width gets a line of its own.
        if (breakAt == 0)
            breakAt = charLength(rest, 0);
        lines << rest.left(breakAt);
        rest = rest.mid(breakAt);
    }
    if (!rest.isEmpty() || lines.isEmpty())
        lines << rest;
    return lines.join(QLatin1Char('\n'));
}

QString elideText(const QString &whole, const QFont &font, int width)
{
    const QString text = shownText(whole);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) > width)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return text;
}

void elideLabelText(QLabel *label, const QString &whole, bool middle)
{
    const QString text = shownText(whole);
    const QFontMetrics metrics(label->font());
    const int width = label->width();
    if (metrics.horizontalAdvance(text) > width)
        label->setText(metrics.elidedText(text, middle ? Qt::ElideMiddle : Qt::ElideRight, width));
    else
        label->setText(text);
}

namespace {

// The box layout under layout that holds part (a widget or a layout)
// itself, and the item that holds it there.
QBoxLayout *lineHolding(QLayout *layout, const QObject *part, QLayoutItem **held)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == part || item->layout() == part) {
            *held = item;
            return qobject_cast<QBoxLayout *>(layout);
        }
        if (QBoxLayout *inner = lineHolding(item->layout(), part, held))
            return inner;
    }
    return nullptr;
}

bool runsAcross(const QBoxLayout *line)
{
    return line->direction() == QBoxLayout::LeftToRight || line->direction() == QBoxLayout::RightToLeft;
}

// The width the item has in its line once the line's other parts have their
// preferred widths. Spacers take only their own width and, as Qt lays them
// out, no spacing beside them.
int roomInLine(const QBoxLayout *line, const QLayoutItem *self)
{
    int room = line->contentsRect().width();
    if (!runsAcross(line))
        return room;
    int parts = 0;
    for (int i = 0; i < line->count(); ++i) {
        QLayoutItem *item = line->itemAt(i);
        if (item->spacerItem()) {
            room -= item->sizeHint().width();
            continue;
        }
        if (item->isEmpty())
            continue;
        ++parts;
        if (item != self)
            room -= item->sizeHint().width();
    }
    return room - qMax(0, parts - 1) * line->spacing();
}

// Lays out the widgets from row down to the one holding part, at row's
// width now. A widget not shown yet (a stamp, a row filled before its list
// shows) lays itself out only when shown, so each layout is run here.
void layOutDownTo(QWidget *row, QWidget *part)
{
    QVector<QWidget *> chain;
    for (QWidget *widget = part->parentWidget(); widget; widget = widget->parentWidget()) {
        chain.prepend(widget);
        if (widget == row)
            break;
    }
    for (QWidget *widget : qAsConst(chain)) {
        if (QLayout *layout = widget->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

} // namespace

void elideInRow(QWidget *row, QLabel *label, const QString &text)
{
    // Laid out without the text, so nothing shown before decides the room.
    label->clear();
    row->ensurePolished();
    layOutDownTo(row, label);
    QLayout *top = label->parentWidget() ? label->parentWidget()->layout() : nullptr;
    QLayoutItem *self = nullptr;
    QBoxLayout *line = lineHolding(top, label, &self);
    // A label in a column has the room its column may take in the line
    // across it (beside the column's other parts, which follow it).
    while (line && !runsAcross(line)) {
        QLayoutItem *column = nullptr;
        QBoxLayout *outer = lineHolding(top, line, &column);
        if (!outer)
            break;
        line = outer;
        self = column;
    }
    const int margins = label->width() - label->contentsRect().width();
    int room = (line ? roomInLine(line, self) : label->contentsRect().width() + margins) - margins;
    // The room reckoned from the parts' preferred widths; a line whose parts
    // take more (a stretching neighbour, a rule's least width) gives the
    // label less once laid out: elided again to what it has.
    for (int tries = 0; tries < 3; ++tries) {
        const QString shown = elideText(text, label->font(), qMax(0, room));
        label->setText(shown);
        layOutDownTo(row, label);
        const int has = label->contentsRect().width();
        if (has >= QFontMetrics(label->font()).horizontalAdvance(shown) || has >= room)
            break;
        room = has;
    }
}

namespace {

QPixmap decodeAvatar(const QString &path, const QSize &size, int radius)
{
    const QImage image = readScaledImage(path, size);
    if (image.isNull())
        return QPixmap();
    return roundedPixmap(
        QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
        truncatedScale(radius, currentLogicalDpi()));
}

} // namespace

QPixmap roundedPixmap(const QPixmap &pixmap, int radius)
{
    if (pixmap.isNull())
        return pixmap;
    QBitmap mask(pixmap.size());
    mask.fill(Qt::white);
    {
        QPainter painter(&mask);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(mask.rect(), radius, radius, Qt::AbsoluteSize);
    }
    QPixmap result = pixmap;
    result.setMask(mask);
    return result;
}

QPixmap loadAvatarPixmap(const QString &path, const QSize &size, int radius)
{
    return loadPixmapWithDefault(path, size, kDefaultHeadImage, radius);
}

QPixmap loadPixmapWithDefault(const QString &path, const QSize &size, const QString &defaultPath, int radius)
{
    // Lists draw the same few heads in every visible row on every repaint:
    // each picture is decoded once per shown size, and again only when its
    // file is replaced.
    const QFileInfo info(path);
    const bool isFile = !path.isEmpty() && info.isFile();
    const QString key = QStringLiteral("head:%1:%2:%3x%4:%5:%6")
                            .arg(isFile ? path : defaultPath)
                            .arg(isFile ? info.lastModified().toMSecsSinceEpoch() : 0)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(currentLogicalDpi());
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QPixmap picture = isFile ? decodeAvatar(path, size, radius) : QPixmap();
    const QPixmap result =
        picture.isNull() ? QPixmap(defaultPath).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : picture;
    QPixmapCache::insert(key, result);
    return result;
}

QImage readScaledImage(const QString &path, const QSize &bound)
{
    // Cached pictures are kept under names without a reliable suffix: trust the content.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize full = reader.size();
    // Formats that can decode at a smaller size do so; the rest are scaled after reading.
    if (full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > bound.width() || image.height() > bound.height()))
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QByteArray fileMd5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcApp) << "file open error.";
        return QByteArray();
    }
    constexpr qint64 kBlockSize = 4096;
    QCryptographicHash hash(QCryptographicHash::Md5);
    qint64 remaining = file.size();
    while (remaining > 0) {
        const QByteArray block = file.read(qMin(kBlockSize, remaining));
        // A file cut short while being read has no trustworthy checksum.
        if (block.isEmpty()) {
            qCDebug(lcApp) << "file read error.";
            return QByteArray();
        }
        hash.addData(block);
        remaining -= block.size();
    }
    return hash.result().toHex();
}

QString formatByteSize(qint64 bytes)
{
    static const char *const units[] = {"B", "KB", "MB", "GB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value > 1024 && unit < 3) {
        value *= 1.0 / 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 2).arg(QLatin1String(units[unit]));
}

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            layout->removeWidget(widget);
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void repolishWidget(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

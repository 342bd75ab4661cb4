#include "LookFaults.h"

#include "common/CommonDialog.h"
#include "common/CommonDialog2.h"
#include "common/DialogPlacement.h"
#include "common/Global.h"
#include "platform/WindowFrame.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>

namespace LookFaults {

// How a widget is found from its window: object names (or the class where a
// widget has none) joined by "/".
QString objectPath(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QString name = w->objectName();
        names.prepend(name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
    }
    return names.join(QLatin1Char('/'));
}

// The part of widget that its ancestors leave visible, in window
// coordinates.
QRect visiblePart(const QWidget *widget)
{
    QRect rect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        rect &= QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return rect;
}

// Whether anything is drawn inside a control: pixels away from its edge
// (where a border would be) that differ clearly from its most common colour.
// A missing picture, or a white one on white, leaves none.
bool showsNothing(const QImage &picture, int inset)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xf0f0f0];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int drawn = 0;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = qAbs(qRed(pixel) - qRed(background)) +
                                 qAbs(qGreen(pixel) - qGreen(background)) +
                                 qAbs(qBlue(pixel) - qBlue(background));
            drawn += distance > 60 ? 1 : 0;
        }
    }
    return drawn < 4;
}

namespace {

// The control as drawn over what lies behind it in the window: its own
// rendering laid on the window's colour at its corner, so a page sliding over
// it does not hide it, while a white picture on white still shows nothing.
QImage asDrawn(QWidget *widget, const QImage &window, const QPoint &at)
{
    const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage shown(own.size(), QImage::Format_RGB32);
    shown.fill(window.pixel(at));
    QPainter painter(&shown);
    painter.drawImage(0, 0, own);
    return shown;
}

// Widgets laid past their parent on purpose: the contents of scroll areas
// and the parts of Qt's composite controls.
bool mayLeaveParent(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return true;
    if (qobject_cast<const QScrollBar *>(widget))
        return true;
    const QWidget *grand = parent->parentWidget();
    if (auto *area = qobject_cast<const QAbstractScrollArea *>(grand)) {
        if (area->viewport() == parent)
            return true;
    }
    return widget->objectName().startsWith(QLatin1String("qt_")) ||
           parent->objectName().startsWith(QLatin1String("qt_"));
}

} // namespace

// A label's text that does not fit its room: wider than what the label shows
// of its line (it draws past its padding up to its own edges), or, wrapped,
// taller than the label. Rich text lays itself out and is left out.
bool cutsItsText(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height() + 1;
    const QFontMetrics metrics = label->fontMetrics();
    const int room = textRoom(label);
    // The smaller of the text's advance and of its ink: bearings are not
    // seen, and a synthetic bold inks past its advance without needing room.
    const QSize laidOut = metrics.size(0, text);
    const int inked = text.contains(QLatin1Char('\n'))
                          ? laidOut.width()
                          : qMin(laidOut.width(), metrics.tightBoundingRect(text).width());
    // A few pixels of slack: hinting rounds each glyph, and a real cut hides
    // more than an edge pixel.
    return inked > room + 3;
}

namespace {

// A scroll bar shown with nothing to scroll: a trough its handle fills, or
// nearly (content a frame's few pixels wider than its view). A bar that
// scrolls by rows (its page a few rows, not a view's pixels) scrolls a row
// at each step.
bool scrollsNothing(const QScrollBar *bar)
{
    const int range = bar->maximum() - bar->minimum();
    const bool inPixels = bar->pageStep() > 20;
    return range <= 0 || (inPixels && range <= 4);
}

// Pure black in the outer ring of a frameless window: what a see-through
// window leaves unpainted shows black without a compositor.
int blackInMargin(const QImage &image, int ring)
{
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x >= ring && y >= ring && x < image.width() - ring && y < image.height() - ring)
                continue;
            const QRgb pixel = image.pixel(x, y);
            black += qRed(pixel) < 8 && qGreen(pixel) < 8 && qBlue(pixel) < 8 ? 1 : 0;
        }
    }
    return black;
}

} // namespace

int textRoom(const QLabel *label)
{
    QRect line = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    if (label->indent() > 0)
        line.setLeft(line.left() + label->indent());
    else if (label->indent() < 0 && label->frameWidth() > 0)
        line.setLeft(line.left() + label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (align & Qt::AlignRight)
        return line.right() + 1;
    if (align & Qt::AlignHCenter)
        return 2 * qMin(line.center().x(), label->width() - line.center().x());
    return label->width() - line.left();
}

QImage asShown(QWidget *window)
{
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage shown(own.size(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(own.devicePixelRatio());
    // What lies below shows around a window cut to a shape; say white.
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.setClipRegion(window->mask().isEmpty() ? QRegion(window->rect()) : window->mask());
    // A compositor blends a see-through window over the desktop; without one
    // the X server takes the premultiplied colours as they are, which is
    // black wherever nothing was painted.
    const bool blended =
        WindowFrame::compositionEnabled() || !window->testAttribute(Qt::WA_TranslucentBackground);
    painter.fillRect(window->rect(), blended ? Qt::white : Qt::black);
    painter.drawImage(0, 0, own);
    return shown;
}

void keepShot(const QString &shot, QWidget *window)
{
    static int count = 0;
    const QString folder = qEnvironmentVariable("TORVALE_LOOK_SHOTS");
    if (folder.isEmpty())
        return;
    ++count;
    asShown(window).save(
        QStringLiteral("%1/%2-%3.png").arg(folder).arg(count, 2, 10, QLatin1Char('0')).arg(shot));
}

namespace {

// A few pixels where a shape's corner steps past the frame's smoothed
// outline.
constexpr int kBandTolerance = 8;

// Where a window that is see-through under a compositor shows, without one,
// its plain background: inside its shape, where neither it nor its children
// draw anything. A compositor would let those pixels through; shown, they
// read as a band or box of the background's colour around the drawn frame.
// A margin cut away (the window's mask) or painted as part of the window
// shows none.
struct PlainMargin
{
    int pixels = 0;
    QColor colour;
};

// A transparent picture the size of one the window gave.
QImage blankLike(const QImage &like)
{
    QImage image(like.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(like.devicePixelRatio());
    image.fill(Qt::transparent);
    return image;
}

// What the window system shows of a window (its shape), opaque on a
// transparent picture the size of one the window gave.
QImage shapeOf(const QWidget *window, const QImage &like)
{
    QImage inside = blankLike(like);
    QPainter painter(&inside);
    painter.setClipRegion(window->mask().isEmpty() ? QRegion(window->rect()) : window->mask());
    painter.fillRect(window->rect(), Qt::black);
    return inside;
}

PlainMargin plainMargin(QWidget *window)
{
    const QImage shown = asShown(window);
    // What the window and its children draw, on nothing.
    QImage drawn = blankLike(shown);
    window->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    const QImage inside = shapeOf(window, shown);
    PlainMargin margin;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *drawnLine = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const auto *insideLine = reinterpret_cast<const QRgb *>(inside.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (qAlpha(insideLine[x]) == 0 || qAlpha(drawnLine[x]) > 0)
                continue;
            ++margin.pixels;
            margin.colour = shown.pixelColor(x, y);
        }
    }
    return margin;
}

// How far a pixel's colour lies from white, over the three channels: a line
// of the lightest grey a frame draws (rgb(232, 232, 232)) lies 69 away.
constexpr int kEdgeContrast = 40;

// Without a compositor nothing draws a shadow around a window: a window
// opened over the program's pages shows its edge only where the pixels
// along its shape differ from the page below. Over a white page, the share
// of those that melt into it; a quarter is as much as a box's rounded
// corners and a light strip leave.
struct Edge
{
    int melting = 0;
    int outline = 0;
};

Edge edgeOverWhite(QWidget *window)
{
    const QImage shown = asShown(window);
    const QImage inside = shapeOf(window, shown);
    const auto in = [&inside](int x, int y) {
        return x >= 0 && y >= 0 && x < inside.width() && y < inside.height() &&
               qAlpha(inside.pixel(x, y)) > 0;
    };
    Edge edge;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!in(x, y) || (in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1)))
                continue;
            ++edge.outline;
            const QRgb pixel = shown.pixel(x, y);
            const int contrast = (255 - qRed(pixel)) + (255 - qGreen(pixel)) + (255 - qBlue(pixel));
            edge.melting += contrast < kEdgeContrast ? 1 : 0;
        }
    }
    return edge;
}

// The dialog frames place themselves: centred on the main window.
bool isDialogFrame(const QWidget *window)
{
    return qobject_cast<const CommonDialog *>(window) || qobject_cast<const CommonDialog2 *>(window);
}

// Where a window of the given length starts along one axis when centred on
// centre, moved no further than needed to lie between low and high (both
// included); a window longer than that room starts at low.
int centredBetween(int centre, int length, int low, int high)
{
    return qMax(low, qMin(centre - length / 2, high + 1 - length));
}

// Dialogs that lie partly outside the available area of their screen (off
// it, or under a panel), and dialog frames away from the main window's
// centre, as near to it as the screen lets them be.
QStringList misplacedDialogs(const QString &shot)
{
    QStringList faults;
    for (QWidget *dialog : QApplication::topLevelWidgets()) {
        if (!dialog->isVisible() || dialog->windowType() != Qt::Dialog)
            continue;
        const QRect frame = dialog->frameGeometry();
        QScreen *screen = QGuiApplication::screenAt(frame.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            continue;
        const QRect available = screen->availableGeometry();
        if (!available.contains(frame))
            faults.append(QStringLiteral(
                              "%1: %2 lies outside the screen's available area (%3,%4 %5x%6 in %7,%8 %9x%10)")
                              .arg(shot, objectPath(dialog))
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(available.x())
                              .arg(available.y())
                              .arg(available.width())
                              .arg(available.height()));
        if (!isDialogFrame(dialog))
            continue;
        const QPoint centre = Global::centerPoint();
        const QPoint meant(centredBetween(centre.x(), frame.width(), available.left(), available.right()),
                           centredBetween(centre.y(), frame.height(), available.top(), available.bottom()));
        // A pixel for the centre of an even length.
        if (qAbs(frame.x() - meant.x()) > 1 || qAbs(frame.y() - meant.y()) > 1)
            faults.append(QStringLiteral("%1: %2 lies away from the main window's centre (at %3,%4, "
                                         "centred at %5,%6)")
                              .arg(shot, objectPath(dialog))
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(meant.x())
                              .arg(meant.y()));
    }
    return faults;
}

// Dialogs that lie over the title bar of the window they were opened from:
// the part of that window above its client area. The dialog frames, whose
// place is the main window's centre, are judged by that.
QStringList overTitleBars(const QString &shot)
{
    QStringList faults;
    for (QWidget *dialog : QApplication::topLevelWidgets()) {
        if (!dialog->isVisible() || dialog->windowType() != Qt::Dialog || !dialog->parentWidget() ||
            isDialogFrame(dialog))
            continue;
        const QWidget *host = dialog->parentWidget()->window();
        const QRect client = DialogPlacement::clientArea(host);
        if (!host->isVisible() || client.isNull())
            continue;
        const QRect whole(host->mapToGlobal(QPoint()), host->size());
        const QRect titleBar(whole.topLeft(), QPoint(whole.right(), client.top() - 1));
        QRegion shape = dialog->mask().isEmpty() ? QRegion(dialog->rect()) : dialog->mask();
        shape.translate(dialog->mapToGlobal(QPoint()));
        if (shape.intersects(titleBar))
            faults.append(QStringLiteral("%1: %2 lies over the title bar of %3")
                              .arg(shot, objectPath(dialog), objectPath(host)));
    }
    return faults;
}

} // namespace

QStringList of(const QString &shot, QWidget *window)
{
    QStringList faults;
    const QImage picture = window->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    // Every frameless window in sight, also the pop-ups a dialog keeps
    // beside itself.
    QList<QWidget *> frameless{window};
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible())
            frameless.append(other);
    }
    for (QWidget *shown : qAsConst(frameless)) {
        if (!shown->windowFlags().testFlag(Qt::FramelessWindowHint) || shown->size().isEmpty())
            continue;
        const int black = blackInMargin(asShown(shown), qRound(6 * ratio));
        if (black > 0)
            faults.append(QStringLiteral("%1: %2 shows %3 black pixels in its margin")
                              .arg(shot, objectPath(shown))
                              .arg(black));
        if (WindowFrame::seeThroughWhereComposited(shown) && !WindowFrame::compositionEnabled()) {
            const PlainMargin margin = plainMargin(shown);
            if (margin.pixels > kBandTolerance)
                faults.append(
                    QStringLiteral("%1: %2 shows %3 pixels of plain margin (%4) outside what it draws")
                        .arg(shot, objectPath(shown))
                        .arg(margin.pixels)
                        .arg(margin.colour.name()));
        }
        // Opened over the program's pages (the windows without a parent lie
        // over the desktop or are the main window).
        if (shown->parentWidget() && !WindowFrame::compositionEnabled()) {
            const Edge edge = edgeOverWhite(shown);
            if (edge.melting * 4 > edge.outline)
                faults.append(QStringLiteral("%1: %2 shows no edge: %3 of the %4 pixels along its outline "
                                             "melt into a white page")
                                  .arg(shot, objectPath(shown))
                                  .arg(edge.melting)
                                  .arg(edge.outline));
        }
    }
    faults += overTitleBars(shot);
    faults += misplacedDialogs(shot);
    if (auto *menu = qobject_cast<QMenu *>(window)) {
        if (menu->sizeHint().width() > menu->width())
            faults.append(QStringLiteral("%1: %2 is %3 px wide and cuts entries that need %4")
                              .arg(shot, objectPath(menu))
                              .arg(menu->width())
                              .arg(menu->sizeHint().width()));
    }
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || widget->size().isEmpty())
            continue;
        const QRect shown = visiblePart(widget);
        if (shown.isEmpty())
            continue;
        if (!mayLeaveParent(widget)) {
            const QRect inParent = widget->geometry();
            if (!widget->parentWidget()->rect().adjusted(-1, -1, 1, 1).contains(inParent))
                faults.append(QStringLiteral("%1: %2 leaves its parent (%3,%4 %5x%6 in %7x%8)")
                                  .arg(shot, objectPath(widget))
                                  .arg(inParent.x())
                                  .arg(inParent.y())
                                  .arg(inParent.width())
                                  .arg(inParent.height())
                                  .arg(widget->parentWidget()->width())
                                  .arg(widget->parentWidget()->height()));
        }
        if (auto *label = qobject_cast<QLabel *>(widget); label && cutsItsText(label))
            faults.append(QStringLiteral("%1: %2 cuts its text \"%3\" (%4x%5)")
                              .arg(shot, objectPath(label), label->text())
                              .arg(label->width())
                              .arg(label->height()));
        if (auto *bar = qobject_cast<QScrollBar *>(widget); bar && scrollsNothing(bar))
            faults.append(QStringLiteral("%1: %2 shows a scroll bar with nothing to scroll")
                              .arg(shot, objectPath(bar)));
        const QRect whole(widget->mapTo(window, QPoint()), widget->size());
        // A page slid over a button hides it without hiding it from Qt.
        QWidget *onTop = window->childAt(whole.center());
        const bool covered = onTop && onTop != widget && !widget->isAncestorOf(onTop);
        if (qobject_cast<QAbstractButton *>(widget) && shown == whole && !covered &&
            // A check box's indicator is its whole picture; elsewhere the edge
            // may be a mere border.
            showsNothing(asDrawn(widget, picture, whole.topLeft() * ratio),
                         qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget) ? 0 : 3))
            faults.append(QStringLiteral("%1: %2 is blank").arg(shot, objectPath(widget)));
    }
    faults += controlsOf(shot, window);
    return faults;
}

} // namespace LookFaults

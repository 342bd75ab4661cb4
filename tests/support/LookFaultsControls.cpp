#include "LookFaults.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <climits>
#include <cmath>

namespace LookFaults {

namespace {

// Qt's option builders are protected; a member named through a class that
// makes it public is still the base class's own member.
struct ButtonOptions : QPushButton
{
    using QPushButton::initStyleOption;
};
struct ToolButtonOptions : QToolButton
{
    using QToolButton::initStyleOption;
};
struct ComboOptions : QComboBox
{
    using QComboBox::initStyleOption;
};
struct LineEditOptions : QLineEdit
{
    using QLineEdit::initStyleOption;
};
struct SpinBoxOptions : QAbstractSpinBox
{
    using QAbstractSpinBox::initStyleOption;
};
struct CheckBoxOptions : QCheckBox
{
    using QCheckBox::initStyleOption;
};
struct RadioButtonOptions : QRadioButton
{
    using QRadioButton::initStyleOption;
};
struct ScrollBarOptions : QScrollBar
{
    using QScrollBar::initStyleOption;
};
struct TabOptions : QTabBar
{
    using QTabBar::initStyleOption;
};
struct HeaderOptions : QHeaderView
{
    using QHeaderView::initStyleOption;
};
struct FrameOptions : QFrame
{
    using QFrame::initStyleOption;
};
struct ViewOptions : QAbstractItemView
{
    using QAbstractItemView::viewOptions;
};
struct ItemOptions : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

template <typename Option, typename Widget>
Option optionOf(const Widget *widget, void (Widget::*init)(Option *) const)
{
    Option option;
    (widget->*init)(&option);
    return option;
}

// ---------------------------------------------------------------------------
// Qt's own look: what a control shows where no rule of the style sheets
// draws it. The program sets no style of its own, so under the sheets lies
// Qt's Fusion.

QStyle *plainStyle()
{
    static QStyle *const style = [] {
        QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        fusion->setParent(qApp);
        return fusion;
    }();
    return style;
}

// Draws the control as Qt's own style draws it, with the control's own
// state, texts, palette and font, into `drawn`; `compared` receives the part
// of the control the paint event draws that way. False for kinds not
// compared. Without the sheet, the control's colours and frame are those it
// has before any style rule sets them (a rule's background and border
// reach its palette and frame width too).
bool drawPlainly(QWidget *widget, QImage &drawn, QRegion &compared, bool withoutSheet)
{
    const auto unstyled = [widget, withoutSheet](QStyleOption &option) {
        if (!withoutSheet)
            return;
        // In the control's own colour group: a disabled control is held
        // against Qt's look in its disabled colours, not its active ones.
        const QPalette::ColorGroup group = option.palette.currentColorGroup();
        option.palette = QApplication::palette(widget);
        option.palette.setCurrentColorGroup(group);
    };
    QStyle *plain = plainStyle();
    QPainter painter(&drawn);
    painter.setFont(widget->font());
    painter.setPen(widget->palette().color(QPalette::WindowText));
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option = optionOf(button, &ButtonOptions::initStyleOption);
        unstyled(option);
        plain->drawControl(QStyle::CE_PushButton, &option, &painter, button);
        compared = widget->rect();
        return true;
    }
    if (auto *button = qobject_cast<QToolButton *>(widget)) {
        QStyleOptionToolButton option = optionOf(button, &ToolButtonOptions::initStyleOption);
        unstyled(option);
        plain->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
        compared = widget->rect();
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QStyleOptionComboBox option = optionOf(combo, &ComboOptions::initStyleOption);
        unstyled(option);
        painter.setPen(combo->palette().color(QPalette::Text));
        plain->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, combo);
        if (combo->currentIndex() < 0)
            option.palette.setBrush(QPalette::ButtonText,
                                    option.palette.brush(QPalette::ButtonText).color().lighter());
        plain->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, combo);
        compared = widget->rect();
        // The line edit of an editable box draws its own text.
        if (QLineEdit *edit = combo->lineEdit())
            compared -= edit->geometry();
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option = optionOf(edit, &LineEditOptions::initStyleOption);
        unstyled(option);
        if (withoutSheet && edit->hasFrame())
            option.lineWidth = plain->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        plain->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, edit);
        // Its edge: the text inside is the field's own whatever draws it.
        compared = QRegion(widget->rect()) - widget->rect().adjusted(3, 3, -3, -3);
        return true;
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        QStyleOptionSpinBox option = optionOf(spin, &SpinBoxOptions::initStyleOption);
        unstyled(option);
        plain->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, spin);
        compared = widget->rect();
        if (const QLineEdit *edit = spin->findChild<QLineEdit *>())
            compared -= edit->geometry();
        return true;
    }
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // The indicator: its text is drawn alike either way.
        QStyleOptionButton option = optionOf(check, &CheckBoxOptions::initStyleOption);
        unstyled(option);
        option.rect = plain->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        plain->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, check);
        compared = option.rect & widget->rect();
        return !compared.isEmpty();
    }
    if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option = optionOf(radio, &RadioButtonOptions::initStyleOption);
        unstyled(option);
        option.rect = plain->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        plain->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, radio);
        compared = option.rect & widget->rect();
        return !compared.isEmpty();
    }
    if (auto *bar = qobject_cast<QScrollBar *>(widget)) {
        QStyleOptionSlider option = optionOf(bar, &ScrollBarOptions::initStyleOption);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        plain->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
        compared = widget->rect();
        return true;
    }
    if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        // As the bar paints them: the chosen tab last, over its neighbours.
        QVector<int> order;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i) && i != tabs->currentIndex())
                order.append(i);
        }
        if (tabs->currentIndex() >= 0 && tabs->isTabVisible(tabs->currentIndex()))
            order.append(tabs->currentIndex());
        for (int i : qAsConst(order)) {
            QStyleOptionTab option;
            (tabs->*&TabOptions::initStyleOption)(&option, i);
            plain->drawControl(QStyle::CE_TabBarTab, &option, &painter, tabs);
            compared += tabs->tabRect(i) & tabs->rect();
        }
        return !compared.isEmpty();
    }
    if (auto *header = qobject_cast<QHeaderView *>(widget)) {
        const QAbstractItemModel *model = header->model();
        if (!model)
            return false;
        const QPoint offset = header->viewport()->mapTo(header, QPoint());
        painter.translate(offset);
        const bool across = header->orientation() == Qt::Horizontal;
        int shown = 0;
        for (int visual = 0; visual < header->count(); ++visual)
            shown += header->isSectionHidden(header->logicalIndex(visual)) ? 0 : 1;
        int seen = 0;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
                continue;
            const int at = header->sectionViewportPosition(logical);
            const int size = header->sectionSize(logical);
            const QRect cell = across ? QRect(at, 0, size, header->viewport()->height())
                                      : QRect(0, at, header->viewport()->width(), size);
            QStyleOptionHeader option = optionOf(header, &HeaderOptions::initStyleOption);
            option.rect = cell;
            option.section = logical;
            option.text = model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
            const QVariant align = model->headerData(logical, header->orientation(), Qt::TextAlignmentRole);
            option.textAlignment =
                align.isValid() ? Qt::Alignment(align.toInt()) : header->defaultAlignment();
            option.iconAlignment = Qt::AlignVCenter;
            if (header->isEnabled())
                option.state |= QStyle::State_Enabled;
            if (header->window()->isActiveWindow())
                option.state |= QStyle::State_Active;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
                option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                           ? QStyleOptionHeader::SortDown
                                           : QStyleOptionHeader::SortUp;
            option.position = shown == 1          ? QStyleOptionHeader::OnlyOneSection
                              : seen == 0         ? QStyleOptionHeader::Beginning
                              : seen == shown - 1 ? QStyleOptionHeader::End
                                                  : QStyleOptionHeader::Middle;
            ++seen;
            plain->drawControl(QStyle::CE_Header, &option, &painter, header);
            compared += cell.translated(offset) & header->rect();
        }
        return !compared.isEmpty();
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // Its frame: what it shows inside is its rows'.
        const int width = view->frameWidth();
        if (view->frameShape() == QFrame::NoFrame || width <= 0)
            return false;
        QStyleOptionFrame option =
            optionOf(static_cast<const QFrame *>(view), &FrameOptions::initStyleOption);
        unstyled(option);
        // Without the view: Qt draws a styled panel's frame with the
        // widget's own style, which is the style sheets' and would draw
        // their border here as well.
        plain->drawControl(QStyle::CE_ShapedFrame, &option, &painter, nullptr);
        compared = QRegion(widget->rect()) - widget->rect().adjusted(width, width, -width, -width);
        return true;
    }
    return false;
}

// The share of the compared pixels whose colours differ clearly.
double differingShare(const QImage &shown, const QImage &drawn, const QRegion &compared, qreal ratio)
{
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 all = 0;
    qint64 differing = 0;
    for (const QRect &logical : compared) {
        const QRect rect =
            QRect(QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)), logical.size() * ratio) &
            a.rect() & b.rect();
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int distance = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                                     qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
                // A white face over Qt's light grey gradient differs by
                // about 20 to 80.
                differing += distance > 20 ? 1 : 0;
                ++all;
            }
        }
    }
    return all > 0 ? double(differing) / double(all) : 0.0;
}

enum class Look
{
    NotCompared,
    Plain,
    Styled,
    Unsure
};

// Whether the style sheets draw the control or leave it to Qt's own look.
// Hover and focus marks change a few pixels only: a control is plain when
// nearly all its pixels are Qt's, styled when many are not.
Look lookOf(QWidget *widget, bool withoutSheet = false)
{
    const QImage shown = widget->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // On the background a grab draws under the control, so that what Qt's
    // look leaves see-through at its edges compares equal.
    // In the grab's own format and at the screen's resolution: text is
    // smoothed the same way and point sizes give the same pixels.
    QImage drawn(widget->size() * ratio, shown.format());
    drawn.setDevicePixelRatio(ratio);
    drawn.setDotsPerMeterX(qRound(widget->logicalDpiX() / 0.0254));
    drawn.setDotsPerMeterY(qRound(widget->logicalDpiY() / 0.0254));
    drawn.fill(Qt::transparent);
    QPainter(&drawn).fillRect(widget->rect(), widget->palette().brush(widget->backgroundRole()));
    QRegion compared;
    if (!drawPlainly(widget, drawn, compared, withoutSheet))
        return Look::NotCompared;
    const double share = differingShare(shown, drawn, compared, ratio);
    if (share < 0.02)
        return Look::Plain;
    return share > 0.15 ? Look::Styled : Look::Unsure;
}

// Controls Qt's own file dialog shows keep Qt's look, as the program asks
// for that dialog on purpose.
bool inQtDialog(const QWidget *widget)
{
    return qobject_cast<const QFileDialog *>(widget->window()) != nullptr;
}

// Wholly in sight: not cut by an ancestor, not under a page slid over it.
bool wholeInSight(QWidget *widget, QWidget *window)
{
    const QRect whole(widget->mapTo(window, QPoint()), widget->size());
    if (visiblePart(widget) != whole)
        return false;
    QWidget *onTop = window->childAt(whole.center());
    return !onTop || onTop == widget || widget->isAncestorOf(onTop) || onTop->isAncestorOf(widget);
}

QStringList plainAmongStyled(const QString &shot, QWidget *window, const QList<QWidget *> &controls)
{
    QList<QWidget *> plain;
    bool styled = false;
    for (QWidget *control : controls) {
        if (inQtDialog(control) || !wholeInSight(control, window))
            continue;
        const Look look = lookOf(control);
        if (look == Look::Plain)
            plain.append(control);
        styled = styled || look == Look::Styled;
    }
    QStringList faults;
    if (!styled)
        return faults;
    for (QWidget *control : qAsConst(plain))
        faults.append(
            QStringLiteral("%1: %2 (%3) is drawn in Qt's own look beside styled controls")
                .arg(shot, objectPath(control), QString::fromLatin1(control->metaObject()->className())));
    return faults;
}

// ---------------------------------------------------------------------------
// A combo box that shows no arrow reads as a text field.

bool showsNoArrow(QComboBox *combo)
{
    const QStyleOptionComboBox option = optionOf(combo, &ComboOptions::initStyleOption);
    const QRect arrow =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo) &
        combo->rect();
    if (arrow.width() < 6 || arrow.height() < 6)
        return true;
    const QImage picture = combo->grab(arrow).toImage();
    return showsNothing(picture, 2);
}

// ---------------------------------------------------------------------------
// Texts cut although there is room for them.

// The width of a character of the label's script: room for two more of them
// is room to spare.
int characterWidth(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QChar(0x4E2D));
}

bool isPlainText(const QLabel *label)
{
    const QString text = label->text();
    return !text.isEmpty() && label->textFormat() != Qt::RichText &&
           !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
}

// A label that shows its text elided to less than it has room for: it was
// shortened for a narrower label than it now is.
bool elidedWithRoom(const QLabel *label)
{
    if (!isPlainText(label) || label->wordWrap() || !label->text().contains(QChar(0x2026)) ||
        label->text().contains(QLatin1Char('\n')))
        return false;
    const QFontMetrics metrics = label->fontMetrics();
    return metrics.horizontalAdvance(label->text()) + 2 * characterWidth(metrics) <= textRoom(label);
}

// A one-line text that a wrapping label breaks for want of less than a
// character's width: its last word hangs alone on a line of its own.
bool wrappedForAHair(const QLabel *label)
{
    if (!isPlainText(label) || !label->wordWrap() || label->text().contains(QLatin1Char('\n')))
        return false;
    const QFontMetricsF metrics(label->font());
    const qreal needed = metrics.horizontalAdvance(label->text());
    const int room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
    return needed > room && needed <= room + characterWidth(label->fontMetrics());
}

// A cell of a plain item view whose wrapped text needs more lines than its
// row shows: the last line is cut through.
bool cutCell(QAbstractItemView *view, const QModelIndex &index)
{
    auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(index));
    // Delegates of their own draw rows their own way.
    if (!delegate || delegate->metaObject() != &QStyledItemDelegate::staticMetaObject)
        return false;
    QStyleOptionViewItem option = (view->*&ViewOptions::viewOptions)();
    option.rect = view->visualRect(index);
    (delegate->*&ItemOptions::initStyleOption)(&option, index);
    if (!option.features.testFlag(QStyleOptionViewItem::WrapText) || option.text.isEmpty() ||
        view->indexWidget(index))
        return false;
    QStyle *style = view->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QTextLayout layout(option.text, option.font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textRect.width() - 2 * margin);
        height += line.height();
    }
    layout.endLayout();
    return std::ceil(height) > textRect.height() + 1;
}

QStringList cutCells(const QString &shot, QAbstractItemView *view)
{
    QStringList faults;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return faults;
    const QRect seen = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QRect cell = view->visualRect(index);
            // Rows scrolled half out of sight are cut by the view, not the row.
            if (!seen.contains(cell) || cell.isEmpty())
                continue;
            if (cutCell(view, index))
                faults.append(QStringLiteral("%1: %2 cuts the wrapped text \"%3\" of its row %4")
                                  .arg(shot, objectPath(view), index.data().toString())
                                  .arg(row));
        }
    }
    return faults;
}

QStringList cutTexts(const QString &shot, QWidget *window)
{
    QStringList faults;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->size().isEmpty() || visiblePart(label).isEmpty())
            continue;
        if (elidedWithRoom(label))
            faults.append(QStringLiteral("%1: %2 elides its text \"%3\" with room to spare (%4 px)")
                              .arg(shot, objectPath(label), label->text())
                              .arg(textRoom(label)));
        if (wrappedForAHair(label))
            faults.append(QStringLiteral("%1: %2 wraps its one-line text \"%3\" for want of a few pixels")
                              .arg(shot, objectPath(label), label->text()));
    }
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (view->isVisibleTo(window) && !visiblePart(view).isEmpty())
            faults += cutCells(shot, view);
    }
    return faults;
}

// ---------------------------------------------------------------------------
// A combo box's list: it opens under its box (a menu laid over the box at
// the chosen entry climbs over whatever lies above, a title bar too), in rows
// with room around their text, all indented alike.

} // namespace

// What a row shows starts at its first clearly inked column, against the
// colour at the row's far end (a highlighted row has its own).
QPair<int, int> rowInsets(QAbstractItemView *view, int column)
{
    const QImage picture = view->viewport()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    int least = INT_MAX;
    int most = 0;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, column, view->rootIndex());
        const QRect cell = view->visualRect(index) & view->viewport()->rect();
        if (cell.isEmpty() || index.data().toString().isEmpty())
            continue;
        const QRect pixels(cell.topLeft() * ratio, cell.size() * ratio);
        const QRgb ground = picture.pixel(pixels.right() - 1, pixels.center().y());
        for (int x = pixels.left(); x < pixels.right(); ++x) {
            bool inked = false;
            for (int y = pixels.top(); y <= pixels.bottom() && !inked; ++y) {
                const QRgb pixel = picture.pixel(x, y);
                inked = qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground)) +
                            qAbs(qBlue(pixel) - qBlue(ground)) >
                        120;
            }
            if (inked) {
                const int inset = qRound((x - pixels.left()) / ratio);
                least = qMin(least, inset);
                most = qMax(most, inset);
                break;
            }
        }
    }
    return least == INT_MAX ? qMakePair(0, 0) : qMakePair(least, most);
}

namespace {

QStringList listFaults(const QString &shot, QWidget *list)
{
    QStringList faults;
    auto *combo = qobject_cast<QComboBox *>(list->parentWidget());
    if (!combo || !combo->view() || combo->view()->window() != list)
        return faults;
    // Qt lays a list that opens under its box on the box's bottom row, its
    // border; one laid over the box covers its text.
    const QRect box(combo->mapToGlobal(QPoint()), combo->size() - QSize(0, 1));
    if (list->geometry().intersects(box))
        faults.append(QStringLiteral("%1: the list of %2 opens over its box").arg(shot, objectPath(combo)));
    QAbstractItemView *view = combo->view();
    const int room = view->fontMetrics().height() + 8;
    for (int row = 0; row < combo->count(); ++row) {
        const int height = view->visualRect(combo->model()->index(row, combo->modelColumn())).height();
        if (height > 0 && height < room) {
            faults.append(QStringLiteral("%1: the list of %2 has rows of %3 px, too low for their text")
                              .arg(shot, objectPath(combo))
                              .arg(height));
            break;
        }
    }
    // A few pixels for the bearings of glyphs and the round edge of an icon
    // beside a row's text; a padding reaching only some rows moves them by
    // its width.
    const QPair<int, int> insets = rowInsets(view, combo->modelColumn());
    if (insets.second - insets.first > 4)
        faults.append(QStringLiteral("%1: the list of %2 indents its rows unevenly (text %3 to %4 px in)")
                          .arg(shot, objectPath(combo))
                          .arg(insets.first)
                          .arg(insets.second));
    return faults;
}

} // namespace

bool inPlainLook(QWidget *control)
{
    return lookOf(control, true) == Look::Plain;
}

QStringList dropDownFaults(const QString &shot, QWidget *list)
{
    return listFaults(shot, list);
}

QStringList controlsOf(const QString &shot, QWidget *window)
{
    QStringList faults = listFaults(shot, window);
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || widget->size().isEmpty())
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(widget);
            combo && combo->isEnabled() && wholeInSight(combo, window) && showsNoArrow(combo))
            faults.append(QStringLiteral("%1: %2 shows no arrow and reads as a text field")
                              .arg(shot, objectPath(combo)));
        if (qobject_cast<QPushButton *>(widget) || qobject_cast<QToolButton *>(widget) ||
            qobject_cast<QComboBox *>(widget) || qobject_cast<QScrollBar *>(widget) ||
            qobject_cast<QTabBar *>(widget) || qobject_cast<QHeaderView *>(widget))
            controls.append(widget);
    }
    faults += plainAmongStyled(shot, window, controls);
    faults += cutTexts(shot, window);
    // The passing tips over the window: their texts are read there too.
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->inherits("ToolTips"))
            faults += cutTexts(shot, other);
    }
    return faults;
}

} // namespace LookFaults

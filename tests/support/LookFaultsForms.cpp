#include "LookFaults.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

namespace LookFaults {

int differingPixels(const QImage &first, const QImage &second, int tolerance)
{
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int distance = qAbs(qRed(p[x]) - qRed(q[x])) + qAbs(qGreen(p[x]) - qGreen(q[x])) +
                                 qAbs(qBlue(p[x]) - qBlue(q[x]));
            differing += distance > tolerance ? 1 : 0;
        }
    }
    return differing;
}

double differingShare(const QImage &first, const QImage &second, int tolerance)
{
    if (first.size() != second.size() || first.isNull())
        return 1.0;
    return double(differingPixels(first, second, tolerance)) / double(qint64(first.width()) * first.height());
}

namespace {

// Parts of another control (a drop-down's or a time edit's own field) and
// the controls of Qt's file dialog, which keeps Qt's look on purpose.
bool ownControl(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent))
        return false;
    return !qobject_cast<const QFileDialog *>(widget->window());
}

bool isFormControl(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QCheckBox *>(widget) ||
           qobject_cast<const QRadioButton *>(widget);
}

// Wholly in sight in its window: not cut by an ancestor.
bool whollyShown(const QWidget *widget)
{
    return visiblePart(widget) == QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// The control grabbed on the colour of the window behind it, so that what
// it leaves see-through compares as what the user sees there.
QImage onWindow(QWidget *control)
{
    QImage shown(control->size() * control->devicePixelRatioF(), QImage::Format_ARGB32);
    shown.setDevicePixelRatio(control->devicePixelRatioF());
    shown.fill(Qt::white);
    control->render(&shown);
    return shown;
}

// A field or drop-down without an edge of its own, on the colour of what
// lies behind it: part of a box its form draws around it (a search box, the
// login form's rows), which is what the box's own look is held to.
bool drawsNoEdge(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x) {
        for (int y : {0, image.height() - 1}) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x : {0, image.width() - 1}) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Gives the reference the control's size, state and text.
bool dressLike(QWidget *reference, QWidget *control)
{
    reference->setFixedSize(control->size());
    reference->setEnabled(control->isEnabled());
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        auto *like = qobject_cast<QComboBox *>(reference);
        if (!like || combo->isEditable())
            return false;
        like->clear();
        like->addItem(combo->itemIcon(combo->currentIndex()), combo->currentText());
        like->setIconSize(combo->iconSize());
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        auto *like = qobject_cast<QLineEdit *>(reference);
        if (!like)
            return false;
        like->setText(edit->text());
        like->setPlaceholderText(edit->placeholderText());
        like->setEchoMode(edit->echoMode());
        like->setAlignment(edit->alignment());
        like->setReadOnly(edit->isReadOnly());
        return true;
    }
    if (auto *time = qobject_cast<QDateTimeEdit *>(control)) {
        auto *like = qobject_cast<QDateTimeEdit *>(reference);
        if (!like)
            return false;
        like->setDisplayFormat(time->displayFormat());
        like->setDateTime(time->dateTime());
        return true;
    }
    return false;
}

// The share of the list's pixels in Qt's own highlight colour.
double plainHighlightShare(QWidget *list)
{
    const QImage image = list->grab().toImage();
    return image.isNull()
               ? 0.0
               : double(plainHighlightPixels(image)) / double(qint64(image.width()) * image.height());
}

// A widget's path from the dialog it belongs to down: object names (the
// class where a widget has none), through the dialogs the dialog holds.
QString pathBelow(const QWidget *widget, const QWidget *top)
{
    QStringList names;
    for (const QWidget *w = widget; w && w != top; w = w->parentWidget()) {
        const QString name = w->objectName();
        names.prepend(name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
    }
    return names.join(QLatin1Char('/'));
}

} // namespace

namespace {

// The form's widgets of a kind, wholly in sight in its window.
QList<QWidget *> inSight(QWidget *form, bool (*kind)(const QWidget *))
{
    QWidget *window = form->window();
    QList<QWidget *> widgets;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (widget->window() == window && kind(widget) && ownControl(widget) && widget->isVisibleTo(window) &&
            !widget->size().isEmpty() && whollyShown(widget))
            widgets.append(widget);
    }
    return widgets;
}

// Lists, tables and trees: their frames (a header is a control of its own).
bool isFramedView(const QWidget *widget)
{
    return qobject_cast<const QAbstractItemView *>(widget) && !qobject_cast<const QHeaderView *>(widget);
}

} // namespace

int plainHighlightPixels(const QImage &picture)
{
    static const QColor blue = [] {
        QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        const QColor highlight = fusion->standardPalette().color(QPalette::Active, QPalette::Highlight);
        delete fusion;
        return highlight;
    }();
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int blueish = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            blueish += qAbs(qRed(line[x]) - blue.red()) + qAbs(qGreen(line[x]) - blue.green()) +
                                   qAbs(qBlue(line[x]) - blue.blue()) <
                               30
                           ? 1
                           : 0;
    }
    return blueish;
}

QList<QWidget *> formControls(QWidget *form)
{
    return inSight(form, isFormControl);
}

namespace {

// A button as the program shows one that no rule of its own names: made in
// a window of no form, under the program's sheet (its rules for every widget
// reach it too), with the control's size, text, picture and state. Qt's
// plain button redrawn without the sheet would miss the sheet's text colour
// and font, and take a button whose rule sets only its size for styled.
QAbstractButton *bareButtonLike(QAbstractButton *control)
{
    static QWidget *const host = new QWidget;
    static auto *const push = new QPushButton(host);
    static auto *const tool = new QToolButton(host);
    QAbstractButton *bare = nullptr;
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        push->setFlat(button->isFlat());
        push->setAutoDefault(button->autoDefault());
        push->setDefault(button->isDefault());
        bare = push;
    } else if (auto *button = qobject_cast<QToolButton *>(control)) {
        tool->setToolButtonStyle(button->toolButtonStyle());
        tool->setArrowType(button->arrowType());
        tool->setAutoRaise(button->autoRaise());
        tool->setPopupMode(button->popupMode());
        bare = tool;
    } else {
        return nullptr;
    }
    bare->setFixedSize(control->size());
    bare->setEnabled(control->isEnabled());
    bare->setText(control->text());
    bare->setIcon(control->icon());
    bare->setIconSize(control->iconSize());
    bare->setCheckable(control->isCheckable());
    bare->setChecked(control->isChecked());
    bare->setFont(control->font());
    return bare;
}

// Whether a button shows as a button no rule names. A flat or auto-raised
// one shows only its text or picture there, which the program's own buttons
// of that kind show too.
bool likeBareButton(QAbstractButton *control)
{
    const auto *push = qobject_cast<QPushButton *>(control);
    const auto *tool = qobject_cast<QToolButton *>(control);
    if ((push && push->isFlat()) || (tool && tool->autoRaise()))
        return false;
    QAbstractButton *bare = bareButtonLike(control);
    // Its text may be set in a size of the button's own rule: the text's
    // pixels differ, the face and edge do not.
    return bare && differingShare(onWindow(control), onWindow(bare), 24) < 0.1;
}

} // namespace

QStringList plainControls(const QString &name, QWidget *form)
{
    QStringList faults;
    for (QWidget *control : formControls(form) + inSight(form, isFramedView)) {
        auto *button = qobject_cast<QAbstractButton *>(control);
        const bool pushOrTool = qobject_cast<QPushButton *>(control) || qobject_cast<QToolButton *>(control);
        if (pushOrTool ? likeBareButton(button) : inPlainLook(control))
            faults.append(
                QStringLiteral("%1: %2 (%3) is drawn in Qt's own look, as without the program's style sheet")
                    .arg(name, objectPath(control), QString::fromLatin1(control->metaObject()->className())));
    }
    return faults;
}

double unlikeness(QWidget *control, QWidget *reference)
{
    if (!dressLike(reference, control))
        return -1;
    const QImage shown = onWindow(control);
    if (drawsNoEdge(shown))
        return -1;
    return differingShare(shown, onWindow(reference), kLookTolerance);
}

QStringList openedDropDowns(const QString &name, QWidget *form)
{
    QWidget *window = form->window();
    QStringList faults;
    for (QWidget *control : formControls(form)) {
        auto *combo = qobject_cast<QComboBox *>(control);
        if (!combo || !combo->isEnabled())
            continue;
        if (combo->count() == 0)
            combo->addItems({QStringLiteral("一般单位"), QStringLiteral("法顾单位")});
        if (combo->currentIndex() < 0)
            combo->setCurrentIndex(0);
        // High on the screen, so that a list that opens under its box has
        // room there.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window->move(window->pos() + QPoint(0, screen.top() + 40 - combo->mapToGlobal(QPoint()).y()));
        combo->showPopup();
        QWidget *list = combo->view()->window();
        if (!QTest::qWaitFor([list] { return list->isVisible(); })) {
            faults.append(QStringLiteral("%1: the list of %2 does not open").arg(name, objectPath(combo)));
            continue;
        }
        faults += dropDownFaults(name, list);
        const QAbstractItemDelegate *delegate = combo->view()->itemDelegate();
        if (delegate && qstrcmp(delegate->metaObject()->className(), "QComboMenuDelegate") == 0)
            faults.append(QStringLiteral("%1: the list of %2 is drawn as Qt's own menu rows (grey rows at "
                                         "the chosen entry)")
                              .arg(name, objectPath(combo)));
        else if (plainHighlightShare(list) > 0.01)
            faults.append(QStringLiteral("%1: the list of %2 highlights its chosen row in Qt's own blue")
                              .arg(name, objectPath(combo)));
        combo->hidePopup();
        if (!QTest::qWaitFor([list] { return !list->isVisible(); }))
            faults.append(QStringLiteral("%1: the list of %2 does not close").arg(name, objectPath(combo)));
    }
    return faults;
}

namespace {

// What a field holds is the form's own (the time it was opened at, read to
// the minute, moves between the two builds): the opened one is given the
// content of the one on its own, so that only their look is compared.
void showSameContent(const QWidget *alone, QWidget *opened)
{
    const auto *edit = qobject_cast<const QDateTimeEdit *>(alone);
    if (auto *twin = qobject_cast<QDateTimeEdit *>(opened); edit && twin)
        twin->setDateTime(edit->dateTime());
    const auto *line = qobject_cast<const QLineEdit *>(alone);
    if (auto *twin = qobject_cast<QLineEdit *>(opened); line && twin)
        twin->setText(line->text());
}

} // namespace

QStringList changedByOpener(const QString &opener, QWidget *alone, QWidget *opened)
{
    // Siblings of one name (a column of letter buttons) pair up in the
    // order they were made: the n-th of a path alone with the n-th opened.
    QHash<QString, QList<QWidget *>> openedControls;
    for (QWidget *widget : opened->findChildren<QWidget *>()) {
        if (isFormControl(widget) || qobject_cast<const QAbstractButton *>(widget))
            openedControls[pathBelow(widget, opened)].append(widget);
    }
    QHash<QString, int> seen;
    QStringList faults;
    for (QWidget *widget : alone->findChildren<QWidget *>()) {
        if (!(isFormControl(widget) || qobject_cast<const QAbstractButton *>(widget)))
            continue;
        const QString path = pathBelow(widget, alone);
        const int nth = seen[path]++;
        if (!widget->isVisibleTo(widget->window()) || widget->size().isEmpty())
            continue;
        QWidget *twin = openedControls.value(path).value(nth);
        if (!twin || !twin->isVisibleTo(twin->window()))
            continue;
        showSameContent(widget, twin);
        const bool resized = twin->size() != widget->size();
        if (resized || differingShare(onWindow(widget), onWindow(twin), 24) > 0.005)
            faults.append(QStringLiteral("%1/%2 looks different when opened from %3 (%4)")
                              .arg(QString::fromLatin1(alone->metaObject()->className()), path, opener,
                                   resized ? QStringLiteral("%1x%2 against %3x%4")
                                                 .arg(twin->width())
                                                 .arg(twin->height())
                                                 .arg(widget->width())
                                                 .arg(widget->height())
                                           : QStringLiteral("its pixels differ")));
    }
    return faults;
}

} // namespace LookFaults

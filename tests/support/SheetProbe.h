#pragma once

#include "app/QtSingleApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QWidget>

// Runs a test with the program's style sheet set on the application, and
// takes it off again when it ends.
class ProgramSheet final
{
public:
    ProgramSheet() { qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false)); }
    ~ProgramSheet() { qApp->setStyleSheet(QString()); }
    ProgramSheet(const ProgramSheet &) = delete;
    ProgramSheet &operator=(const ProgramSheet &) = delete;
};

// How a widget's look changes when the application's sheet is set again,
// which styles every widget anew for the names it has now: a widget styled
// before an ancestor took its name keeps a look its rules do not give.
struct Restyled final
{
    int changed = 0; // pixels
    QPoint first;    // the first changed one, in the widget
};

inline Restyled restyledDifference(QWidget *widget)
{
    const QImage before = widget->grab().toImage();
    qApp->setStyleSheet(qApp->styleSheet());
    const QImage after = widget->grab().toImage();
    Restyled result;
    if (before.size() != after.size()) {
        result.changed = before.width() * before.height();
        return result;
    }
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            if (result.changed++ == 0)
                result.first = QPoint(x, y);
        }
    }
    return result;
}

// The pixels inside rect of the widget's picture in Qt's selection colour
// (the highlight of the application's or the style's own palette, which a
// list without a selection rule of the program paints its chosen rows in).
inline int qtHighlightPixels(QWidget *widget, const QRect &rect)
{
    const QRgb application = QApplication::palette().color(QPalette::Highlight).rgb();
    const QRgb style = QApplication::style()->standardPalette().color(QPalette::Highlight).rgb();
    const QImage picture = widget->grab(rect).toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y) | 0xFF000000;
            count += pixel == application || pixel == style ? 1 : 0;
        }
    }
    return count;
}

// The rectangle of a row in the view's viewport, every column.
inline QRect rowRect(QAbstractItemView *view, int row)
{
    QRect rect;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        rect |= view->visualRect(view->model()->index(row, column));
    return rect;
}

// Chooses the row as a click would and counts the pixels of Qt's selection
// colour in it.
inline int qtHighlightInChosenRow(QAbstractItemView *view, int row)
{
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return qtHighlightPixels(view->viewport(), rowRect(view, row));
}

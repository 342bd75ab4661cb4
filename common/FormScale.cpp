#include "common/FormScale.h"

#include "common/UiUtils.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

namespace {

constexpr double kDesignerDpi = 96.0;

// Zero and "any size" mean the same on every screen.
int scaledSide(int n, double dpi)
{
    return n <= 0 || n >= QWIDGETSIZE_MAX ? n : scaleByDpi(n, dpi);
}

QSize scaledSize(const QSize &size, double dpi)
{
    return QSize(scaledSide(size.width(), dpi), scaledSide(size.height(), dpi));
}

// A value the form leaves to the style reads as the style's, which follows
// the screen itself: told apart by reading what the style gives in its
// place, it is left to the style again.
int scaledOrStyles(int given, int style, double dpi)
{
    return given == style ? -1 : scaledSide(given, dpi);
}

void scaleLayout(QLayout *layout, double dpi)
{
    const QMargins given = layout->contentsMargins();
    layout->setContentsMargins(-1, -1, -1, -1);
    const QMargins style = layout->contentsMargins();
    layout->setContentsMargins(scaledOrStyles(given.left(), style.left(), dpi),
                               scaledOrStyles(given.top(), style.top(), dpi),
                               scaledOrStyles(given.right(), style.right(), dpi),
                               scaledOrStyles(given.bottom(), style.bottom(), dpi));
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        const int across = grid->horizontalSpacing();
        const int down = grid->verticalSpacing();
        grid->setSpacing(-1);
        grid->setHorizontalSpacing(scaledOrStyles(across, grid->horizontalSpacing(), dpi));
        grid->setVerticalSpacing(scaledOrStyles(down, grid->verticalSpacing(), dpi));
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        const int across = form->horizontalSpacing();
        const int down = form->verticalSpacing();
        form->setHorizontalSpacing(-1);
        form->setVerticalSpacing(-1);
        form->setHorizontalSpacing(scaledOrStyles(across, form->horizontalSpacing(), dpi));
        form->setVerticalSpacing(scaledOrStyles(down, form->verticalSpacing(), dpi));
    } else {
        const int between = layout->spacing();
        layout->setSpacing(-1);
        layout->setSpacing(scaledOrStyles(between, layout->spacing(), dpi));
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QSpacerItem *spacer = layout->itemAt(i)->spacerItem()) {
            const QSize size = scaledSize(spacer->sizeHint(), dpi);
            const QSizePolicy policy = spacer->sizePolicy();
            spacer->changeSize(size.width(), size.height(), policy.horizontalPolicy(),
                               policy.verticalPolicy());
        }
    }
    layout->invalidate();
}

} // namespace

void scaleFormByDpi(QWidget *form)
{
    scaleFormByDpi(form, currentLogicalDpi());
}

void scaleFormByDpi(QWidget *form, double dpi)
{
    // At the density the form was laid out for every size is already its
    // own; the walk over the form and the second styling would only cost the
    // first frame its time.
    if (dpi == kDesignerDpi)
        return;
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *widget : qAsConst(widgets)) {
        // The least size is cleared first, so that neither new bound ever
        // meets an old one the wrong way round.
        const QSize least = scaledSize(widget->minimumSize(), dpi);
        const QSize most = scaledSize(widget->maximumSize(), dpi);
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(most);
        widget->setMinimumSize(least);
        // A style sheet of the widget's own is not part of the application's,
        // which the main window scales.
        const QString sheet = scaleStyleSheetPx(dpi, widget->styleSheet());
        if (sheet != widget->styleSheet())
            widget->setStyleSheet(sheet);
    }
    form->resize(scaledSize(form->size(), dpi));
    for (QLayout *layout : form->findChildren<QLayout *>())
        scaleLayout(layout, dpi);
    // A stack styles the page it takes in at once, so some of the form's
    // widgets already had their sizes from the style sheet, which scales its
    // own: styled again, they take them back.
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget->testAttribute(Qt::WA_WState_Polished)) {
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
    }
}

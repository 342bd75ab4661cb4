#include "common/ElidedText.h"

#include "common/UiUtils.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

QString elideButtonText(QPushButton *button, const QString &text, int mostWidth)
{
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect.setWidth(qMin(button->maximumWidth(), mostWidth));
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return elideText(text, button->font(), room.width());
}

namespace {

// The widgets from holder down to the one holding label, outermost first.
QVector<QWidget *> chainTo(QWidget *holder, QLabel *label)
{
    QVector<QWidget *> chain;
    for (QWidget *widget = label->parentWidget(); widget; widget = widget->parentWidget()) {
        chain.prepend(widget);
        if (widget == holder)
            break;
    }
    return chain;
}

// Lays the labels out anew at holder's width: their texts ask their
// layouts for room again, up to holder, and each layout down to them is run
// (a widget not shown yet lays itself out only when shown).
void layOut(QWidget *holder, const QVector<QPair<QLabel *, QString>> &texts)
{
    for (const auto &shown : texts) {
        const QVector<QWidget *> chain = chainTo(holder, shown.first);
        for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
            if (QLayout *layout = (*it)->layout())
                layout->invalidate();
            (*it)->updateGeometry();
        }
    }
    for (const auto &shown : texts) {
        for (QWidget *widget : chainTo(holder, shown.first)) {
            if (QLayout *layout = widget->layout())
                layout->activate();
        }
    }
}

} // namespace

void tipWhenElided(QLabel *label, const QString &text)
{
    label->setToolTip(label->text() == shownText(text) ? QString() : text);
}

void elideToOwnWidths(const QVector<QPair<QLabel *, QString>> &texts)
{
    for (const auto &[label, text] : texts) {
        elideLabelText(label, text);
        tipWhenElided(label, text);
    }
}

void elideToLaidOutWidths(QWidget *holder, const QVector<QPair<QLabel *, QString>> &texts)
{
    holder->ensurePolished();
    for (const auto &[label, text] : texts) {
        label->setMinimumWidth(1);
        label->setText(shownText(text));
    }
    // Each elided text asks less room than the whole one did, which the
    // layout may share out otherwise: elided again to what each label then
    // has, until every text fits.
    for (int tries = 0; tries < 3; ++tries) {
        layOut(holder, texts);
        bool fit = true;
        for (const auto &[label, text] : texts) {
            const QString before = label->text();
            elideLabelText(label, text);
            fit = fit && label->text() == before;
        }
        if (fit)
            break;
    }
    for (const auto &[label, text] : texts)
        tipWhenElided(label, text);
}

/*
 * Lays one label over an area and finds it again by its object name among the area's direct
 * children, so callers keep no pointer. The area owns the label, which filters the area's events
 * to follow its size and stay on top.
 */
#include "common/EmptyNotice.h"

#include <QEvent>

namespace {

const QString kEmptyNoticeName = QStringLiteral("label_emptyNotice");

} // namespace

EmptyNotice::EmptyNotice(QWidget *area) : QLabel(area)
{
    setObjectName(kEmptyNoticeName);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // Plain text shows markup characters as they are.
    setTextFormat(Qt::PlainText);
    // The area below stays reachable where the notice lies over it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    area->installEventFilter(this);
}

EmptyNotice *EmptyNotice::of(QWidget *area)
{
    // Direct children only, so that the notice of a nested area is not taken for this one's.
    return area->findChild<EmptyNotice *>(kEmptyNoticeName, Qt::FindDirectChildrenOnly);
}

void EmptyNotice::show(QWidget *area, const QString &text)
{
    EmptyNotice *notice = of(area);
    if (!notice)
        notice = new EmptyNotice(area);
    notice->setText(text);
    notice->setGeometry(area->rect());
    notice->raise();
    // Qualified, because the static show() hides QLabel's.
    notice->QLabel::show();
}

void EmptyNotice::hide(QWidget *area)
{
    if (EmptyNotice *notice = of(area))
        notice->QLabel::hide();
}

void EmptyNotice::setShown(QWidget *area, bool shown, const QString &text)
{
    if (shown)
        show(area, text);
    else
        hide(area);
}

bool EmptyNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        // isHidden() is false even while the area itself is not yet visible, so the notice is
        // raised then too.
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded && !isHidden())
            // Rows or pages added to the area later would cover the notice.
            raise();
    }
    return QLabel::eventFilter(watched, event);
}

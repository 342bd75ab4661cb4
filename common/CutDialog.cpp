/*
 * Lets the mouse move or resize a fixed-ratio box inside its parent widget. Moves without a left
 * press only record which edges lie under the cursor; a press freezes those flags and stores its
 * point, and later moves turn the distance from that point into a new geometry. With an edge
 * flagged the step goes through resizedRect, otherwise the whole box shifts. A parent is required,
 * since centring and the bounds checks read its size.
 */
#include "common/CutDialog.h"
#include "common/LogCategories.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

CutDialog::CutDialog(QWidget *parent, int width, int height, int ratioWidth, int ratioHeight)
    : QFrame(parent), m_ratioWidth(ratioWidth), m_ratioHeight(ratioHeight), m_initialWidth(width),
      m_initialHeight(height)
{
    setObjectName(QStringLiteral("CutDialog"));
    setWindowFlags(Qt::FramelessWindowHint);
    // Without tracking, Qt sends moves only while a button is down, so the edge cursors would not
    // follow a hover. The label fills the box and needs it too.
    setMouseTracking(true);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(this);
    label->setMouseTracking(true);
    layout->addWidget(label);
    setGeometry(0, 0, width, height);
}

int CutDialog::widthForHeight(int height) const
{
    // Multiplying first leaves one truncation at the end: ratio 3:4 and height 101 give 303 / 4 =
    // 75. Neither ratio part may be 0.
    return height * m_ratioWidth / m_ratioHeight;
}

int CutDialog::heightForWidth(int width) const
{
    return width * m_ratioHeight / m_ratioWidth;
}

void CutDialog::showEvent(QShowEvent *event)
{
    // Every show starts again from the initial size, centred: a box 200 wide in a parent 500 wide
    // lands at x = 150.
    resize(m_initialWidth, m_initialHeight);
    const int x = (parentWidget()->width() - width()) / 2;
    const int y = (parentWidget()->height() - height()) / 2;
    move(x, y);
    qCDebug(lcApp) << "cutdialog-->" << x << y;
    QFrame::showEvent(event);
}

void CutDialog::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->pos();
    m_isPressed = event->button() == Qt::LeftButton;
}

void CutDialog::mouseReleaseEvent(QMouseEvent *)
{
    m_isPressed = false;
}

void CutDialog::updateEdgeFlags(const QPoint &pos)
{
    const QRect box = rect();
    m_onLeft = qAbs(pos.x() - box.left()) < kEdgeGrip;
    m_onRight = qAbs(pos.x() - box.right()) < kEdgeGrip;
    m_onBottom = qAbs(pos.y() - box.bottom()) < kEdgeGrip;
    m_onTop = qAbs(pos.y() - box.top()) < kEdgeGrip;

    if ((m_onTop && m_onLeft) || (m_onBottom && m_onRight))
        setCursor(Qt::SizeFDiagCursor);
    else if ((m_onTop && m_onRight) || (m_onBottom && m_onLeft))
        setCursor(Qt::SizeBDiagCursor);
    else if (m_onLeft || m_onRight)
        setCursor(Qt::SizeHorCursor);
    else if (m_onTop || m_onBottom)
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::SizeAllCursor);
}

QRect CutDialog::resizedRect(const QRect &current, int dx, int dy) const
{
    QRect r = current;
    // Corners follow the shorter travel: (12, 8) moves the edge by 8. A drag whose signs do not
    // fit the corner's diagonal changes nothing.
    const int m = qMin(qAbs(dx), qAbs(dy));
    // Each rule moves one edge and then derives the other side from the
    // ratio, keeping the named edge in place, so the ratio never drifts.
    const auto widthFromHeightKeepingLeft = [&] {
        r.setWidth(widthForHeight(r.height()));
    };
    const auto widthFromHeightKeepingRight = [&] {
        // QRect's right edge is inclusive, hence the + 1: right 199 and width 150 give left 50.
        r.setLeft(r.right() - widthForHeight(r.height()) + 1);
    };

    if (m_onTop && m_onLeft) {
        if (dx * dy > 0) {
            r.setTop(dy > 0 ? r.top() + m : r.top() - m);
            widthFromHeightKeepingRight();
        }
    } else if (m_onTop && m_onRight) {
        if (dx * dy < 0) {
            r.setTop(dy > 0 ? r.top() + m : r.top() - m);
            widthFromHeightKeepingLeft();
        }
    } else if (m_onBottom && m_onRight) {
        if (dx * dy > 0) {
            r.setBottom(dy > 0 ? r.bottom() + m : r.bottom() - m);
            widthFromHeightKeepingLeft();
        }
    } else if (m_onBottom && m_onLeft) {
        if (dx * dy < 0) {
            r.setBottom(dy > 0 ? r.bottom() + m : r.bottom() - m);
            widthFromHeightKeepingRight();
        }
    } else if (m_onLeft || m_onRight) {
        if (m_onLeft)
            r.setLeft(r.left() + dx);
        else
            r.setRight(r.right() + dx);
        r.setHeight(heightForWidth(r.width()));
    } else if (m_onBottom) {
        r.setBottom(r.bottom() + dy);
        widthFromHeightKeepingLeft();
    } else if (m_onTop) {
        r.setTop(r.top() + dy);
        widthFromHeightKeepingRight();
    }

    // Refused only when both heights are at or below the minimum: from 90, a step to 95 is dropped
    // and one to 101 is taken.
    if (current.height() > kMinimumHeight || r.height() > kMinimumHeight)
        return r;
    return current;
}

void CutDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_isPressed) {
        updateEdgeFlags(event->pos());
        return;
    }

    const QPoint delta = event->pos() - m_pressPos;
    const QRect next = resizedRect(geometry(), delta.x(), delta.y());
    // A step that would leave the parent is dropped whole, because clipping it would break the
    // ratio.
    if (parentWidget()->rect().contains(next))
        setGeometry(next);
    // Positions are relative to the box's top left corner, which stays put when the right or
    // bottom edge moves. The press point must follow the cursor there, or the next delta would
    // count the same travel again.
    if (m_onRight)
        m_pressPos.setX(event->pos().x());
    if (m_onBottom)
        m_pressPos.setY(event->pos().y());
    if (m_onLeft || m_onRight || m_onTop || m_onBottom)
        return;

    const QSize area = parentWidget()->size();
    QPoint topLeft = pos() + delta;
    if (topLeft.x() < 0)
        topLeft.setX(0);
    else if (topLeft.x() + width() > area.width())
        topLeft.setX(area.width() - width());
    if (topLeft.y() < 0)
        topLeft.setY(0);
    else if (topLeft.y() + height() > area.height())
        topLeft.setY(area.height() - height());
    move(topLeft);
}

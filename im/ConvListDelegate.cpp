/*
 * Paints the rows of the conversation list and turns mouse releases on them into signals. Each
 * paint takes the whole row record from the model and places everything relative to the head
 * picture, using sizes and fonts scaled once in the constructor. The hover row is shared state:
 * setHoverRow and mouse events write it, and paint reads it to pick the background. A right click
 * also stores the row that the menu's delete action reports.
 */
#include "im/ConvListDelegate.h"

#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "im/ConvModelInfo.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

QFont yaheiFont(int points)
{
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPointSize(points);
    return font;
}

const QColor kCurrentBackground(232, 232, 232);
const QColor kHoverBackground(243, 243, 243);
const QColor kTimeColour(177, 177, 177);
const QColor kNameColour(50, 50, 50);
const QColor kMessageColour(164, 163, 159);
const QColor kBadgeColour(255, 81, 81);

} // namespace

ConvListDelegate::ConvListDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_margin(scaleByDpi(8)), m_spacing(scaleByDpi(8)),
      m_headSize(scaleByDpi(42)), m_badgeSize(scaleByDpi(16)), m_iconSize(scaleByDpi(15)),
      m_nameFont(yaheiFont(scaleByDpi(10))), m_msgFont(yaheiFont(scaleByDpi(10))),
      m_timeFont(yaheiFont(scaleByDpi(10))), m_badgeFont(yaheiFont(scaleByDpi(9))), m_menu(new QMenu)
{
    registerConvRowMetaType();
    m_menu->addAction(tr("&删除"), this, &ConvListDelegate::OnDelete);
}

// The menu is created without a parent, so nothing else deletes it.
ConvListDelegate::~ConvListDelegate()
{
    delete m_menu;
}

void ConvListDelegate::setHoverRow(int row)
{
    // Only stores the number; no repaint is requested here, so the caller has to update the view
    // for the highlight to move.
    m_hoverRow = row;
}

void ConvListDelegate::disableDeleteMenu()
{
    // Right clicks then do nothing of their own, while left clicks are still reported.
    m_menuEnabled = false;
}

void ConvListDelegate::OnDelete()
{
    // The row is kept apart from the hover row, which mouse moves and setHoverRow may change
    // before the action is chosen.
    emit SigItemDelete(m_menuRow);
}

QSize ConvListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // At scale 1, the head picture of 42 and a margin of 8 above and below take 58 of the 60.
    return QSize(option.rect.width(), scaleByDpi(60));
}

void ConvListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    const ConvModelInfo row = index.data(Qt::UserRole + 1).value<ConvModelInfo>();
    const QRect &rect = option.rect;
    painter->save();

    if (row.isCurrent || index.row() == m_hoverRow) {
        // The current row keeps its own colour even under the mouse.
        const QColor background = row.isCurrent ? kCurrentBackground : kHoverBackground;
        painter->setPen(background);
        painter->setBrush(background);
        painter->drawRect(rect);
    }

    const QRect head(rect.x() + m_margin, rect.y() + m_margin, m_headSize, m_headSize);
    if (row.headPixmap.isNull())
        painter->drawPixmap(head, loadAvatarPixmap(QString(), QSize(m_headSize, m_headSize), 8));
    else
        painter->drawPixmap(head, row.headPixmap);

    const QFontMetrics timeMetrics(m_timeFont);
    const int timeWidth = timeMetrics.horizontalAdvance(row.timeText);
    // The time is measured first because the name gets only the width it leaves.
    const QRect time(rect.right() - m_margin - timeWidth, head.top(), timeWidth, timeMetrics.height());
    painter->setFont(m_timeFont);
    painter->setPen(kTimeColour);
    painter->drawText(time, Qt::AlignLeft | Qt::AlignVCenter, row.timeText);

    // With a row 250 wide, a time 40 wide and scale 1, the name gets 250 - 32 - 42 - 40 = 136; a
    // longer name is elided to that.
    const QRect name(head.right() + m_spacing, head.top(),
                     rect.width() - 2 * (m_spacing + m_margin) - head.width() - time.width(),
                     QFontMetrics(m_nameFont).height());
    painter->setFont(m_nameFont);
    painter->setPen(kNameColour);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter, elideText(row.name, m_nameFont, name.width()));

    const int msgHeight = QFontMetrics(m_msgFont).height();
    // Lines the message up with the bottom of the head picture, as the name is with its top.
    const QRect message(head.right() + m_spacing, head.bottom() - msgHeight,
                        rect.width() - 2 * m_margin - m_spacing - head.width(), msgHeight);
    painter->setFont(m_msgFont);
    painter->setPen(kMessageColour);
    // Cut at the name area's width, so that the space under the time stays free.
    painter->drawText(message, Qt::AlignLeft | Qt::AlignVCenter,
                      elideText(row.lastMsg, m_msgFont, name.width()));

    if (row.unReadNum > 0) {
        // Centred on the picture's top right corner. At scale 1 the badge reaches 8 above the
        // picture, which just uses up the margin, so it stays inside the row.
        const QRect badge(head.right() - m_badgeSize / 2, head.top() - m_badgeSize / 2, m_badgeSize,
                          m_badgeSize);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(kBadgeColour);
        painter->setBrush(kBadgeColour);
        painter->drawEllipse(badge);
        painter->setFont(m_badgeFont);
        painter->setPen(Qt::white);
        // 99 is shown as it is; from 100 on the text is "99+", which keeps it short enough for the
        // fixed circle.
        painter->drawText(badge, Qt::AlignCenter,
                          row.unReadNum >= 100 ? QStringLiteral("99+") : QString::number(row.unReadNum));
    }

    // Only these two receive options show an icon, in the bottom right corner that the elided
    // message leaves free.
    if (row.recvOpt == QLatin1String("AcceptNotNotify") || row.recvOpt == QLatin1String("Discard")) {
        const QRect icon(rect.right() - m_iconSize - m_margin, head.bottom() - m_iconSize, m_iconSize,
                         m_iconSize);
        painter->drawPixmap(icon, row.recvOptIcon);
    }
    // Undoes the pen, brush, fonts and antialiasing set above, since the view paints the following
    // rows with the same painter.
    painter->restore();
}

bool ConvListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            emit SigItemClicked(index.row());
        } else if (mouse->button() == Qt::RightButton && m_menuEnabled) {
            showOnScreen(m_menu, QCursor::pos());
            m_hoverRow = index.row();
            m_menuRow = index.row();
        }
    } else if (event->type() == QEvent::MouseMove) {
        // Moves without a pressed button arrive only if the view has mouse tracking on.
        m_hoverRow = index.row();
    }
    // The base class still sees every event, and its result tells the view whether the event was
    // used up.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

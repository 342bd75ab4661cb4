/*
 * Paints a cell in two passes: the standard item painting lays down the background, then a push
 * button control is drawn centred on top with the icon and the number. The button takes its look
 * from a style sheet held by a label, which paint rewrites before each draw.
 */
#include "document/FileInfoDelegate.h"

#include "common/UiUtils.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

FileInfoDelegate::FileInfoDelegate(QObject *parent) : QStyledItemDelegate(parent), m_carrier(new QLabel) {}

FileInfoDelegate::~FileInfoDelegate() = default;

QString FileInfoDelegate::badgeText(const QString &displayText)
{
    return displayText == QLatin1String("0") ? QString() : displayText;
}

void FileInfoDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);

    QStyleOptionButton button;
    button.rect = QRect(0, 0, scaleByDpi(22), scaleByDpi(26));
    button.rect.moveCenter(option.rect.center());
    button.state = QStyle::State_Enabled;
    button.text = badgeText(index.data(Qt::DisplayRole).toString());
    // The image path differs from cell to cell, so the sheet is set anew each time. It must be set
    // and polished before drawControl, which takes image, colour and font from it.
    m_carrier->setStyleSheet(
        QStringLiteral("color:rgb(255,0,0);border-image: url(%1);font:%2px Microsoft YaHei;font-weight:bold;")
            .arg(index.data(Qt::WhatsThisRole).toString())
            .arg(scaleByDpi(14)));
    m_carrier->ensurePolished();
    m_carrier->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_carrier.get());
}

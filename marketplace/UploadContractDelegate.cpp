/*
 * Paints three buttons into a cell and makes them react, although no button widget is ever placed
 * in the view. buttonRect() is the one source of geometry for painting, hit testing and tips.
 * editorEvent() stores the mouse position and press state, and the next paint() turns them into
 * the hover or pressed look. A release on a button sends the signal with the row number, and the
 * receiver does the actual work.
 */
#include "marketplace/UploadContractDelegate.h"

#include "common/ItemTips.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace {

// The values m_pressState takes; its initial -1 in the class is ContractButtonNone.
enum ContractButtonState
{
    ContractButtonNone = -1,
    ContractButtonHover = 0,
    ContractButtonPressed = 1
};

} // namespace

UploadContractDelegate::UploadContractDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_tips{QStringLiteral("预览"), QStringLiteral("修改"),
                                          QStringLiteral("删除")},
      m_spacing(scaleByDpi(14)), m_buttonWidth(scaleByDpi(14)), m_buttonHeight(scaleByDpi(14))
{
    // The order is a contract: index 0, 1 and 2 mean preview, modify and delete in m_tips and in
    // editorEvent() too.
    for (const char *name : {"btnContractPreview", "btnContractModify", "btnContractDelete"}) {
        auto *button = new QPushButton;
        // The name must be set before the polishing below, as the style sheet finds its rule by
        // it.
        button->setObjectName(QLatin1String(name));
        // Never shown, so never polished on its own.
        button->ensurePolished();
        m_buttons << button;
    }
}

UploadContractDelegate::~UploadContractDelegate()
{
    // The buttons were created without a parent, so nothing else deletes them.
    qDeleteAll(m_buttons);
}

void UploadContractDelegate::setHoverRow(int row)
{
    m_hoverRow = row;
}

QRect UploadContractDelegate::buttonRect(const QRect &cell, int button) const
{
    const int count = m_buttons.size();
    // Centres the group of buttons and gaps. With 14 for both sizes and a cell 100 wide at left 0,
    // (100 - 28 - 42) / 2 = 15, so the buttons start at 15, 43 and 71.
    const int left = cell.left() + (cell.width() - (count - 1) * m_spacing - count * m_buttonWidth) / 2;
    const int top = cell.top() + (cell.height() - m_buttonHeight) / 2;
    return QRect(left + button * (m_buttonWidth + m_spacing), top, m_buttonWidth, m_buttonHeight);
}

void UploadContractDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem itemOption(option);
    // Keeps the base class from drawing a focus frame round the cell.
    itemOption.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, itemOption, index);
    // Only the row is tested, not the column: the buttons appear in whichever column this delegate
    // is set on.
    if (index.row() != m_hoverRow)
        return;
    for (int i = 0; i < m_buttons.size(); ++i) {
        QStyleOptionButton buttonOption;
        buttonOption.rect = buttonRect(option.rect, i);
        buttonOption.state = QStyle::State_Enabled;
        buttonOption.iconSize = QSize(m_buttonWidth, m_buttonHeight);
        if (buttonOption.rect.contains(m_mousePos)) {
            if (m_pressState == ContractButtonHover)
                buttonOption.state |= QStyle::State_MouseOver;
            else if (m_pressState == ContractButtonPressed)
                buttonOption.state |= QStyle::State_Sunken;
        }
        QPushButton *source = m_buttons.at(i);
        // Passing the hidden button as the widget lets the style apply the rules for its name,
        // while rectangle and state come from buttonOption.
        source->style()->drawControl(QStyle::CE_PushButton, &buttonOption, painter, source);
    }
}

bool UploadContractDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                         const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto *mouseEvent = static_cast<QMouseEvent *>(event);
    // Cleared on each mouse event, so leaving a button or releasing the mouse drops the old look
    // without a case of its own.
    m_pressState = ContractButtonNone;
    m_mousePos = mouseEvent->pos();
    bool onButton = false;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (!buttonRect(option.rect, i).contains(m_mousePos))
            continue;
        onButton = true;
        if (type == QEvent::MouseButtonPress) {
            m_pressState = ContractButtonPressed;
        } else if (type == QEvent::MouseButtonRelease) {
            const int row = index.row();
            if (i == 0) {
                emit signalPreview(row);
            } else if (i == 1) {
                emit signalModify(row);
            } else {
                // The option holds a const widget, but a dialog needs a non-const parent.
                MessageBox box(const_cast<QWidget *>(option.widget));
                box.setText(QStringLiteral("是否确定删除?"), QStringLiteral("删除"));
                // Only the answer 1 deletes; any other way out of the box sends nothing.
                if (box.exec() == 1)
                    emit signalDelete(row);
            }
        } else {
            m_pressState = ContractButtonHover;
            QToolTip::showText(mouseEvent->globalPos(), m_tips.at(i));
        }
    }
    // True off the buttons and after a release, so a click also takes the tip away.
    if (m_pressState == ContractButtonNone)
        QToolTip::hideText();
    // True tells the view that the event is used up, so it does not go on to open an editor.
    return onButton;
}

bool UploadContractDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && showPaintedButtonTip(event, m_tips, [this, &option](int button) {
            return buttonRect(option.rect, button);
        }))
        return true;
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

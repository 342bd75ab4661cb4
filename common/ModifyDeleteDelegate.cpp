/*
 * Paints buttons into the cells of an item view and handles the mouse on them, with no button
 * widget placed in a cell. buttonRect gives the geometry to painting, clicks and tips alike, so a
 * button is hit exactly where it is drawn. editorEvent records the last mouse position and state,
 * and paint reads them to choose the look. A press only changes the look; the release emits
 * signalModify, or signalDelete after a confirmation.
 */
#include "common/ModifyDeleteDelegate.h"

#include "common/ItemTips.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

ModifyDeleteDelegate::ModifyDeleteDelegate(QObject *parent)
    : ModifyDeleteDelegate(parent, Buttons::ModifyAndDelete)
{}

// m_buttons, m_kinds and toolTips are parallel lists and must grow together: loops run to
// toolTips.size() and index the other two.
ModifyDeleteDelegate::ModifyDeleteDelegate(QObject *parent, Buttons buttons)
    : QStyledItemDelegate(parent), m_layout(buttons), buttonSpacing(scaleByDpi(14)),
      buttonWidth(scaleByDpi(16)), buttonHeight(scaleByDpi(16))
{
    if (buttons == Buttons::ModifyAndDelete) {
        auto *edit = new QPushButton;
        edit->setStyleSheet(QStringLiteral(
            "QPushButton{background-color:rgba(255, 255, 255,0);border-image:url(:/images/common/edit.png);}"
            "                            "
            "QPushButton::hover{border-image:url(:/images/common/edit_hover.png);}"));
        m_buttons << edit;
        // A button's number depends on the layout: delete is number 1 beside edit but 0 when
        // alone. Hence a click is told by its kind, not by its number.
        m_kinds << EditButton;
        toolTips << QStringLiteral("修改");
    }
    auto *remove = new QPushButton;
    remove->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:rgba(255, 255, 255,0);border-image:url(:/images/common/delete.png);}"
        "                            "
        "QPushButton::hover{border-image:url(:/images/common/delete_hover.png);}"));
    m_buttons << remove;
    m_kinds << DeleteButton;
    toolTips << QStringLiteral("删除");
    // Never shown, so never polished by the application; without this an
    // application style sheet would hide their own.
    for (QPushButton *button : qAsConst(m_buttons))
        button->ensurePolished();
}

ModifyDeleteDelegate::~ModifyDeleteDelegate()
{
    // The buttons have no parent that would delete them.
    qDeleteAll(m_buttons);
}

// The centred row splits the spare width evenly. With sizes of 16 and a spacing of 14, a cell 100
// wide from 0 has (100 - 14 - 32) / 2 = 27 on the left, so the icons start at 27 and 57. At the
// right end, cell.right() is 99 and the icon starts at 99 - 32 = 67; button is ignored there,
// since that layout has one.
QRect ModifyDeleteDelegate::buttonRect(const QRect &cell, int button) const
{
    const int top = cell.top() + (cell.height() - buttonHeight) / 2;
    if (m_layout == Buttons::DeleteAtRight)
        return QRect(cell.right() - 2 * buttonWidth, top, buttonWidth, buttonHeight);
    const int count = toolTips.size();
    const int left = cell.left() + (cell.width() - (count - 1) * buttonSpacing - count * buttonWidth) / 2;
    return QRect(left + button * (buttonWidth + buttonSpacing), top, buttonWidth, buttonHeight);
}

void ModifyDeleteDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem itemOption(option);
    initStyleOption(&itemOption, index);
    // Keeps the style from drawing a focus frame around the current cell.
    itemOption.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, itemOption, index);

    for (int i = 0; i < toolTips.size(); ++i) {
        QStyleOptionButton buttonOption;
        buttonOption.rect = buttonRect(option.rect, i);
        buttonOption.state = QStyle::State_Enabled;
        // Both are in the view's viewport coordinates, so one stored position serves all cells and
        // lights up only the button it lies on.
        if (buttonOption.rect.contains(mousePos)) {
            if (buttonState == StateHover)
                buttonOption.state |= QStyle::State_MouseOver;
            else if (buttonState == StatePressed)
                buttonOption.state |= QStyle::State_Sunken;
        }
        QPushButton *source = m_buttons.at(i);
        source->style()->drawControl(QStyle::CE_PushButton, &buttonOption, painter, source);
    }
}

bool ModifyDeleteDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    auto *mouseEvent = static_cast<QMouseEvent *>(event);
    // Cleared on each of these events, so a press or hover look does not outlast the mouse leaving
    // the button, and a release ends in the plain look.
    buttonState = StateNone;
    mousePos = mouseEvent->pos();

    bool overButton = false;
    for (int i = 0; i < toolTips.size(); ++i) {
        if (!buttonRect(option.rect, i).contains(mousePos))
            continue;
        overButton = true;
        if (type == QEvent::MouseButtonPress) {
            buttonState = StatePressed;
        } else if (type == QEvent::MouseButtonRelease) {
            // Read before the dialog opens: exec() runs an event loop, in which the model may
            // change and invalidate index.
            const int row = index.row();
            if (m_kinds.at(i) == EditButton) {
                emit signalModify(row);
            } else {
                MessageBox box(const_cast<QWidget *>(option.widget));
                box.setText(QStringLiteral("是否确定删除?"), QStringLiteral("删除"));
                if (box.exec() == QDialog::Accepted)
                    emit signalDelete(row);
            }
        } else {
            buttonState = StateHover;
            QToolTip::showText(mouseEvent->globalPos(), toolTips.at(i));
        }
    }
    if (!overButton)
        QToolTip::hideText();
    // True marks the event as handled, so a click on an icon does not start editing the cell;
    // beside the icons the view goes on as usual.
    return overButton;
}

bool ModifyDeleteDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip &&
        showPaintedButtonTip(event, toolTips,
                             [this, &option](int button) { return buttonRect(option.rect, button); }))
        return true;
    // Off the buttons the base class shows the item's own tip, if it has one.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

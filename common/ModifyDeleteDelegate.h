#pragma once

#include <QPoint>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>

class QPushButton;

// Paints an edit and a delete icon centred in a cell and reports the row the
// user wants to modify or, after confirming, delete. A subclass may keep the
// delete icon alone, at the cell's right end.
class ModifyDeleteDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(ModifyDeleteDelegate)

public:
    explicit ModifyDeleteDelegate(QObject *parent = nullptr);
    ~ModifyDeleteDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where the button of the given number lies in a cell.
    QRect buttonRect(const QRect &cell, int button) const;

    // A mouse resting on a button keeps the tip its hover showed.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void signalModify(int row);
    void signalDelete(int row);

protected:
    enum class Buttons
    {
        ModifyAndDelete,
        DeleteAtRight
    };
    ModifyDeleteDelegate(QObject *parent, Buttons buttons);

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    enum ButtonState
    {
        StateNone = -1,
        StateHover = 0,
        StatePressed = 1
    };
    enum Button
    {
        EditButton = 0,
        DeleteButton = 1
    };

    // Sources of the icons' look: the style sheet of each applies when it is
    // painted; never shown. One per button, with its kind and tip.
    QVector<QPushButton *> m_buttons;
    QVector<Button> m_kinds;
    QStringList toolTips;
    Buttons m_layout;
    QPoint mousePos;
    int buttonState = StateNone;
    int buttonSpacing;
    int buttonWidth;
    int buttonHeight;
};

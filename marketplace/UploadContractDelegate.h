#pragma once

#include <QPoint>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>

class QPushButton;

// The row buttons of the contract samples: preview, modify and delete,
// centred in the cell of the row under the mouse. Delete asks first.
class UploadContractDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(UploadContractDelegate)

public:
    explicit UploadContractDelegate(QObject *parent);
    ~UploadContractDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // No repaint of its own: the view repaints the rows.
    void setHoverRow(int row);
    // Where button 0, 1 or 2 lies in a cell.
    QRect buttonRect(const QRect &cell, int button) const;

    // A mouse resting on a button keeps the tip its hover showed.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void signalPreview(int row);
    void signalModify(int row);
    void signalDelete(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Never shown: the style sheet's rules for their names give the
    // buttons their pictures when they are painted.
    QVector<QPushButton *> m_buttons;
    QStringList m_tips;
    int m_spacing;
    int m_buttonWidth;
    int m_buttonHeight;
    QPoint m_mousePos;
    int m_pressState = -1;
    int m_hoverRow = -1;
};

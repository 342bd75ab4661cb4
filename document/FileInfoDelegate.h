#pragma once

#include <QStyledItemDelegate>

#include <memory>

class QLabel;

// Paints column 0 of the document list: the file-kind icon (the model's
// what's-this text names it) centred in the cell, with the document's count
// in red over it; a count of "0" and a folder's empty text draw no number.
class FileInfoDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(FileInfoDelegate)

public:
    explicit FileInfoDelegate(QObject *parent = nullptr);
    ~FileInfoDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The text drawn over the icon for the cell's display text.
    static QString badgeText(const QString &displayText);

private:
    // Only carries the style sheet that draws the icon; never shown.
    std::unique_ptr<QLabel> m_carrier;
};

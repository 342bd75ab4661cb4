#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The emoji picture grid: entry number row × 6 + column in each cell, the
// cells after the last entry empty.
class EmojiPanelModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(EmojiPanelModel)

public:
    explicit EmojiPanelModel(QObject *parent = nullptr);

    // entries are file names ("[微笑].png"), found under prefix.
    void setEmojiList(const QStringList &entries, const QString &prefix);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // The entry's picture for the decoration role and its name as the tip
    // (the view asks for it once the mouse rests on a cell); nothing else.
    QVariant data(const QModelIndex &index, int role) const override;

    // The entry of a cell, "" for an empty or invalid one.
    QString entryAt(const QModelIndex &index) const;
    // The entry without its brackets, quotes and ending ("微笑"), "" for an
    // empty or invalid cell.
    QString nameAt(const QModelIndex &index) const;
    // prefix + entry, "" for an empty or invalid cell.
    QString pathAt(const QModelIndex &index) const;

private:
    const int m_columns;
    QStringList m_entries;
    QString m_prefix;
};

#pragma once

#include "contacts/net/UserContactNet.h"

#include <QStringList>
#include <QWidget>

class QVBoxLayout;
class WigContactInfoItem;

// The detail lines of one type, stacked; the group is as tall as its lines.
class WigContactItemMananger final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContactItemMananger)

public:
    explicit WigContactItemMananger(QWidget *parent);
    ~WigContactItemMananger() override;

    // Creates the first line with the type's labels.
    void setType(const QString &type, const QStringList &labels);
    // The first item fills the first line; every further one adds a line.
    void addDetailItem(const ContactDetailItem &item);
    // One item per line, in order, empty values included.
    QVector<ContactDetailItem> detailItems() const;
    QString type() const { return m_type; }
    QStringList labels() const { return m_labels; }

private slots:
    void slotAddContactItem();
    void slotDeleteContactItem();

private:
    WigContactInfoItem *appendRow();
    void updateHeight();

    QVBoxLayout *m_layout = nullptr;
    QString m_type;
    QStringList m_labels;
    int m_rowHeight = 30;
    bool m_filled = false;
};

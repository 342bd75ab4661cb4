#pragma once

#include "contacts/net/UserContactNet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// One typed detail line of a contact: a label chosen from the type's labels
// (or typed by the user through the last entry, "自定义") and a value. The
// first line of a group can add lines; every further line can be deleted.
class WigContactInfoItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContactInfoItem)

public:
    WigContactInfoItem(bool first, QWidget *parent);
    ~WigContactInfoItem() override;

    void setLabels(const QString &type, const QStringList &labels);
    // Shows the item; an unknown label joins the list before "自定义".
    void setDetailItem(const ContactDetailItem &item);
    ContactDetailItem detailItem() const;

signals:
    void signalAddContactItem();
    void signalDeleteContactItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_comboBox_ContactItem_activated(int index);

private:
    void elideLabels();

    QComboBox *m_combo = nullptr;
    QLineEdit *m_value = nullptr;
    QLabel *m_add = nullptr;
    QLabel *m_close = nullptr;
    QString m_type;
    bool m_first = false;
};

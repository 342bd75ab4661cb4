#pragma once

#include "network/net/NetworkDefine.h"

#include <QString>
#include <QWidget>

namespace Ui {
class WigCheckTag;
}

// A checkable tag chip, with a close button when the tag may be removed.
// The full name shows as a tool tip while the mouse is over the chip.
class WigCheckTag final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCheckTag)

public:
    WigCheckTag(QWidget *parent, bool hideClose);
    ~WigCheckTag() override;

    // Shows the tag's name, shortened with an ellipsis when wider than the chip.
    void setTag(const Network::CommonStrPair &tag, bool checked);
    // Shows text as it is; the chip then has no identifier.
    void setCheckedText(const QString &text, bool checked);

    QString tagId() const;
    // The full name given to setTag.
    QString tagName() const { return m_tagName; }
    // The text as shown.
    QString text() const;
    bool isChecked() const;

signals:
    void signalClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::WigCheckTag *ui;
    QString m_tagId;
    QString m_tagName;
};

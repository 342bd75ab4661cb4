#pragma once

#include <QWidget>

namespace Ui {
class WigTelePhone;
}

// One phone-number row of a party entry, with an add (first row) or delete
// (further rows) label.
class WigTelePhone final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTelePhone)

public:
    explicit WigTelePhone(QWidget *parent);
    ~WigTelePhone() override;

    QString text() const;
    void setText(const QString &text);
    void setFirst(bool first);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalAddTelePhone();
    void signalDeleteTelePhone();

private:
    Ui::WigTelePhone *ui;
};

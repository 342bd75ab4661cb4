#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WigAskFriendItem;
}

// One address row of the invitation lists: a caption, the address and a
// close button.
class WigAskFriendItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAskFriendItem)

public:
    // emailMode: an e-mail address; otherwise a mobile number, held to the
    // mobile pattern as it is typed.
    WigAskFriendItem(QWidget *parent, bool emailMode);
    ~WigAskFriendItem() override;

    QString text() const;
    void setClosable(bool closable);

signals:
    void signalDelete();

private slots:
    void on_pushButton_askClose_clicked();

private:
    std::unique_ptr<Ui::WigAskFriendItem> ui;
};

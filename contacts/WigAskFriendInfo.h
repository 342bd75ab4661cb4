#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class WigAskFriendItem;

namespace Ui {
class WigAskFriendInfo;
}

// An editable list of addresses to invite, by e-mail or by text message: a
// first row that stays, rows added and removed below it, and "确认邀请".
class WigAskFriendInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAskFriendInfo)

public:
    WigAskFriendInfo(QWidget *parent, bool emailMode);
    ~WigAskFriendInfo() override;

    // Back to one empty row that cannot be removed.
    void reset();
    // The rows' texts in row order, as typed; empty rows are left out.
    QStringList entries() const;
    bool isEmailMode() const { return m_emailMode; }

signals:
    void signalPushButtonOk();

private slots:
    void on_pushButton_askFriendAdd_clicked();
    void slotDeleteAskFriendItem();
    void on_pushButton_ok_clicked();

private:
    WigAskFriendItem *addRow(bool closable);

    std::unique_ptr<Ui::WigAskFriendInfo> ui;
    bool m_emailMode;
    QList<WigAskFriendItem *> m_rows;
};

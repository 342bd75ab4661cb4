#pragma once

#include <QDialog>

#include <memory>

class UserNetOption;

namespace Ui {
class DlgPrivacySetting;
}

// Who may add the user as a friend: anyone after confirmation, anyone, or
// nobody. Opens on the user's value from the login, keeps the last choice
// between showings, sends it with "确定" and closes as soon as another
// window becomes active.
class DlgPrivacySetting final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgPrivacySetting)

public:
    explicit DlgPrivacySetting(QWidget *parent);
    ~DlgPrivacySetting() override;

    // The value of the checked box, as sent.
    QString checkedAllowType() const;

public slots:
    void on_pushButton_ok_clicked();
    void slotUpdateIMAllowType(bool result, QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::DlgPrivacySetting> ui;
    UserNetOption *m_option;
};

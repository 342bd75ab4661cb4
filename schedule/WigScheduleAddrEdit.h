#pragma once

#include "common/PopUpDialog.h"

#include <QVariant>

class FindEdit;
class QEvent;

namespace Ui {
class WigScheduleAddrEdit;
}

// The address pop-up of the schedule form: one line of at most 200
// characters with its counter. It offers no suggestions. The form reads the
// address when it saves; "确定" only tells the form to mark its button.
class WigScheduleAddrEdit final : public PopUpDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigScheduleAddrEdit)

public:
    static constexpr int MaxLength = 200;

    explicit WigScheduleAddrEdit(QWidget *parent);
    ~WigScheduleAddrEdit() override;

    QString address() const;
    void setAddress(const QString &address);
    void clear();

    FindEdit *edit() const { return m_edit; }

signals:
    void signalScheduleAddr(bool notEmpty);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void OnTextChange(const QString &text);
    void slotAddrTextChanged(const QString &text);
    void slotAddrSelectData(QVariant data);
    void on_pushButton_scheduleOk_clicked();

private:
    Ui::WigScheduleAddrEdit *ui;
    FindEdit *m_edit;
};

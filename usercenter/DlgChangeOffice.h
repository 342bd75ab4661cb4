#pragma once

#include "common/CommonDialog.h"

#include <memory>

class DlgLawOffice;

namespace Ui {
class DlgChangeOffice;
}

// "修改律所": shows the current office and lets the user pick another from
// the office list; "确定" hands a picked office to the account page.
class DlgChangeOffice final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgChangeOffice)

public:
    explicit DlgChangeOffice(QWidget *parent);
    ~DlgChangeOffice() override;

    void setFormerOffice(const QString &name);
    DlgLawOffice *officePicker() const { return m_officePicker; }

signals:
    void signalOfficeInfo(QString name, QString id);

private slots:
    void on_pushButton_choose_clicked();
    void on_pushButton_OK_clicked();
    void slotOfficeInfo(QString name, QString id);

private:
    std::unique_ptr<Ui::DlgChangeOffice> ui;
    DlgLawOffice *m_officePicker = nullptr;
    QString m_officeName;
    QString m_officeId;
};

#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserNetDefine.h"

#include <QVector>

#include <memory>

namespace Ui {
class DlgAddLawOffice;
}

class UserNetOption;

// "添加律所": asks for the province, the city and the name of a law office
// that the service does not list yet. The province list is fetched afresh
// at every showing; the dialog only collects the choice, the caller creates
// the office.
class DlgAddLawOffice final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddLawOffice)

public:
    explicit DlgAddLawOffice(QWidget *parent = nullptr);
    ~DlgAddLawOffice() override;

signals:
    void signalAddLawOffice(QString provinceId, QString cityId, QString lawOfficeName);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void OnProvincelist(QVector<UserNet::provinceInfo> provinceInfos);
    void OnCurrentTextChanged(const QString &text);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    const UserNet::provinceInfo *findProvince(const QString &name) const;

    std::unique_ptr<Ui::DlgAddLawOffice> ui;
    UserNetOption *m_userNet = nullptr;
    QVector<UserNet::provinceInfo> m_provinces;
};

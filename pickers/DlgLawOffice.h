#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserNetDefine.h"

#include <memory>

namespace Ui {
class DlgLawOffice;
}

class DlgAddLawOffice;
class ListPager;
class UserNetOption;

// "选择律所": searches the service's law offices page by page as the user
// types and hands the chosen office back through getInput. An office that is
// not listed yet can be created from here; the new office is handed back the
// same way while the dialog stays open.
class DlgLawOffice final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgLawOffice)

public:
    // The item data role under which each row keeps its UserNet::OfficeInfo.
    static constexpr int OfficeRole = 5;

    explicit DlgLawOffice(QWidget *parent = nullptr);
    ~DlgLawOffice() override;

signals:
    void getInput(QString name, QString id);

private slots:
    void slotOk();
    void slotCancel();
    void slotNew();
    void slotGetOffice(UserNet::GetOfficeReply reply, QString userData);
    void slotNewOffice(UserNet::OfficeInfo office, QString err);
    void on_lineEdit_textChanged(const QString &text);
    void OnAddLawOffice(QString provinceId, QString cityId, QString lawOfficeName);

private:
    std::unique_ptr<Ui::DlgLawOffice> ui;
    UserNetOption *m_userNet = nullptr;
    DlgAddLawOffice *m_addLawOffice = nullptr;
    ListPager *m_pager = nullptr;
    QString m_searchText;
};

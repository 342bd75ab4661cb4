#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "common/CommonDialog.h"

#include <memory>

class AdvisoryUnitMemberModel;
class AdvisoryUnitOption;
namespace Ui {
class DlgAdvisoryUnitMember;
}

// "选择成员": the members of one advisory unit with check boxes. Every
// showing loads the unit's members afresh and forgets unconfirmed ticks; the
// caller passes the members it already has after show(). OK hands back the
// ticked members.
class DlgAdvisoryUnitMember final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAdvisoryUnitMember)

public:
    explicit DlgAdvisoryUnitMember(QWidget *parent);
    ~DlgAdvisoryUnitMember() override;

    void setAdvisoryUnitId(const QString &advisoryUnitId);
    void setCheckedMembers(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members);

    AdvisoryUnitMemberModel *model() const { return m_model; }

signals:
    void signalCheckedMembers(QVector<AdvisoryUnitNet::AdvisoryUnitMember> members);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotGetAdvisoryunitMemberList(QVector<AdvisoryUnitNet::AdvisoryUnitMember> members);
    void on_pushButton_cancle_clicked();
    void on_pushButton_Ok_clicked();

private:
    std::unique_ptr<Ui::DlgAdvisoryUnitMember> ui;
    AdvisoryUnitOption *m_option;
    AdvisoryUnitMemberModel *m_model = nullptr;
    QString m_advisoryUnitId;
};

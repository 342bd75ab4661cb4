#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <QVector>

namespace Ui {
class DlgUpdateLaw;
}

// "承办人员": the case members to tick as a stage link's assignees. The
// logged-in user is never listed; callers add him themselves when he already
// belonged to the link. "确定" hands the ticked members on and closes.
class DlgUpdateLaw final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgUpdateLaw)

public:
    explicit DlgUpdateLaw(QWidget *parent);
    ~DlgUpdateLaw() override;

    void setData(const QVector<Network::LawyerInfo> &members, const QVector<Network::LawyerInfo> &checked);

signals:
    void signalCheckedMember(QVector<Network::LawyerInfo> memberList);

private slots:
    void on_pushButton_OK_clicked();

private:
    Ui::DlgUpdateLaw *ui;
};

#pragma once

#include "advisory/net/AdvisoryUnitNet.h"

#include <QWidget>

#include <memory>

class AdvisoryUnitMemberModel;
class AdvisoryUnitOption;
class DlgEditUnitMember;
class ModifyDeleteDelegate;
namespace Ui {
class WigAdvisoryUnitMember;
}

// The member page of one unit: a table of its members, with adding,
// modifying and deleting when editable. Every change reloads the list and
// tells the host, which refreshes its counters.
class WigAdvisoryUnitMember final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAdvisoryUnitMember)

public:
    WigAdvisoryUnitMember(QWidget *parent, bool editable);
    ~WigAdvisoryUnitMember() override;

    void setAdvisoryUnitId(const QString &advisoryUnitId);

    AdvisoryUnitMemberModel *model() const { return m_model; }
    DlgEditUnitMember *memberForm() const { return m_form; }
    ModifyDeleteDelegate *delegate() const { return m_delegate; }

signals:
    void signalFanhui();
    void signalUpdateAdvisoryIndex();

public slots:
    void on_pushButton_addAdvsUnitMember_clicked();
    void slotGetAdvisoryunitMemberList(QVector<AdvisoryUnitNet::AdvisoryUnitMember> members);
    void slotModifyMemberInfo(int row);
    void slotDeleteMemberInfo(int row);
    void slotDeleteAdvisoryUnitMember(bool result);
    void slotHoverRow(int row);
    void updateMembers();

private:
    std::unique_ptr<Ui::WigAdvisoryUnitMember> ui;
    AdvisoryUnitOption *m_option;
    DlgEditUnitMember *m_form;
    AdvisoryUnitMemberModel *m_model;
    ModifyDeleteDelegate *m_delegate = nullptr;
    QString m_advisoryUnitId;
};

#pragma once

#include "common/CommonDialog.h"

#include <memory>

namespace Ui {
class DlgPolicy;
}

class QButtonGroup;

// "服务协议": the service agreement, which a new user accepts before the
// registration form opens. "完成" is enabled only while the agreement box is
// ticked; the table of contents on the left scrolls to each section.
class DlgPolicy final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgPolicy)

public:
    explicit DlgPolicy(QWidget *parent = nullptr);
    ~DlgPolicy() override;

signals:
    void signalAccept();
    // The box's state when the dialog is left through "完成" or "取消".
    void signalChecked(bool checked);

private slots:
    void slotStateChange(int state);
    void slotOk();
    void slotCancel();
    void slotButtonClicked(int index);

private:
    void fillAgreement();

    std::unique_ptr<Ui::DlgPolicy> ui;
    QButtonGroup *m_sections = nullptr;
};

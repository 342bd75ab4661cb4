#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

class WidAddFile;
namespace Ui {
class WigCaseOperateManual;
}

// One operation manual on the stage-link panel: its text and attachments,
// with marks to modify and delete it, which the panel acts on.
class WigCaseOperateManual final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseOperateManual)

public:
    explicit WigCaseOperateManual(QWidget *parent);
    ~WigCaseOperateManual() override;

    void setManual(const LawCaseNet::LawCaseFlowManualBean &manual, const QString &caseName);
    LawCaseNet::LawCaseFlowManualBean manual() const { return m_manual; }
    WidAddFile *attachments() const { return m_files; }

signals:
    void signalModifyOperateManual(LawCaseNet::LawCaseFlowManualBean manual);
    void signalDeleteOperateManual(QString manualId);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEntered(bool entered);

    Ui::WigCaseOperateManual *ui;
    LawCaseNet::LawCaseFlowManualBean m_manual;
    QString m_caseName;
    WidAddFile *m_files;
};

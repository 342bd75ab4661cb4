#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "common/CommonDialog.h"

class LawCaseOption;
class WidAddFile;
namespace Ui {
class DlgAddOprateManual;
}

// Adds or modifies one operation manual of a stage link: its text and
// attachments. It stays open until the service answers: a refusal keeps the
// text for another try, success hands the saved manual on and closes.
class DlgAddOprateManual final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddOprateManual)

public:
    explicit DlgAddOprateManual(QWidget *parent);
    ~DlgAddOprateManual() override;

    // Resets the dialog for adding (bAdd) or modifying a manual of relevanceId.
    void prepare(bool bAdd, const QString &relevanceId, const QString &caseName);
    void setManual(const LawCaseNet::LawCaseFlowManualBean &manual);
    WidAddFile *attachments() const { return m_files; }
    QString title() const { return m_title; }

signals:
    void signalUpdateManual(bool bAdd, LawCaseNet::LawCaseFlowManualBean manual);

private slots:
    void on_pushButton_ok_clicked();
    void on_pushButton_addFileManual_clicked();
    void slotEditLawCaseFlowManual(bool result, LawCaseNet::LawCaseFlowManualBean reply);
    void slotTransferFinished(QString fileId, bool succeeded);

private:
    Ui::DlgAddOprateManual *ui;
    LawCaseOption *m_option;
    LawCaseNet::LawCaseFlowManualBean m_manual;
    WidAddFile *m_files;
    bool m_bAdd = true;
    QString m_title;
};

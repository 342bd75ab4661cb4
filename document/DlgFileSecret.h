#pragma once

#include "case/net/LawCaseNet.h"
#include "common/CommonDialog.h"

class LawCaseOption;
class QVBoxLayout;
class QScrollArea;

namespace Ui {
class DlgFileSecret;
}

// "查看权限设置": who of a case's lawyers may read one of its documents. A
// click on a lawyer moves them to the other list; OK sends the lawyers
// without permission.
class DlgFileSecret final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgFileSecret)

public:
    explicit DlgFileSecret(QWidget *parent);
    ~DlgFileSecret() override;

    void setPermissions(const QString &lawCaseId, const QString &lawCaseDocId,
                        const LawCaseNet::FilePermissionReply &reply);

    QString lawCaseId() const { return m_lawCaseId; }
    QString lawCaseDocId() const { return m_lawCaseDocId; }
    QVBoxLayout *hasSecretLayout() const;
    QVBoxLayout *noSecretLayout() const;

public slots:
    void on_pushButton__Ok_clicked();
    void on_pushButton_cancle_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addChip(QVBoxLayout *layout, const Network::LawyerInfo &lawyer);
    void emptyList(QVBoxLayout *layout);
    void updateHeights();

    Ui::DlgFileSecret *ui;
    LawCaseOption *m_caseOption;
    QString m_lawCaseId;
    QString m_lawCaseDocId;
};

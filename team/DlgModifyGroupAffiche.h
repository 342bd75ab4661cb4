#pragma once

#include "common/CommonDialog.h"

#include <memory>

class QTextEdit;

namespace Ui {
class DlgModifyGroupAffiche;
}

// "查看/修改公告": a group's notice, editable only for the group's owner. OK
// hands an editable notice on as plain text and closes; for everybody else
// it only closes.
class DlgModifyGroupAffiche final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgModifyGroupAffiche)

public:
    explicit DlgModifyGroupAffiche(QWidget *parent);
    ~DlgModifyGroupAffiche() override;

    void setNotice(const QString &text, bool editable);
    void clearNotice();
    bool isEditable() const { return m_editable; }
    QTextEdit *textEdit() const;

signals:
    void signalChangeAffiche(QString notice);

private slots:
    void on_pushButton_ok_clicked();
    void on_pushButton_cancle_clicked();

private:
    std::unique_ptr<Ui::DlgModifyGroupAffiche> ui;
    bool m_editable = false;
};

#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;

namespace Ui {
class DlgUpdateMsgFlag;
}

// The pop-up of a group's message option: three mutually exclusive boxes and
// OK, which hands the chosen option on and closes. It closes by itself when
// another window takes the activation.
class DlgUpdateMsgFlag final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgUpdateMsgFlag)

public:
    explicit DlgUpdateMsgFlag(QWidget *parent);
    ~DlgUpdateMsgFlag() override;

    // "AcceptAndNotify" and "AcceptNotNotify" select their boxes; any other
    // value selects "Discard".
    void setMsgFlag(const QString &flag);
    // The option of the selected box.
    QString selectedFlag() const;
    QCheckBox *box(const QString &flag) const;

signals:
    void signalMsgFlag(QString flag);

protected:
    bool event(QEvent *event) override;

private slots:
    void on_pushButton_ok_small_clicked();

private:
    std::unique_ptr<Ui::DlgUpdateMsgFlag> ui;
    QButtonGroup *m_boxes;
};

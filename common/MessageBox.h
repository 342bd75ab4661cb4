#pragma once

#include <QDialog>

#include <functional>

class DialogTitle;

namespace Ui {
class MessageBox;
}

// The confirmation box: a message with an OK button and, after
// setCancelText, a cancel button. Run it with exec(); Accepted confirms.
// The message is plain text: it may name what the service or another user
// called something.
class MessageBox final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(MessageBox)

public:
    explicit MessageBox(QWidget *parent = nullptr);
    ~MessageBox() override;

    void setText(const QString &text, const QString &okText);
    void setCancelText(const QString &text);
    // The question before deleting a what ("日程", "任务", …) together with
    // all that belongs to it, answered by "删除".
    void askToDelete(const QString &what);

    // Asks that question without waiting for the answer; onDelete runs once
    // the user agrees.
    static void confirmDelete(QWidget *parent, const QString &what, std::function<void()> onDelete);

private slots:
    void on_pushButton_clicked();
    void slotMove(QPoint pos);
    void on_pushButton_cancle_clicked();

private:
    Ui::MessageBox *ui;
    DialogTitle *m_title;
};

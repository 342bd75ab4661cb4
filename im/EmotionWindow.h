#pragma once

#include <QDialog>

namespace Ui {
class EmotionWindow;
}

// The pop-up of 66 Unicode emoji. A pick hands out the character and closes
// the window; so does losing activation, without a pick.
class EmotionWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(EmotionWindow)

public:
    explicit EmotionWindow(QWidget *parent = nullptr);
    ~EmotionWindow() override;

signals:
    void signalSelectedEmoji(QString emoji);

private slots:
    void slotButtonClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::EmotionWindow *ui;
};

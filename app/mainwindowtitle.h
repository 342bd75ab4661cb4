#pragma once

#include <QPoint>
#include <QWidget>

namespace Ui {
class mainwindowtitle;
}

// The title bar drawn by the frameless main window: logo, title, the four
// window buttons, double-click to maximise or restore, and dragging.
class mainwindowtitle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(mainwindowtitle)

public:
    explicit mainwindowtitle(QWidget *parent);
    ~mainwindowtitle() override;

    // Switches the look between the login window and the work area.
    void setLoginLook(bool login);
    bool loginLook() const;

signals:
    // 0 minimise, 1 maximise, 2 restore, 3 close.
    void buttonClick(int status);
    // The distance the mouse moved since the last report while dragging.
    void signalMove(QPoint pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setButtonStatus(QWidget *button, const char *status);

    Ui::mainwindowtitle *ui;
    QWidget *m_window = nullptr;
    bool m_pressed = false;
    bool m_maximized = false;
    QPoint m_lastPos;
};

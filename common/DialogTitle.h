#pragma once

#include <QPoint>
#include <QWidget>

namespace Ui {
class DialogTitle;
}

// The draggable title bar of small dialogs. It neither closes nor moves its
// window itself: it reports the close button and where the window should go.
class DialogTitle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogTitle)

public:
    explicit DialogTitle(QWidget *parent = nullptr);
    ~DialogTitle() override;

    void setTitle(const QString &title);

signals:
    void signalCloseClicked();
    // Where the window's top-left corner should go, in global coordinates.
    void signalMove(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Ui::DialogTitle *ui;
    QPoint m_pressPos;
    bool m_dragging = false;
};

#pragma once

#include <QFrame>
#include <QPoint>

// The crop box of the picture editor: a transparent frame of fixed aspect
// ratio that the user moves inside the overlay, or resizes by an edge or a
// corner. Its geometry is the part of the canvas the editor hands over.
class CutDialog final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(CutDialog)

public:
    CutDialog(QWidget *parent, int width, int height, int ratioWidth, int ratioHeight);

    // The box that resizing the rectangle current by (dx, dy) at the edges
    // named would give; current when the step is refused.
    QRect resizedRect(const QRect &current, int dx, int dy) const;

    static constexpr int kEdgeGrip = 5;        // the cursor grips an edge closer than this
    static constexpr int kMinimumHeight = 100; // a box this low only grows

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void updateEdgeFlags(const QPoint &pos);
    int widthForHeight(int height) const;
    int heightForWidth(int width) const;

    QPoint m_pressPos;
    bool m_isPressed = false;
    bool m_onLeft = false;
    bool m_onRight = false;
    bool m_onTop = false;
    bool m_onBottom = false;
    int m_ratioWidth;
    int m_ratioHeight;
    int m_initialWidth;
    int m_initialHeight;
};

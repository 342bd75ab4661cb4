#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>

// The canvas of the picture editor: draws an image file fitted into the
// canvas, moved by dragging, zoomed by the wheel or the context menu and
// rotated by the dialog.
class MyLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(MyLabel)

public:
    explicit MyLabel(QWidget *parent = nullptr);

    // Sets the image file without repainting; the file is read at the next paint.
    void setImagePath(const QString &path);
    void setRotation(int degrees);

    QString imagePath() const { return m_imagePath; }
    double zoomFactor() const { return m_zoomSteps * kZoomStep; }
    QPoint panOffset() const { return m_panOffset; }
    int rotation() const { return m_rotation; }

    // The size the image is drawn at before zooming: as wide as the canvas
    // or the image allows, whichever is less, and never taller than the canvas.
    static QSize fittedSize(const QSize &image, const QSize &canvas);

    static constexpr double kZoomStep = 0.05;

public slots:
    void OnSelectImage();
    void OnZoomInImage();
    void OnZoomOutImage();
    void OnPresetImage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    const QImage &image();

    static constexpr int kUnitZoomSteps = 20; // 20 × 0.05 = 1.0

    // Counted in whole steps so that zooming out and back lands exactly on 1.0.
    int m_zoomSteps = kUnitZoomSteps;
    QPoint m_panOffset;
    QPoint m_lastPos;
    bool m_isPressed = false;
    QString m_imagePath;
    int m_rotation = 0;

    QImage m_image;
    bool m_imageLoaded = false;
};

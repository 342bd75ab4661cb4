#pragma once

#include <QLabel>
#include <QPixmap>

class DlgPictureEdit;

// The square preview of the head-image editor: shows the current head image
// or a freshly cropped picture, zoomed by the mouse wheel (the zoom changes
// only the display).
class WigImageView final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(WigImageView)

public:
    explicit WigImageView(QWidget *parent);

    // Shows the cached head image of the person, fetching it first when the
    // cache has none.
    void loadHeadImage(const QString &url, const QString &name);
    // Lets the user pick a picture file and crop it in the picture editor.
    void choosePicture();
    QPixmap headPixmap() const { return m_headPixmap; }
    // False while the preview shows only the default picture (nothing loaded
    // or cropped), which must never replace the user's own head image.
    bool hasOwnPicture() const { return m_ownPicture; }
    double zoom() const { return m_zoom; }
    void zoomIn();
    void zoomOut();

signals:
    void signalValueChange(int value);

public slots:
    void slotImage(QString path);
    void slotPicEditOk(QPixmap pix);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr double ZoomStep = 0.05;

    QPixmap m_headPixmap;
    double m_zoom = 1.0;
    bool m_ownPicture = false;
    DlgPictureEdit *m_pictureEditor = nullptr;
};

#pragma once

#include <QWidget>

class CutDialog;

// A transparent layer over the picture editor's canvas that darkens all but
// the crop box it carries.
class PhotoShotDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PhotoShotDialog)

public:
    PhotoShotDialog(QWidget *parent, int width, int height, int ratioWidth, int ratioHeight);

    CutDialog *cutBox() const { return m_cutBox; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    CutDialog *m_cutBox;
};

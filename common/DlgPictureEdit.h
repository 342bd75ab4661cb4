#pragma once

#include "common/CommonDialog.h"

class MyLabel;
class PhotoShotDialog;
class QPixmap;

namespace Ui {
class DlgPictureEdit;
}

// The picture editor: the user pans, zooms and rotates a chosen image and
// frames the wanted part with a crop box of fixed aspect ratio; "确定" hands
// that part, as drawn on the screen, to the owner. Owners create it once and
// call setImagePath before each show.
class DlgPictureEdit final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgPictureEdit)

public:
    // The crop box starts width × height pixels with the ratio ratioWidth : ratioHeight.
    DlgPictureEdit(QWidget *parent, int width, int height, int ratioWidth, int ratioHeight);
    ~DlgPictureEdit() override;

    void setImagePath(const QString &path);
    int rotation() const { return m_rotation; }

signals:
    void signalPicEditOk(QPixmap pixmap);

private slots:
    void on_horizontalSlider_valueChanged(int value);
    void on_pushButton_Clockwise_clicked();
    void on_pushButton_Counterclockwise_clicked();
    void on_pushButton_pic_cut_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::DlgPictureEdit *ui;
    MyLabel *m_canvas;
    PhotoShotDialog *m_overlay;
    int m_rotation = 0;
};

#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class WigNewGuidelines;
}

// The first-run guide overlay: darkens the main window, shows the control
// pointed at lit on a white patch at its own place, and a picture that
// explains it beside or below, with a close button.
class WigNewGuidelines final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigNewGuidelines)

public:
    explicit WigNewGuidelines(QWidget *parent);
    ~WigNewGuidelines() override;

    // Lays out one step; target is in global coordinates. The caller shows
    // the overlay afterwards. The picture and the close button always lie
    // inside the overlay, wherever the target is.
    void setGuideStep(const QPixmap &grab, const QRect &target, int index);

protected:
    // The step on show is laid out again for the new size.
    void resizeEvent(QResizeEvent *event) override;

signals:
    void signalNewGuidClose();

private slots:
    void on_pushButton_newGuidClose_clicked();

private:
    void layOutStep();
    // The dark frame's area, in its own coordinates, whatever size its
    // layout has given it so far.
    QRect darkArea() const;

    Ui::WigNewGuidelines *ui;
    QPixmap m_grab;
    // The control pointed at, in the overlay's coordinates.
    QRect m_target;
    int m_index = -1;
    QStringList m_pictures;
    QVector<QSize> m_sizes;
};

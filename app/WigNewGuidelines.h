#pragma once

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
    // the overlay afterwards.
    void setGuideStep(const QPixmap &grab, const QRect &target, int index);

signals:
    void signalNewGuidClose();

private slots:
    void on_pushButton_newGuidClose_clicked();

private:
    Ui::WigNewGuidelines *ui;
    QStringList m_pictures;
    QVector<QSize> m_sizes;
};

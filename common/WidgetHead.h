#pragma once

#include <QFrame>
#include <QPixmap>

#include <memory>

class QLabel;

namespace Ui {
class WidgetHead;
}

// A square avatar frame: paints one picture centred in it (whoever prepares
// the picture rounds it) and can carry the group-owner mark in its top
// right corner.
class WidgetHead final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(WidgetHead)

public:
    explicit WidgetHead(QWidget *parent);
    ~WidgetHead() override;

    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    // The owner mark; a head filled again for another person may drop it.
    void setOwnerMarkShown(bool shown);
    QLabel *markLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::WidgetHead> ui;
    QPixmap m_pixmap;
};

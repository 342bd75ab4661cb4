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
    // The group-owner mark "群主" in the top right corner.
    void showOwnerMark();
    // Takes the mark away again: a head that is filled again for another
    // person (rows drawn from one widget reused for every member) must not
    // keep the owner's mark.
    void hideOwnerMark();
    QLabel *markLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::WidgetHead> ui;
    QPixmap m_pixmap;
};

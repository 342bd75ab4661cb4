#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class DragImage;
}

// The picture that follows the cursor while a list entry is dragged: an icon
// and the entry's text on a rounded, translucent band. It is never shown;
// lists render it into the drag's pixmap.
class DragImage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DragImage)

public:
    explicit DragImage(QWidget *parent = nullptr);
    ~DragImage() override;

    void setDragText(const QString &text);

    // Renders a drag picture for text; parent lends its style sheet.
    static QPixmap renderPixmap(QWidget *parent, const QString &text);

private:
    Ui::DragImage *ui;
};

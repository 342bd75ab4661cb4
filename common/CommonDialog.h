#pragma once

#include "common/FormSlots.h"

#include <QPoint>
#include <QWidget>

class ShadeTracker;

namespace Ui {
class CommonDialog;
}

// The standard dialog frame: a frameless, application-modal window with a
// title bar, a close button and a soft painted edge, centred on the main
// window and dimming it while open. Dialogs put their content in with
// setContentWidget and open with show(); results travel by their own signals.
class CommonDialog : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CommonDialog)

public:
    explicit CommonDialog(const QString &title, QWidget *parent = nullptr);
    ~CommonDialog() override;

    // Adds the content below the title and sizes the dialog for the screen.
    // The content is the dialog's client area: dialogs opened from it open
    // over it, below the title bar.
    void setContentWidget(QWidget *content);
    void setTitle(const QString &title);
    void hideTitleBar();

    // Builds a Designer form whose top frame is named "frame" as the content,
    // at the form's size and with its window title, and connects the
    // dialog's on_<object>_<signal> slots. The form's own top widget only
    // carries the frame until it moves into the dialog.
    template <typename Form> void setupForm(Form &form)
    {
        QWidget holder;
        form.setupUi(&holder);
        resize(holder.size());
        setWindowTitle(holder.windowTitle());
        setContentWidget(form.frame);
        connectFormSlotsByName(this);
    }

signals:
    void signalShadeEffect(bool);

public slots:
    // Multiplies the present size by dpi / 100.
    void slotlogicalDotsPerInchChanged(double dpi);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::CommonDialog *ui;
    static constexpr int kEdgeWidth = 3;
    static constexpr int kEdgeRadius = 10;
    QPoint m_pressPos;
    bool m_dragging = false;
    ShadeTracker *m_shade = nullptr;
};

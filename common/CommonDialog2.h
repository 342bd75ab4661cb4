#pragma once

#include <QDialog>
#include <QPoint>

class ShadeTracker;

namespace Ui {
class CommonDialog2;
}

// A lighter dialog frame without title text, for dialogs around web pages and
// pictures. It dims the main window while open, is dragged by its whole
// surface and ignores Escape; subclasses follow its position through
// onPositionChanged.
class CommonDialog2 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(CommonDialog2)

public:
    explicit CommonDialog2(QWidget *parent = nullptr);
    ~CommonDialog2() override;

    // Adds the content (a form at its designed size) and fixes the dialog to
    // that size for the screen's DPI. The content is the dialog's drawn
    // frame and its client area; the close mark floats beside it.
    void setContentWidget(QWidget *content);

    // Called after every mouse move over the dialog and on every show, once
    // the dialog has been placed; subclasses follow the dialog's position.
    virtual void onPositionChanged();

public slots:
    // Multiplies the present size by dpi / 100.
    void slotlogicalDotsPerInchChanged(double dpi);
    void OnCloseClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::CommonDialog2 *ui;
    QPoint m_pressPos;
    bool m_dragging = false;
    ShadeTracker *m_shade = nullptr;
};

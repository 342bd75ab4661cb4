#pragma once

#include <QDialog>

class QTimer;

namespace Ui {
class ToolTips;
}

// The transient one-line tip: a blue bar with an icon that says something
// succeeded (type 0), needs attention (1) or failed (2). Global owns the one
// instance; modules go through Global::showInfoTip and its siblings.
class ToolTips final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ToolTips)

public:
    // How long a tip stays on screen; tests may lower it.
    static int displayMs;

    explicit ToolTips(QWidget *parent = nullptr);
    ~ToolTips() override;

    // Shows the tip centred horizontally on center, a third of the main
    // window's height above it; a tip already on screen is replaced.
    void showTip(const QString &text, int type, const QRect &mainRect, const QPoint &center);
    // The same at the given logical DPI.
    void showTip(const QString &text, int type, const QRect &mainRect, const QPoint &center, double dpi);

    // The tip's width for a text of textWidth pixels at the given DPI.
    static int tipWidth(int textWidth, double dpi);

private slots:
    void OnTimeOut();

private:
    Ui::ToolTips *ui;
    QTimer *m_timer;
};

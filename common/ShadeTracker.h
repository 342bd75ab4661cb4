#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Tells the main window when a dialog starts and stops needing the dimming
// shade: "on" once per showing, "off" once when the program hides the dialog
// (close, accept, reject, hide; not a minimise by the window system) or its
// owner's destructor releases it. A close that the dialog refuses keeps it. A dialog that was never shown
// says nothing, so the main window's count cannot go unbalanced.
class ShadeTracker final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ShadeTracker)

public:
    ShadeTracker(QWidget *dialog, std::function<void(bool)> notify);

    // Says "off" if "on" is still counted. Owners call it from their
    // destructor, while the notification can still reach them.
    void release();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(bool)> m_notify;
    bool m_shaded = false;
};

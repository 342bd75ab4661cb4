#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Takes a screenshot inside the program: the screen is frozen in a
// full-screen window in which the user drags the region to keep. The chosen
// region goes to the clipboard, then finished(0) follows; Escape or an empty
// region gives finished(1) and leaves the clipboard alone. Callers clear the
// clipboard before start() and read it on finished, as they would with an
// external capture program.
class ScreenCapture : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ScreenCapture)

public:
    explicit ScreenCapture(QObject *parent = nullptr);
    ~ScreenCapture() override;

    // Returns at once; a capture already running is kept and nothing new starts.
    virtual void start();

signals:
    void finished(int exitCode);

private:
    QPointer<QWidget> m_overlay;
};

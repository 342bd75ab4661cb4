#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

// Walks the running program through a list of steps, one a line, the way a
// user would: it types, clicks and waits, and at each "shot" hands the window
// on top to a handler (the screenshot tour saves it; the look test checks it).
// Modal dialogs and pop-ups open in their own event loops, so every step runs
// from a timer and the next one is queued before the current one acts.
//
//   # a comment
//   module 3                  the steps below belong to module 3 ("all": to every run)
//   type  path text           set a line edit's text
//   click path [row [column]] click a button, a row (or one cell) of an item view or any widget
//   dblclick path [row [column]] double-click a widget, or a row (or cell) of an item view
//   hover path row [column]   move the mouse over a row (or cell) of an item view
//   menu  text                click the entry of the open pop-up menu whose text holds text
//   choose path index         pick an entry of a combo box or a tab of a tab widget
//   case  id tab              open a case on a workspace tab (0 details … 5)
//   order id                  open a marketplace order by its identifier
//   wait  ms                  pause, then let replies arrive and animations end (up to 30 s)
//   await path                wait (up to 30 s) until the widget is visible
//   dismiss path              click the button where it shows, as long as one shows (guide steps)
//   shot  name                hand the window on top to the handler
//   close                     close the pop-up, dialog or extra window on top
//   reveal name               show a widget the program keeps hidden (pages only it leads to)
//   accept                    accept the dialog on top (a file dialog takes the typed name)
//   code  path                type the newest verification code the service logged
//                             (its log is the file TORVALE_TOUR_SERVICE_LOG names)
//
// "${NAME}" in a step stands for the environment variable NAME (the tour
// names its files and accounts so).
// A path is a chain of object names separated by "/", each found among the
// visible descendants of the one before, starting from every visible window
// (the newest first); "name[2]" takes the third such widget.
class TourDriver final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TourDriver)

public:
    using ShotHandler = std::function<void(const QString &name, QWidget *window)>;

    // The steps of the given modules only (all when empty); steps before the
    // first "module" line always run.
    TourDriver(const QStringList &lines, const QList<int> &modules, ShotHandler handler,
               QObject *parent = nullptr);

    static QStringList readScript(const QString &path);

    void start();
    bool isFinished() const { return m_finished; }
    // The line the walk is at: it stays while a step waits.
    int position() const { return m_next; }
    // The steps that found nothing to act on, with their line.
    QStringList failures() const { return m_failures; }
    // The window a shot or a close acts on: the pop-up, the modal dialog,
    // the newest other window, or the main window.
    static QWidget *topWindow();
    static QWidget *findPath(const QString &path);

signals:
    void finished();

private:
    void step();
    void run(const QStringList &words, const QString &line);
    void fail(const QString &line, const QString &why);

    QStringList m_lines;
    ShotHandler m_handler;
    QStringList m_failures;
    int m_next = 0;
    int m_awaited = 0;
    bool m_settling = false;
    bool m_finished = false;
};

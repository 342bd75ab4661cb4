#pragma once

#include "common/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <exception>

// Helpers for code that the IM library calls on its own thread.
namespace ImCallbackSupport {

// Runs body and stops anything it throws: nothing may escape back into the
// library, whatever a malformed push or result holds.
template <typename Body> void guarded(const char *name, Body body)
{
    try {
        body();
    } catch (const std::exception &e) {
        qCWarning(lcIm) << name << "dropped an IM callback:" << e.what();
    } catch (...) {
        qCWarning(lcIm) << name << "dropped an IM callback";
    }
}

// Runs work in the GUI thread: at once when called there, else queued.
template <typename Work> void inGuiThread(Work work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        work();
    else
        QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
}

} // namespace ImCallbackSupport

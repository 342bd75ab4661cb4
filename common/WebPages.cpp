#include "common/WebPages.h"

#include "common/WebPageFactory.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>

// Qt's own setter of the context Qt::AA_ShareOpenGLContexts would make; the
// web engine reads it through QOpenGLContext::globalShareContext().
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// The web engine, loaded after the application object, asks for the shared
// OpenGL context Qt::AA_ShareOpenGLContexts makes with that object, and warns
// on every load when there is none. The program draws without OpenGL (the
// pages composite in software), so that attribute would only try to make a
// GL context at every start: without a GL integration it fails with a warning
// of its own, with one it loads the GL driver before the login window. The
// engine is given a context it never draws with instead, made here, when the
// first page is asked for.
void provideShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    qt_gl_set_global_share_context(context);
}

} // namespace

namespace WebPages {

QString libraryFileName()
{
    return QStringLiteral("libtorvale_webpages.so");
}

WebPageFactory *factory()
{
    // The loader keeps the library loaded for the life of the process.
    static QPluginLoader *loader = nullptr;
    if (!loader) {
        provideShareContext();
        loader =
            new QPluginLoader(QCoreApplication::applicationDirPath() + QLatin1Char('/') + libraryFileName());
    }
    auto *factory = qobject_cast<WebPageFactory *>(loader->instance());
    if (!factory)
        qWarning("WebPages: cannot load %s: %s", qPrintable(loader->fileName()),
                 qPrintable(loader->errorString()));
    return factory;
}

} // namespace WebPages

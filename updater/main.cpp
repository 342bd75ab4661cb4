/*
 * Shows the update window under the joined style sheets from the resources and starts the run from
 * the command line.
 */
#include "platform/XDisplay.h"
#include "updater/UpdateWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

QString styleSheet()
{
    QByteArray sheet;
    const QDir dir(QStringLiteral(":/style/"));
    // Sorted by name, since between equal rules the later sheet wins.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            sheet += file.readAll();
    }
    return QString::fromUtf8(sheet);
}

} // namespace

int main(int argc, char **argv)
{
    XDisplay::Held display;
    // QApplication would abort the process on an unreachable display, so this is tried first.
    if (XDisplay::used(argc, argv) && !display.connect(XDisplay::PatienceMs)) {
        XDisplay::sayUnreachable("Update");
        return 1;
    }
    QApplication app(argc, argv);
    // Qt's own connection holds the display now.
    display.release();
    app.setStyleSheet(styleSheet());

    UpdateWidget widget;
    widget.show();
    widget.activateWindow();
    widget.startFromArguments(app.arguments().mid(1));
    return app.exec();
}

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
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            sheet += file.readAll();
    }
    return QString::fromUtf8(sheet);
}

// Torvale quits as soon as it has started this program: on an X server
// without other clients its connection is the display's last, and the
// server resets as this one connects. A few seconds cover a reset on a busy
// machine; a display that stays away gets a line of its own, not Qt's abort.
const int kDisplayPatienceMs = 5000;

} // namespace

int main(int argc, char **argv)
{
    XDisplay::Held display;
    if (XDisplay::used(argc, argv) && !display.connect(kDisplayPatienceMs)) {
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

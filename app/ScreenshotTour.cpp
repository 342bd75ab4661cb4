/*
 * Runs a scripted walk through the program when the environment asks for one, and leaves numbered
 * PNG files, a contact sheet and an exit code. startFromEnvironment first redirects the service
 * bases if a loopback service is given, then hands the script to a TourDriver. Each shot goes
 * through grabScreen to disk and into a list of file names, from which writeContactSheet draws the
 * overview once the driver has finished.
 */
#include "app/ScreenshotTour.h"

#include "app/TourDriver.h"
#include "network/net/ServerSetting.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace {

constexpr int kColumns = 4;
constexpr int kThumbWidth = 400;
constexpr int kThumbHeight = 260;
constexpr int kCaption = 22;

// What the screen shows of the main window with the window on top of it:
// the X server's pixels, pop-up corners and all.
QPixmap grabScreen(QWidget *window)
{
    QRect area = window->frameGeometry();
    // The union keeps a dialog that reaches past the main window whole in the picture.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->inherits("TorvaleMainWindow"))
            area = area.united(top->frameGeometry());
    }
    QScreen *screen = window->screen();
    return screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()) : window->grab();
}

void writeContactSheet(const QDir &dir, const QStringList &files)
{
    // Rounds up: 5 files give (5 + 3) / 4 = 2 rows, a sheet of 1600 by 564 pixels. With no files,
    // one blank row remains, since an image of height zero cannot be painted.
    const int rows = (files.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kThumbWidth, qMax(1, rows) * (kThumbHeight + kCaption), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < files.size(); ++i) {
        // Index 5 falls in column 1 of row 1, so its cell starts at x 400, y 282.
        const QRect cell((i % kColumns) * kThumbWidth, (i / kColumns) * (kThumbHeight + kCaption),
                         kThumbWidth, kThumbHeight + kCaption);
        const QImage shot =
            QImage(dir.filePath(files.at(i)))
                .scaled(kThumbWidth - 8, kThumbHeight - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(cell.x() + (kThumbWidth - shot.width()) / 2, cell.y() + 4, shot);
        painter.drawText(QRect(cell.x(), cell.y() + kThumbHeight, kThumbWidth, kCaption), Qt::AlignCenter,
                         QFileInfo(files.at(i)).completeBaseName());
    }
    painter.end();
    sheet.save(dir.filePath(QStringLiteral("contact-sheet.png")));
}

} // namespace

namespace ScreenshotTour {

bool startFromEnvironment()
{
    const QString script = qEnvironmentVariable("TORVALE_TOUR");
    if (script.isEmpty())
        return false;
    const QUrl service(qEnvironmentVariable("TORVALE_TOUR_SERVICE"));
    // Only this literal host is accepted; any other, even localhost, leaves the bases as they
    // were.
    if (service.isValid() && service.host() == QLatin1String("127.0.0.1")) {
        const QString base = service.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
        ServerSetting::useBases(base, base, base, base);
    }
    const QString out = qEnvironmentVariable("TORVALE_TOUR_OUT", QStringLiteral("tour"));
    QDir().mkpath(out);
    const QDir dir(out);
    // Shared, because both handlers use the list after this function has returned.
    auto files = std::make_shared<QStringList>();
    auto *driver = new TourDriver(
        TourDriver::readScript(script), {},
        [dir, files](const QString &name, QWidget *window) {
            // Padded to two digits, so names sort in the order taken: a first shot "login" becomes
            // 01-login.png.
            const QString file =
                QStringLiteral("%1-%2.png").arg(files->size() + 1, 2, 10, QLatin1Char('0')).arg(name);
            grabScreen(window).save(dir.filePath(file));
            files->append(file);
        },
        qApp);
    QObject::connect(driver, &TourDriver::finished, qApp, [driver, dir, files] {
        writeContactSheet(dir, *files);
        for (const QString &failure : driver->failures())
            qWarning("tour step failed: %s", qPrintable(failure));
        // A caller can tell a failed step by exit code 1.
        QCoreApplication::exit(driver->failures().isEmpty() ? 0 : 1);
    });
    driver->start();
    return true;
}

} // namespace ScreenshotTour

#pragma once

#include "LookFaults.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "app/TourDriver.h"
#include "common/Constants.h"
#include "network/net/ServerSetting.h"

#include <QSettings>
#include <QSize>
#include <QTest>
#include <QTimer>

// The look tests' walk through the screenshot tour over the development
// service's seeded data.
namespace LookTour {

// Points the program at the service and keeps the first-run guides, which
// would lay their dark layer over every page, from showing.
inline void prepare(const QString &serviceBase)
{
    // As start-up does: records travel through queued signals.
    registerMetaTypes();
    ServerSetting::useBases(serviceBase, serviceBase, serviceBase, serviceBase);
    qputenv("TORVALE_IM_WORLD", TORVALE_SOURCE_DIR "/devservice/seed/imworld.json");
    QSettings settings;
    for (const QString &key :
         {KEY_NEW_GUID_CASE_TYPE, KEY_NEW_GUID_CASE_RELEVANCE, KEY_NEW_GUID_SCHEDULE_MANGER,
          KEY_NEW_GUID_SCHEDULE_CALENDER, KEY_NEW_GUID_SCHEDULE_DAY, KEY_NEW_GUID_SCHEDULE_ADD,
          KEY_NEW_GUID_UNIT_MEMBER})
        settings.setValue(key, true);
}

// Walks the steps of the given modules in a main window of the given size
// (the program's own when invalid) and returns the steps that found nothing to act on and what looks
// unfinished.
inline QStringList walk(const QList<int> &modules, const QSize &size)
{
    TorvaleMainWindow window(
        QtSingleApplication::applicationStyleSheet(true),
        [] { return QtSingleApplication::applicationStyleSheet(false); }, nullptr);
    window.show();
    // The window takes the login page's size until the work area shows; the
    // pages are looked at in the size asked for (none: the program's own).
    QTimer sizing;
    QObject::connect(&sizing, &QTimer::timeout, &window, [&sizing, &window, size] {
        if (!TourDriver::findPath(QStringLiteral("rabtn_case")))
            return;
        sizing.stop();
        if (size.isValid()) {
            // Maximised without a window manager to grant it, the window
            // would keep the login page's size.
            window.showNormal();
            window.resize(size);
        }
    });
    sizing.start(100);
    QStringList faults;
    TourDriver driver(TourDriver::readScript(QStringLiteral(TORVALE_SOURCE_DIR "/scripts/tour.steps")),
                      modules, [&faults](const QString &name, QWidget *shown) {
                          LookFaults::keepShot(name, shown);
                          faults += LookFaults::of(name, shown);
                      });
    driver.start();
    if (!QTest::qWaitFor([&driver] { return driver.isFinished(); }, 280000))
        faults.append(QStringLiteral("the tour did not finish"));
    return driver.failures() + faults;
}

} // namespace LookTour

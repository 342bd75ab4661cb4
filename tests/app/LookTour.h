#pragma once

#include "LookFaults.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "app/TourDriver.h"
#include "common/Constants.h"
#include "network/net/ServerSetting.h"

#include <QSettings>
#include <QTest>

// The look tests' walk through the screenshot tour over the development
// service's seeded data.
namespace LookTour {

// Keeps the first-run guides, which would lay their dark layer over every
// page, from showing.
inline void skipFirstRunGuides()
{
    QSettings settings;
    for (const QString &key :
         {KEY_NEW_GUID_CASE_TYPE, KEY_NEW_GUID_CASE_RELEVANCE, KEY_NEW_GUID_SCHEDULE_MANGER,
          KEY_NEW_GUID_SCHEDULE_CALENDER, KEY_NEW_GUID_SCHEDULE_DAY, KEY_NEW_GUID_SCHEDULE_ADD,
          KEY_NEW_GUID_UNIT_MEMBER})
        settings.setValue(key, true);
}

// Points the program at the service and skips the first-run guides.
inline void prepare(const QString &serviceBase)
{
    // As start-up does: records travel through queued signals.
    registerMetaTypes();
    ServerSetting::useBases(serviceBase, serviceBase, serviceBase, serviceBase);
    qputenv("TORVALE_IM_WORLD", TORVALE_SOURCE_DIR "/devservice/seed/imworld.json");
    skipFirstRunGuides();
}

// Walks the steps of the given modules in the main window, at the size the
// program gives it (it keeps the login page's fixed size on a screen without
// a window manager), and returns the steps that found nothing to act on and
// what looks unfinished.
inline QStringList walk(const QList<int> &modules)
{
    TorvaleMainWindow window(
        QtSingleApplication::applicationStyleSheet(true),
        [] { return QtSingleApplication::applicationStyleSheet(false); }, nullptr);
    window.show();
    QStringList faults;
    TourDriver driver(TourDriver::readScript(QStringLiteral(TORVALE_SOURCE_DIR "/scripts/tour.steps")),
                      modules, [&faults](const QString &name, QWidget *shown) {
                          LookFaults::keepShot(name, shown);
                          faults += LookFaults::of(name, shown);
                      });
    driver.start();
    // Each step gets its own ceiling, well over the longest a step may take
    // (a wait's pause and its half minute for replies, an await's half
    // minute); the walk as a whole has none, so a slow machine only makes it
    // longer.
    while (!driver.isFinished()) {
        const int at = driver.position();
        if (!QTest::qWaitFor([&driver, at] { return driver.isFinished() || driver.position() != at; },
                             120000)) {
            faults.append(QStringLiteral("the tour stopped at line %1 of its steps").arg(at));
            break;
        }
    }
    return driver.failures() + faults;
}

} // namespace LookTour

/*
 * Opens the map picker in a real web engine view and follows a place from the page's script over
 * the web channel to MapBridge, and from there to the picker's own signal. The fake service
 * answers the map's path with whatever page the running test has set, so each test decides which
 * places are reported. Page loads are counted to show that every opening fetches the map again.
 * The picker must pass on only valid places, and only while it is shown.
 */
#include "FakeService.h"
#include "TestEnv.h"

#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "marketplace/MapBridge.h"
#include "marketplace/WigMapLocation.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <atomic>
#include <mutex>

namespace {

// The views run as in the program: windows without OpenGL.
const bool s_mapProgramProcess = [] {
    // Runs while statics are initialized, so before main builds the application object.
    // Process-wide setup of this kind has to be done by then.
    QtSingleApplication::prepareProcess();
    return true;
}();

const QString MapPath = QStringLiteral("/hetong/quorbel/map2");
// Starting the web engine and loading a page can take longer than the default QTest wait.
constexpr int MapTimeoutMs = 20000;

// A map page that reports one place as soon as the channel is up.
FakeService::Reply placePage(const QString &call)
{
    FakeService::Reply reply =
        FakeService::Reply::text(QStringLiteral("<!DOCTYPE html><html><body>map<script>"
                                                "new QWebChannel(qt.webChannelTransport, function (channel) {"
                                                "  channel.objects.bridge.%1; });</script></body></html>")
                                     .arg(call)
                                     .toUtf8());
    reply.contentType = "text/html;charset=UTF-8";
    return reply;
}

} // namespace

// The map picker against a fake service site in a real web view.
class tst_WigMapLocation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void aPickReachesTheOwner();
    void placesOffTheMapAreIgnored();
    void aPickWhileHiddenIsIgnored();

private:
    void servePage(const FakeService::Reply &page);

    TestEnv::Sandbox *m_sandbox = nullptr;
    FakeService m_service;
    // Guards m_page, which servePage writes and the path handler reads.
    std::mutex m_pageMutex;
    FakeService::Reply m_page;
    // Atomic because the tests read and reset it without taking the mutex.
    std::atomic<int> m_pageLoads{0};
};

void tst_WigMapLocation::initTestCase()
{
    m_sandbox = new TestEnv::Sandbox;
    QVERIFY(m_service.start());
    // Registered once for all tests. It returns a copy of the current page, so a test changes the
    // answer through servePage alone.
    m_service.onPath(MapPath, [this](const FakeService::Request &) {
        std::lock_guard<std::mutex> lock(m_pageMutex);
        ++m_pageLoads;
        return m_page;
    });
}

void tst_WigMapLocation::init()
{
    // The fake service is set before Global is created, and cleanup deletes that instance again.
    TestEnv::useFakeService(m_service);
    Global::instance();
    m_pageLoads = 0;
}

void tst_WigMapLocation::cleanup()
{
    delete Global::instance();
}

void tst_WigMapLocation::cleanupTestCase()
{
    delete m_sandbox;
}

void tst_WigMapLocation::servePage(const FakeService::Reply &page)
{
    std::lock_guard<std::mutex> lock(m_pageMutex);
    m_page = page;
}

void tst_WigMapLocation::aPickReachesTheOwner()
{
    // The arguments are longitude, latitude and address.
    servePage(placePage(QStringLiteral("position(120.13, 30.27, '杭州市西湖区文三路 90 号')")));
    WigMapLocation map(nullptr);
    QSignalSpy picked(&map, &WigMapLocation::signalPosition);
    map.show();
    QTRY_COMPARE_WITH_TIMEOUT(picked.count(), 1, MapTimeoutMs);
    QCOMPARE(picked.first().at(0).toDouble(), 120.13);
    QCOMPARE(picked.first().at(1).toDouble(), 30.27);
    QCOMPARE(picked.first().at(2).toString(), QStringLiteral("杭州市西湖区文三路 90 号"));
    QCOMPARE(m_pageLoads.load(), 1);
    auto *view = map.findChild<QWebEngineView *>();
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->url(), WigMapLocation::mapUrl());

    // Every opening loads the map afresh; hiding hides the view.
    map.hide();
    QVERIFY(!view->isVisible());
    map.show();
    // The spy keeps the first pick, so a count of 2 means that the reloaded page has reported its
    // place again.
    QTRY_COMPARE_WITH_TIMEOUT(picked.count(), 2, MapTimeoutMs);
    QCOMPARE(m_pageLoads.load(), 2);
}

void tst_WigMapLocation::placesOffTheMapAreIgnored()
{
    // The bridge passes everything on; the picker keeps only places on the map.
    servePage(
        placePage(QStringLiteral("position(120.13, 91, 'x'); channel.objects.bridge.position(181, 30, 'y');"
                                 "channel.objects.bridge.position(120.2, 30.3, 'z')")));
    WigMapLocation map(nullptr);
    QSignalSpy bridged(MapBridge::instance(), &MapBridge::signalPosition);
    QSignalSpy picked(&map, &WigMapLocation::signalPosition);
    map.show();
    // Waits on the bridge and not on the picker: once all three have passed the bridge, a count of
    // 1 shows that two were dropped and not merely late.
    QTRY_COMPARE_WITH_TIMEOUT(bridged.count(), 3, MapTimeoutMs);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().at(2).toString(), QStringLiteral("z"));
    QCOMPARE(bridged.first().at(1).toDouble(), 91.0);
}

void tst_WigMapLocation::aPickWhileHiddenIsIgnored()
{
    servePage(placePage(QStringLiteral("position(120.13, 30.27, 'a')")));
    WigMapLocation map(nullptr);
    QSignalSpy picked(&map, &WigMapLocation::signalPosition);
    map.show();
    QTRY_COMPARE_WITH_TIMEOUT(picked.count(), 1, MapTimeoutMs);
    map.hide();
    // Calls the bridge directly, as a page that reports late would, so no further load is needed.
    MapBridge::instance()->position(120.5, 30.5, QStringLiteral("late"));
    QCOMPARE(picked.count(), 1);
    // A second picker does not take the first one's places.
    WigMapLocation other(nullptr);
    QSignalSpy otherPicked(&other, &WigMapLocation::signalPosition);
    map.show();
    QTRY_COMPARE_WITH_TIMEOUT(picked.count(), 2, MapTimeoutMs);
    QCOMPARE(otherPicked.count(), 0);
}

QTEST_MAIN(tst_WigMapLocation)
#include "tst_WigMapLocation_web.moc"

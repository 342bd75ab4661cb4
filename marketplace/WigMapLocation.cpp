#include "marketplace/WigMapLocation.h"
#include "ui_WigMapLocation.h"

#include "common/LogCategories.h"
#include "common/WebPageFactory.h"
#include "common/WebPages.h"
#include "marketplace/MapBridge.h"
#include "network/net/ServerSetting.h"
#include "network/net/WebOrigin.h"

#include <QEvent>

#include <cmath>

namespace {

const QString kMapPagePath = QStringLiteral("hetong/quorbel/map2");

bool isPlaceOnEarth(double longitude, double latitude)
{
    return std::isfinite(longitude) && std::isfinite(latitude) && std::abs(longitude) <= 180.0 &&
           std::abs(latitude) <= 90.0;
}

} // namespace

WigMapLocation::WigMapLocation(QWidget *parent)
    : CommonDialog2(parent), ui(std::make_unique<Ui::WigMapLocation>())
{
    auto *content = new QWidget(this);
    ui->setupUi(content);
    setContentWidget(content);
    installEventFilter(this);
    connect(MapBridge::instance(), &MapBridge::signalPosition, this, &WigMapLocation::slotBridgePosition);
}

WigMapLocation::~WigMapLocation()
{
    if (m_page) {
        // The page stops and goes first, so nothing it still sends reaches a dialog being destroyed.
        m_page->stop();
        delete m_page->widget();
    }
}

QUrl WigMapLocation::mapUrl()
{
    return QUrl(ServerSetting::webBase() + kMapPagePath);
}

void WigMapLocation::slotBridgePosition(double longitude, double latitude, const QString &address)
{
    // Only the service's own page, while the lawyer sees it, picks a place.
    if (!isVisible() || !m_page || !WebOrigin::isServiceSite(m_page->url())) {
        qCDebug(lcApp) << "WigMapLocation: ignored a position while hidden or off the service's page";
        return;
    }
    if (!isPlaceOnEarth(longitude, latitude)) {
        qCDebug(lcApp) << "WigMapLocation: ignored a position off the map";
        return;
    }
    emit signalPosition(longitude, latitude, address);
}

void WigMapLocation::ensurePage()
{
    // Made on the first opening: the web engine loads only when a map is wanted.
    if (m_page)
        return;
    WebPageSetup setup;
    setup.isAllowed = &WebOrigin::isServiceSite;
    setup.channelObjects.insert(QStringLiteral("bridge"), MapBridge::instance());
    if (WebPageFactory *factory = WebPages::factory()) {
        m_page = factory->createPage(setup, ui->frame);
        m_page->widget()->setContextMenuPolicy(Qt::NoContextMenu);
        ui->verticalLayout_map->addWidget(m_page->widget());
    }
}

bool WigMapLocation::eventFilter(QObject *watched, QEvent *event)
{
    // Every opening starts from a fresh map.
    if (watched == this && event->type() == QEvent::Show) {
        ensurePage();
        if (m_page)
            m_page->load(mapUrl());
    }
    return CommonDialog2::eventFilter(watched, event);
}

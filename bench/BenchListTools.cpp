/*
 * Points the program at a loopback service and builds the picture URLs that the measured lists'
 * rows name.
 */
#include "bench/BenchListTools.h"

#include "FakeService.h"
#include "network/net/ServerSetting.h"

bool startListService(FakeService &service, const ListBenchTools &tools)
{
    if (!service.start())
        return false;
    // Read only after the start has succeeded, as every server base is set to it.
    const QString base = service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    service.serveFile(QStringLiteral("/bench/head.png"), tools.headPicture());
    service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    return true;
}

QString listPictureUrl(const FakeService &service, const QString &person)
{
    // One file serves everybody; the query gives each person a URL of their own.
    return service.baseUrl() + QStringLiteral("/bench/head.png?person=") + person;
}

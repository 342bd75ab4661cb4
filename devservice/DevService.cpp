/*
 * Wraps the fake service core with a lock, a log and a list of routes, and fills it with the
 * controllers of each application area. The constructor installs everything, so the routes stand
 * before start() opens the port. A request then passes through the wrapper made by route() or
 * routePath(), which takes the shared mutex, logs a line and calls the area's handler; what
 * matches no route ends in the fallback with a 404. The version check keeps its own small state
 * across requests to offer an update once.
 */
#include "DevService.h"

#include "AccountRoutes.h"
#include "AdvisoryRoutes.h"
#include "ArticleRoutes.h"
#include "CalculatorRoutes.h"
#include "CaseFlowRoutes.h"
#include "CaseRoutes.h"
#include "ContactRoutes.h"
#include "ContractRoutes.h"
#include "DocumentRoutes.h"
#include "DossierRoutes.h"
#include "FeedbackRoutes.h"
#include "FriendRoutes.h"
#include "MarketHomeRoutes.h"
#include "MarketProfileRoutes.h"
#include "MarketRoutes.h"
#include "MessageRoutes.h"
#include "OrderFlowRoutes.h"
#include "ProfessionalRoutes.h"
#include "RegistrationRoutes.h"
#include "RepositoryRoutes.h"
#include "ScheduleRoutes.h"
#include "ServiceRoutes.h"
#include "TeamTaskRoutes.h"
#include "WorkRecordRoutes.h"
#include "network/net/LogMask.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <cstdio>

namespace {
namespace devService {

constexpr int ForgetRequestsMs = 60 * 1000;

} // namespace devService
} // namespace

// The store is a member and already seeded when this body runs, so the route classes may add their
// own tables during installation.
DevService::DevService()
{
    using namespace devService;
    // The timer fires only while the constructing thread runs a Qt event loop; without one, the
    // recorded requests pile up.
    m_forgetTimer.setInterval(ForgetRequestsMs);
    QObject::connect(&m_forgetTimer, &QTimer::timeout, [this] { m_service.clearRequests(); });
    m_forgetTimer.start();
    m_service.setFallback([this](const FakeService::Request &request) {
        // The fallback takes the same mutex as the handlers, so log lines are written one at a
        // time.
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        log(QStringLiteral("unanswered: ") + describe(request));
        return FakeService::Reply::json("{}", 404);
    });
    installRoutes();
}

// Members are destroyed in reverse order of declaration, so the store goes before the fake core;
// stopping here closes that gap.
DevService::~DevService()
{
    using namespace devService;
    // The handlers use the store: no request may run once it is gone.
    m_service.stop();
}

bool DevService::start(quint16 port)
{
    using namespace devService;
    return m_service.start(port);
}

quint16 DevService::port() const
{
    using namespace devService;
    return m_service.port();
}

// Handlers ask for this while answering, not during installation, since the port is set only by
// start().
QString DevService::baseUrl() const
{
    using namespace devService;
    return m_service.baseUrl();
}

// The wrapper holds the mutex until the handler has returned its reply. The mutex is not
// recursive, so a handler that waits for another request to this same service would block forever.
void DevService::route(const QString &urlId, const QString &actId, Handler handler)
{
    using namespace devService;
    m_routes << urlId + QLatin1Char('/') + actId;
    m_service.onAction(urlId, actId, [this, handler](const FakeService::Request &request) {
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        log(describe(request));
        return handler(request);
    });
}

// Works like route(), with the same mutex, but is keyed by path; routes() lists the path as it
// stands.
void DevService::routePath(const QString &path, Handler handler)
{
    using namespace devService;
    m_routes << path;
    m_service.onPath(path, [this, handler](const FakeService::Request &request) {
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        log(describe(request));
        return handler(request);
    });
}

// Goes straight to the core: these requests are not logged here, take no handler lock and do not
// appear in routes(). Serving a path again replaces its checksum.
void DevService::serveFile(const QString &path, const QByteArray &content)
{
    using namespace devService;
    m_service.serveFile(path, content);
    m_servedMd5.insert(
        path, QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));
}

QString DevService::servedMd5(const QString &path) const
{
    using namespace devService;
    return m_servedMd5.value(path);
}

FakeService::Reply DevService::json(const QJsonObject &object)
{
    using namespace devService;
    return FakeService::Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Works on copies, so the stored tree keeps its documents. A node counts as a folder only if
// isFile is "N"; any other value, or none, drops it with everything below it. A folder holding one
// document and one subfolder comes back with just the subfolder, whose own childrenDocList is then
// an empty array.
QJsonArray DevService::foldersOnly(const QJsonArray &nodes)
{
    using namespace devService;
    QJsonArray folders;
    for (const QJsonValue &value : nodes) {
        QJsonObject node = value.toObject();
        if (node.value(QStringLiteral("isFile")).toString() != QLatin1String("N"))
            continue;
        node.insert(QStringLiteral("childrenDocList"),
                    foldersOnly(node.value(QStringLiteral("childrenDocList")).toArray()));
        folders.append(node);
    }
    return folders;
}

// The header declares UTF-8, so the page must be passed in that encoding.
FakeService::Reply DevService::html(const QByteArray &page)
{
    using namespace devService;
    FakeService::Reply reply = FakeService::Reply::text(page);
    reply.contentType = "text/html;charset=UTF-8";
    return reply;
}

void DevService::log(const QString &line)
{
    using namespace devService;
    const QByteArray text =
        QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss ")).toUtf8() + line.toUtf8() + '\n';
    // Flushed after each line, because output to a pipe or file is otherwise held back until a
    // buffer fills.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

QString DevService::describe(const FakeService::Request &request)
{
    using namespace devService;
    QString line = request.method + QLatin1Char(' ') + request.path;
    // All dispatcher actions share one path, so the line names the action instead, and the loop
    // below leaves out the two fields already shown.
    if (request.path == FakeService::dispatcherPath())
        line = request.urlId() + QLatin1Char('/') + request.actId();
    QList<QPair<QString, QString>> fields;
    for (const auto &field : request.form) {
        if (field.first != QLatin1String("urlId") && field.first != QLatin1String("actId"))
            fields.append(field);
    }
    // The remaining form fields go through LogMask before they reach the log.
    if (!fields.isEmpty())
        line += QLatin1Char(' ') + LogMask::form(fields);
    return line;
}

// Used both for the address offered to the client and for the route that answers it, so the two
// cannot drift apart.
const QString DevService::UpdateArchivePath = QStringLiteral("/devservice/update/torvale-update.7z");

// The version checks: this build and its components are current, unless an
// update of the program is offered.
void DevService::installVersionCheck()
{
    using namespace devService;
    route(QStringLiteral("softwareVersionController"), QStringLiteral("checkSoftwareVersion"),
          [this](const FakeService::Request &request) {
              // Only the program's own release is offered, not the components' ("windows_update").
              const bool program =
                  request.field(QStringLiteral("clientType")) == QLatin1String("windows_new");
              // Only the program's own checks count; component checks in between do not bring the
              // offer closer.
              m_versionChecks += program ? 1 : 0;
              // With an update on offer, the first check counts to 1 and answers "0", the second
              // counts to 2 and answers "1", and once the archive is fetched the answer is "0"
              // again. Checks made before offerUpdate() count too.
              const bool offered = program && m_offerUpdate && m_versionChecks > 1 && !m_updateFetched;
              // Echoing the client's own version tells it that it is current; an offer overwrites
              // that value below.
              QJsonObject bean{{QStringLiteral("clientType"), request.field(QStringLiteral("clientType"))},
                               {QStringLiteral("version"), request.field(QStringLiteral("version"))}};
              if (offered) {
                  bean.insert(QStringLiteral("version"), QStringLiteral("1.0.0.42"));
                  bean.insert(QStringLiteral("title"), QStringLiteral("Torvale 1.0.0.42"));
                  bean.insert(QStringLiteral("updateUrl"), baseUrl() + UpdateArchivePath);
              }
              // The result here is the text "1" or "0", not the boolean that the contract pages
              // use.
              return json({{QStringLiteral("result"), offered ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("bean"), bean}});
          });
    QFile archive(QStringLiteral(":/devservice/update/torvale-update.7z"));
    // Read once and copied into the handler. A missing archive does not stop the service; the path
    // then answers with an empty body.
    const QByteArray content = archive.open(QIODevice::ReadOnly) ? archive.readAll() : QByteArray();
    routePath(UpdateArchivePath, [this, content](const FakeService::Request &) {
        // Any request for the archive ends the offer, and nothing sets the flag back while the
        // service runs.
        m_updateFetched = true;
        FakeService::Reply reply = FakeService::Reply::text(content);
        reply.contentType = "application/x-7z-compressed";
        return reply;
    });
}

// The order of these calls is the order in which routes() lists the actions and paths.
void DevService::installRoutes()
{
    using namespace devService;
    installVersionCheck();
    AccountRoutes::install(*this);
    RegistrationRoutes::install(*this);
    ServiceRoutes::install(*this);
    ScheduleRoutes::install(*this);
    CaseRoutes::install(*this);
    CaseFlowRoutes::install(*this);
    ContactRoutes::install(*this);
    FriendRoutes::install(*this);
    TeamTaskRoutes::install(*this);
    WorkRecordRoutes::install(*this);
    DocumentRoutes::install(*this);
    DossierRoutes::install(*this);
    MessageRoutes::install(*this);
    AdvisoryRoutes::install(*this);
    RepositoryRoutes::install(*this);
    CalculatorRoutes::install(*this);
    FeedbackRoutes::install(*this);
    MarketRoutes::install(*this);
    MarketProfileRoutes::install(*this);
    ContractRoutes::install(*this);
    MarketHomeRoutes::install(*this);
    OrderFlowRoutes::install(*this);
    ArticleRoutes::install(*this);
    ProfessionalRoutes::install(*this);
}

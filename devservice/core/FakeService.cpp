#include "FakeService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QThread>

#include "DeadlineServer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Request bodies above these are refused (413) before they are read, so no
// client can fill the memory: forms, and multipart uploads, which carry files
// of up to 512 MiB (the program sends none larger) and their form fields.
constexpr size_t kMaxBodyBytes = 64 * 1024 * 1024;
// 528 MiB, or 553,648,128 bytes, which still fits the int sizes that the Qt containers are given
// below.
constexpr size_t kMaxUploadBytes = (512 + 16) * 1024 * 1024;

size_t bodyLimitOf(const httplib::Request &req)
{
    return req.is_multipart_form_data() ? kMaxUploadBytes : kMaxBodyBytes;
}

// The request log keeps what tests look at, not whole uploads: each body,
// part and field value up to kRecordedBytes, at most kRecordedItems fields,
// parts and headers, and kRecordBudget bytes a request in all. It forgets
// its oldest requests beyond kLogRequests or kLogBytes.
constexpr int kRecordedBytes = 1024 * 1024;
constexpr int kRecordedItems = 1000;
constexpr qint64 kRecordBudget = 4 * 1024 * 1024;
constexpr int kLogRequests = 10000;
constexpr qint64 kLogBytes = 256 * 1024 * 1024;

// The line feed keeps pairs apart that would read the same when joined: "ab" + "c" and "a" + "bc"
// get different keys.
QString routeKey(const QString &urlId, const QString &actId)
{
    return urlId + QLatin1Char('\n') + actId;
}

// 0 is a valid digit, so callers must test for >= 0 and not for a true value.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "+" is a blank and "%XX" a byte; a "%" without two hex digits stays. One
// pass over the text: form bodies may be tens of megabytes.
QString decodeFormComponent(const char *begin, const char *end)
{
    // Decoding never lengthens the text, so the input's size is enough room; the rest is cut off
    // at the end. "a%20b+c" takes 7 bytes and leaves 5.
    QByteArray bytes(int(end - begin), Qt::Uninitialized);
    char *out = bytes.data();
    for (const char *in = begin; in < end; ++in) {
        if (*in == '+') {
            *out++ = ' ';
        } else if (*in == '%' && end - in > 2 && hexValue(in[1]) >= 0 && hexValue(in[2]) >= 0) {
            *out++ = char(hexValue(in[1]) * 16 + hexValue(in[2]));
            in += 2;
        } else {
            *out++ = *in;
        }
    }
    bytes.truncate(int(out - bytes.constData()));
    return QString::fromUtf8(bytes);
}

// Splits at "&", then each pair at its first "=", and decodes only afterwards, so an encoded "&"
// or "=" stays part of its value. "a=b=c" gives a value of "b=c", "a" alone gives a null value,
// and the empty pair in "a=1&&b=2" is skipped.
QList<QPair<QString, QString>> decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> form;
    const char *const end = body.constData() + body.size();
    for (const char *pair = body.constData(); pair < end;) {
        const char *pairEnd = std::find(pair, end, '&');
        if (pairEnd != pair) {
            const char *eq = std::find(pair, pairEnd, '=');
            form.append({decodeFormComponent(pair, eq),
                         eq == pairEnd ? QString() : decodeFormComponent(eq + 1, pairEnd)});
        }
        // After the last pair this points one beyond end, which is why the loop tests with < and
        // not with !=.
        pair = pairEnd + 1;
    }
    return form;
}

// The explicit length keeps zero bytes inside binary content.
std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Hands out the bytes of one request's record.
class RecordBudget final
{
public:
    // Grants the smallest of what is wanted, the limit for one value and what is left, and never
    // less than 0. With 300,000 bytes left, a value of 2 MiB is granted 300,000 and the next one
    // 0, so later values are recorded empty.
    int take(qint64 wanted)
    {
        const int granted = int(qBound<qint64>(0, qMin<qint64>(wanted, kRecordedBytes), m_left));
        m_left -= granted;
        return granted;
    }
    qint64 used() const { return kRecordBudget - m_left; }

private:
    qint64 m_left = kRecordBudget;
};

// What the request log keeps of a request; *cost tells its size.
FakeService::Request recordOf(const FakeService::Request &request, qint64 *cost)
{
    // The order of the calls below decides who gets the budget: query, headers, fields, parts and
    // the body last.
    RecordBudget budget;
    FakeService::Request record;
    record.method = request.method;
    record.path = request.path;
    // A QString holds two bytes a character, so the size is doubled for the budget and the grant
    // halved again: 600,000 characters want 1,200,000 bytes, are granted 1,048,576 and keep
    // 524,288 characters.
    record.query = request.query.left(budget.take(2 * qint64(request.query.size())) / 2);
    record.range = request.range;
    // Headers are limited in number but kept whole; their sizes are only charged to the budget.
    record.headers = request.headers.mid(0, kRecordedItems);
    for (const auto &header : qAsConst(record.headers))
        budget.take(header.first.size() + header.second.size());
    // Fields first: they route the request and are what tests look at most.
    for (const auto &field : request.form.mid(0, kRecordedItems)) {
        const QString name = field.first.left(budget.take(2 * qint64(field.first.size())) / 2);
        record.form.append({name, field.second.left(budget.take(2 * qint64(field.second.size())) / 2)});
    }
    for (const FakeService::Part &part : request.parts.mid(0, kRecordedItems)) {
        FakeService::Part kept = part;
        kept.data = part.data.left(budget.take(part.data.size()));
        record.parts.append(kept);
    }
    // A form's body is charged in addition to its decoded fields, so a large form may keep its
    // fields and lose the end of its body.
    record.body = request.body.left(budget.take(request.body.size()));
    *cost = budget.used();
    return record;
}

} // namespace

// Compares without regard to case, as HTTP header names require, and returns the first match. A
// missing header and an empty one both give an empty array; hasHeader tells them apart.
QByteArray FakeService::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool FakeService::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An absent field gives a null string, which compares equal to an empty value; use hasField where
// the difference matters.
QString FakeService::Request::field(const QString &name) const
{
    for (const auto &f : form) {
        if (f.first == name)
            return f.second;
    }
    return QString();
}

QStringList FakeService::Request::fields(const QString &name) const
{
    QStringList values;
    for (const auto &f : form) {
        if (f.first == name)
            values.append(f.second);
    }
    return values;
}

// Repeated names are listed as often as they occur, in the order of the form.
QStringList FakeService::Request::fieldNames() const
{
    QStringList names;
    for (const auto &f : form)
        names.append(f.first);
    return names;
}

bool FakeService::Request::hasField(const QString &name) const
{
    for (const auto &f : form) {
        if (f.first == name)
            return true;
    }
    return false;
}

// The content type stays at the default of Reply, which is JSON.
FakeService::Reply FakeService::Reply::json(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

FakeService::Reply FakeService::Reply::text(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.contentType = "text/plain;charset=UTF-8";
    return r;
}

FakeService::Reply FakeService::Reply::redirect(const QByteArray &location, int status)
{
    Reply r;
    r.status = status;
    r.contentType = "text/html";
    r.body = "<html><body>moved</body></html>";
    r.headers.append({"Location", location});
    return r;
}

// Only sets the flag; Private::handle then holds the request until stop() is called.
FakeService::Reply FakeService::Reply::noAnswer()
{
    Reply r;
    r.silent = true;
    return r;
}

QString FakeService::dispatcherPath()
{
    return QStringLiteral("/vkq/mobile/enter");
}

struct FakeService::Private
{
    DeadlineServer server;
    std::thread thread;
    quint16 port = 0;

    // Guards the stopping flag, the route tables and the log below. It is not recursive, so code
    // that holds it must not call a method that locks it.
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    QHash<QString, Handler> actions;
    QHash<QString, Handler> paths;
    QHash<QString, QByteArray> files;
    QHash<QString, qint64> generatedFiles;
    Handler fallback;
    QVector<Request> requests;
    // Runs parallel to requests: both must be appended to and cut together, or loggedBytes is
    // reduced by the wrong amounts.
    QVector<qint64> requestCosts; // what each entry of requests holds, in bytes
    qint64 loggedBytes = 0;

    void record(const Request &request);
    void forgetRequests();

    void handle(const httplib::Request &req, httplib::Response &res, const QByteArray &body,
                const QVector<Part> &parts);
    bool waitUnlessStopping(int ms);
};

// Returns true when the full time has passed and false once the service stops; a negative time
// waits for the stop alone. The wait releases the mutex, so other requests are served meanwhile.
// The caller must not hold the mutex.
bool FakeService::Private::waitUnlessStopping(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (ms < 0) {
        stopped.wait(lock, [this] { return stopping; });
        return false;
    }
    return !stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

// The caller must hold the mutex. The new entry goes in first, then the oldest ones are dropped
// until both limits are met.
void FakeService::Private::record(const Request &request)
{
    qint64 cost = 0;
    requests.append(recordOf(request, &cost));
    requestCosts.append(cost);
    loggedBytes += cost;
    int forget = 0;
    // Stopping at size() - 1 keeps the newest request whatever its cost. With 10,001 short entries
    // the loop counts one to forget.
    while (forget < requests.size() - 1 &&
           (requests.size() - forget > kLogRequests || loggedBytes > kLogBytes))
        loggedBytes -= requestCosts.at(forget++);
    // The entries go in one removal, so the rest of the vectors is moved once and not once for
    // each entry.
    if (forget > 0) {
        requests.remove(0, forget);
        requestCosts.remove(0, forget);
    }
}

void FakeService::Private::forgetRequests()
{
    requests.clear();
    requestCosts.clear();
    loggedBytes = 0;
}

// Runs on a worker thread for a request whose body is complete. It builds the Request, logs it and
// looks up the route under the mutex, then answers without the mutex.
void FakeService::Private::handle(const httplib::Request &req, httplib::Response &res, const QByteArray &body,
                                  const QVector<Part> &parts)
{
    Request r;
    r.method = QString::fromStdString(req.method);
    r.path = QString::fromStdString(req.path);
    // The query is taken from the target as it was sent, still encoded, because decodeForm does
    // the decoding for GET requests.
    const std::string::size_type q = req.target.find('?');
    if (q != std::string::npos)
        r.query = QString::fromStdString(req.target.substr(q + 1));
    for (const auto &h : req.headers) {
        // httplib adds entries under these names itself; without this test they would show up as
        // headers of the client.
        if (h.first == "REMOTE_ADDR" || h.first == "REMOTE_PORT" || h.first == "LOCAL_ADDR" ||
            h.first == "LOCAL_PORT")
            continue;
        r.headers.append({QByteArray::fromStdString(h.first), QByteArray::fromStdString(h.second)});
    }
    r.body = body;
    r.range = r.header("Range");
    r.parts = parts;
    const QByteArray contentType = r.header("Content-Type");
    if (contentType.startsWith("application/x-www-form-urlencoded"))
        r.form = decodeForm(body);
    else if (contentType.startsWith("multipart/form-data")) {
        // Text parts are fields too, so multipart posts route like forms.
        for (const Part &part : parts) {
            // Parts with a file name are left out of the form and are found in parts alone.
            if (part.fileName.isEmpty())
                r.form.append({part.name, QString::fromUtf8(part.data)});
        }
    } else if (r.method == QLatin1String("GET") && !r.query.isEmpty())
        r.form = decodeForm(r.query.toUtf8());

    Handler handler;
    bool isFile = false;
    QByteArray file;
    // -1 means that no generated file matches.
    qint64 generatedSize = -1;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Logged before the handler runs, so a request that is answered late or not at all can
        // already be seen by waitForRequests and the other queries.
        record(r);
        if (r.path == dispatcherPath())
            handler = actions.value(routeKey(r.urlId(), r.actId()));
        // A dispatcher post without a matching action can still be answered by a path route, a
        // file or the fallback. Handlers go before files, and the fallback is used only when
        // nothing else fits.
        if (!handler)
            handler = paths.value(r.path);
        if (!handler && files.contains(r.path)) {
            isFile = true;
            file = files.value(r.path);
        }
        // When a path is in both file tables, the generated file wins, since its size is tested
        // first below.
        if (!handler && generatedFiles.contains(r.path)) {
            isFile = true;
            generatedSize = generatedFiles.value(r.path);
        }
        if (!handler && !isFile)
            handler = fallback;
    }

    if (generatedSize >= 0) {
        // A sized provider is cut to the requested range by the server, as
        // set_content is.
        res.set_content_provider(size_t(generatedSize), "application/octet-stream",
                                 [](size_t offset, size_t length, httplib::DataSink &sink) {
                                     // The server calls this again with a higher offset until the
                                     // whole length is sent, so one call makes at most 256 KiB. It
                                     // runs after handle has returned and therefore captures
                                     // nothing.
                                     constexpr size_t chunk = 256 * 1024;
                                     const QByteArray bytes =
                                         generatedBytes(qint64(offset), qint64(qMin(length, chunk)));
                                     return sink.write(bytes.constData(), size_t(bytes.size()));
                                 });
        return;
    }
    if (isFile) {
        // Left without a status, the server answers 206 with Content-Range
        // when the request asks for a range, and 200 otherwise.
        res.set_content(toStd(file), "application/octet-stream");
        return;
    }

    // The handler is a copy and the mutex is free here, so a handler may call onAction,
    // clearRoutes or requests() on the service without blocking itself or losing its own code.
    Reply reply = handler ? handler(r) : Reply::json("{}", 404);
    if (reply.silent) {
        // Holds this worker until stop() wakes it; the status only gives the request an end at
        // that point.
        waitUnlessStopping(-1);
        res.status = 503;
        return;
    }
    if (reply.delayMs > 0 && !waitUnlessStopping(reply.delayMs)) {
        res.status = 503;
        return;
    }
    res.status = reply.status;
    for (const auto &h : reply.headers)
        res.set_header(toStd(h.first), toStd(h.second));
    // The full size is announced but only the first bytes are sent: with a body of 100 bytes and
    // truncateAfter 40, the client is told 100 and gets 40. The bytes are copied into the
    // provider, because reply is gone by the time it runs.
    if (reply.truncateAfter >= 0) {
        const QByteArray sent = reply.body.left(reply.truncateAfter);
        res.set_content_provider(size_t(reply.body.size()), toStd(reply.contentType),
                                 [sent](size_t offset, size_t, httplib::DataSink &sink) {
                                     if (offset == 0 && !sent.isEmpty())
                                         sink.write(sent.constData(), size_t(sent.size()));
                                     return false; // drops the connection mid-body
                                 });
        return;
    }
    res.set_content(toStd(reply.body), toStd(reply.contentType));
}

FakeService::FakeService() : d(new Private)
{
    // The server has one limit for all requests, so it gets the larger one; bodyLimitOf applies
    // the smaller one to other bodies.
    d->server.set_payload_max_length(kMaxUploadBytes);
    // Runs before any of the body is read: an announced body that is too
    // large is answered at once.
    d->server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        // A request without a length passes here and is measured while it is read.
        if (req.has_header("Content-Length") &&
            req.get_header_value<uint64_t>("Content-Length") > bodyLimitOf(req)) {
            res.status = 413;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    d->server.Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
        d->handle(req, res, QByteArray::fromStdString(req.body), {});
    });
    d->server.Post(".*", [this](const httplib::Request &req, httplib::Response &res,
                                const httplib::ContentReader &reader) {
        QByteArray body;
        QVector<Part> parts;
        // A body without a length (chunked) is cut off at the same limit.
        size_t received = 0;
        const size_t limit = bodyLimitOf(req);
        // Counts the chunk that crosses the limit too, so received > limit afterwards shows why
        // reading ended.
        const auto withinLimit = [&received, limit](size_t length) {
            received += length;
            return received <= limit;
        };
        bool complete = false;
        if (req.is_multipart_form_data()) {
            complete = reader(
                [&parts](const httplib::MultipartFormData &file) {
                    // Called at the start of each part. The data callback appends to the last
                    // part, so the part must be in the list before its data comes.
                    Part p;
                    p.name = QString::fromStdString(file.name);
                    p.fileName = QString::fromStdString(file.filename);
                    p.contentType = QString::fromStdString(file.content_type);
                    parts.append(p);
                    return true;
                },
                [&parts, &withinLimit](const char *data, size_t length) {
                    if (!withinLimit(length))
                        return false;
                    parts.last().data.append(data, int(length));
                    return true;
                });
        } else {
            // Grown once instead of step by step: bodies may be tens of megabytes.
            if (req.has_header("Content-Length"))
                body.reserve(
                    int(std::min<uint64_t>(req.get_header_value<uint64_t>("Content-Length"), kMaxBodyBytes)));
            complete = reader([&body, &withinLimit](const char *data, size_t length) {
                if (!withinLimit(length))
                    return false;
                body.append(data, int(length));
                return true;
            });
        }
        // Tested before complete, because the reader also reports failure when withinLimit stopped
        // it; in the other order a body that is too large would get 408. Requests refused here
        // never reach the log.
        if (received > limit) {
            res.status = 413;
            return;
        }
        // The client stopped sending or ran out of time: a part of a request
        // is no request.
        if (!complete) {
            res.status = 408;
            return;
        }
        d->handle(req, res, body, parts);
    });
}

// The workers use Private through this object, and destroying a std::thread that is still joinable
// ends the program, so the service must be stopped first.
FakeService::~FakeService()
{
    stop();
}

// Binding happens on the caller's thread, so the port is known and a failed bind is reported
// before a thread exists.
bool FakeService::start(quint16 port)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Cleared together with the aborted waits below, so that the service can be started again
        // after a stop().
        d->stopping = false;
    }
    d->server.resumeWaits();
    int bound = -1;
    if (port == 0)
        bound = d->server.bind_to_any_port("127.0.0.1");
    else if (d->server.bind_to_port("127.0.0.1", port))
        bound = port;
    if (bound <= 0)
        return false;
    d->port = quint16(bound);
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // Waits up to five seconds for the listening thread to come up, so a caller that gets true can
    // connect at once.
    QDeadlineTimer deadline(5000);
    while (!d->server.is_running() && !deadline.hasExpired())
        QThread::msleep(2);
    return d->server.is_running();
}

// The order matters: joining the thread waits for the workers, so silent and delayed replies and
// waits on sockets must be ended first, or the join would last as long as they do.
void FakeService::stop()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Set under the mutex, so that a worker between testing the flag and going to sleep cannot
        // miss the notification.
        d->stopping = true;
    }
    d->stopped.notify_all();
    d->server.abortWaits();
    // Makes a second stop(), or one without a start(), do nothing further.
    if (d->thread.joinable()) {
        d->server.stop();
        d->thread.join();
    }
}

// 0 before the first successful start; the last port stays readable after stop().
quint16 FakeService::port() const
{
    return d->port;
}

QString FakeService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

// Adds the leading slash if it is missing, so "a/b" and "/a/b" give the same address.
QString FakeService::url(const QString &path) const
{
    return baseUrl() + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

// Wraps a copy of the reply in a handler, so fixed and computed replies share one table.
void FakeService::onAction(const QString &urlId, const QString &actId, const Reply &reply)
{
    onAction(urlId, actId, [reply](const Request &) { return reply; });
}

// A second call for the same pair replaces the first. Requests already being answered keep the
// handler they copied.
void FakeService::onAction(const QString &urlId, const QString &actId, Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->actions.insert(routeKey(urlId, actId), std::move(handler));
}

void FakeService::onPath(const QString &path, const Reply &reply)
{
    onPath(path, [reply](const Request &) { return reply; });
}

// The path must equal the request's path exactly, without the query; there are no patterns.
void FakeService::onPath(const QString &path, Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->paths.insert(path, std::move(handler));
}

void FakeService::serveGeneratedFile(const QString &path, qint64 size)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->generatedFiles.insert(path, size);
}

QByteArray FakeService::generatedBytes(qint64 offset, qint64 length)
{
    // Byte i is byte (i % 8) of splitmix64(i / 8).
    QByteArray bytes(int(length), Qt::Uninitialized);
    char *out = bytes.data();
    for (qint64 i = 0; i < length;) {
        // Each block of 8 bytes is computed from its index alone, so any range can start without
        // the bytes before it. Offset 5 and length 12 take bytes 5 to 7 of block 0, all 8 of block
        // 1 and byte 0 of block 2. Shifting picks the lowest byte first, whatever the byte order
        // of the machine.
        const quint64 position = quint64(offset + i);
        quint64 z = (position / 8 + 1) * 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        for (int k = int(position % 8); k < 8 && i < length; ++k, ++i)
            out[i] = char(z >> (8 * k));
    }
    return bytes;
}

void FakeService::serveFile(const QString &path, const QByteArray &content)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->files.insert(path, content);
}

// An empty handler brings back the default 404.
void FakeService::setFallback(Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->fallback = std::move(handler);
}

// Leaves the log alone; clearRequests is its counterpart.
void FakeService::clearRoutes()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->actions.clear();
    d->paths.clear();
    d->files.clear();
    d->generatedFiles.clear();
    d->fallback = nullptr;
}

// Returns a copy taken under the mutex, which later requests do not change.
QVector<FakeService::Request> FakeService::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

int FakeService::requestCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests.size();
}

// Gives an empty Request when the log is empty, so check requestCount() if that matters.
FakeService::Request FakeService::lastRequest() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests.isEmpty() ? Request() : d->requests.last();
}

// Compares the two fields only and not the path, so requests sent elsewhere with the same fields
// are included.
QVector<FakeService::Request> FakeService::requestsFor(const QString &urlId, const QString &actId) const
{
    QVector<Request> matching;
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const Request &r : d->requests) {
        if (r.urlId() == urlId && r.actId() == actId)
            matching.append(r);
    }
    return matching;
}

QVector<FakeService::Request> FakeService::requestsForPath(const QString &path) const
{
    QVector<Request> matching;
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const Request &r : d->requests) {
        if (r.path == path)
            matching.append(r);
    }
    return matching;
}

void FakeService::clearRequests()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->forgetRequests();
}

// Counts the entries now in the log, so clearRequests starts the count again and count must not
// exceed kLogRequests. True means that the requests were logged, not that their replies were sent.
bool FakeService::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < count) {
        if (deadline.hasExpired())
            return false;
        // Lets a client that lives on this thread send its requests; without it the wait could
        // block what it waits for.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

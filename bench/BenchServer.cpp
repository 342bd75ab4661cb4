// bench_server FILE: serves FILE at every GET path on 127.0.0.1, on a free
// port it prints first, until killed. Every POST is read to its end, dropped
// and answered with {"result":true}, as an upload's answer.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Exits with 2 on a wrong call and with 1 when FILE cannot be opened or listening fails.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_server FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    // Opened at its end, so tellg gives the size. It is read once, so FILE must keep its length
    // while it is served.
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    if (!probe) {
        std::fprintf(stderr, "bench_server: cannot read %s\n", path.c_str());
        return 1;
    }
    const size_t size = size_t(probe.tellg());

    httplib::Server server;
    server.Get(".*", [&](const httplib::Request &, httplib::Response &res) {
        // Each request has a stream of its own, shared with the provider, which still runs after
        // this handler has returned.
        auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
        res.set_content_provider(size, "application/octet-stream",
                                 [file](size_t offset, size_t length, httplib::DataSink &sink) {
                                     // One MiB for each thread, reused between calls. The library
                                     // calls again with the next offset, so 2.5 MiB goes out in
                                     // three pieces.
                                     static thread_local std::vector<char> buffer(1 << 20);
                                     const size_t chunk = std::min(length, buffer.size());
                                     file->seekg(std::streamoff(offset));
                                     file->read(buffer.data(), std::streamsize(chunk));
                                     return sink.write(buffer.data(), size_t(file->gcount()));
                                 });
    });
    server.Post(
        ".*", [](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
            const auto drop = [](const char *, size_t) {
                return true;
            };
            // A multipart body needs the reader with two callbacks. Returning true from them keeps
            // the reading going to the end.
            const bool read = req.is_multipart_form_data()
                                  ? reader([](const httplib::MultipartFormData &) { return true; }, drop)
                                  : reader(drop);
            res.set_content(read ? "{\"result\":true}" : "{}", "application/json;charset=UTF-8");
        });
    const int port = server.bind_to_any_port("127.0.0.1");
    // Printed once the port is bound, and flushed because output to a pipe is buffered and the
    // caller would wait for the number.
    std::printf("%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}

#include "DisplayStandIn.h"

#include <QFile>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Reads exactly size bytes, waiting at most waitMs for each part.
bool readExactly(int fd, unsigned char *into, size_t size, int waitMs)
{
    while (size > 0) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, waitMs) <= 0)
            return false;
        const ssize_t got = ::read(fd, into, size);
        if (got <= 0)
            return false;
        into += got;
        size -= size_t(got);
    }
    return true;
}

// Reads the client's set-up request and answers it as a server with one
// plain screen: enough for the client library to report a working
// connection.
void answerSetUp(int client)
{
    const int waitMs = 5000;
    unsigned char request[12];
    if (!readExactly(client, request, sizeof request, waitMs))
        return;
    const bool bigEndian = request[0] == 'B';
    const auto card16 = [bigEndian](const unsigned char *at) {
        return bigEndian ? unsigned(at[0] << 8 | at[1]) : unsigned(at[1] << 8 | at[0]);
    };
    const auto padded = [](unsigned length) {
        return (length + 3) & ~3u;
    };
    std::vector<unsigned char> authorization(padded(card16(request + 6)) + padded(card16(request + 8)));
    if (!readExactly(client, authorization.data(), authorization.size(), waitMs))
        return;

    std::vector<unsigned char> reply;
    const auto put = [&reply, bigEndian](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            reply.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    const auto unused = [&reply](size_t bytes) {
        reply.insert(reply.end(), bytes, 0);
    };
    // The fixed part, one pixmap format and one screen of one depth and
    // visual: the client library checks that the display's screen exists.
    const uint32_t length = 32 + 8 + 40 + 8 + 24;
    put(1, 1); // success
    unused(1);
    put(11, 2);         // protocol major version
    put(0, 2);          // minor version
    put(length / 4, 2); // what follows, in 4-byte units
    put(0, 4);          // release number
    put(0x00200000, 4); // resource id base
    put(0x001fffff, 4); // resource id mask
    put(0, 4);          // motion buffer size
    put(0, 2);          // vendor's length
    put(0xffff, 2);     // longest request
    put(1, 1);          // screens
    put(1, 1);          // pixmap formats
    put(0, 1);          // image byte order
    put(0, 1);          // bitmap bit order
    put(32, 1);         // bitmap scanline unit
    put(32, 1);         // bitmap scanline pad
    put(8, 1);          // lowest key code
    put(255, 1);        // highest key code
    unused(4);
    put(24, 1); // format: depth
    put(32, 1); // bits per pixel
    put(32, 1); // scanline pad
    unused(5);
    put(0x100, 4);    // screen: root window
    put(0x20, 4);     // default colormap
    put(0xffffff, 4); // white pixel
    put(0, 4);        // black pixel
    put(0, 4);        // current input masks
    put(640, 2);      // width
    put(480, 2);      // height
    put(169, 2);      // width in millimetres
    put(127, 2);      // height in millimetres
    put(1, 2);        // installed colormaps, fewest
    put(1, 2);        // and most
    put(0x21, 4);     // root visual
    put(0, 1);        // backing stores
    put(0, 1);        // save unders
    put(24, 1);       // root depth
    put(1, 1);        // depths
    put(24, 1);       // depth: 24
    unused(1);
    put(1, 2); // visuals
    unused(4);
    put(0x21, 4);     // visual: id
    put(4, 1);        // TrueColor
    put(8, 1);        // bits per primary
    put(256, 2);      // colormap entries
    put(0xff0000, 4); // red mask
    put(0x00ff00, 4); // green mask
    put(0x0000ff, 4); // blue mask
    unused(4);
    ssize_t written = ::write(client, reply.data(), reply.size());
    static_cast<void>(written);
}

} // namespace

DisplayStandIn::DisplayStandIn(int firstNumber, Drop drop, int drops) : m_drop(drop), m_drops(drops)
{
    for (int number = firstNumber; number < firstNumber + 100; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
        std::copy(name.cbegin(), name.cend(), address.sun_path + 1);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
            ::listen(fd, 8) == 0) {
            m_listener = fd;
            m_display = ':' + QByteArray::number(number);
            break;
        }
        if (fd >= 0)
            ::close(fd);
    }
    if (listening())
        m_thread = std::thread(&DisplayStandIn::serve, this);
}

DisplayStandIn::~DisplayStandIn()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void DisplayStandIn::serve()
{
    while (!m_stop && (m_drops < 0 || m_dropped < m_drops)) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        if (m_drop == Drop::AfterSetUp)
            answerSetUp(client);
        ::close(client);
        ++m_dropped;
    }
    // Later tries reach whatever listens on the socket file.
    ::close(m_listener.exchange(-1));
}

// bench_first_paint PROGRAM [ARGUMENTS...]: starts PROGRAM on $DISPLAY and
// watches the X server: once the program's first top-level window of at
// least 200 × 200 is mapped, the first drawing inside it (an XDamage report
// on the root window) ends the watch. The program then runs on until its
// resident memory settles (no change above 1 % for a second, at most ten
// seconds): start-up goes on loading what the window needs after its first
// frame. Prints "<ms from launch to that first frame> <the program's RSS in
// KiB then> <its settled RSS in KiB>" and ends the program. Run on a
// private X server without a window manager or compositor, where top-level
// windows are the root's children and drawing into them damages the root.
// Every wait has a bound: a display that never answers the connection, or
// stops answering, ends the run with a line saying so and status 1.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMinSide = 200;
constexpr double kGiveUpMs = 30000;
constexpr int kSettleSampleMs = 100;
constexpr int kSettledSamples = 10;
constexpr int kMaxSettleSamples = 100;
// Connecting is a round trip the client library waits for without a bound.
constexpr unsigned kConnectGiveUpS = 10;
// The whole watch: the first frame's give-up, the settling and the end.
constexpr unsigned kWatchGiveUpS =
    unsigned(kGiveUpMs / 1000) + kMaxSettleSamples * kSettleSampleMs / 1000 + 10;

// What the alarm says and ends, set before it is armed.
const char *volatile g_givenUp = "";
volatile pid_t g_child = 0;

void giveUp(int)
{
    if (g_child > 0)
        kill(g_child, SIGKILL);
    ssize_t written = write(STDERR_FILENO, g_givenUp, std::strlen(g_givenUp));
    static_cast<void>(written);
    _exit(1);
}

// Arms the alarm for seconds, to print said when it rings.
void bound(unsigned seconds, const char *said)
{
    g_givenUp = said;
    alarm(seconds);
}

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long rssKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// The resident memory once it stopped changing: kSettledSamples samples in a
// row within 1 % of each other.
long settledRssKiB(pid_t pid)
{
    std::vector<long> samples;
    for (int i = 0; i < kMaxSettleSamples; ++i) {
        samples.push_back(rssKiB(pid));
        if (samples.size() >= size_t(kSettledSamples)) {
            const auto last = samples.end() - kSettledSamples;
            const auto range = std::minmax_element(last, samples.end());
            if (*range.first > 0 && *range.second - *range.first <= *range.first / 100)
                return *range.second;
        }
        usleep(kSettleSampleMs * 1000);
    }
    return samples.back();
}

bool intersects(int x, int y, int w, int h, const XRectangle &area)
{
    return area.x < x + w && x < area.x + area.width && area.y < y + h && y < area.y + area.height;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_first_paint PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    std::signal(SIGALRM, giveUp);
    static char connectGivenUp[128];
    std::snprintf(connectGivenUp, sizeof connectGivenUp,
                  "bench_first_paint: the X display did not answer within %u s of connecting\n",
                  kConnectGiveUpS);
    bound(kConnectGiveUpS, connectGivenUp);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_first_paint: no X display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "bench_first_paint: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    static char watchGivenUp[256];
    std::snprintf(watchGivenUp, sizeof watchGivenUp,
                  "bench_first_paint: %s's run did not end within %u s (the X display stopped answering, or "
                  "the program would not end); it was killed\n",
                  argv[1], kWatchGiveUpS);
    bound(kWatchGiveUpS, watchGivenUp);
    const double launched = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    g_child = child;

    Window target = 0;
    int tx = 0, ty = 0, tw = 0, th = 0;
    double painted = -1;
    const int fd = ConnectionNumber(display);
    while (painted < 0 && nowMs() - launched < kGiveUpMs) {
        if (!XPending(display)) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            timeval wait{0, 100000};
            select(fd + 1, &readable, nullptr, nullptr, &wait);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "bench_first_paint: %s ended before it painted\n", argv[1]);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !target) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                attributes.width >= kMinSide && attributes.height >= kMinSide) {
                target = event.xmap.window;
                tx = attributes.x;
                ty = attributes.y;
                tw = attributes.width;
                th = attributes.height;
            }
        } else if (event.type == ConfigureNotify && event.xconfigure.window == target) {
            // Moving a mapped window copies its contents, drawn or not: that
            // copy would count as its first frame.
            if (event.xconfigure.x != tx || event.xconfigure.y != ty)
                std::fprintf(stderr,
                             "bench_first_paint: %s moved its window after mapping it; its first frame may "
                             "be counted early\n",
                             argv[1]);
            tx = event.xconfigure.x;
            ty = event.xconfigure.y;
            tw = event.xconfigure.width;
            th = event.xconfigure.height;
        } else if (event.type == damageEvent + XDamageNotify && target) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            if (intersects(tx, ty, tw, th, damage.area))
                painted = nowMs();
        }
    }
    const long rss = painted < 0 ? -1 : rssKiB(child);
    const long settled = painted < 0 ? -1 : settledRssKiB(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    g_child = 0;
    alarm(0);
    XCloseDisplay(display);
    if (painted < 0) {
        std::fprintf(stderr, "bench_first_paint: %s painted no window\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %ld %ld\n", painted - launched, rss, settled);
    return 0;
}

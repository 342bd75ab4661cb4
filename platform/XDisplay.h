#pragma once

#include <QByteArray>

struct xcb_connection_t;

// The X display a program is about to open. Qt ends a start whose display
// cannot be reached with an abort (and a core dump); the programs check first
// and say so in a line of their own.
namespace XDisplay {

// Whether Qt will open an X display for this start: its X platform, chosen by
// default or by name (not another platform, nor a list Qt falls back through).
bool used(int argc, char **argv);
// The display as DISPLAY names it (empty when unset).
QByteArray name();
// Prints one line naming the display that cannot be opened.
void sayUnreachable(const char *program);

// How long a program waits for its display as it starts. Torvale and the
// updater each start the other and quit at once: on an X server without
// other clients the quitting one's connection is the display's last, and the
// server resets just as the started one connects. A few seconds cover a
// reset on a busy machine; a display that stays away is then said in a line.
constexpr int PatienceMs = 5000;

// A connection to the display that the server has answered, tried again for
// up to patienceMs while the display cannot be reached or drops it; nullptr
// when none was made in time, at once when no display is named. An X server
// that resets drops a connection arriving meanwhile, also after answering
// its set-up. screen, when given, takes the screen the display names.
xcb_connection_t *connect(int patienceMs, int *screen = nullptr);

// A connection made before the application object, kept until it exists: the
// display then never loses its last client just as Qt connects. An X server
// without other clients resets when its last client leaves (the program that
// started this one, quitting as it does) and drops a connection that arrives
// meanwhile, so connecting is tried again for a while (see connect()).
class Held final
{
public:
    Held() = default;
    ~Held();
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    // Whether a connection that the server has answered was made within
    // patienceMs.
    bool connect(int patienceMs);
    void release();

private:
    xcb_connection_t *m_connection = nullptr;
};

} // namespace XDisplay

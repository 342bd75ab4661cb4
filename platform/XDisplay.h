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

// A connection made before the application object, kept until it exists: the
// display then never loses its last client just as Qt connects. An X server
// without other clients resets when its last client leaves (the program that
// started this one, quitting as it does) and drops a connection that arrives
// meanwhile, so connecting is tried again for a while.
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

#pragma once

// The user's session bus, which the accessibility bridge (made when the event
// loop starts) and the keychain each open on the GUI thread, waiting there for
// the bus's handshake.
namespace SessionBus {

// Opens the connection on the thread pool, so that both find it open. Only
// where the session names its bus: without an address, opening it may start a
// bus of its own, which is left to those who need one. Call once the
// application object exists.
void connectAside();

} // namespace SessionBus

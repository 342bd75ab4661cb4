#pragma once

// What Qt would otherwise load on the GUI thread on the way to the first
// window, and what it should not load at all.
namespace PluginsAtStart {

// Qt's first network access manager loads every bearer plugin (NetworkManager
// and ConnMan over the system bus, a poller of the interfaces): the "network
// session" layer Qt itself has deprecated, which the request layer never
// uses, and a tenth of the start-up. Call before the first manager is made;
// requests go out as before.
void leaveBearerPluginsUnloaded();

// The first picture read from a file loads every image-format plugin, each
// asked whether it reads PNG before Qt's own reader is used. Starts that on
// the thread pool, while the GUI thread goes on; a picture read meanwhile
// waits for it at most.
void loadImagePluginsAside();

} // namespace PluginsAtStart

#pragma once

// Registers the records of the request layer and of every module with the
// meta-type system. The program registers the request layer's records before
// the login window and calls this once the window is on screen, before any
// module page or the IM library exists; tests that send records through
// queued connections call it too.
void registerMetaTypes();

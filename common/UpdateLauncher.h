#pragma once

#include <QString>

// The hand-over to the updater, the same from start-up and from the user
// centre: Update beside the program, started detached with the absolute
// download folder, the absolute program folder and the archive address.
namespace UpdateLauncher {

// The updater program: "Update" in the program folder unless a test named another.
QString program();
void setProgram(const QString &path);

// Starts the updater for updateUrl and returns whether it runs. An address
// the updater would refuse (UpdateAddress::isAccepted) starts nothing.
// Callers quit only on true: otherwise nobody would be left running. They
// quit at once: the updater waits for an X display that resets as they
// leave it.
bool start(const QString &updateUrl);

} // namespace UpdateLauncher

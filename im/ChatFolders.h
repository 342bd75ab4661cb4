#pragma once

#include <QString>

// The chat's local folders. Other modules that send or keep chat files use
// the same ones.

// The "fileDir" setting followed by "/".
QString chatFileRootDir();

// The user's folder of sent chat files (copies, video covers, screenshots),
// created when missing, ending with "/"; "" when the user has no realname,
// and then nothing is written.
QString chatSendDir();

#pragma once

#include <QString>

// The folder of the signed-in user's work-record attachments ("fileDir" +
// "/" + realname + "/workRecord/"), created when missing; "" (and nothing
// created) while the user has no realname.
QString getWorkRecordDir();

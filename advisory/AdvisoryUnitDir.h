#pragma once

#include <QString>

// The folder of the signed-in user's advisory-unit attachments ("fileDir" +
// "/" + realname + "/aadvisoryUnit/"), created when missing; "" (and nothing
// created) while the user has no realname.
QString getAdvisoryUnitDir();

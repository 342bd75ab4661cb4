#pragma once

#include <QLoggingCategory>

// "torvale.updater": what the update run did, silent below warnings unless
// switched on with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

/*
 * Gives the declared logging categories their one definition, which every file including the
 * header shares.
 */
#include "common/LogCategories.h"

Q_LOGGING_CATEGORY(lcNet, "torvale.net", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "torvale.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcIm, "torvale.im", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLogin, "torvale.login", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "torvale.app", QtWarningMsg)

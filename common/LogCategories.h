#pragma once

#include <QLoggingCategory>

// The program's diagnostic output. Every category is silent below warnings
// unless switched on, e.g. QT_LOGGING_RULES="torvale.*=true" or
// "torvale.net.debug=true"; what the request layer logs is masked (LogMask).
Q_DECLARE_LOGGING_CATEGORY(lcNet)   // "torvale.net": requests, replies, transfers
Q_DECLARE_LOGGING_CATEGORY(lcStore) // "torvale.store": the transfer store
Q_DECLARE_LOGGING_CATEGORY(lcIm)    // "torvale.im": the IM wrapper
Q_DECLARE_LOGGING_CATEGORY(lcLogin) // "torvale.login": login, registration, keychain, WeChat page
Q_DECLARE_LOGGING_CATEGORY(lcApp)   // "torvale.app": start-up, main window, shared widgets

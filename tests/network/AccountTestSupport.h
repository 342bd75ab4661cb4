#pragma once

#include "common/ToolTips.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

// The one-line tip as the account dialogs' tests see it.
namespace AccountTestSupport {

inline ToolTips *tipWindow()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *tip = qobject_cast<ToolTips *>(widget))
            return tip;
    }
    return nullptr;
}

// Hides the tip so that the next one can be told apart.
inline void clearTip()
{
    if (ToolTips *tip = tipWindow())
        tip->hide();
}

// The text of the tip on screen, empty when none is shown.
inline QString tipText()
{
    ToolTips *tip = tipWindow();
    if (!tip || !tip->isVisible())
        return QString();
    return tip->findChild<QLabel *>(QStringLiteral("label_msg"))->text();
}

// "info", "warning" or "error" for the tip on screen.
inline QString tipType()
{
    ToolTips *tip = tipWindow();
    if (!tip || !tip->isVisible())
        return QString();
    return tip->findChild<QLabel *>(QStringLiteral("label_msg_icon"))->property("type").toString();
}

} // namespace AccountTestSupport

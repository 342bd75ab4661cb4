#pragma once

#include "common/ToolTips.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

// Reads the program's one tip window and busy indicator, through which the
// widgets and the request layer tell the user what happened.
namespace TipProbe {

inline ToolTips *tipWindow()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *tip = qobject_cast<ToolTips *>(widget))
            return tip;
    }
    return nullptr;
}

inline QLabel *tipLabel()
{
    ToolTips *tip = tipWindow();
    return tip ? tip->findChild<QLabel *>(QStringLiteral("label_msg")) : nullptr;
}

// The text of the latest tip, even when it has gone again.
inline QString lastTip()
{
    QLabel *label = tipLabel();
    return label ? label->text() : QString();
}

// The text of the tip on screen, empty when none is shown.
inline QString tipText()
{
    ToolTips *tip = tipWindow();
    return tip && tip->isVisible() ? lastTip() : QString();
}

// "info", "warning" or "error" for the tip on screen.
inline QString tipType()
{
    ToolTips *tip = tipWindow();
    if (!tip || !tip->isVisible())
        return QString();
    return tip->findChild<QLabel *>(QStringLiteral("label_msg_icon"))->property("type").toString();
}

// Forgets the latest tip, so that the next one can be told apart.
inline void clearTip()
{
    if (QLabel *label = tipLabel())
        label->clear();
    if (ToolTips *tip = tipWindow())
        tip->hide();
}

inline bool busyIndicatorVisible()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == QLatin1String("DlgProgress"))
            return widget->isVisible();
    }
    return false;
}

} // namespace TipProbe

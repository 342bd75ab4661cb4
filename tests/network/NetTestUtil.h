#pragma once

#include <QApplication>
#include <QLabel>
#include <QWidget>

// Reads the shared tip window and busy indicator that the request layer uses
// to tell the user about failures.
namespace NetTestUtil {

inline QWidget *topLevel(const QString &objectName)
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == objectName)
            return widget;
    }
    return nullptr;
}

inline QLabel *tipLabel()
{
    QWidget *tips = topLevel(QStringLiteral("ToolTips"));
    return tips ? tips->findChild<QLabel *>(QStringLiteral("label_msg")) : nullptr;
}

inline QString tipText()
{
    QLabel *label = tipLabel();
    return label ? label->text() : QString();
}

inline void clearTip()
{
    if (QLabel *label = tipLabel())
        label->clear();
}

inline bool busyIndicatorVisible()
{
    QWidget *progress = topLevel(QStringLiteral("DlgProgress"));
    return progress && progress->isVisible();
}

} // namespace NetTestUtil

/*
 * Swaps the icon whenever the checked state changes, from two paths settled in the constructor.
 */
#include "common/ToolButton.h"

namespace {
const QString kRightArrow = QStringLiteral(":/images/toolbar/right.png");
const QString kDownArrow = QStringLiteral(":/images/toolbar/down.png");
} // namespace

ToolButton::ToolButton(const QString &text, QWidget *parent, int style, const QString &iconPath,
                       const QString &checkedIconPath)
    : QToolButton(parent), m_iconPath(iconPath), m_checkedIconPath(checkedIconPath)
{
    setText(text);
    setToolButtonStyle(static_cast<Qt::ToolButtonStyle>(style));
    setCheckable(true);

    if (style == Qt::ToolButtonTextBesideIcon) {
        // The icon goes to the right of the text.
        setLayoutDirection(Qt::RightToLeft);
        // An empty iconPath also overrides the caller's checkedIconPath: the arrow is used even if
        // one was given.
        if (m_iconPath.isEmpty())
            m_checkedIconPath = kRightArrow;
    } else if (m_iconPath.isEmpty()) {
        m_checkedIconPath = kDownArrow;
    }

    // An empty path gives a null icon, so the button shows only its text until it is checked.
    setIcon(QIcon(m_iconPath));
    connect(this, &QToolButton::toggled, this, &ToolButton::slotToggled);
}

void ToolButton::slotToggled(bool checked)
{
    setIcon(QIcon(checked ? m_checkedIconPath : m_iconPath));
}

#pragma once

#include <QToolButton>

// A checkable tool button showing one icon unchecked and another checked.
class ToolButton : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY(ToolButton)

public:
    // style is a Qt::ToolButtonStyle. Without an unchecked icon the button
    // shows none unchecked and an arrow checked: pointing right beside the
    // text, down otherwise.
    ToolButton(const QString &text, QWidget *parent, int style, const QString &iconPath,
               const QString &checkedIconPath);

public slots:
    void slotToggled(bool checked);

private:
    QString m_iconPath;
    QString m_checkedIconPath;
};

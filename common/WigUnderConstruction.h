#pragma once

#include <QWidget>

// What a module page shows until the module is built: its icon, its title
// and a short note.
class WigUnderConstruction final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigUnderConstruction)

public:
    WigUnderConstruction(const QString &title, QWidget *parent);
};

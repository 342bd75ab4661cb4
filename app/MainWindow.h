#pragma once

#include <QMainWindow>

// The frameless top-level window's base: asks the window system to keep
// its shadow around the window.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(MainWindow)

public:
    explicit MainWindow(QWidget *parent = nullptr);
};

/*
 * Asks for the system shadow only where window composition is enabled.
 */
#include "app/MainWindow.h"

#include "platform/WindowFrame.h"

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    if (WindowFrame::compositionEnabled())
        WindowFrame::keepSystemShadow(this);
}

#include "platform/WindowFrame.h"

namespace WindowFrame {

bool compositionEnabled()
{
    return false;
}

void keepSystemShadow(QWidget *) {}

} // namespace WindowFrame

/*
 * Scales frame sizes: 333 at 96 DPI gives 319, not 320.
 */
#include "common/FrameScale.h"

QSize scaleFrameSize(const QSize &size, double dpi)
{
    return QSize(static_cast<int>(size.width() * dpi / 100), static_cast<int>(size.height() * dpi / 100));
}

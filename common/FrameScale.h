#pragma once

#include <QSize>

// Dialog frames are drawn for 100 logical DPI: their fixed size is the form's
// size × dpi / 100, each side truncated.
QSize scaleFrameSize(const QSize &size, double dpi);

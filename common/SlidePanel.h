#pragma once

#include "common/Global.h"

#include <QRect>

class QWidget;

// A panel that covers its host page when shown and otherwise waits beside
// it, out of sight, one host width to the right.
namespace SlidePanel {

QRect outside(const QWidget *host);
// Slides panel in from beside host until it covers host.
void slideIn(QWidget *panel, const QWidget *host, int durationMs = Global::slideMs);
// Slides panel out to beside host, where it is hidden.
void slideOut(QWidget *panel, const QWidget *host, int durationMs = Global::slideMs);

} // namespace SlidePanel

/*
 * Both slides animate between the host's own rectangle and outside(), in opposite directions.
 */
#include "common/SlidePanel.h"

#include <QWidget>

namespace SlidePanel {

// For a host 300 wide, x is 600: a gap of 300 past its right edge.
QRect outside(const QWidget *host)
{
    return QRect(2 * host->width(), 0, host->width(), host->height());
}

void slideIn(QWidget *panel, const QWidget *host, int durationMs)
{
    Global::instance()->animateGeometry(panel, outside(host), host->rect(), durationMs);
}

void slideOut(QWidget *panel, const QWidget *host, int durationMs)
{
    Global::instance()->animateGeometry(panel, host->rect(), outside(host), durationMs);
}

} // namespace SlidePanel

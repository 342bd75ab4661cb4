/*
 * Swaps the frame's own style sheet; the selector matches only a QFrame whose object name is
 * "frame".
 */
#include "schedule/WeekRowHover.h"

#include <QFrame>

void setWeekRowHover(QFrame *frame, bool hover)
{
    frame->setStyleSheet(hover ? QStringLiteral("QFrame#frame{background:rgb(248,248,249);}")
                               : QStringLiteral("QFrame#frame{background:rgb(255,255,255);}"));
}

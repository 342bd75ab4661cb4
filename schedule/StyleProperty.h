#pragma once

#include <QVariant>

class QWidget;

// Sets a dynamic property the style sheets select on and re-polishes the
// widget, so the new look shows at once.
void setStyleProperty(QWidget *widget, const char *name, const QVariant &value);

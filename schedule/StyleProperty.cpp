/*
 * Qt does not re-evaluate property selectors when a property changes, hence the unpolish and
 * polish after setting it.
 */
#include "schedule/StyleProperty.h"

#include <QStyle>
#include <QWidget>

void setStyleProperty(QWidget *widget, const char *name, const QVariant &value)
{
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

/*
 * The base class does the work; this only picks its DeleteAtRight buttons.
 */
#include "marketplace/DeleteDelegate.h"

DeleteDelegate::DeleteDelegate(QObject *parent) : ModifyDeleteDelegate(parent, Buttons::DeleteAtRight) {}

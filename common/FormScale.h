#pragma once

class QWidget;

// A form laid out in Designer holds pixel sizes for a 96 DPI screen: every
// fixed, least and greatest size of its widgets (none, 0 and "any" kept),
// its own size, each layout's margins and spacings and each spacer's size,
// scaled as scaleByDpi scales them, and the pixel sizes of the style sheets
// its widgets carry as the application's sheet is scaled. Called right after setupUi, before the
// form's code sets sizes of its own (already scaled) or takes in other
// forms, which scale themselves.
void scaleFormByDpi(QWidget *form);
void scaleFormByDpi(QWidget *form, double dpi);

#pragma once

class QApplication;

// The program has no "what's this" help: several forms and item models keep
// record ids and local paths in a widget's whatsThis or an item's WhatsThis
// role as data, and Qt would show that text (as rich text when it looks like
// markup, loading any picture it names) on Shift+F1 or in "what's this"
// mode. Installed once, application-wide, at start.
namespace NoWhatsThis {

void install(QApplication *app);

} // namespace NoWhatsThis

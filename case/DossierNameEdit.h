#pragma once

class QLineEdit;

// Switches a dossier catalogue name field between its read-only look and the
// editing look (the "status" property the style sheet keys on); editing
// enables the field and gives it the focus.
void setDossierNameEditing(QLineEdit *edit, bool editing);

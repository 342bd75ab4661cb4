/*
 * Puts a name field into or out of editing, with the focus set last because a disabled field
 * cannot take it.
 */
#include "case/DossierNameEdit.h"

#include "common/UiUtils.h"

#include <QLineEdit>

void setDossierNameEditing(QLineEdit *edit, bool editing)
{
    edit->setProperty("status", editing ? "edit" : "normal");
    // A changed property alone does not make Qt apply the matching style rules.
    repolishWidget(edit);
    edit->setEnabled(editing);
    if (editing)
        edit->setFocus();
}

#pragma once

#include <QString>

// The links through which a picture stored without its format's ending (a
// chat picture kept under its id) is handed to the desktop under one. They
// live in a folder of the program's own, never beside the picture: the
// folders that hold received files take the names peers choose, and a link
// there could be written through, or taken for a file that arrived.
namespace OpenedPictures {

// The folder of the links: the user's cache folder for the program +
// "/openedPictures" unless set. Nothing else is kept there.
QString folder();
// Tests keep the links in a folder of their own.
void setFolder(const QString &folder);

// A link to picture named for format, made in folder(); a link made
// before to the same picture serves again, and a name that something else
// holds there is passed over for another. "" when no link could be made,
// and when folder() is itself a link.
// The links go when the program quits.
QString linkTo(const QString &picture, const QString &format);

// Removes the links and their folder: when the program quits, and at
// start-up what an earlier run that ended abruptly left. Nothing when
// folder() is itself a link.
void removeAll();

} // namespace OpenedPictures

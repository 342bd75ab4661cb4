#pragma once

class QPoint;
class QString;

// The folder into which documents dragged out of a document view were let
// go: "" when the release happened over one of the program's own windows or
// over nothing that names an existing folder.
QString dragOutFolder(const QPoint &globalPos);

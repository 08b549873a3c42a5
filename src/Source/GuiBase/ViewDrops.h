#pragma once

#include <QString>
#include <QStringList>

class QMimeData;
class QObject;

namespace Quilvane {

// What the 3D and 2D windows read from a drop.

// Whether the drop comes from the desktop or a browser (URLs or HTML)
// rather than from the program's own lists.
bool IsFileDrop(const QMimeData* data);
// The first of the drop's URLs that names a local regular file; empty for
// none. HTML text and remote addresses are never taken as a path: they come
// from outside the program.
QString GetDroppedFilePath(const QMimeData* data);
// Every URL of the drop that names a local regular file, in the drop's
// order; the same rule as above.
QStringList GetDroppedFilePaths(const QMimeData* data);
// The file name's text after its last dot, lower-cased; empty without one.
QString GetDropExtension(const QString& path);
// The kinds of file the main window opens when one is dropped on a view;
// some follow the feature switches of the Library.
bool IsOpenableDropExtension(const QString& extension);
// The list index an internal drag carries under the format (an element
// type code as decimal text), as decimal text; false when the format is
// absent or its text is empty or not a non-negative number.
bool ReadDropIndex(const QMimeData* data, const QString& format, int& index);
// Whether an internal drag comes from the fabric list's item widget.
bool IsDragFromFabricList(const QObject* source);

} // namespace Quilvane

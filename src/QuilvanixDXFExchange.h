#pragma once

#include <QString>

namespace Quilvane {

class Quilvanix;

// The window's refresh of the garment from its changed DXF file: the
// patterns of the file's piece names are rebuilt and the new pieces added,
// as one "Refresh DXF" step. False when the file could not be read or the
// window has no pattern editor.
bool RefreshPatternsFromDxfFile(Quilvanix& window, const QString& path);

} // namespace Quilvane

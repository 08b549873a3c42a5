#pragma once

#include <QString>

namespace Quilvane {

// How a garment, pattern-and-cloth stream, DXF or AMX file enters the
// pattern editor. The garment reader uses the add and block flags, the load
// kind and the path; the other imports add their own fields.
struct DXFImportOption {
    // Add the file's garment to the open one instead of opening it.
    bool add = false;
    // Also read the file's pattern blocks.
    bool blocks = false;
    // 0 pattern-and-cloth stream, 1 DXF, 2 AMX; the garment reader takes 0.
    int loadKind = 0;
    // The file read; its folder holds the files stored beside it.
    QString filePath;
};

} // namespace Quilvane

#pragma once

#include <QString>

#include "Simulation/Base/MathTypes.h"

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

    // As a garment load context (filled by the scene graph before a garment
    // file is read): the caller's load type, whether the file's modular
    // template replaces the editor's, the garment code of the package (0
    // when unavailable), the path as the caller gave it, and the placement
    // offset, whose x and y are the 2D placement when explicitOffset is set.
    int loadType = 0;
    bool modularTemplate = true;
    int garmentCode = 0;
    int reserved = 0;
    QString givenPath;
    vec3 offset = vec3(0.0f, 0.0f, 0.0f);
    bool explicitOffset = false;
};

} // namespace Quilvane

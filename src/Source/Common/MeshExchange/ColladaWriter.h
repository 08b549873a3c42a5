#pragma once

// Writes an exported mesh as a COLLADA 1.4.1 document: Y up, lengths in
// metres, one geometry per part with a triangle list per face group and one
// Lambert effect per material, all placed at the scene's root.

#include <QString>

namespace Quilvane {

struct ExportedMesh;

class ColladaWriter {
public:
    // How many metres one unit of the exported positions is: the program's
    // lengths are millimetres.
    static constexpr double kMetresPerUnit = 0.001;

    // The document at path, written through a temporary that replaces the
    // file only when all of it was written. Positions are converted to
    // metres. False (error set, the old file untouched) when the record is
    // inconsistent or writing fails.
    static bool Write(const QString& path, const ExportedMesh& mesh, QString* error);
};

} // namespace Quilvane

#pragma once

// Writes an exported mesh as Wavefront OBJ text with its MTL material file.

#include <QString>

namespace Quilvane {

struct ExportedMesh;

// The OBJ file at path: "mtllib" naming mtlFileName (none when empty), then
// per part "g", its "v", "vt" and "vn" records and, per face group,
// "usemtl" and its triangles. Indices count from 1 over the whole file; LF
// line ends, numbers in the C locale. Written through a temporary that
// replaces the file only when all of it was written; false (error set, the
// old file untouched) when the record is inconsistent or writing fails.
bool WriteObjFile(const QString& path, const ExportedMesh& mesh, const QString& mtlFileName, QString* error);
// The MTL file at path: one "newmtl" block per material, written the same
// way; a record without materials still gets a (blank) file, since the OBJ
// names it.
bool WriteMtlFiles(const QString& path, const ExportedMesh& mesh, QString* error);

} // namespace Quilvane

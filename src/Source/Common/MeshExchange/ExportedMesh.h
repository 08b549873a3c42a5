#pragma once

// What a mesh file export writes, gathered once from the render shapes so
// that every writer (OBJ, COLLADA) writes the same vertices, faces and
// materials in the same order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"

class QSaveFile;

namespace Quilvane {

class MatShape;
struct MeshExchangeOption;
struct MeshExportOptions;

// One material of the export: a fabric's look as the writers give it.
struct ExportedMaterial {
    // Unique within the export and free of blanks, so that "usemtl" and XML
    // ids can carry it.
    QString name;
    vec3 diffuse{0.8f, 0.8f, 0.8f};
    float opacity = 1.0f;
};

// The triangles of one part drawn with one material.
struct ExportedFaceGroup {
    // Index into ExportedMesh::materials; -1 for none.
    int material = -1;
    // Three vertex indices a triangle, into the part's arrays.
    std::vector<uint32_t> triangles;
};

// One exported shape. Normals and texture coordinates are either empty or
// exactly one per position, so one index serves all three.
struct ExportedPart {
    QString name;
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> texCoords;
    std::vector<ExportedFaceGroup> groups;
};

struct ExportedMesh {
    std::vector<ExportedPart> parts;
    std::vector<ExportedMaterial> materials;

    size_t TriangleCount() const;
    size_t PositionCount() const;
    // The box around every position; false (outputs untouched) without any.
    bool Bounds(vec3& lowest, vec3& highest) const;
    // Appends the material and returns its index. Its name is made fit for
    // the files (ExportName) and unique: a later one of the same name gets
    // "_2", "_3" ... so that no two fabrics share a material statement.
    int AddMaterial(ExportedMaterial material);
    // False when a face names a vertex or material that is not there, or an
    // attribute list has a count other than the positions' (a writer then
    // refuses the record rather than write a broken file).
    bool IsConsistent() const;
};

// The export's scale, axes and unified-texture choice of the exchange options,
// as the shape gathering of every mesh and scene export takes them.
MeshExportOptions MakeMeshExportOptions(const MeshExchangeOption& options);

// The shapes in order, each as one part: its placed positions with the
// export's scale and axes, its normals and export texture coordinates when
// there is one per position, and one face group per triangle mesh with the
// mesh's material. Meshes that are not triangle lists, indices beyond the
// positions and shapes without positions are left out (with a log line).
ExportedMesh GatherExportedMesh(const std::vector<MatShape*>& shapes, const MeshExportOptions& options);

// The same for the render shapes among the exchange options' objects, in
// their order, with the options' scale, axes and unified-texture choice.
ExportedMesh GatherExportedMesh(const MeshExchangeOption& options);

// The start of every mesh file export: refuses an inconsistent mesh, then opens
// the file (named by its file name) for writing. False, with error telling
// why, when nothing is to be written.
bool OpenMeshExportFile(QSaveFile& file, const ExportedMesh& mesh, QString* error);

// A name fit for OBJ statements and XML ids: blanks and controls become "_".
QString ExportName(const QString& name, const QString& fallback);

} // namespace Quilvane

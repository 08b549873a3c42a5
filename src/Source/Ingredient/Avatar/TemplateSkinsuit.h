#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Mesh.h"

namespace Quilvane {

class Mesh3D;
class Pattern;

// One point bound to a triangle of a mesh (16 bytes in binding files):
// point = (1 − b1 − b2)·V0 + b1·V1 + b2·V2 + d·N, with V the corners and N
// the unit normal of triangle t (a whole number stored as a float, read by
// truncation).
struct SkinBindingRecord {
    float b1 = 0.0f;
    float b2 = 0.0f;
    float d = 0.0f;
    float t = 0.0f;
};

// The triangle mesh of the template skinsuit that automatic draping fits to
// avatars. It is read from a minimal OBJ text: "v x y z" lines give
// vertices, "f a b c" lines (1-based vertex numbers) give triangles, every
// other line is ignored. The faces after each run of vertex lines form one
// group (one per garment pattern the template was made from).
class TemplateSkinsuit : public Mesh {
public:
    TemplateSkinsuit() = default;
    ~TemplateSkinsuit() override = default;

    // Reads the file; true when at least one face was read, and the mesh and
    // its groups are then replaced. A file that does not open prints
    // "file stream is not open : <path>"; on every failure nothing changes.
    bool ReadObj(const QString& path);
    // The same from text in memory. A text without faces prints the vertex
    // and triangle counts. Lines with fewer than three numbers, numbers that
    // do not parse or are not finite, and vertex numbers outside the vertex
    // list fail the read (a warning names the line); a face entry written
    // "v/vt/vn" takes its vertex number.
    bool ReadObjText(const QByteArray& text);

    // Each group's centre: the unweighted mean of its triangle centres ((0,
    // 0, 0) for an empty group). None when fewer than two group starts.
    void ComputeGroupCentres();
    // Normals, then group centres, after the vertex positions changed.
    void RefreshGeometry();
    // The triangle whose centre (mean of its corners) lies nearest to the
    // point; the lowest number among equals, 0 for a mesh without triangles.
    int FindNearestTriangle(const vec3& point) const;
    // Each record rebuilt on this mesh into out[i]. False, with out
    // untouched, when n is negative or some record names no triangle of the
    // mesh or carries a value that is not finite.
    bool RebuildPoints(const SkinBindingRecord* records, int n, vec3* out) const;

    // The first triangle of each group followed by the triangle count:
    // group g spans [starts[g], starts[g + 1]).
    const std::vector<int32_t>& GetGroupStarts() const { return groupStarts; }
    const std::vector<vec3>& GetGroupCentres() const { return groupCentres; }
    int GetGroupCount() const { return groupStarts.size() < 2 ? 0 : static_cast<int>(groupStarts.size() - 1); }

    // Largest template file read.
    static constexpr int64_t kMaxFileSize = int64_t(1) << 28;

private:
    vec3 TriangleCentre(uint32_t t) const;

    std::vector<int32_t> groupStarts;
    std::vector<vec3> groupCentres;
};

// True when the mesh has exactly the reference template's 1755 vertices and
// 2862 triangles.
bool IsReferenceSkinsuitSize(const Mesh* mesh);

// The folder of the template file and of the binding files: "Preset/
// Skinsuit/" in the read-only data folder (the application folder when
// there is none); ends with "/".
QString GetTemplateSkinsuitFolder();

// The two process-wide skinsuits, both read from "skinsuit.tss" of the
// template folder: the avatar skinsuit (fitted to the current avatar) and
// the garment skinsuit (positions stored with a loaded garment). Null until
// read. Load replaces both: a failed read deletes that skinsuit and leaves
// its slot empty, and a failure of the first skips the second (a missing
// file is not read at all). True when both were read.
bool LoadTemplateSkinsuits();
// Deletes both and empties the slots.
void DeleteTemplateSkinsuits();
TemplateSkinsuit* GetAvatarSkinsuit();
TemplateSkinsuit* GetGarmentSkinsuit();

// Name order with a trailing number compared as a number: the texts before
// the trailing runs of digits by the locale, then the numbers (none counts
// as 0), so "Sleeve_2" comes before "Sleeve_10".
bool NaturalNameLess(const QString& a, const QString& b);
bool ComparePatternNames(const Pattern* a, const Pattern* b);
// The template OBJ of the meshes in order: per mesh its 3D vertices
// ("v x y z", 6 significant digits) and triangles ("f a b c", numbered on
// from the vertices of the meshes before, from 1). Read back, each mesh
// with triangles is one group.
QByteArray MakeTemplateSkinsuitObjText(const std::vector<const Mesh3D*>& meshes);
// The template OBJ of every pattern of the document in ComparePatternNames
// order; false without a pattern or when the file could not be written
// (the old file then stays).
bool WriteTemplateSkinsuitObj(const QString& path);

} // namespace Quilvane

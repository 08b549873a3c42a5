#pragma once

// Reader of Wavefront OBJ text: positions, normals, texture coordinates,
// groups and faces, enough to build cloth and render meshes from a model.
// The MTL libraries that mtllib statements name are read into the loader's
// material library, and each mesh gets the index of its material by name.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Common/MeshExchange/MtlLoader.h"
#include "Source/Common/MeshExchange/ObjMesh.h"

namespace Quilvane {

class Mesh;
class ObjArchive;

// How the positions of a read are placed: which component of a record
// becomes x, y and z (0, 1, 2), negated or not; with autoUnits a unit factor
// chosen from the model's size in place of the scale; a transform applied
// last.
struct ObjReadOptions {
    bool autoUnits = false;
    unsigned int axisX = 0;
    unsigned int axisY = 1;
    unsigned int axisZ = 2;
    bool negateX = false;
    bool negateY = false;
    bool negateZ = false;
    std::optional<mat4> transform;
};

class ObjLoader {
public:
    // Reading modes: 0 general, 1 trim reading (group tags " SIM_MESH" and
    // " SIM_BIND" give meshes their role).
    enum Mode { GeneralMode = 0, TrimMode = 1 };

    ObjLoader() = default;
    // Reads the file, or the OBJ model of a zip archive (its files are
    // taken out into a temporary folder that lives as long as the loader
    // and its copies); IsLoaded tells whether it succeeded. Positions are
    // multiplied by scale. With loadMaterials the MTL files that mtllib
    // statements name (beside the OBJ file) are read.
    // With showProgress (general mode only) the read reports "Loading OBJ"
    // through the Library's progress.
    explicit ObjLoader(const QString& path, float scale = 1.0f, int mode = GeneralMode, bool loadMaterials = true,
                       bool showProgress = false);
    // Reads the file with the placement options; scale is ignored with
    // autoUnits.
    ObjLoader(const QString& path, float scale, const ObjReadOptions& options, int mode = GeneralMode,
              bool loadMaterials = true, bool showProgress = false);
    // Wraps a solver triangle mesh: its positions and vertex normals, and one
    // mesh of its triangles whose normal indices are its position indices.
    // A mesh without a vertex or a triangle gives an empty record, not loaded.
    explicit ObjLoader(const Mesh& mesh);
    virtual ~ObjLoader() = default;

    // Maps the axes of every position and normal, reverses the corner order
    // of every face when the mapping mirrors the model, applies the unit
    // factor and the transform; indices are clamped again afterwards.
    void ApplyReadOptions(const ObjReadOptions& options);
    // Whether the axis choice mirrors the model: an odd permutation, flipped
    // once by each negated axis.
    static bool IsMirroringAxisMap(const ObjReadOptions& options);
    // The unit factor for a model whose largest extent is size (1 above 200
    // or for no positions).
    static double UnitFactorForSize(double size);

    // Centre of the PULLER_POSITION quad of a general read; (0, 0, 0) until
    // one is read, (0, 0, 5) when its quad could not be read.
    const vec3& GetPullerPosition() const { return pullerPosition; }
    // Puller position (0, 0, 0), no tag pending, loaded cleared.
    void ResetPuller();
    // Whether a triangle of a plain mesh meets the ray from the origin along
    // +y (the meshes must be triangulated).
    bool HitsPositiveYAxis() const;

    // Reads OBJ text held in memory (file path left as it is). A text that
    // holds no face, or a mesh without a corner, fails with the error text
    // set and nothing shown; Show is the caller's. mtllib statements are
    // read from the folder given (ending in "/"); none when it is empty.
    bool ReadText(const QByteArray& text, float scale = 1.0f, int mode = GeneralMode,
                  const QString& materialFolder = QString(), bool showProgress = false);

    // The percentage shown after reading offset bytes of size: 80 at the
    // end; -1 (nothing shown) for an empty text, which has no fraction.
    static int ProgressPercent(int64_t offset, int64_t size);
    // Statements read between two progress reports.
    static constexpr int kProgressInterval = 200;

    bool IsLoaded() const { return loaded; }
    // The reason of the last failed read (empty after a success).
    const QString& GetError() const { return error; }
    const QString& GetFilePath() const { return filePath; }
    // A warning of a read that succeeded (texture coordinates that did not
    // match the corners and were dropped); empty when there was none.
    const QString& GetWarning() const { return warning; }
    const MtlLoader& GetMaterialLibrary() const { return materialLibrary; }

    const std::vector<vec3>& GetPositions() const { return positions; }
    const std::vector<vec2>& GetTexCoords() const { return texCoords; }
    const std::vector<vec3>& GetNormals() const { return normals; }
    const std::vector<ObjMesh>& GetMeshes() const { return meshes; }
    std::vector<ObjMesh>& GetMeshes() { return meshes; }

    // Triangulate on every mesh in order; false at the first that fails.
    bool TriangulateMeshes();
    // Number of faces of all meshes, or of the simulation meshes only
    // (after triangulation: the triangle count).
    size_t CountFaces(bool simulationOnly) const;

    // Adds the mesh's position indices (whole triangles) to the map and
    // renumbers it: each key's value is its rank in ascending order.
    void CollectPositionIndices(const ObjMesh& mesh, std::map<int, int>& compaction) const;
    void CollectNormalIndices(const ObjMesh& mesh, std::map<int, int>& compaction) const;
    void CollectTexcoordIndices(const ObjMesh& mesh, std::map<int, int>& compaction) const;
    // One position per key, in ascending key order (keys outside the
    // positions give (0, 0, 0); the same for the other gathers).
    std::vector<vec3> GatherPositions(const std::map<int, int>& compaction) const;
    std::vector<vec3> GatherNormals(const std::map<int, int>& compaction) const;
    std::vector<vec2> GatherTexcoords(const std::map<int, int>& compaction) const;
    // For each entry in order, its value in the mesh's vertex map; entries
    // absent from the map are left out.
    std::vector<int> MapPositionIndices(const ObjMesh& mesh, const std::vector<int>& indices) const;
    // The position indices of the first mesh that the second uses too.
    std::set<int> SharedPositionsOfMeshes(const ObjMesh& first, const ObjMesh& second) const;
    // For every pair of meshes (i < j) sharing positions, those positions
    // in ascending order.
    std::map<std::pair<int, int>, std::vector<int>> FindSharedPositions() const;
    // Bounding box of the positions the plain meshes use; false when there
    // is no plain mesh (the box stays inverted for plain meshes without
    // corners).
    bool GetPlainMeshBounds(vec3& minimum, vec3& maximum) const;

    // Replaces indices that do not name a position (texture coordinate,
    // normal) by 0; a group's per-corner lists of an attribute the file has
    // none of are emptied.
    void ClampIndices();

    // Longest group, material or library name kept; longer names are cut
    // (the rest of their line is skipped).
    static constexpr int kMaxNameLength = 64 * 1024;
    // Largest OBJ file read.
    static constexpr int64_t kMaxFileSize = int64_t(1) << 30;

private:
    bool loaded = false;
    MtlLoader materialLibrary;
    // The files taken out of an archive, kept for the materials' maps.
    std::shared_ptr<ObjArchive> archive;
    QString error;
    QString warning;
    QString filePath;
    std::vector<vec3> positions;
    std::vector<vec2> texCoords;
    std::vector<vec3> normals;
    std::vector<ObjMesh> meshes;
    vec3 pullerPosition = vec3(0.0f, 0.0f, 0.0f);
    bool pullerPending = false;
    bool pullerFailed = false;
};

} // namespace Quilvane

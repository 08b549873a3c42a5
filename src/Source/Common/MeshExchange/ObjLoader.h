#pragma once

// Reader of Wavefront OBJ text: positions, normals, texture coordinates,
// groups and faces, enough to build cloth and render meshes from a model.
// Materials are not read here (their statements are skipped).

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// One group of faces of an OBJ file (faces under the same group and
// material name), with corners indexing the loader's positions.
class ObjMesh {
public:
    // Roles carried by group tags in trim reading.
    enum Role { SimulationMesh = 0, BindingMesh = 1, PlainMesh = 2 };

    ObjMesh() = default;
    virtual ~ObjMesh() = default;
    ObjMesh(const ObjMesh&) = default;
    ObjMesh& operator=(const ObjMesh&) = default;

    // Fan triangulation around each face's first corner; triangles with two
    // equal corners and faces under three corners are left out. False (mesh
    // unchanged) when the mesh has no corner at all.
    bool Triangulate();
    // A copy in triangles, as Triangulate gives them (no faces when the mesh
    // has no corner).
    ObjMesh Triangulated() const;
    // Appends the other mesh's faces (taking its material and role when this
    // mesh has none yet); nothing when the roles differ.
    void Append(const ObjMesh& other);
    // Material index −1 and plain role; the faces stay.
    void Reset();
    // Each index that is a key becomes its value.
    void RemapPositionIndices(const std::map<int, int>& compaction);

    // After Triangulate: the number of triangles.
    size_t GetFaceCount() const { return faceSizes.size(); }

    QString materialName;
    int materialIndex = -1;
    std::vector<int> faceSizes;
    // One per corner, 0-based into the loader's positions.
    std::vector<int> positionIndices;
    // One per corner into the loader's texture coordinates (normals), or
    // empty when no corner of the group names one; a corner that names none
    // while others do takes 0.
    std::vector<int> texCoordIndices;
    std::vector<int> normalIndices;
    std::map<int, int> vertexMap;
    int role = PlainMesh;
};

class ObjLoader {
public:
    // Reading modes: 0 general, 1 trim reading (group tags " SIM_MESH" and
    // " SIM_BIND" give meshes their role).
    enum Mode { GeneralMode = 0, TrimMode = 1 };

    ObjLoader() = default;
    // Reads the file; IsLoaded tells whether it succeeded. Positions are
    // multiplied by scale.
    explicit ObjLoader(const QString& path, float scale = 1.0f, int mode = GeneralMode);
    virtual ~ObjLoader() = default;

    // Reads OBJ text held in memory (file path left as it is). A text that
    // holds no face, or a mesh without a corner, fails with the error text
    // set and nothing shown; Show is the caller's.
    bool ReadText(const QByteArray& text, float scale = 1.0f, int mode = GeneralMode);

    bool IsLoaded() const { return loaded; }
    // The reason of the last failed read (empty after a success).
    const QString& GetError() const { return error; }
    const QString& GetFilePath() const { return filePath; }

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
    // One position per key, in ascending key order (keys outside the
    // positions give (0, 0, 0)).
    std::vector<vec3> GatherPositions(const std::map<int, int>& compaction) const;

    // Replaces indices that do not name a position (texture coordinate,
    // normal) by 0; a group's per-corner lists of an attribute the file has
    // none of are emptied.
    void ClampIndices();

    // Longest group or material name kept; longer names are cut.
    static constexpr int kMaxNameLength = 1024;
    // Largest OBJ file read.
    static constexpr int64_t kMaxFileSize = int64_t(1) << 30;

private:
    bool loaded = false;
    QString error;
    QString filePath;
    std::vector<vec3> positions;
    std::vector<vec2> texCoords;
    std::vector<vec3> normals;
    std::vector<ObjMesh> meshes;
};

} // namespace Quilvane

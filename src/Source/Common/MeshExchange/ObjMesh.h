#pragma once

// One mesh of an OBJ read: faces with per-corner indices into the shared
// arrays of its ObjLoader.

#include <cstddef>
#include <map>
#include <vector>

#include <QString>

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
    // Each index that is a key becomes its value; the others stay.
    void RemapPositionIndices(const std::map<int, int>& compaction);
    void RemapNormalIndices(const std::map<int, int>& compaction);
    void RemapTexcoordIndices(const std::map<int, int>& compaction);

    // After Triangulate: the number of triangles.
    size_t GetFaceCount() const { return faceSizes.size(); }

    QString materialName;
    int materialIndex = -1;
    std::vector<int> faceSizes;
    // One per corner, 0-based into the loader's positions.
    std::vector<int> positionIndices;
    // One per corner into the loader's texture coordinates (normals), or
    // empty: after a read a list that does not give every corner one is
    // dropped.
    std::vector<int> texCoordIndices;
    std::vector<int> normalIndices;
    std::map<int, int> vertexMap;
    int role = PlainMesh;
};

} // namespace Quilvane

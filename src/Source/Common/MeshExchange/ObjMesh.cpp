/*
 * Turns the faces of one mesh into triangles, joins meshes and renumbers their indices, all on
 * flat per-corner lists. faceSizes tells how many consecutive corners each face owns, so it must
 * change together with positionIndices. The texture and normal lists either run parallel to the
 * corners or count as absent. Triangulated does its work on a copy through Triangulate, and the
 * three remap methods share one helper.
 */
#include "Source/Common/MeshExchange/ObjMesh.h"

#include <utility>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

bool ObjMesh::Triangulate()
{
    if (positionIndices.empty())
        return false;
    std::vector<int> sizes;
    std::vector<int> corners;
    // A list whose length differs from the corner count can't be matched to corners, so it is
    // treated as absent and ends up empty.
    const bool withTexCoords = texCoordIndices.size() == positionIndices.size();
    const bool withNormals = normalIndices.size() == positionIndices.size();
    std::vector<int> texCorners;
    std::vector<int> normalCorners;
    size_t first = 0;
    for (const int size : faceSizes) {
        // A negative size, or one reaching past the last corner, ends the walk: that face and
        // those after it are dropped, while the triangles built so far are kept.
        if (size < 0 || first + static_cast<size_t>(size) > positionIndices.size())
            break;
        for (int c = 2; c < size; ++c) {
            // Corners 7, 8, 9, 10 of a quad give 7, 8, 9 and then 7, 9, 10, which keeps the
            // winding.
            const size_t at[3] = {first, first + static_cast<size_t>(c) - 1, first + static_cast<size_t>(c)};
            const int a = positionIndices[at[0]];
            const int b = positionIndices[at[1]];
            const int d = positionIndices[at[2]];
            if (a == b || b == d || a == d)
                continue;
            corners.insert(corners.end(), {a, b, d});
            for (const size_t k : at) {
                if (withTexCoords)
                    texCorners.push_back(texCoordIndices[k]);
                if (withNormals)
                    normalCorners.push_back(normalIndices[k]);
            }
            sizes.push_back(3);
        }
        // Advances by the full face size even when triangles were skipped, so the next face starts
        // at its own first corner.
        first += static_cast<size_t>(size);
    }
    faceSizes = std::move(sizes);
    positionIndices = std::move(corners);
    texCoordIndices = std::move(texCorners);
    normalIndices = std::move(normalCorners);
    KQ_ASSERT(positionIndices.size() == faceSizes.size() * 3);
    return true;
}

ObjMesh ObjMesh::Triangulated() const
{
    // Triangulating triangles again drops those with two equal corners.
    ObjMesh copy = *this;
    // Faces of size 0 can exist without any corner, so the lists are cleared here.
    if (!copy.Triangulate()) {
        copy.faceSizes.clear();
        copy.positionIndices.clear();
        copy.texCoordIndices.clear();
        copy.normalIndices.clear();
    }
    return copy;
}

void ObjMesh::Append(const ObjMesh& other)
{
    if (faceSizes.empty()) {
        materialName = other.materialName;
        materialIndex = other.materialIndex;
        role = other.role;
    } else if (role != other.role) {
        return;
    }
    // Per-corner lists stay one entry per corner: the side without one
    // gives 0 for its corners.
    auto append = [this, &other](std::vector<int>& own, const std::vector<int>& theirs) {
        if (own.empty() && theirs.empty())
            return;
        // Uses this mesh's corner count before the append: three corners without normals followed
        // by normals 4, 5, 6 give 0, 0, 0, 4, 5, 6.
        own.resize(positionIndices.size(), 0);
        if (theirs.size() == other.positionIndices.size())
            own.insert(own.end(), theirs.begin(), theirs.end());
        else
            own.insert(own.end(), other.positionIndices.size(), 0);
    };
    // Must run before positionIndices grows, because the padding reads its old size.
    append(texCoordIndices, other.texCoordIndices);
    append(normalIndices, other.normalIndices);
    faceSizes.insert(faceSizes.end(), other.faceSizes.begin(), other.faceSizes.end());
    positionIndices.insert(positionIndices.end(), other.positionIndices.begin(), other.positionIndices.end());
}

void ObjMesh::Reset()
{
    materialIndex = -1;
    role = PlainMesh;
}

namespace {

void Remap(std::vector<int>& indices, const std::map<int, int>& compaction)
{
    // Each index is looked up once, so with 5 to 2 and 2 to 0 in the map, a 5 becomes 2 and not 0.
    for (int& index : indices) {
        const auto it = compaction.find(index);
        if (it != compaction.end())
            index = it->second;
    }
}

} // namespace

void ObjMesh::RemapPositionIndices(const std::map<int, int>& compaction)
{
    Remap(positionIndices, compaction);
}

void ObjMesh::RemapNormalIndices(const std::map<int, int>& compaction)
{
    Remap(normalIndices, compaction);
}

void ObjMesh::RemapTexcoordIndices(const std::map<int, int>& compaction)
{
    Remap(texCoordIndices, compaction);
}

} // namespace Quilvane

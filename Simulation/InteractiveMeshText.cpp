// The InteractiveMesh part of the solver state file: the mesh block, and the
// thickness block that files of versions 23 to 25 carry after it.
#include <cstdio>
#include <vector>

#include <QDebug>

#include "Simulation/InteractiveMesh.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

namespace {

// First file version whose mesh block is binary.
constexpr int kBinaryMeshBlockVersion = 50;

// The mesh block: vertex count, positions, triangle count, corner indices;
// binary from version 50, text before. Counts are bounded by the bytes
// left, positions must be finite and indices name vertices; anything else
// refuses the block and leaves the mesh as it was.
bool ReadMeshFileBlock(Mesh& mesh, FILE* file, int version)
{
    std::vector<vec3> positions;
    std::vector<uint32_t> indices;
    if (version >= kBinaryMeshBlockVersion) {
        uint32_t vertexCount = 0;
        if (!ReadStreamUInt32(file, vertexCount) || uint64_t(vertexCount) * 12 > StreamBytesLeft(file))
            return false;
        positions.resize(vertexCount);
        for (vec3& p : positions) {
            if (!ReadStreamVec3(file, p))
                return false;
        }
        uint32_t triangleCount = 0;
        if (!ReadStreamUInt32(file, triangleCount) || uint64_t(triangleCount) * 12 > StreamBytesLeft(file))
            return false;
        indices.resize(3 * static_cast<size_t>(triangleCount));
        for (uint32_t& index : indices) {
            if (!ReadStreamUInt32(file, index))
                return false;
        }
    } else {
        // Every number takes a character and a separator (the last one may
        // end the stream instead).
        int vertexCount = -1;
        if (ScanStreamText(file, "VertexCount: %d\n", {&vertexCount}) != 1 || vertexCount < 0
            || 6 * uint64_t(vertexCount) > StreamBytesLeft(file) + 1)
            return false;
        positions.resize(static_cast<size_t>(vertexCount));
        for (vec3& p : positions) {
            if (ScanStreamText(file, "%f %f %f ", {&p.x, &p.y, &p.z}) != 3)
                return false;
        }
        int triangleCount = -1;
        if (ScanStreamText(file, "\nTriangleCount: %d\n", {&triangleCount}) != 1 || triangleCount < 0
            || 6 * uint64_t(triangleCount) > StreamBytesLeft(file) + 1)
            return false;
        indices.resize(3 * static_cast<size_t>(triangleCount));
        for (uint32_t& index : indices) {
            int value = -1;
            if (ScanStreamText(file, "%d ", {&value}) != 1 || value < 0)
                return false;
            index = static_cast<uint32_t>(value);
        }
        ScanStreamText(file, "\n", {});
    }
    for (uint32_t index : indices) {
        if (index >= positions.size())
            return false;
    }
    mesh.Reset();
    mesh.SetGeometry(positions, indices);
    return true;
}

bool WriteMeshFileBlock(const Mesh& mesh, FILE* file)
{
    if (!WriteStreamUInt32(file, mesh.uiVertexCount))
        return false;
    for (uint32_t i = 0; i < mesh.uiVertexCount; ++i) {
        if (!WriteStreamVec3(file, mesh.arrPosition[i]))
            return false;
    }
    if (!WriteStreamUInt32(file, mesh.uiTriangleCount))
        return false;
    for (size_t i = 0; i < 3 * static_cast<size_t>(mesh.uiTriangleCount); ++i) {
        if (!WriteStreamUInt32(file, mesh.arrIndex[i]))
            return false;
    }
    return true;
}

// Matches the word at the stream's position, after any white space; on a
// mismatch the differing character stays unread.
bool MatchWord(FILE* file, const char* word)
{
    ScanStreamText(file, " ", {});
    for (const char* w = word; *w != '\0'; ++w) {
        const int c = std::fgetc(file);
        if (c != static_cast<unsigned char>(*w)) {
            if (c != EOF)
                std::ungetc(c, file);
            return false;
        }
    }
    return true;
}

// One thickness of the block: a finite value between 0 and the bound.
bool ReadThickness(FILE* file, float& thickness)
{
    float value = 0.0f;
    if (ScanStreamText(file, "%f ", {&value}) != 1)
        return false;
    if (!(value >= 0.0f && value <= InteractiveMesh::kMaxFileThickness))
        return false;
    thickness = value;
    return true;
}

} // namespace

bool InteractiveMesh::WriteBinary(FILE* file) const
{
    return file != nullptr && WriteMeshFileBlock(*this, file);
}

bool InteractiveMesh::ReadText(FILE* file, int version, int threadCount)
{
    ResetState();
    if (file == nullptr || !ReadMeshFileBlock(*this, file, version)) {
        qWarning() << "InteractiveMesh::ReadText: the mesh block of version" << version << "was refused";
        Clear();
        ResetAll();
        return false;
    }
    BuildInteraction(threadCount);
    if (version < kThicknessBlockFirstVersion || version > kThicknessBlockLastVersion)
        return true;

    bool whole = MatchWord(file, "InteractiveMesh");
    for (uint32_t i = 0; whole && i < uiVertexCount; ++i)
        whole = ReadThickness(file, arrInteractiveVertex[i].fThickness);
    for (uint32_t i = 0; whole && i < uiEdgeCount; ++i)
        whole = ReadThickness(file, arrInteractiveEdge[i].fThickness);
    for (uint32_t i = 0; whole && i < uiTriangleCount; ++i)
        whole = ReadThickness(file, arrInteractiveTriangle[i].fThickness);
    whole = whole && MatchWord(file, "/InteractiveMesh");
    if (!whole) {
        qWarning() << "InteractiveMesh::ReadText: the thickness block of version" << version
                   << "is short or malformed; the thicknesses after the fault keep their default";
        return false;
    }
    ScanStreamText(file, "\n", {});
    return true;
}

} // namespace Quilvane

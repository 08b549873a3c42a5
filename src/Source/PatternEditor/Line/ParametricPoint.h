#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class IPatternPiece;
class KqVariantMap;
class Mesh;
class PatternList;
class SolidPointOnTriangle;

// Moves barycentric coordinates with negative parts back onto the triangle:
// negative parts become 0 and the others are scaled to sum 1 (all parts 0
// give the centre). Coordinates without a negative part are kept.
void ClampBarycentric(vec3& abc);

// An anchor on a pattern: the position in the pattern's own frame
// (millimetres) is the lasting part; the triangle of the pattern's mesh and
// the barycentric weights of its corners are refreshed from it (Relocate)
// after the pattern moved or was re-meshed. A plain value held by buttons,
// tacks and tools; the pattern is not owned.
class ParametricPoint {
public:
    ParametricPoint();
    // Reset, then SetFromMesh.
    ParametricPoint(IPatternPiece* pattern, int triangle, const vec3& barycentric);
    virtual ~ParametricPoint();

    // No pattern, position (0, 0), triangle −1, weights (0, 0, 0).
    void Reset();
    // Stores the three; the local position becomes the weighted corners of
    // the triangle on the 2D mesh mapped into the pattern's own frame. A
    // triangle the mesh does not have leaves the position as it was.
    void SetFromMesh(IPatternPiece* pattern, int triangle, const vec3& barycentric);
    // Finds the triangle and weights again from the local position; nothing
    // without a pattern.
    void Relocate();
    // A pattern, a triangle of its mesh and weights inside it (each ≥ 0,
    // summing to at most 1).
    bool IsValid() const;
    // A pattern that is not deactivated and a triangle of its mesh; the
    // weights are not checked.
    bool IsUsable() const;
    // A pattern that is active or frozen and a triangle of its mesh: the
    // point takes part in the cloth simulation.
    bool IsInSimulation() const;
    // The pattern's world matrix applied to the local position; (0, 0)
    // without a pattern.
    vec2 GetPosition2D() const;
    // The anchored point on the 3D mesh when valid, else (0, 0, 0).
    vec3 GetPosition3D() const;
    // The triangle's unit normal on the 3D mesh when valid, else (0, 1, 0).
    vec3 GetNormal3D() const;
    // The edge the weights lie on: 1 when a is 0, else 2 when b is 0, else 0
    // when c is 0, else −1 (edges: 0 first–second, 1 second–third, 2
    // third–first corner).
    int GetEdgeIndex() const;
    // The corner the weights sit on (a, b or c exactly 1), else −1.
    int GetVertexIndex() const;
    // Where the 2D drawing emits the point; false without a pattern.
    bool GetEmitPosition2D(vec2& out) const;

    // The pattern at the deferred index of the given list (the pattern
    // editor's). An index outside the list leaves the pattern null, with a
    // log line, and gives false.
    bool ResolveDeferredPattern(const PatternList& patterns);

    // "uiPatternSelfIndex" (when there is a pattern), "v2LocalPosition",
    // "iTriIndex", "v3ABC".
    void Save(KqVariantMap& map) const;
    // The pattern index is baseIndex + the stored value: kept for later with
    // defer, else resolved in the list (an index outside the list leaves the
    // pattern null with a log line and gives false). Absent keys keep their
    // fields; numbers that are not finite are refused. With clamp the
    // weights are moved onto the triangle.
    bool Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int baseIndex, bool defer,
              bool clamp);
    // The 28-byte stream form: self index, position, triangle, weights.
    bool WriteStream(FILE* file) const;
    bool ReadStream(FILE* file, int version, const PatternList& patterns, unsigned int baseIndex, bool defer,
                    bool clamp);

    IPatternPiece* GetPattern() const { return pattern; }
    // The point lies on a pattern whose shape is curved.
    bool IsOnCurvedPattern() const;
    void SetPattern(IPatternPiece* value) { pattern = value; }
    const vec2& GetLocalPosition() const { return v2LocalPosition; }
    void SetLocalPosition(const vec2& value) { v2LocalPosition = value; }
    int GetTriangleIndex() const { return iTriIndex; }
    const vec3& GetBarycentric() const { return v3ABC; }
    uint32_t GetDeferredPatternIndex() const { return uiDeferredPatternIndex; }

private:
    bool TakePatternIndex(uint32_t stored, const PatternList& patterns, unsigned int baseIndex, bool defer);
    bool HasMeshTriangle() const;

    IPatternPiece* pattern = nullptr;
    vec2 v2LocalPosition{0.0f, 0.0f};
    int32_t iTriIndex = -1;
    vec3 v3ABC{0.0f, 0.0f, 0.0f};
    uint32_t uiDeferredPatternIndex = 0;
};

// What a solid anchor needs of an avatar tape (a measure line drawn on the
// avatar). Consecutive tape points closer than 0.1 mm count as one.
class AvatarTapeLine {
public:
    virtual ~AvatarTapeLine() = default;
    virtual unsigned int GetTapePointCount() const = 0;
    // The point on the given segment of the merged points at the ratio.
    virtual vec3 GetTapePoint(unsigned int segment, float ratio) const = 0;
    // The collision mesh the tape lies on; null when it lies on none.
    virtual const Mesh* GetTapeCollider() const { return nullptr; }
    // The tape's surface points as solver records on that mesh, given its
    // position in the collider list: the first point, then every point at
    // least 0.1 mm from the one before it; nothing for fewer than two.
    virtual void AppendSolverPoints(std::vector<SolidPointOnTriangle>& /*out*/, uint32_t /*collider*/) const {}
};

// An anchor on a solid: on a triangle of one of the scene's collision meshes
// or on an avatar tape. The counts recorded with it are a signature: once the
// mesh or the tape has other counts, the anchor is no longer valid.
class SolidParametricPoint {
public:
    SolidParametricPoint();
    // A mesh anchor.
    SolidParametricPoint(uint32_t meshIndex, uint32_t triangle, const vec3& barycentric, uint32_t triangleCount,
                         uint32_t vertexCount);
    // A tape anchor.
    SolidParametricPoint(uint32_t tapeIndex, uint32_t tapePointCount, uint32_t segment, float ratio);
    virtual ~SolidParametricPoint();

    // Every field 0, not taped.
    void Reset();
    // A mesh anchor; the tape fields keep their values.
    void SetMeshAnchor(uint32_t meshIndex, uint32_t triangle, const vec3& barycentric, uint32_t triangleCount,
                       uint32_t vertexCount);
    bool IsValid(const std::vector<const Mesh*>& meshes, const std::vector<const AvatarTapeLine*>& tapes) const;
    // (0, 0, 0) when not valid.
    vec3 GetPosition3D(const std::vector<const Mesh*>& meshes, const std::vector<const AvatarTapeLine*>& tapes) const;

    void Save(KqVariantMap& map) const;
    // Absent keys keep their fields; numbers that are not finite are refused.
    void Load(const KqVariantMap& map, int version, bool clamp);
    // The mesh fields, then from version 242 the tape fields (older streams
    // keep them). False when the stream ended early.
    bool ReadStream(FILE* file, int version, bool clamp);
    // The current stream form (version 242 and later).
    bool WriteStream(FILE* file) const;

    uint32_t uiTriIndex = 0;
    vec3 v3ABC{0.0f, 0.0f, 0.0f};
    bool bAvatarTaped = false;
    uint32_t uiColMeshIndex = 0;
    uint32_t uiColMeshTriangleCount = 0;
    uint32_t uiColMeshVertexCount = 0;
    uint32_t uiAvatarTapeIndex = 0;
    uint32_t uiConstrainedLineVertexCount = 0;
    uint32_t uiConstrainedLineSegIndex = 0;
    float fConstrainedLineAlpha = 0.0f;
};

} // namespace Quilvane

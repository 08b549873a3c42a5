#pragma once

#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

class IPatternPiece;
class ParametricPoint;
class PatternList;

// An outline point of a chalk shape: a full Point (position in the owner
// pattern's own frame, size positions, handle flags, measure) that is also
// anchored on the owner pattern's mesh by a triangle and barycentric weights,
// so that it can be drawn on the simulated cloth. Its 3D position lies half a
// unit normal above the cloth. The owner (the pattern, not owned) is given by
// the reader of the owning shape; it is not part of the record.
class ParametricChalkPoint : public Point {
public:
    // A point made on a surface by the line code: triangle as given (−1 for
    // none), weights (0, 0, 0), bHandleShared on this point only.
    ParametricChalkPoint(Element* owner, const vec2& position, int triangle, bool handleShared, int kind);
    // The point at the anchor's local position; owner, triangle and weights
    // from the anchor.
    ParametricChalkPoint(const ParametricPoint& anchor, bool selected, int kind);
    ParametricChalkPoint(const ParametricChalkPoint& other);
    // Read from its record.
    ParametricChalkPoint(const KqVariantMap& map, int version, Element* owner);
    // Read from a stream whose entry names the owner by its pattern index.
    ParametricChalkPoint(FILE* file, int version, const PatternList& patterns, unsigned int baseIndex);
    // Read from a stream; with plainForm the stream holds a plain point.
    ParametricChalkPoint(FILE* file, int version, Element* owner, bool plainForm);
    ParametricChalkPoint(Element* owner, const vec2& position, int triangle, const vec3& barycentric, bool selected,
                         int kind);
    ParametricChalkPoint(Element* owner, const vec2& position, int triangle, const vec3& barycentric, bool selected,
                         int kind, const std::vector<vec2>& sizePositions);
    ~ParametricChalkPoint() override;

    using Point::Load;

    // The point's stream form, the triangle and the weights.
    bool WriteStream(FILE* file) const override;
    // The point record, then "iTriIndex" and "v3ABC"; the owner := owner.
    void Load(const KqVariantMap& map, int version, Element* owner) override;
    bool ReadStream(FILE* file, int version, Element* owner) override;
    // Locates m · position on the owner's 2D mesh (m maps into the mesh's
    // pattern-window coordinates); nothing without an owner.
    void UpdateMeshAttachment(const mat3& m) override;
    bool IsOnMesh() const override;
    Element* GetMeshOwner() const override { return owner; }
    // The owner's world matrix applied to the position.
    vec2 GetWorldPosition() const override;
    // The anchored cloth point plus the normal offset; (0, 0, 0) when not on
    // the mesh.
    vec3 GetPosition3D() const override;
    bool GetEmitPosition2D(vec2& out) const override;
    // One full unit normal above the cloth.
    bool GetEmitPosition3D(vec3& out) const override;
    // The point record followed by "iTriIndex" and "v3ABC".
    void Save(KqVariantMap& map) override;

    // A null owner is ignored; the anchor is not refreshed.
    void SetOwner(Element* value);
    // Half the unit normal of the anchored triangle on the owner's 3D mesh;
    // kept when the triangle or the 3D positions are missing.
    void UpdateNormalOffset();

    int GetTriangleIndex() const { return iTriIndex; }
    const vec3& GetBarycentric() const { return v3ABC; }
    const vec3& GetNormalOffset() const { return v3NormalOffset; }
    // The placement the line code asks for: the triangle index.
    int GetPlacementIndex() const { return iTriIndex; }

private:
    IPatternPiece* GetOwnerPiece() const;
    bool ReadAnchorStream(FILE* file, int version);

    Element* owner = nullptr;
    int32_t iTriIndex = -1;
    vec3 v3ABC{0.0f, 0.0f, 0.0f};
    vec3 v3NormalOffset{0.0f, 0.0f, 0.0f};
};

} // namespace Quilvane

#pragma once

#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Element;
class PatternDynamicsProperties;
class Shape2D;

// What the points, lists, anchors and records of the 2D geometry need of a
// pattern piece. `Pattern` implements it beside its Shape2D base, so that a
// list of shapes finds the pattern part of each entry by a cast; tests use
// small fakes. Mesh positions in 2D are pattern-window coordinates; vertex
// and triangle numbers are those of the pattern's own mesh, whose 2D and 3D
// forms share their triangles.
class IPatternPiece {
public:
    virtual ~IPatternPiece() = default;

    // The pattern as a flat shape (outline, transform, children).
    virtual Shape2D* GetPatternShape() = 0;
    const Shape2D* GetPatternShape() const { return const_cast<IPatternPiece*>(this)->GetPatternShape(); }

    // The position in the garment's pattern list after renumbering; records
    // that refer to the pattern store it.
    virtual unsigned int GetSelfIndex() const = 0;
    virtual void SetSelfIndex(unsigned int index) = 0;

    // --- Meshes. ---
    // The triangle count of the 3D mesh when that mesh is in use, else of
    // the 2D mesh.
    virtual int GetTriangleCount() const = 0;
    virtual int GetMesh2DTriangleCount() const = 0;
    // False (out unchanged) for a triangle that does not exist.
    virtual bool GetTriangleVertices(int triangle, int (&vertices)[3]) const = 0;
    virtual int GetMesh2DVertexCount() const = 0;
    virtual vec2 GetMesh2DPosition(int vertex) const = 0;
    // The number of 3D vertex positions (0 before the pattern is simulated).
    virtual int GetMesh3DVertexCount() const = 0;
    virtual vec3 GetMesh3DPosition(int vertex) const = 0;
    // Finds the 2D mesh triangle holding the point: keeps the given triangle
    // when the point lies in it, else searches the mesh; the triangle stays
    // negative when none holds it.
    virtual void LocateWithHint(const vec2& point, int& triangle, vec3& barycentric) const = 0;
    // The pattern has a render mesh and that mesh's element flag is set.
    virtual bool IsRenderMeshFlagged() const = 0;

    // --- Simulation settings. ---
    virtual PatternDynamicsProperties& GetDynamicsProperties() = 0;
    const PatternDynamicsProperties& GetDynamicsProperties() const
    {
        return const_cast<IPatternPiece*>(this)->GetDynamicsProperties();
    }
    // The particle distance in millimetres; the setter stores at least 0.8.
    virtual float GetEdgeLength() const = 0;
    virtual void SetEdgeLength(float value) = 0;

    // The name of the grading rule table the pattern is graded by (empty
    // when none).
    virtual QString GetGradingTableName() const = 0;
};

// The pattern part of an element or shape, or null.
IPatternPiece* AsPatternPiece(Element* element);
const IPatternPiece* AsPatternPiece(const Element* element);

// The pattern that owns a shape: the shape itself when it is a pattern, else
// the first pattern among its parents; null when none.
IPatternPiece* FindOwnerPattern(Shape2D* shape);

// --- Derived mesh queries, through the primitive ones above. ---
// The weighted sum of the triangle's corners on the 3D mesh; (0, 0, 0) when
// the triangle or one of its corners does not exist.
vec3 EvaluateMesh3DPoint(const IPatternPiece& pattern, int triangle, const vec3& barycentric);
// The same on the 2D mesh (pattern-window coordinates).
vec2 EvaluateMesh2DPoint(const IPatternPiece& pattern, int triangle, const vec3& barycentric);
// The unit normal (V1 − V0) × (V2 − V0) on the 3D mesh; (1, 0, 0) for a
// degenerate or missing triangle.
vec3 GetTriangleNormal3D(const IPatternPiece& pattern, int triangle);
// Two of the triangle's three vertex indices are equal; false for a missing
// triangle.
bool IsDegenerateTriangle(const IPatternPiece& pattern, int triangle);

} // namespace Quilvane

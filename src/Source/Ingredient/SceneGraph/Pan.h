#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Symmetry.h"

namespace Quilvane {

// An arrangement bounding volume of the avatar: an upright elliptic cylinder
// around a limb or the torso, whose axis runs between two named avatar nodes.
// Arrangement points and the patterns placed on them are wrapped onto its
// side surface. The placement is matrix = joint frame × offset matrix; the
// axis is the matrix's Y axis and the centre its translation.
class Pan : public Element, public Symmetry {
public:
    using ItemMap = std::map<QString, Element*>;

    static constexpr int kElementType = 40;
    // Outline segments of the ellipse; the outline and the arc-length table
    // hold one entry more (the closing point).
    static constexpr int kSegments = 50;
    static constexpr int kOutlineSize = kSegments + 1;

    Pan();
    Pan(const Pan& other);
    Pan& operator=(const Pan& other);

    // The ellipse (radius X · cos a, radius Z · sin a) from a = π/2 in 50
    // steps, closed, and its cumulative chord lengths.
    void RebuildOutline();
    // Frame from the two joints (columns: X, axis, Z, midpoint) and the
    // placement from it. Equal names change nothing; an empty name drops the
    // joint frame to the identity; a name not found leaves the volume.
    void LinkToJoints(bool resetOffset, const ItemMap& nodesByName);

    const QString& GetJointName0() const { return qsJointName0; }
    const QString& GetJointName1() const { return qsJointName1; }
    void SetJointName0(const QString& name, const ItemMap& nodesByName);
    void SetJointName1(const QString& name, const ItemMap& nodesByName);

    float GetHeight() const { return fHeight; }
    void SetHeight(float millimetres) { fHeight = millimetres; }
    float GetRadiusX() const { return fRadiusX; }
    float GetRadiusZ() const { return fRadiusZ; }
    void SetRadiusX(float millimetres);
    void SetRadiusZ(float millimetres);
    bool IsReversed() const { return bReversed; }
    void SetReversed(bool reversed) { bReversed = reversed; }

    const std::vector<float>& GetArcLengths() const { return arcLengths; }
    const std::vector<vec2>& GetOutline() const { return outline; }
    // The perimeter P (the last arc-length entry), 0 without an outline.
    float GetPerimeter() const;

    const mat4& GetJointFrame() const { return m4JointFrame; }
    const mat4& GetOffsetMatrix() const { return m4OffsetMatrix; }
    mat4 GetMatrix() const override { return m4Matrix; }
    // Stores the placement and recomputes the offset from the joint frame.
    void SetPlacement(const mat4& m);

    // Normalised (u, v) to surface millimetres (P·u, height·v); the first
    // coordinate negated when reversed.
    vec2 ToUnrolled(float u, float v) const;
    vec2 NormalizedToSurface(float u, float v) const { return ToUnrolled(u, v); }
    // Surface millimetres back to normalised values.
    float ArcToFraction(float s) const;
    float HeightToFraction(float y) const;

    // World point on the surface at (arc, height), pulled towards the axis by
    // 10 mm per perimeter of arc away from referenceArc, so a wrap longer than
    // one turn lies inside the turn before it.
    vec3 GetSurfacePoint(const vec2& arcAndHeight, float referenceArc) const;
    // Frame at a surface point: tangent (axis × radial), axis, outward radial,
    // and the point as translation.
    mat4 GetSurfaceFrame(const vec2& arcAndHeight) const;

    // Gizmo operations: each stores the placement and recomputes the offset.
    void Translate(const vec3& delta, bool flag) override;
    void Rotate(const vec3& axis, float angle, const vec3& pivot, bool flag) override;
    void Transform(const mat4& m) override;
    vec3 GetPosition() const override;
    float GetRadius() const override;

    // Value map: "mapElement", "qsJointName0", "qsJointName1",
    // "m4OffsetMatrix", "m4Matrix", "fHeight", "fRadiusX", "fRadiusZ".
    void Save(KqVariantMap& map) override;
    void Load(const KqVariantMap& map) override { Load(map, ItemMap()); }
    void Load(const KqVariantMap& map, const ItemMap& nodesByName);

    // Pan file record of the file's version: binary from version 3, the text
    // form before. False when the stream ends early or holds what it cannot;
    // the volume is then left as it was.
    bool ReadRecord(FILE* file, uint32_t version, const ItemMap& nodesByName);
    bool WriteRecord(FILE* file) const;

    // Follows the avatar's nodes keeping the offset.
    virtual void RefreshLinks(const ItemMap& items) { LinkToJoints(false, items); }
    // The avatar record's pan entry.
    virtual void SaveRecord(KqVariantMap& map) { Save(map); }
    virtual void LoadRecord(const KqVariantMap& map, unsigned int /*version*/, const ItemMap& items)
    {
        Load(map, items);
    }

private:
    // The outline point at arc coordinate s (wrapped into one turn); false
    // when no segment holds it.
    bool InterpolateOutline(float s, vec2& point) const;
    void StoreMatrix(const mat4& m);

    QString qsJointName0;
    QString qsJointName1;
    float fHeight = 1000.0f;
    std::vector<float> arcLengths;
    std::vector<vec2> outline;
    mat4 m4JointFrame;
    mat4 m4OffsetMatrix;
    mat4 m4Matrix;
    float fRadiusX = 50.0f;
    float fRadiusZ = 50.0f;
    bool bReversed = false;
};

} // namespace Quilvane

#pragma once

#include <cstdio>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Transform/Transformer.h"

class QPainter;

namespace Quilvane {

class Camera;
class KqVariantMap;

// The 2D node of the scene tree: a transformer with a 3×3 affine matrix that
// places it in its parent's frame (column-major: elements 0, 1 the image of
// the x axis, 3, 4 that of the y axis, 6, 7 the translation). Every flat
// piece and the 2D editors derive from it.
//
// World matrix: W(node) = W(parent) × M(node) while the parent is a 2D node;
// a node under a node of another kind, or without a parent, is its own world.
// The chain is evaluated on every call; nothing is cached.
class Transformer2D : public Transformer {
public:
    // Identity matrix.
    Transformer2D();
    Transformer2D(const Transformer2D& other) = default;
    Transformer2D& operator=(const Transformer2D& other) = default;
    ~Transformer2D() override;

    // Transformer::Reset, then the identity matrix.
    void Reset();

    // Writes exactly one entry, "m3Matrix" (not even the name): subclasses
    // write their other fields with their own record writers.
    void Save(KqVariantMap& map) override;
    // Reads "m3Matrix". An absent key, a value of another kind (after the
    // reader's console line) or a matrix with a NaN or infinite element
    // leaves the matrix as it was.
    void Load(const KqVariantMap& map) override;

    virtual void EmptyHook2D(int value);
    // The transform kind of the hovered handle of a transform box; a plain
    // node has none (0, a translation).
    virtual int GetHoveredTransformKind() const { return 0; }
    // Turns the world transform by degrees (counter-clockwise for a positive
    // angle) about the node's own origin, changing only the local matrix.
    virtual void RotateAboutOrigin(float degrees);
    // The same about a point in world coordinates.
    virtual void RotateAboutPoint(float degrees, const vec2& point);
    // Draw2D on every 2D child in list order.
    virtual void Draw2D(Camera* camera);
    // Paint2D on every 2D child in list order.
    virtual void Paint2D(QPainter* painter, Camera* camera);

    const mat3& GetLocalMatrix() const { return m3Matrix; }
    void SetLocalMatrix(const mat3& m) { m3Matrix = m; }

    // The node's transform to the root 2D frame.
    mat3 GetWorldMatrix() const;
    // The affine inverse of the world matrix (bottom row taken as 0, 0, 1).
    // A singular world matrix gives non-finite elements.
    mat3 GetInverseWorldMatrix() const;
    // The angle of the world image of the y axis minus 90: 0 for the
    // identity, in [-90, 270).
    float GetWorldRotationDegrees() const;
    // The world rotation without scale and translation: a rotation about z.
    mat3 GetWorldRotationMatrix() const;
    mat3 GetInverseWorldRotationMatrix() const;

    // Load's reading of "m3Matrix" for the shape reader; true when the
    // matrix was taken.
    bool LoadMatrix(const KqVariantMap& map);

    // Reads the matrix from the old garment stream: from version 50 the 36
    // bytes of WriteMatrix, before it one text line
    // "Transformer: %f %f %f %f %f %f\n" holding the first row (x axis x,
    // y axis x, translation x) and then the second row. False for a short or
    // malformed record or a NaN or infinite number; the matrix then stays as
    // it was.
    bool ReadLegacy(FILE* file, unsigned int version);
    // The nine floats of the matrix in storage order, little-endian.
    bool WriteMatrix(FILE* file) const;

protected:
    mat3 m3Matrix;
};

// The 36-byte form of a matrix: nine little-endian 32-bit floats in storage
// order. Reading fails on a short record and leaves m as it was.
bool ReadMat3FromFile(FILE* file, mat3& m);
bool WriteMat3ToFile(FILE* file, const mat3& m);

} // namespace Quilvane

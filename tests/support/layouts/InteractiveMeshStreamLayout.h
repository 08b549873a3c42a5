#pragma once

// The InteractiveMesh part of the older solver state files: the mesh block
// (MeshBlockLayout: text up to version 49, binary from 50), followed in
// versions 23 to 25 by the thickness block: "InteractiveMesh", a line each
// of the vertex, edge and triangle half-thicknesses, "/InteractiveMesh".
// Text values are written as printf's "%f" writes them.

#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Simulation/Base/MathTypes.h"
#include "support/layouts/MeshBlockLayout.h"

namespace QuilvanixTest {

struct InteractiveMeshFields {
    // Two triangles on the side (1, 2): five edges (0, 1), (1, 2), (0, 2),
    // (1, 3), (2, 3).
    std::vector<Quilvane::vec3> positions = {
        {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.5f}, {10.0f, 10.0f, -0.25f}};
    std::vector<uint32_t> indices = {0, 1, 2, 2, 1, 3};
    std::vector<float> vertexThickness = {0.5f, 0.625f, 0.75f, 0.875f};
    std::vector<float> edgeThickness = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    std::vector<float> triangleThickness = {2.5f, 3.0f};
    // The text spacing as written, with LF or (as some writers left it) CR LF
    // ending every line, the thickness block's lines too.
    MeshTextSpacing spacing = MeshTextSpacing::AsWritten;
};

// The mesh block of that version.
QByteArray MeshFileBlock(int version, const InteractiveMeshFields& fields = InteractiveMeshFields());
// The thickness block.
QByteArray ThicknessBlock(const InteractiveMeshFields& fields = InteractiveMeshFields());
// The mesh block, then the thickness block when the version carries it.
QByteArray InteractiveMeshStream(int version, const InteractiveMeshFields& fields = InteractiveMeshFields());

} // namespace QuilvanixTest

#pragma once

// The mesh block of the solver state file: from version 50 binary (vertex
// count, positions as three floats, triangle count, three indices per
// triangle, all little-endian), before that text ("VertexCount: n", the
// coordinates, "TriangleCount: m", the indices).

#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Simulation/Base/MathTypes.h"
#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

struct MeshBlock {
    std::vector<Quilvane::vec3> positions;
    std::vector<uint32_t> indices; // three per triangle
};

// A 10 × 10 square in z = 0 lifted at one corner: 4 vertices, triangles
// (0 1 2) and (0 2 3).
MeshBlock SquareMeshBlock();

ByteLayout MeshBlockBinary(const MeshBlock& block);
// The text form with the spacing of the older writer ("%f %f %f " per
// vertex and "%d " per index, each run on one line), or one vertex or
// triangle per line, or one number per line, or as written with "\r\n" line
// ends; readers take every run of white space alike.
enum class MeshTextSpacing { AsWritten, OneItemPerLine, OneNumberPerLine, CrLf };
QByteArray MeshBlockText(const MeshBlock& block, MeshTextSpacing spacing = MeshTextSpacing::AsWritten);

} // namespace QuilvanixTest

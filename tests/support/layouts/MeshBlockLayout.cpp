/*
 * Turns one mesh block into its binary or its text form. Both take the vertex count from the
 * positions and the triangle count from a third of the indices, so the index list must hold whole
 * triples.
 */
#include "support/layouts/MeshBlockLayout.h"

namespace QuilvanixTest {

MeshBlock SquareMeshBlock()
{
    return {{Quilvane::vec3(0, 0, 0), Quilvane::vec3(10, 0, 0), Quilvane::vec3(10, 10, 2.5f), Quilvane::vec3(0, 10, 0)},
            {0, 1, 2, 0, 2, 3}};
}

ByteLayout MeshBlockBinary(const MeshBlock& block)
{
    ByteLayout out;
    out.U32(static_cast<uint32_t>(block.positions.size()));
    for (const Quilvane::vec3& p : block.positions)
        out.Vec3(p);
    out.U32(static_cast<uint32_t>(block.indices.size() / 3));
    for (uint32_t index : block.indices)
        out.U32(index);
    return out;
}

QByteArray MeshBlockText(const MeshBlock& block, MeshTextSpacing spacing)
{
    const QByteArray lineEnd = spacing == MeshTextSpacing::CrLf ? "\r\n" : "\n";
    const QByteArray afterNumber = spacing == MeshTextSpacing::OneNumberPerLine ? lineEnd : QByteArray(" ");
    const QByteArray afterItem = spacing == MeshTextSpacing::OneItemPerLine ? lineEnd : QByteArray();
    QByteArray out = "VertexCount: " + QByteArray::number(static_cast<qulonglong>(block.positions.size())) + lineEnd;
    for (const Quilvane::vec3& p : block.positions) {
        // Six decimals are written whatever the size of the value, so 2.5 becomes "2.500000".
        for (float v : {p.x, p.y, p.z})
            out += QByteArray::number(static_cast<double>(v), 'f', 6) + afterNumber;
        out += afterItem;
    }
    // With AsWritten this break ends the run of coordinates; with OneItemPerLine or
    // OneNumberPerLine the run has already ended its line, so a blank line follows.
    out +=
        lineEnd + "TriangleCount: " + QByteArray::number(static_cast<qulonglong>(block.indices.size() / 3)) + lineEnd;
    for (size_t i = 0; i < block.indices.size(); ++i) {
        out += QByteArray::number(block.indices[i]) + afterNumber;
        if (i % 3 == 2)
            out += afterItem;
    }
    out += lineEnd;
    return out;
}

} // namespace QuilvanixTest

/*
 * Builds the bytes of one 2D mesh, each version test adding or leaving out a field at its fixed
 * place in the stream.
 */
#include "support/layouts/Mesh2DStreamLayout.h"

namespace QuilvanixTest {

ByteLayout Mesh2DStream(int version, const Mesh2DStreamFields& f)
{
    ByteLayout out;
    const uint32_t triangleCount = static_cast<uint32_t>(f.triangles.size() / 3);
    out.U32(static_cast<uint32_t>(f.rest.size()));
    // The default six indices give 6 here up to version 57 and 2 from 58; the list must hold whole
    // triples, as the division rounds down.
    out.U32(version <= 57 ? 3 * triangleCount : triangleCount);
    for (uint32_t i : f.triangles)
        out.U32(i);
    if (version >= 239) {
        out.U32(static_cast<uint32_t>(f.quads.size() / 4));
        for (uint32_t i : f.quads)
            out.U32(i);
    }
    for (const Quilvane::vec2& t : f.tex)
        out.Vec2(t);
    if (version < 227) {
        for (int i = 0; i < 8; ++i)
            out.U32(f.unusedWord);
    }
    for (const Quilvane::vec2& p : f.rest)
        out.Vec2(p);
    return out;
}

ByteLayout Mesh2DSquareStream(int version)
{
    return Mesh2DStream(version, Mesh2DStreamFields());
}

} // namespace QuilvanixTest

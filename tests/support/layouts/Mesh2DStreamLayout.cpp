#include "support/layouts/Mesh2DStreamLayout.h"

namespace QuilvanixTest {

ByteLayout Mesh2DSquareStream(int version)
{
    ByteLayout out;
    out.U32(4);
    out.U32(version <= 57 ? 6 : 2);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        out.U32(i);
    if (version >= 239) {
        out.U32(1);
        for (uint32_t i : {0u, 1u, 2u, 3u})
            out.U32(i);
    }
    out.Vec2({0, 0}).Vec2({1, 0}).Vec2({1, 1}).Vec2({0, 1});
    if (version < 227) {
        for (int i = 0; i < 8; ++i)
            out.U32(0xDEADBEEFu);
    }
    out.Vec2({0, 0}).Vec2({10, 0}).Vec2({10, 10}).Vec2({0, 10});
    return out;
}

} // namespace QuilvanixTest

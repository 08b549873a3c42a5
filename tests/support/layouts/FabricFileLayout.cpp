/*
 * Builds the body of an old fabric file with known sample values for a reader to be checked
 * against. LegacyFabricBody writes the version, name, flags and face materials, then appends the
 * block from LegacyFabricPhysical and the closing fields. No field is labelled, so order and
 * version tests alone define the layout.
 */
#include "support/layouts/FabricFileLayout.h"

#include "support/layouts/MaterialLayout.h"

namespace QuilvanixTest {

ByteLayout LegacyFabricPhysical(int version, float bucklingRatio)
{
    ByteLayout b;
    b.Text("Stored").U32(0);
    for (int i = 0; i < 7; ++i)
        b.F32(0.001f * static_cast<float>(i + 1));
    b.F32(bucklingRatio);
    if (version > 4)
        b.F32(bucklingRatio + 0.5f);
    b.F32(0.3f); // friction
    b.F32(0.9f);
    if (version > 4)
        b.F32(0.9f);
    if (version < 2)
        b.F32(2.5f); // pressure
    if (version >= 9)
        b.F32(0.8f);
    if (version >= 13) {
        // An unsorted stretch curve; empty weft and shear curves.
        b.U32(2).F32(1.0f).F32(2.0f).F32(1.5f).F32(1.0f).U32(0).U32(0);
    }
    return b;
}

ByteLayout LegacyFabricBody(int version, uint8_t flags, float textureWidth)
{
    ByteLayout b;
    b.U32(static_cast<uint32_t>(version)).Text("Stored Name");
    if (version >= 4)
        b.U8(flags).U8(flags);
    else
        b.U8(flags);
    if (version >= 8) // one row: the count comes first up to version 9
        b.U32(version <= 9 ? 1 : 0).U32(version <= 9 ? 0 : 1);
    // Any nonzero flags give three faces from version 3; version 2 with flags set still writes
    // one.
    const int faces = version >= 3 && flags != 0 ? 3 : 1;
    for (int f = 0; f < faces; ++f) {
        if (version >= 3) {
            if (version <= 5)
                b.F32(0.0f).F32(1.0f).F32(1.0f);
            b.U8(0);
        }
        // The material takes its full form whatever the file version is, because LegacyMaterial's
        // default for that applies.
        b.Append(LegacyMaterial(0.5f, 0.25f, 0.125f));
    }
    b.Append(LegacyFabricPhysical(version, 0.6f));
    if (version <= 2)
        b.F32(textureWidth).F32(20.0f).F32(30.0f);
    if (version >= 12)
        b.F32(1500.0f).F32(9000.0f);
    return b;
}

} // namespace QuilvanixTest

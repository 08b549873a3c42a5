#include "support/layouts/SeamStreamLayout.h"

#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/Mesh2DStreamLayout.h"

namespace QuilvanixTest {

namespace {

// A plain parametric line on pattern `pattern`, outline line 0, 0.25 … 0.75.
ByteLayout PlainLine(uint32_t pattern)
{
    ByteLayout line;
    line.U32(1).U32(pattern).Vec3({0.5f, 0.25f, 1.0f}).U32(0).U32(0).F32(0.25f).F32(0.75f).Bool(true);
    return line;
}

ByteLayout SeamLineStream(int version, uint32_t pattern)
{
    ByteLayout line = PlainLine(pattern);
    line.U32(3).U32(4).U32(5).U32(6);
    // The thick-line block: bFlip, bExtendStart, bExtendEnd, the type
    // (after 229), bCurved (after 249) and the preset index.
    if (version >= 228) {
        line.Bool(false).Bool(true).Bool(false);
        if (version > 229)
            line.I32(4);
        if (version > 249)
            line.Bool(false);
        line.I32(0);
    }
    return line;
}

} // namespace

static ByteLayout SeamPairStream(int version, const std::string* topstitchImage)
{
    ByteLayout pair;
    pair.Append(SeamLineStream(version, 0)).Append(SeamLineStream(version, 1));
    if (version >= 64)
        pair.U32(7); // origin line index
    // Records before 52 are text; the fixtures of those versions hold none.
    const uint32_t records = version >= 52 ? 2 : 0;
    if (version <= 222)
        pair.U32(records); // solver records
    if (version < 276)
        pair.I32(9); // stored seam wing start
    pair.F32(1.5f).F32(0.25f);
    if (version <= 222)
        pair.Zeros(records * 24);
    if (version >= 69)
        pair.U32(2).U32(11).U32(12);
    if (version >= 75)
        pair.Bool(false); // bActive
    if (version >= 218)
        pair.Bool(true); // bPuckeringShow
    if (version >= 232)
        pair.I32(1); // direction type
    if (version >= 235)
        pair.Bool(false); // bAddedByUser
    if (version >= 252)
        pair.Bool(true); // bOffsetOnBoundary
    const bool single = (version >= 84 && version <= 91) || (version >= 201 && version <= 203);
    const bool counted = (version >= 92 && version <= 200) || (version >= 204 && version <= 251);
    if (counted)
        pair.U32(topstitchImage ? 1 : 0);
    if (topstitchImage && (single || counted)) {
        WriteStitch(pair, version, {*topstitchImage, 1.5f, true});
        for (uint32_t side : {0u, 1u})
            pair.Append(PlainLine(side)).Append(Mesh2DSquareStream(version));
        pair.U32(5).U32(6);
        if (single)
            pair.U32(0);
    }
    if (version >= 262)
        pair.U32(0); // stitch pair list
    if (version >= 277)
        pair.U32(0); // puckering pair list
    return pair;
}

ByteLayout SeamPairStream(int version)
{
    return SeamPairStream(version, nullptr);
}

QByteArray SeamPairTopstitchListStream(int version, const std::string& image)
{
    ByteLayout list;
    list.U32(1).Append(SeamPairStream(version, &image));
    list.U32(0xC0FFEEu);
    return list.ToByteArray();
}

QByteArray SeamPairListStream(int version)
{
    ByteLayout list;
    list.U32(1).Append(SeamPairStream(version));
    if (version >= 275)
        list.I32(-1);
    list.U32(0xC0FFEEu);
    return list.ToByteArray();
}

QByteArray SeamGroupListStream(int version)
{
    ByteLayout list;
    list.U32(1);
    list.U32(1).Append(PlainLine(0)).U32(1).Append(PlainLine(1));
    // The sewing property block: shown, no puckering, seam shown, both
    // sides, added by user, active, scale 2, flat, direction 0, no offset.
    list.Bool(true).Bool(false).Bool(true).I32(3).Bool(true).Bool(true).F32(2.0f).F32(0.0f).I32(0).Bool(false);
    list.Bool(true).Vec3({1.0f, 0.0f, 0.0f});
    list.U32(1).Append(SeamPairStream(version)).I32(-1);
    list.I32(-1);
    list.U32(0xC0FFEEu);
    return list.ToByteArray();
}

} // namespace QuilvanixTest

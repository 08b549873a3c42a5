#pragma once

// A shape and a pattern in the binary form of the older garment streams
// (versions 50 on), with the fields each version added or dropped. Decorative
// and puckering line lists are written empty, as are the prints.

#include <cstdint>
#include <string>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

struct MemoStreamFields {
    std::string text;
    Quilvane::vec2 anchor{0.0f, 0.0f};
};
// One memo: its text, anchor, weights (0.25, 0.5), triangle 1 and above
// version 1000 the memo type 2.
void WriteStreamMemo(ByteLayout& w, int version, const MemoStreamFields& memo);

// A square shape of side 10 from the origin, its four outline lines (line
// GIDs 1 to 4) and the given fields.
struct ShapeStreamFields {
    bool hole = false;
    bool folded = true;
    float bendingScale = 0.5f;
    float restSineAngle = 0.25f;
    std::vector<int32_t> wings{3, 4};
    Quilvane::vec2 translation{0.0f, 0.0f};
    std::vector<Quilvane::vec2> points{{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    // The memos of versions 53 to 264.
    std::vector<MemoStreamFields> memos;
    // The oldest decorative-stitch list (count included, DecorStitchList);
    // empty writes a count of 0.
    std::vector<uint8_t> decorStitches;
    float sketchThickness = 2.0f;
    Quilvane::vec4 sketchColor{0.1f, 0.2f, 0.3f, 1.0f};
    int32_t sketchLineType = 1;
    bool comment = true;
    uint32_t commentIndex = 5;
};
void WriteStreamShape(ByteLayout& w, int version, const ShapeStreamFields& f);

// One decorative stitch of the oldest form on outline line `line` of the
// square, from ratio 0.2 to 0.7, flipped, not extended at its start, with
// its stitch embedded: after version 81 a whole stitch record (texture
// "thread.png", offset 4) before the span and a square mesh after it; up to
// 81 the span, two material and mesh blocks, from 81 the stitch preset name,
// from 79 the flip, the offset 6, thickness 1 and stitch length 4, and from
// 80 curved and extension bytes (curved, extended at its start only).
struct DecorStitchFields {
    uint32_t line = 1;
    std::string presetName = "Zig";
};
void WriteDecorStitch(ByteLayout& w, int version, const DecorStitchFields& f);
// A count, then that many decorative stitches.
ByteLayout DecorStitchList(int version, const std::vector<DecorStitchFields>& stitches);

// A pattern whose outline is the square of ShapeStreamFields over the
// square 2D mesh of Mesh2DStreamFields (four vertices, two triangles), for
// versions 202 on (a fabric shape block with one grain line): the
// fabric shape block (fabric index, grain, mesh), the dynamics, the name,
// the mesh fields, the shape, the inner shapes, no dummy shapes, the print
// count, the vertex and triangle data of its version, the arrangement, the
// offset matrix and the later fields.
struct PatternStreamFields {
    std::string name = "Front";
    uint32_t fabricIndex = 0;
    bool draped = true;
    float edgeLength = 0.3f;
    float thickness = 1.5f;
    ShapeStreamFields shape;
    std::vector<ShapeStreamFields> innerShapes;
    std::vector<Quilvane::vec2> notchPoints;
    std::vector<Quilvane::vec3> positions{{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}};
    // Pin alpha, vertex and group.
    struct Pin {
        float alpha;
        uint32_t vertex;
        uint32_t group;
    };
    std::vector<Pin> pins{{0.5f, 2, 40}};
    bool reinforced = true;
    std::string dxfCategory = "Shell";
    uint32_t dxfQuantity = 2;
    std::vector<MemoStreamFields> memos{{"Check fit", {2.0f, 3.0f}}};
    // A count of prints without the prints (only 0 is readable).
    uint32_t printCount = 0;
};
void WriteStreamPattern(ByteLayout& w, int version, const PatternStreamFields& f);

} // namespace QuilvanixTest

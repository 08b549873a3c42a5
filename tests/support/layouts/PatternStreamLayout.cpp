/*
 * Writes shapes, decorative stitches and whole patterns of the older garment streams by appending
 * to one ByteLayout, so the order of the statements is the order of the fields. WriteStreamPattern
 * is the outermost record: it puts the 2D mesh and the dynamics first, then the outline and inner
 * shapes through WriteStreamShape, then the vertex data and the later fields. Memos and decorative
 * stitches hang below shapes or the pattern according to the version. The same version must go to
 * every nested call, since each one tests it again to pick its own fields.
 */
#include "support/layouts/PatternStreamLayout.h"

#include "support/layouts/DynamicsStreamLayout.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/LineStreamLayout.h"
#include "support/layouts/Mesh2DStreamLayout.h"

namespace QuilvanixTest {

void WriteStreamMemo(ByteLayout& w, int version, const MemoStreamFields& memo)
{
    w.Text(memo.text).Vec2(memo.anchor).F32(0.25f).F32(0.5f).I32(1);
    if (version > 1000)
        w.I32(2);
}

void WriteStreamShape(ByteLayout& w, int version, const ShapeStreamFields& f)
{
    w.Bool(f.hole).Bool(f.folded).F32(f.bendingScale).F32(f.restSineAngle);
    w.U32(static_cast<uint32_t>(f.wings.size()));
    for (int32_t wing : f.wings)
        w.I32(wing);
    // The 3x3 matrix in storage order: identity with the translation.
    w.F32(1).F32(0).F32(0).F32(0).F32(1).F32(0).F32(f.translation.x).F32(f.translation.y).F32(1);
    w.U32(static_cast<uint32_t>(f.points.size()));
    for (const Quilvane::vec2& p : f.points) {
        w.Vec2(p);
        // From version 91 a zero word follows each point, inside the loop and not after the whole
        // list.
        if (version >= 91)
            w.U32(0);
    }
    const uint32_t n = static_cast<uint32_t>(f.points.size());
    w.U32(n);
    // One line per point closes the outline: with four points the lines run 0-1, 1-2, 2-3 and 3-0,
    // the remainder taking the last one back to the start.
    for (uint32_t i = 0; i < n; ++i) {
        LineFields line;
        line.gid = i + 1;
        line.start = i;
        line.end = (i + 1) % n;
        WriteBinaryLine(w, static_cast<unsigned int>(version), line);
    }
    // Shapes carry memos only in this range; from 265 WriteStreamPattern writes its own list at
    // the end of the pattern instead.
    if (version >= 53 && version <= 264) {
        w.U32(static_cast<uint32_t>(f.memos.size()));
        for (const MemoStreamFields& memo : f.memos)
            WriteStreamMemo(w, version, memo);
    }
    // These bytes go in as they are, with their count, so they must have been built by
    // DecorStitchList for this same version. Below 76 they are left out even when set.
    if (version >= 76 && !f.decorStitches.empty())
        w.bytes.insert(w.bytes.end(), f.decorStitches.begin(), f.decorStitches.end());
    else if (version >= 76)
        w.U32(0);
    if (version >= 228)
        w.U32(0);
    if (version >= 277)
        w.U32(0);
    if (version >= 83) {
        w.F32(f.sketchThickness).F32(f.sketchColor.x).F32(f.sketchColor.y).F32(f.sketchColor.z).F32(f.sketchColor.w);
        w.I32(f.sketchLineType).Bool(true);
    }
    if (version >= 87) {
        w.Bool(f.comment);
        // The index is there only when the flag before it is true, so the length of the shape
        // depends on the flag.
        if (f.comment)
            w.U32(f.commentIndex);
    }
    if (version >= 251)
        w.Bool(false);
}

void WriteDecorStitch(ByteLayout& w, int version, const DecorStitchFields& f)
{
    // The span: depth 1, self index 0, a colour, the line twice, the ratios
    // and the direction.
    auto span = [&] { w.U32(1).U32(0).Vec3({0.5f, 0.25f, 1.0f}).U32(f.line).U32(f.line).F32(0.2f).F32(0.7f).U8(1); };
    // Above 81 the stitch record comes before the span and one mesh after it. The older form below
    // starts with the span and repeats material and mesh twice.
    if (version > 81) {
        WriteStitch(w, version, {"thread.png", 4.0f, true});
        span();
        w.Append(Mesh2DSquareStream(version));
        w.Bool(true).Bool(false).Bool(true);
        return;
    }
    span();
    for (int block = 0; block < 2; ++block) {
        WriteStreamMaterial(w, version, 1, "thread.png");
        w.Append(Mesh2DSquareStream(version));
    }
    if (version > 80)
        w.Text(f.presetName);
    if (version > 78)
        w.Bool(true);
    // These three floats are written for every version that gets here, while the fields around
    // them come in one by one: the flag before them from 79, the three after them from 80, the
    // name from 81.
    w.F32(6.0f).F32(1.0f).F32(4.0f);
    if (version >= 80)
        w.Bool(true).Bool(true).Bool(false);
}

ByteLayout DecorStitchList(int version, const std::vector<DecorStitchFields>& stitches)
{
    ByteLayout w;
    w.U32(static_cast<uint32_t>(stitches.size()));
    for (const DecorStitchFields& stitch : stitches)
        WriteDecorStitch(w, version, stitch);
    return w;
}

void WriteStreamPattern(ByteLayout& w, int version, const PatternStreamFields& f)
{
    // The default square mesh is used whatever points f.shape holds, so a changed outline does not
    // change the mesh or the vertex count.
    Mesh2DStreamFields mesh;
    const uint32_t meshVertices = static_cast<uint32_t>(mesh.rest.size());
    if (version >= 202) {
        w.U32(f.fabricIndex);
        // The grain: from 269 a list of one (translation, angle); before it
        // the translation and angle, up to 209 the texture size too.
        if (version >= 269) {
            w.U32(1).Vec2({0.0f, 0.0f}).F32(0.0f);
        } else {
            w.Vec2({0.0f, 0.0f}).F32(0.0f);
            if (version < 210)
                w.F32(100.0f).F32(100.0f);
        }
        w.Append(Mesh2DStream(version, mesh));
    }
    w.Raw(DynamicsStream(version));
    // Versions 51 to 53 hold the name in a fixed field of 128 bytes: "Front" is followed by 123
    // zero bytes, and a longer name is cut. Version 50 gets no name.
    if (version >= 54)
        w.Text(f.name);
    else if (version >= 51)
        w.Raw(QByteArray(f.name.c_str(), static_cast<int>(f.name.size())).leftJustified(128, '\0', true));
    w.Bool(f.draped).F32(f.edgeLength).F32(f.thickness);
    if (version >= 64)
        w.U32(9);
    WriteStreamShape(w, version, f.shape);
    w.U32(static_cast<uint32_t>(f.innerShapes.size()));
    for (const ShapeStreamFields& inner : f.innerShapes)
        WriteStreamShape(w, version, inner);
    w.U32(0); // dummy shapes
    w.U32(f.printCount);
    if (version < 214) {
        w.U32(static_cast<uint32_t>(f.notchPoints.size()));
        for (const Quilvane::vec2& p : f.notchPoints)
            w.Vec2(p);
    }
    w.F32(100.0f).F32(100.0f); // the initial texture size
    if (version <= 58)
        w.U32(0);
    if (version <= 204)
        w.U32(meshVertices);
    // From 221 the positions are written without a count of their own, as many as the list holds,
    // so f.positions must match the four mesh vertices. The older branch loops over the mesh
    // vertices, and at() throws if the list is shorter.
    if (version >= 221) {
        for (const Quilvane::vec3& p : f.positions)
            w.Vec3(p);
    } else {
        for (uint32_t v = 0; v < meshVertices; ++v) {
            if (version < 200)
                w.I32(0);
            w.Zeros(8);
            // Below 202 there is no mesh block at the head of the pattern, so the rest positions
            // are written here, vertex by vertex.
            if (version < 202)
                w.Vec2(mesh.rest[v]);
            else
                w.Zeros(8);
            w.Vec3(f.positions.at(v));
        }
    }
    // Versions 202 to 204 hold the triangles twice, here and in the mesh block above.
    if (version <= 204) {
        w.U32(0).U32(static_cast<uint32_t>(mesh.triangles.size() / 3));
        for (uint32_t corner : mesh.triangles)
            w.U32(corner);
    }
    // The arrangement: name, pan name, type, four values, two flags, spiral.
    w.Text("Arrangement").Text("Front").I32(0).F32(0.5f).F32(0.5f).F32(10.0f).F32(0.0f).Bool(false).Bool(false);
    if (version >= 88)
        w.U32(0);
    // Indices 0, 5, 10 and 15 are the diagonal of the 4x4 matrix, which makes it the identity.
    for (int i = 0; i < 16; ++i)
        w.F32(i % 5 == 0 ? 1.0f : 0.0f);
    if (version >= 63 && version <= 221)
        w.Text("").Text("");
    if (version >= 70) {
        w.U32(static_cast<uint32_t>(f.pins.size()));
        for (const PatternStreamFields::Pin& pin : f.pins) {
            w.F32(pin.alpha).F32(1.0f).F32(2.0f).U32(pin.vertex).Bool(false).U32(0).U32(0);
            w.F32(0.0f).F32(0.0f).F32(0.0f).U32(0).U32(0);
            if (version > 208)
                w.U32(pin.group);
        }
    }
    if (version >= 208)
        w.Bool(f.reinforced);
    if (version >= 229) {
        // Up to 264 one more text comes before the category, so a reader that skips this test
        // takes "old" for the category.
        if (version <= 264)
            w.Text("old");
        w.Text(f.dxfCategory).U32(f.dxfQuantity);
    }
    if (version >= 259)
        w.U32(0);
    if (version >= 265) {
        w.U32(static_cast<uint32_t>(f.memos.size()));
        for (const MemoStreamFields& memo : f.memos)
            WriteStreamMemo(w, version, memo);
    }
}

} // namespace QuilvanixTest

/*
 * Writes old binary line records field by field, and a small list of two of them. WriteBinaryLine
 * appends one record, whose shape depends on both the version and the line's type;
 * TwoLineBinaryList puts a count before two such records and the sentinel after them. From 261 the
 * taping fabric is written with the garment stream's own helpers.
 */
#include "support/layouts/LineStreamLayout.h"

#include "support/layouts/GarmentStreamLayout.h"

namespace QuilvanixTest {

void WriteBinaryLine(ByteLayout& w, unsigned int v, const LineFields& f)
{
    w.I32(f.type);
    if (v >= 64)
        w.U32(f.gid);
    // Types 0 and 1 imply their number of controls, so no count is written; other types put the
    // count before the start and end. Type 1 needs at least one control, as at(0) throws on an
    // empty list.
    if (f.type == 0) {
        w.U32(f.start).U32(f.end);
    } else if (f.type == 1) {
        w.U32(f.start).U32(f.end).Vec2(f.controls.at(0).position);
    } else {
        w.U32(static_cast<uint32_t>(f.controls.size())).U32(f.start).U32(f.end);
        for (const LineControlFields& c : f.controls) {
            w.Vec2(c.position);
            if (v >= 91) {
                w.U32(static_cast<uint32_t>(c.sizes.size()));
                for (const Quilvane::vec2& s : c.sizes)
                    w.Vec2(s);
            }
        }
    }
    w.U32(static_cast<uint32_t>(f.mesh.size()));
    for (const auto& [index, edge] : f.mesh) {
        w.U32(index);
        if (v >= 72)
            w.Bool(edge);
    }
    w.U32(static_cast<uint32_t>(f.springs.size()));
    for (uint32_t s : f.springs)
        w.U32(s);
    w.Bool(f.rubberBand).F32(f.k).F32(f.ratio);
    if (v >= 70) {
        w.U32(static_cast<uint32_t>(f.pins.size()));
        for (const LinePinFields& p : f.pins) {
            // The pin's other values are fixed; just alpha, vertex and, from 209, group come from
            // the caller.
            w.F32(p.alpha).Vec2(Quilvane::vec2(1, 2)).U32(p.vertex).Bool(false).U32(0).U32(0);
            w.F32(0.2f).F32(0.3f).F32(0.5f).U32(0).U32(0);
            if (v > 208)
                w.U32(p.group);
        }
    }
    if (v >= 85 && v <= 225)
        w.Bool(f.mirrored).U32(0xDEADBEEF).U32(f.patternGID);
    else if (v >= 226)
        w.Bool(f.mirrored).U32(f.patternGID);
    if (v >= 214) {
        w.U32(static_cast<uint32_t>(f.notches.size()));
        for (float n : f.notches)
            w.F32(n);
    }
    if (v >= 241)
        w.Bool(f.taping);
    if (v >= 242)
        w.I32(f.tapeIndex).U32(f.tapeVertices);
    // Up to 256 the radius isn't stored: a filler stands in its place, and f.radius first appears
    // at 257.
    if (v >= 253 && v <= 256)
        w.U32(0xDEADBEEF).I32(f.doubleSide);
    else if (v >= 257)
        w.I32(f.radius).I32(f.doubleSide);
    if (v >= 258)
        w.Bool(f.sideGeometry);
    if (v >= 260)
        w.F32(f.width);
    if (v == 260) {
        // A physical-property preset of layout 5 with its name.
        w.I32(5).Text(f.physicalName);
        for (int i = 0; i < 10; ++i)
            w.F32(100.0f + static_cast<float>(i));
    } else if (v >= 261) {
        // A fabric without colourway rows.
        w.Text("Tape").U8(0).U8(0);
        // At these versions the header is two zeros, and no material follows it.
        WriteColorwayRowListHeader(w, static_cast<int>(v), 0);
        StreamPhysicalFields physical;
        physical.name = f.physicalName;
        physical.type = 2;
        physical.density = 200.0f;
        for (int i = 0; i < 6; ++i)
            physical.stiffness[i] = 201.0f + static_cast<float>(i);
        physical.bucklingRatioU = physical.bucklingRatioV = 0.5f;
        physical.friction = 0.3f;
        physical.bucklingStiffnessU = physical.bucklingStiffnessV = 1.0f;
        physical.thickness = 0.8f;
        WriteStreamPhysical(w, static_cast<int>(v), physical);
    }
}

ByteLayout TwoLineBinaryList(unsigned int version)
{
    ByteLayout w;
    w.U32(2);
    LineFields second;
    second.start = 1;
    second.end = 2;
    // Below version 70 this pin isn't written, so the two records then differ in their points
    // alone.
    second.pins = {{0.5f, 1, 1}};
    WriteBinaryLine(w, version, LineFields());
    WriteBinaryLine(w, version, second);
    return w.U32(kStreamSentinel);
}

} // namespace QuilvanixTest

#pragma once

#include "Source/Cloth/Trim/TrimPattern.h"

namespace Quilvane {

// The strip that stands for the teeth of one side of a zipper: a trim
// rectangle as long as the side's tape line and as wide as the teeth, laid
// along the tape so that it stands out of the garment edge. Outline line 3
// (the lower long edge) lies on the tape and is sewn to it, line 1 (the upper
// long edge) is the zip-up edge joined to the other side's strip, lines 0 and
// 2 are its ends. Line 3's ratio 0 is at the right end, so tape ratio t is
// ratio 1 − t on line 3.
//
// The outline keeps the 5 mm height it is built with; a later teeth width w
// shows through the y scale w / 5 of the 2D transform, which the zipper sets.
// A teeth strip is always meshed with triangles.
class ZipperTeethPattern : public TrimPattern {
public:
    // The strip height at creation, millimetres.
    static constexpr float kBuiltHeight = 5.0f;
    // Mesh particle distance of every strip, millimetres.
    static constexpr float kParticleDistance = 20.0f;

    // A length × width rectangle named "ZipperPattern_<element ID>".
    ZipperTeethPattern(float length, float width);
    // No outline; the pattern list's reader fills it.
    ZipperTeethPattern();
    ~ZipperTeethPattern() override = default;

    bool IsZipperTeethPattern() const override { return true; }
    bool IsNormalFlipped() const override { return bNormalFlipped; }
    // Inverts the flag; the new value.
    bool ToggleNormalFlipped();
    // Whatever is asked, stores false.
    void SetQuadMesh(bool quad) override;

    // Tape ratio t = the strip parameter of the point (clamped to [0, 1]);
    // the tape's frame at t gives position P and outward direction V (in
    // the garment surface, away from the garment); the point's height s in
    // the bounding box (0 on the lower edge, 1 on the upper, clamped) gives
    // P + s · fHeight · V. When the frame cannot be found, P = 0 and
    // V = (0, 1, 0). A strip of length exactly 0 gives the origin and zeroes
    // the auxiliary result, which is otherwise left alone.
    vec3 Evaluate3DPosition(Controller* controller, const ParametricLineGroup& tape, const vec2& point,
                            bool lineReversed, vec3* auxiliary) override;

    // "bNormalFlipped" (missing: unflipped), then the trim pattern's record;
    // a strip stored with quads is meshed with triangles again.
    bool LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options) override;
    using TrimPattern::SaveRecord;
    // The trim pattern's record and "bNormalFlipped".
    void SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores) override;

private:
    // Particle distance, triangle meshing, no side geometry on the outline,
    // the fabric shape's zipper-teeth flag.
    void SetUpStrip();

    bool bNormalFlipped = false; // "bNormalFlipped"
};

} // namespace Quilvane

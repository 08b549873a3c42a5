#pragma once

#include <cstdio>

#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

class Controller;
class ParametricLineGroup;

// The base of the patterns that trims generate (binding, piping and zipper
// teeth strips): a flat strip meshed and simulated like any pattern, whose
// 3D mesh is laid along a group of lines on the garment instead of being
// arranged. The strip spans x from −width/2 to +width/2 in its own frame
// (width is the length along the followed lines, millimetres) and height
// across them. It keeps the garment pattern's type code; the kind queries
// (IsTrimKind) tell trim patterns apart, and a bare TrimPattern is not one.
class TrimPattern : public Pattern {
public:
    // An initialised pattern without outline; width = height = 0.
    TrimPattern();
    // The outline from points and per-point kinds (Pattern's two-list form).
    TrimPattern(const std::vector<vec2>& positions, const std::vector<int>& kinds);
    // A strip of width × height centred on the origin. With the outline flag
    // 0 (or none) it gets the four-corner outline (−w/2, −h/2), (−w/2, h/2),
    // (w/2, h/2), (w/2, −h/2); any other value leaves the outline to the
    // caller.
    TrimPattern(float width, float height, const int* outlineFlag);
    ~TrimPattern() override = default;

    float GetWidth() const { return fWidth; }
    float GetHeight() const { return fHeight; }
    void SetHeight(float value) { fHeight = value; }

    // The 3D position of a 2D strip point laid along the group; direction is
    // the direction flag of the group's line under the point and auxiliary
    // a further result a subclass may fill. The base gives the origin.
    virtual vec3 Evaluate3DPosition(Controller* controller, const ParametricLineGroup& group, const vec2& point,
                                    bool direction, vec3* auxiliary);
    // (point.x − centre x of the bounds + width/2) / width: 0 at the strip's
    // left end, 1 at its right end; not clamped.
    float GetLineParameter(const vec2& point);
    // Every 3D mesh vertex from its 2D mesh vertex along the group (positions
    // only; the caller refreshes normals and the render). Nothing without a
    // 2D mesh; a missing controller or a group line off any pattern is a
    // programming error.
    void PlaceMeshAlongLineGroup(Controller* controller, const ParametricLineGroup& group);
    // A new strip length: the outline's left corners (0, 1) move to
    // x = −width/2 and the right ones (2, 3) to x = +width/2 with their
    // instance copies. Exactly 0 is ignored. Mesh and height stay.
    void SetWidth(float width);

    // "fWidth" and "fHeight" first, then the pattern record.
    bool LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options) override;
    using Pattern::SaveRecord;
    void SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores) override;
    // Width and height as two little-endian floats, then the pattern stream.
    bool ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options) override;

protected:
    float fWidth = 0.0f; // "fWidth"
    float fHeight = 0.0f; // "fHeight"
};

} // namespace Quilvane

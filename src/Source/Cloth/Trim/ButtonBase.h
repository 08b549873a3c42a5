#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Shape/Measure2D.h"

namespace Quilvane {

class Element;
class IPatternPiece;
class KqVariantMap;

// One anchor of a button or buttonhole: the point on a garment pattern it
// is sewn to. Area 0 is the main anchor.
struct ButtonSewingArea {
    ParametricPoint center;
    bool selected = false;
    // The distances from the anchor to the pattern outline.
    Measure2D measure;
};

// The part that buttons and buttonholes share: their sewing areas.
class ButtonBase {
public:
    virtual ~ButtonBase() = default;

    std::vector<ButtonSewingArea>& GetSewingAreas() { return sewingAreas; }
    const std::vector<ButtonSewingArea>& GetSewingAreas() const { return sewingAreas; }

    // Area 0's pattern; null when there is no sewing area.
    IPatternPiece* GetFirstAnchorLine() const;
    // The center of a sewing area as a value.
    static ParametricPoint MakeAnchorPoint(const ButtonSewingArea& area) { return area.center; }
    // At least one sewing area whose first center has a pattern and a valid point.
    bool IsAnchoredOnLine() const;
    // 2D position of area 0's center when anchored, else (0, 0).
    vec2 GetAnchorPosition2D() const;
    // Each area whose anchor is valid rebuilds its 2D measure at the
    // anchor's position.
    void UpdateAnchorMeasures();

    // The placement of the button in the scene (identity until placed).
    void GetTransformMatrix(mat4& out) const { out = m4Transform; }
    const mat4& GetTransformMatrix() const { return m4Transform; }
    // Stores the placement; a button head lays its mesh at it as well.
    virtual void SetTransformMatrix(const mat4& m) { m4Transform = m; }

private:
    std::vector<ButtonSewingArea> sewingAreas;
    mat4 m4Transform = Mat4Identity();
};

// --- The anchor record buttons and buttonholes share: "mapCenter", the
// anchor's point record, written only while the anchor lies on a pattern.
// It names its pattern by position in the garment's list, which is read
// whole only after the button, so the reader keeps that position (shifted
// by the pattern base) until ResolveDeferredPattern. ---
void SaveAnchorRecord(KqVariantMap& map, const ParametricPoint& anchor);
enum class AnchorRecordRead {
    // No anchor stored: the point is untouched.
    Absent,
    // Read; its pattern waits for ResolveDeferredPattern.
    Pending,
    // Stored but not readable: the point is untouched, with a log line.
    Damaged,
};
AnchorRecordRead LoadAnchorRecord(const KqVariantMap& map, int version, unsigned int patternBase,
                                  ParametricPoint& anchor);

// True for button heads, buttonholes and the overlay meshes drawn for a
// buttonhole, which the 3D gizmo treats as one kind: the program installs it
// as the test of IsButtonLikeElement.
bool IsButtonOrButtonHole(const Element* element);

} // namespace Quilvane

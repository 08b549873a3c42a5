#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Shape/Measure2D.h"

namespace Quilvane {

class ButtonStyleBase;
class Element;
class IPatternPiece;
class KqVariantMap;
class PatternList;
class SelectedElement;
class Shape2D;
class Tack;

// One anchor of a button or buttonhole: the point on a garment pattern it
// is sewn to. Area 0 is the main anchor: a button sits on it, and its side
// decides the side of the fabric for the whole item.
struct ButtonSewingArea {
    // The distances from the anchor to the pattern outline.
    Measure2D measure;
    ParametricPoint center;
    // 0 or 1; 1 puts the item on the back of the fabric.
    int32_t attachedSide = 0;
    // Selection in the editors; not saved.
    bool selected = false;
};

// The part that buttons (ButtonHead) and buttonholes (ButtonHole) share: the
// style they were made from, their sewing areas, angle, closed flag and the
// tacks that sew them to their areas. Not an element itself: each owner
// carries it beside its shape base.
class ButtonBase {
public:
    explicit ButtonBase(bool isHead = true);
    ButtonBase(const ButtonBase&) = delete;
    ButtonBase& operator=(const ButtonBase&) = delete;
    // Drops the item's use of its style and deletes the tacks.
    virtual ~ButtonBase();

    // --- Operations the owners refine. ---
    // Stores the angle reduced to [0, 360) and returns it.
    virtual float SetAngle(int degrees);
    // Nothing here; the owners make their tacks.
    virtual void RebuildTacks() {}
    // Nothing here; the owners tilt at their anchor (ComputeTiltAtPoint).
    virtual void GetTiltToNormal(vec3& /*normal*/, vec3& /*axis*/, float& /*degrees*/) {}
    // Nothing here; the owners draw their threads or tacks.
    virtual void Draw3D() {}
    // The largest float here: nothing to pick.
    virtual float GetPickDistance2D(const vec2& point, int areaIndex) const;
    // Every area's triangle and weights found again from its 2D position.
    virtual void RelocateSewingAreas();
    // Every area's stored pattern position becomes the pattern of the
    // editor's list; an area naming no pattern of it stays without one.
    virtual void ResolveAfterLoad(unsigned int version);
    virtual void SelectSewingArea(int index);
    virtual void DeselectSewingArea(int index);
    // The button's area-0 center; the buttonhole's bind point.
    virtual vec2 GetPosition2D() const { return GetAnchorPosition2D(); }

    // --- Data. ---
    ButtonStyleBase* GetStyle() const;
    // Takes one use of the new style and drops that of the old one. The
    // owners' SetStyle go through it.
    void AssignStyle(ButtonStyleBase* style);
    const QString& GetButtonName() const { return name; }
    void SetButtonName(const QString& value) { name = value; }
    bool IsClosed() const { return closed; }
    void SetClosed(bool value) { closed = value; }
    // The stored angle truncated; the float form as stored.
    int GetAngle() const { return static_cast<int>(angle); }
    float GetAngleF() const { return angle; }
    const vec2& GetPendingOffset() const { return pendingOffset; }
    void SetPendingOffset(const vec2& offset) { pendingOffset = offset; }
    // True for a button, false for a buttonhole.
    bool GetStateFlag() const { return isHead; }
    bool IsPreview() const { return isPreview; }
    void SetPreview(bool value) { isPreview = value; }

    std::vector<ButtonSewingArea>& GetSewingAreas() { return sewingAreas; }
    const std::vector<ButtonSewingArea>& GetSewingAreas() const { return sewingAreas; }
    const std::vector<std::unique_ptr<Tack>>& GetTacks() const { return tacks; }

    // --- Queries on the areas. ---
    // A style, at least one area, and area 0's center on a pattern and valid.
    bool IsAnchoredOnLine() const;
    // Area 0's pattern; null when there is no sewing area.
    IPatternPiece* GetFirstAnchorLine() const;
    // Area i's pattern; null when i is not below the count.
    IPatternPiece* GetSewingAreaPattern(int index) const;
    // The last area's pattern that is set, scanning backwards; null for none.
    IPatternPiece* GetLastAnchorPattern() const;
    // The first (fromFront) or last area whose center lies on the pattern;
    // -1 for none.
    int FindSewingArea(const IPatternPiece* pattern, bool fromFront) const;
    // The center of a sewing area as a value.
    static ParametricPoint MakeAnchorPoint(const ButtonSewingArea& area) { return area.center; }
    // 2D position of area 0's center when anchored, else (0, 0).
    vec2 GetAnchorPosition2D() const;
    bool IsAnySewingAreaSelected() const;
    void ClearSewingAreaSelection();
    // Some area's center lies on the shape (false for null).
    bool HasSewingAreaOn(const Shape2D* shape) const;
    // Some area's center, taken into the shape's frame, lies inside it.
    bool IsAnySewingAreaInside(const Shape2D* shape) const;
    // The filter by which the editor and the tools collect buttons and
    // buttonholes (kinds 0 to 9; any other kind never matches).
    bool MatchesState(int kind) const;
    // The owner's selection record: one bit per area, appended only while
    // the owner is selected.
    void CollectSelection(std::vector<SelectedElement>& out) const;
    // Puts the areas' selection back from such a record.
    void ApplySelection(const SelectedElement& record);

    // --- Edits of the areas. ---
    // Reverses the order and puts every area on the other side.
    void ReverseSewingAreas();
    // The centre show flags of the other's areas, when both have the same
    // non-zero number of areas (only where the other's center is valid).
    void CopyMeasureFlags(const ButtonBase& other);
    // Keeps the first n areas, or lays n areas from area 0 through the
    // editor; false without change when n is the count or there is no
    // editor.
    bool SetSewingAreaCount(int count);
    // Beside every area on the i-th old pattern a new one on the i-th new
    // pattern at the same 2D position (in front of it with before).
    void RemapSewingAreas(const std::vector<IPatternPiece*>& oldPatterns,
                          const std::vector<IPatternPiece*>& newPatterns, bool before);
    // Each area whose anchor is valid rebuilds its 2D measure at the
    // anchor's position.
    void UpdateMeasures();
    void UpdateAnchorMeasures() { UpdateMeasures(); }
    void DeleteTacks();

    // --- Frames on the surface. ---
    // The item's x axis on the surface (direction) and the surface normal at
    // a valid point; an invalid point leaves both as they were.
    void ComputeFrameAtPoint(vec3& direction, vec3& normal, const ParametricPoint& point) const;
    // The surface normal at the point (flipped for side 1), the axis and
    // angle (degrees) that turn +Y onto it. Nothing when the item is not
    // placed.
    void ComputeTiltAtPoint(const ButtonStyleBase* style, const ParametricPoint& point, int side, vec3& normal,
                            vec3& axis, float& degrees) const;

    // --- Record: "qsName", "bClosed", "fAngle", "listButtonSewingArea"
    // (per area "mapCenter", "enAttachedSide", "measure2D"). A loaded area's
    // pattern stays a stored position (plus the offset) until
    // ResolveAfterLoad. ---
    void Save(KqVariantMap& map) const;
    void Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int patternOffset);
    // The older project stream; false when the stream ends early or holds
    // more areas than it could carry (the areas read so far are kept).
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int patternOffset);
    // Resolves the areas in the given list; false when an area named no
    // pattern of it (that area stays without a pattern).
    bool ResolveSewingAreaPatterns(const PatternList& patterns);

    // The placement of the item in the scene (identity until placed).
    void GetTransformMatrix(mat4& out) const { out = m4Transform; }
    const mat4& GetTransformMatrix() const { return m4Transform; }
    // Stores the placement; a button head lays its mesh at it as well.
    virtual void SetTransformMatrix(const mat4& m) { m4Transform = m; }

protected:
    // The owning element (the button or buttonhole this part belongs to).
    const Element* GetOwnerElement() const;
    // One tack from area 0 through every following area with a valid
    // center; invalid areas are skipped.
    void AppendAreaChainTacks();
    void AppendTack(const ParametricPoint& first, const ParametricPoint& second, float length);

private:
    QString name;
    bool closed = false;
    // Held by element ID, so a style destroyed since reads as absent.
    uint32_t styleID = 0;
    std::vector<std::unique_ptr<Tack>> tacks;
    std::vector<ButtonSewingArea> sewingAreas;
    // Per area: its pattern is still a stored position (since Load).
    std::vector<bool> pendingAreas;
    float angle = 0.0f;
    vec2 pendingOffset{0.0f, 0.0f};
    bool isHead = true;
    bool isPreview = false;
    mat4 m4Transform = Mat4Identity();
};

// The rotation that takes +Y onto y and then +X towards x.
mat3 RotationFromFrame(const vec3& x, const vec3& y);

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

#pragma once

#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

class ButtonHeadStyle;
class MatShape;
class Transformer3D;

// One button sewn onto the garment: a small pattern piece of its own whose
// mesh is given (never refined), carrying the button's sewing areas.
class ButtonHead : public Pattern, public ButtonBase {
public:
    ButtonHead();

    bool IsCurvedPattern() const override { return true; }
    bool IsButtonHeadPattern() const override { return true; }
    // Both corners of the bounds become the first anchor's position when
    // the button has an anchor on a pattern.
    void CollapseBoundsToAnchor() override;

    // A button's selection record keeps which of its instances (sewing
    // areas) are selected; putting it back selects the button with exactly
    // those, so undoing a selection gives the instances back too.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;
    void SelectFromRecord(const SelectedElement& record) override;

    // The pattern the first anchor lies on; null without one.
    IPatternPiece* GetAnchorLine() const override { return GetFirstAnchorLine(); }
    // With a point, the first anchor moves there; then, when the anchor is
    // valid, the button's mesh moves so that its centre sits on the anchor's
    // point of the cloth.
    void ApplyStyleMesh(const ParametricPoint* point) override;
    void UpdateAnchorMeasures() override { ButtonBase::UpdateAnchorMeasures(); }

    // --- Record: the pattern record, then "listSewingArea" (per area
    // "bSelected" and, when it lies on a pattern, "mapCenter"), then
    // "fHeightOffset". An anchor names its pattern by position in the
    // garment's list, which is read whole only after the button; the
    // reader keeps those positions until ResolveAnchors. ---
    bool LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options) override;
    using Pattern::SaveRecord;
    void SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores) override;
    // The anchors read since the last call take their patterns from the
    // list; one naming no pattern of it stays without one.
    void ResolveAnchors(const PatternList& patterns);

    // --- Placement as a rigid button. The button's model (its mesh in its
    // own frame) is taken from the mesh the first time it is placed; every
    // placement then lays the model anew, so moves never drift. ---
    void SetTransformMatrix(const mat4& m) override;
    const std::vector<vec3>& GetTemplatePositions() const { return templatePositions; }
    // The node that carries the button on a surface (the avatar), kept by
    // element ID; null when the button rides on the cloth.
    void SetCarrier(Transformer3D* carrier);
    Transformer3D* GetCarrier() const;
    bool IsAttachedToSurface() const { return GetCarrier() != nullptr; }
    // A button carried on a surface takes its carrier's world placement.
    void FollowTransformer();

    // --- Head style: kept by element ID, so a style deleted since reads as
    // absent. ---
    void SetHeadStyle(ButtonHeadStyle* style);
    ButtonHeadStyle* GetHeadStyle() const;
    // The render shape that draws the style's button: the owner of its first
    // live trim mesh; null without a style or without one.
    MatShape* GetHeadStyleShape() const;

    // --- Placement on the button's point of its pattern. The buttons code
    // installs the computation (it places the button from its style's size
    // and orientation and applies the result to the button); the animation
    // time line and the per-frame render update both go through it. ---
    using PlacementHook = void (*)(ButtonHead& button, mat4& placement, int face, ParametricPoint& point);
    static void SetPlacementHook(PlacementHook hook);
    // False, and the placement untouched, while no computation is installed.
    bool ComputePlacement(mat4& placement, int face, ParametricPoint& point);

    // The thread length in millimetres: how far the button stands above the
    // fabric along its axis. Negative values are allowed (the simulation
    // start warns about them).
    float GetHeightOffset() const { return heightOffset; }
    void SetHeightOffset(float millimetres) { heightOffset = millimetres; }

private:
    uint32_t headStyleID = 0;
    uint32_t carrierID = 0;
    float heightOffset = 0.0f;
    std::vector<vec3> templatePositions;
    // Sewing areas whose anchor's pattern is still a stored position.
    std::vector<size_t> unresolvedAnchors;
};

} // namespace Quilvane

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Ingredient/Trim/IStyleUser.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

class BoundingRectangle;
class ButtonHeadStyle;
class ButtonHole;
class MatShape;
class Texture;
class Transformer3D;

// One button sewn onto the garment: a small pattern piece of its own whose
// mesh is its style's 3D model (never refined), placed on a point of a
// garment pattern through its first sewing area.
class ButtonHead : public Pattern, public ButtonBase, public IStyleUser {
public:
    // The pattern-list reader's button: no style, no areas, named
    // "ButtonHead_<id>".
    ButtonHead();
    // A button of the style with one sewing area per center (sides[i] its
    // side of the fabric), placed on area 0.
    ButtonHead(ButtonHeadStyle* style, const std::vector<ParametricPoint>& centers, const std::vector<int>& sides);
    // A copy of source on new centers (as many sides as centers, at least
    // one); preview 1 makes the tool's paste preview, never glued.
    ButtonHead(ButtonHead& source, const std::vector<ParametricPoint>& centers, const std::vector<int>& sides,
               int preview);
    ~ButtonHead() override;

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

    // --- Style. Setting one re-lays the button's mesh from the new model,
    // keeping its place and rescaling it from the old style's size to the
    // new one's. ---
    void InitFromStyle(ButtonHeadStyle* style, const std::vector<ParametricPoint>& centers,
                       const std::vector<int>& sides, bool place);
    void SetStyle(ButtonHeadStyle* style);
    ButtonHeadStyle* GetHeadStyle() const;
    // Kept for the callers that only swap the style pointer.
    void SetHeadStyle(ButtonHeadStyle* style) { SetStyle(style); }
    // The style-user side: a resized style grows the button in its own
    // frame; a style given new content lays its model anew.
    ButtonStyleBase* GetUsedStyle() const override;
    void ApplyStyleScale(float widthFactor, float thicknessFactor) override;
    void TakeStyleContent(const ButtonHeadStyle& source, const vec3& keepScale) override;
    // The style's model shape; null without a style.
    MatShape* GetStyleModel() const;
    // The render shape that draws the style's button; null without one.
    MatShape* GetHeadStyleShape() const { return GetStyleModel(); }
    // (planarSize/objWidth, thickness/objThickness, planarSize/objWidth);
    // (1, 1, 1) without a style or for a zero model extent.
    vec3 GetStyleScale() const;

    // The three points on the button's own mesh: 0 the bottom on its
    // centre axis, 1 the top, 2 a point of the rim.
    const ParametricPoint& GetModelPoint(int index) const { return modelPoints[index]; }
    // Whether loading found the saved style, so the saved mesh belongs to it.
    bool IsStyleFound() const { return styleFound; }

    // --- Orientation and placement. With atPoint the button stands on the
    // point (its anchor when the point has no pattern; the point is updated)
    // with its axis along the surface normal; without, the placement is read
    // back from the button's current mesh. ---
    mat3 ComputeOrientation(bool atPoint, ParametricPoint& point);
    void ComputePlacement(mat4& out, bool atPoint, ParametricPoint& point);
    // The placement's rotation with the style scale divided out.
    mat3 GetUnscaledRotation() const;

    // The placement entry of the cloth controller, the animation time line
    // and the render update: the program installs the button placement
    // (InstallButtonPlacement); false, the placement untouched, while none
    // is installed. atPoint as above (0 reads the placement from the mesh).
    using PlacementHook = void (*)(ButtonHead& button, mat4& placement, int atPoint, ParametricPoint& point);
    static void SetPlacementHook(PlacementHook hook);
    bool ComputePlacement(mat4& placement, int atPoint, ParametricPoint& point);

    // Turns the button about its own axis by the change of angle; returns
    // the stored angle.
    float SetAngle(int degrees) override;
    // The button's angle, not the shape's rotation.
    using ButtonBase::GetAngle;
    // The thread length: stored in millimetres, set and shown in the
    // display unit. Setting moves the button along its axis by the change.
    void SetHeightOffset(float displayValue);
    float GetHeightOffset() const { return heightOffset; }
    float GetHeightOffsetForDisplay() const;
    // "Collision": true, the button is a free piece of the simulation tied
    // by its tacks; false, it is glued to the fabric under its anchor.
    void SetSimulatable(bool value);
    bool IsSimulatable() const { return simulatable; }

    // --- Glue and pairing. ---
    void SetGlued(bool glued);
    bool IsGlued() const override;
    // The glued triangle (no pattern while free).
    const ParametricPoint& GetGlueAnchor() const { return glueAnchor; }
    void SyncGlue();
    // keepLoadedTransform: the mesh follows the current placement; else the
    // button is placed anew on its anchor.
    void Replace(bool keepLoadedTransform);
    // The paired buttonhole's bind point when fastened, else area 0's
    // center, else an empty point.
    ParametricPoint GetAnchorPoint() const;
    IPatternPiece* GetAnchorLine() const override;
    ButtonHole* GetPairedHole() const;
    void RefreshPairing();
    // The centre tack from the button's bottom to area 0 (for a free,
    // unfastened button), then the tacks along the further areas.
    void RebuildTacks() override;
    bool IsReadyForSimulation() const;
    // Position of the top of the button (model point 1); false when it is
    // not placed or its buttonhole is not.
    bool GetTopPosition(vec3& out) const;
    template <class Test>
    bool IsReadyAndAccepted(const Test& test) const
    {
        return IsReadyForSimulation() && test(*this);
    }

    // --- The mesh and its placement. ---
    // The style's model laid on the button's place (area 0, or point when it
    // has a pattern).
    void ApplyStyleMesh(ParametricPoint& point);
    void ApplyStyleMesh(const ParametricPoint* point) override;
    void UpdateAnchorMeasures() override { ButtonBase::UpdateAnchorMeasures(); }
    void ApplyTransform(const mat4& m, bool updateVertices);
    void SetTransformMatrix(const mat4& m) override { ApplyTransform(m, true); }
    void ResetTransform();
    // The per-triangle rest shape: every triangle laid flat on its own.
    void RebuildFaceData();
    // The 2D mesh's auxiliary buffer refilled from the model's last face group.
    void ResetMesh2D();

    // --- Picks and drawing. ---
    // The nearest model triangle the ray hits (-1 for none); hit gets its
    // surface coordinates and distance.
    int Pick(const vec3& origin, const vec3& direction, Mesh3DHit& hit) override;
    int PickModelRay(const vec3& origin, const vec3& direction, Mesh3DHit& hit) const;
    // The button's 3D vertex nearest to the placed model vertex in.second.
    void FindNearestVertex(const std::pair<int, int>& in, std::pair<int, int>& out) const;
    void GetModelVertexWorld(vec3& out, int index) const;
    // Distance of a 2D point to the drawn cross of the area, and for area 0
    // also to the circle of the button's width.
    float GetPickDistance2D(const vec2& point, int areaIndex) const override;
    void Draw2D(unsigned int flags, bool inSync, int state, Camera* camera, const KqGradingRuleData* table) override;
    void Draw3D() override;
    // kind 1 the lock-and-move icon, 2 the unlock icon; drawn only while the
    // button faces the viewer.
    void DrawLockIcon(const vec3& viewDirection, int kind);

    // --- Element overrides. ---
    void SetVisible(bool visible) override;
    Material* GetMaterial(const unsigned int& face) override;
    bool IsSelected() const override;
    void Select() override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    vec3 GetCenter() const override;
    vec3 GetNormal() const override;
    float GetRadius() const override { return 200.0f; }
    bool IsWhollySelected(bool withChildren) const override;
    std::shared_ptr<Fabric> GetFabric() override;
    std::shared_ptr<Fabric> GetFabricConst() const override;
    void CollectMaterials(std::vector<Material*>& materials) override;
    vec2 GetPosition2D() const override { return GetAnchorPosition2D(); }
    // The align tools' distribute step against the reference rectangle's
    // corners; stored as the pending offset.
    vec2 ComputeDistributeOffset(const vec2& referenceMin, const vec2& referenceMax, float spacing, uint64_t index,
                                 int axis);
    void AccumulateDistributeExtent(float& total, const vec2& reference, bool vertical) const;

    // --- Record: one map per button in the place of a pattern record:
    // "uiButtonHeadStyleIndex", the shared button keys, "fHeightOffset",
    // "uiVertexCount3D", "baPosition3D", "m4OffsetMatrix", "bSimulatable".
    // Saved vertices are kept only when they belong to the found style and
    // their count is the model's. An anchor names its pattern by position in
    // the garment's list, which is read whole only after the button; the
    // reader keeps those positions until ResolveAnchors. ---
    bool LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options) override;
    using Pattern::SaveRecord;
    void SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores) override;
    bool ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options) override;
    // The anchors read since the last call take their patterns from the
    // list; one naming no pattern of it stays without one. The button is
    // then placed again (keeping the loaded mesh when it belongs to the
    // style and version is above 254).
    void ResolveAnchors(const PatternList& patterns);
    void ResolveAfterLoad(unsigned int version) override;

    // --- A button carried on a surface (the avatar) takes its carrier's
    // world placement. The carrier is kept by element ID. ---
    void SetCarrier(Transformer3D* carrier);
    Transformer3D* GetCarrier() const;
    bool IsAttachedToSurface() const { return GetCarrier() != nullptr; }
    void FollowTransformer();

private:
    void ResetModelPoints();
    // The model points on the button's current mesh.
    vec3 ModelPointPosition(int index) const;
    bool IsModelPointValid(int index) const;
    // The style's (or source's) model vertices, triangles and a flat rest
    // vertex triple per triangle into the button.
    void CopyStyleMesh(const ButtonHeadStyle* source = nullptr);
    // Fastened through a buttonhole that is not placed or lacks its bind
    // points.
    bool IsPairedHoleUnplaced() const;
    // The style's model vertex positions; null (count 0) without a style.
    const vec3* StyleModelPositions(uint32_t& count) const;
    // The loaded style: the stored position when it names one (styleFound),
    // else the current style, else the first.
    ButtonHeadStyle* SelectLoadedStyle(bool stored, int64_t index, int offset);

    ParametricPoint modelPoints[3];
    bool styleFound = false;
    float heightOffset = 0.0f;
    bool simulatable = true;
    bool glued = false;
    // The triangle the button is glued to, at weights a little below a third.
    ParametricPoint glueAnchor;
    uint32_t carrierID = 0;
    // The areas' patterns are still stored positions (since a read).
    bool unresolvedAnchors = false;
    int loadedVersion = 0;
};

// The button placement the program installs at start-up through
// ButtonHead::SetPlacementHook.
void PlaceButtonHead(ButtonHead& button, mat4& placement, int atPoint, ParametricPoint& point);
void InstallButtonPlacement();

} // namespace Quilvane
